"""Fe III: the ground term 3d6 5D alone."""

from .model import Cooling
from .physics import term_weight
from .single_term import one_term_ion
from .sources import NIST, PRUV2011


def build():
    ion = one_term_ion("fe_iii", "Fe III", "LS_Ar_3d6_5D", g=term_weight("5D"), n=3)
    ion.summary = "Fe III atomic data: the ground term 3d6 5D alone."
    ion.constants = dict(i=2.0, Z=26.0, M=55.845, I=30.59894486405585, A_H_sun=3.01995e-05)
    ion.cooling = Cooling(
        anchors={1e4: 1.22e-20, 18000: 2.36e-20, 33000: 5.44e-20, 102000: 3.88e-19, 330000: 1.38e-18,
                 1.02e6: 2.77e-18, 1.62e6: 3.23e-18, 4.51e6: 3.68e-18, 5.5e6: 3.68e-18, 1e7: 3.55e-18,
                 3.16e7: 3.04e-18, 1e8: 2.48e-18},
        rules=[("rise", 1e4, 4.51e6), ("max_on", 4.51e6, 5.5e6), ("fall", 5.5e6, 1e8)])
    ion.docs = {
        "module": "Fe III data by NIST (" + NIST + ")\nPruv+2011 (" + PRUV2011 + ").\n",
        "Lambda_vs_T": "Fe III cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "Fe III effective collision strengths.",
        "E_K": "Fe III energies from NIST (" + NIST + ").",
        "f_KK": "Fe III oscillator strengths.",
        "sigma_vs_nu_K": "Fe III photoionization cross sections.",
        "n_K": "Fe III principal quantum numbers from NIST\n(" + NIST + ").",
        "g_K": "Fe III statistical weights from NIST\n(" + NIST + ").",
    }
    return ion


def check(ion, c):
    c.equal((ion.g_K, ion.n_K), ([25.0], [3.0]), "Fe III: g_K and n_K")
