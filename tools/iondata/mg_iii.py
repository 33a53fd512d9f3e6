"""Mg III: the closed-shell ground term 2p6 1S alone."""

from .model import Cooling
from .single_term import one_term_ion
from .sources import NIST, PRUV2011


def build():
    ion = one_term_ion("mg_iii", "Mg III", "LS_Ne_1S", g=1)
    ion.summary = "Mg III atomic data: the closed-shell ground term 2p6 1S alone."
    ion.constants = dict(i=2.0, Z=12.0, M=24.304, I=65.099544777729, A_H_sun=3.46737e-05)
    # A steep, Boltzmann-like rise to 10^5 K, a slow one to the plateau from 1.26e7 K
    # to 1.58e7 K, then a fall.
    ion.cooling = Cooling(
        anchors={1e4: 1.99e-24, 11600: 1.39e-23, 14100: 1.2e-22, 19900: 2.2e-21, 31400: 2.97e-20,
                 52200: 1.77e-19, 102000: 6.7e-19, 298000: 1.35e-18, 1.02e6: 2.0e-18,
                 3.15e6: 2.5e-18, 1.26e7: 2.85e-18, 1.58e7: 2.85e-18, 3.02e7: 2.7e-18,
                 1e8: 2.09e-18},
        rules=[("rise", 1e4, 1.26e7), ("max_on", 1.26e7, 1.58e7), ("fall", 1.58e7, 1e8)])
    ion.docs = {
        "module": "Mg III data by NIST (" + NIST + "),\nPruv+2011 (" + PRUV2011 + ").\n",
        "Lambda_vs_T": "Mg III cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "Mg III effective collision strengths.",
        "E_K": "Mg III energies from NIST (" + NIST + ").",
        "f_KK": "Mg III oscillator strengths.",
        "sigma_vs_nu_K": "Mg III photoionization cross sections.",
        "g_K": "Mg III statistical weights from NIST\n(" + NIST + ").",
    }
    return ion


def check(ion, c):
    c.equal(ion.g_K, [1.0], "Mg III: g_K")
    c.true(ion.n_K is None, "Mg III: no n_K")
