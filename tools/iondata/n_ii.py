"""N II: the ground term 2s2 2p2 3P alone."""

from .model import Cooling
from .physics import term_weight
from .single_term import one_term_ion
from .sources import NIST, PRUV2011


def build():
    ion = one_term_ion("n_ii", "N II", "LS_He_2s2_2p2_3P", g=term_weight("3P"), n=2)
    ion.summary = "N II atomic data: the ground term 2s2 2p2 3P alone."
    ion.constants = dict(i=1.0, Z=7.0, M=14.0, I=29.569395818476977, A_H_sun=7.24436e-05)
    ion.cooling = Cooling(
        anchors={1e4: 9.82e-21, 16300: 1.88e-20, 74600: 3.26e-19, 580000: 2.39e-18,
                 2.09e6: 3.09e-18, 2.84e6: 3.09e-18, 5e6: 2.94e-18, 5.01e6: 2.94e-18,
                 1e7: 2.61e-18, 1e8: 1.39e-18},
        rules=[("rise", 1e4, 2.09e6), ("max_on", 2.09e6, 2.84e6), ("fall", 2.84e6, 1e8)])
    ion.docs = {
        "module": "N II data by Ulvaretsa+2024,\nNIST (" + NIST + "), Pruv+2011\n(" + PRUV2011 + ").\n",
        "Lambda_vs_T": "N II cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "N II effective collision strengths.",
        "E_K": "N II energies from NIST\n(" + NIST + ").",
        "f_KK": "N II oscillator strengths.",
        "sigma_vs_nu_K": "N II photoionization cross sections.",
        "n_K": "N II principal quantum numbers from NIST\n(" + NIST + ")",
        "g_K": "N II statistical weights from NIST\n(" + NIST + ").",
    }
    return ion


def check(ion, c):
    c.equal(ion.g_K, [9.0], "N II: g_K")
