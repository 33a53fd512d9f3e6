"""H II: the bare proton, one term."""

from .model import Cooling
from .single_term import one_term_ion
from .sources import NIST, PRUV2011


def build():
    ion = one_term_ion("h_ii", "H II", "LS_1", g=1, n=1, sigma=False)
    ion.summary = "H II atomic data: the bare proton, one term."
    ion.constants = dict(i=1.0, Z=1.0, M=1.0, I=0.0, A_H_sun=1.0)
    ion.cooling = Cooling(
        anchors={1e4: 6.26e-25, 16300: 7.33e-25, 74600: 1.15e-24, 580000: 2.03e-24,
                 5e6: 4.33e-24, 5.01e6: 4.34e-24, 1e7: 5.75e-24, 1e8: 1.37e-23},
        rules=[("rise_strict", 1e4, 1e8), ("max_on", 1e8, 1e8)])
    ion.docs = {
        "module": "H II data by Ulvaretsa+2008, NIST\n(" + NIST + ").\n",
        "Lambda_vs_T": "H II cooling efficiency by Pruv+2011\n(" + PRUV2011 + ").",
        "f_vs_T_KK": "H II effective collision strengths.",
        "E_K": "H II energies from NIST (" + NIST + ").",
        "f_KK": "H II oscillator strengths.",
        "n_K": "H II principal quantum numbers by Ulvaretsa+2008.",
        "g_K": "H II statistical weights by Ulvaretsa+2008.",
    }
    return ion
