"""O II: the ground term 2s2 2p3 4S alone."""

from .model import Cooling
from .physics import term_weight
from .single_term import one_term_ion
from .sources import NIST, PRUV2011, TOPBASE


def build():
    ion = one_term_ion("o_ii", "O II", "LS_He_2s2_2p3_4S", g=term_weight("4S"), n=2)
    ion.summary = "O II atomic data: the ground term 2s2 2p3 4S alone."
    ion.constants = dict(i=1.0, Z=8.0, M=16.0, I=35.12112, A_H_sun=0.000537032)
    ion.cooling = Cooling(
        anchors={1e4: 3.88e-21, 16300: 1.43e-20, 74600: 1.41e-19, 580000: 1.74e-18,
                 3.49e6: 2.92e-18, 4.75e6: 2.92e-18, 5e6: 2.91e-18, 5.01e6: 2.91e-18,
                 1e7: 2.73e-18, 1e8: 1.65e-18},
        rules=[("rise", 1e4, 3.49e6), ("max_on", 3.49e6, 4.75e6), ("fall", 4.75e6, 1e8)])
    ion.docs = {
        "module": ("O II data by Tolvend2007, Kavontar2000, Dervana2012, Dervana+2013,\n"
                   "Dervana2017, NIST (" + NIST + "), TOPBASE\n(" + TOPBASE + "), Ulvaretsa\n"
                   "(private communication), Pruv+2011\n(" + PRUV2011 + ").\n"),
        "Lambda_vs_T": "O II cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "O II effective collision strengths.",
        "E_K": "O II energies from NIST\n(" + NIST + ").",
        "f_KK": "O II oscillator strengths.",
        "sigma_vs_nu_K": "O II photoionization cross sections.",
        "n_K": "O II principal quantum numbers from NIST\n(" + NIST + ")",
        "g_K": "O II statistical weights from NIST\n(" + NIST + ").",
    }
    return ion


def check(ion, c):
    c.equal(ion.g_K, [4.0], "O II: g_K")
