"""C III: the closed-shell ground term 2s2 1S alone."""

from .model import Cooling
from .single_term import one_term_ion
from .sources import NIST, PRUV2011


def build():
    ion = one_term_ion("c_iii", "C III", "LS_He_2s2_1S", g=1)
    ion.summary = "C III atomic data: the closed-shell ground term 2s2 1S alone."
    ion.constants = dict(i=2.0, Z=6.0, M=12.0, I=47.8881366396517, A_H_sun=0.000316228)
    # A Boltzmann-like rise through the excitation of 2s2p (6.5 eV) to 10^5 K, a slow one
    # to the plateau from 1.02e6 K to 1.32e6 K, then a fall.
    ion.cooling = Cooling(
        anchors={1e4: 5.33e-22, 18000: 1.17e-20, 33000: 9.61e-20, 102000: 7.65e-19,
                 330000: 1.44e-18, 1.02e6: 1.67e-18, 1.32e6: 1.67e-18, 1.62e6: 1.65e-18,
                 4.51e6: 1.43e-18, 1e7: 1.16e-18, 3.16e7: 8.21e-19, 1e8: 5.75e-19},
        rules=[("rise", 1e4, 1.02e6), ("max_on", 1.02e6, 1.32e6), ("fall", 1.32e6, 1e8)])
    ion.docs = {
        "module": "C III data by NIST (" + NIST + "),\nPruv+2011 (" + PRUV2011 + ").\n",
        "Lambda_vs_T": "C III cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "C III effective collision strengths.",
        "E_K": "C III energies from NIST (" + NIST + ").",
        "f_KK": "C III oscillator strengths.",
        "sigma_vs_nu_K": "C III photoionization cross sections.",
        "g_K": "C III statistical weights by ?.",
    }
    return ion


def check(ion, c):
    c.equal(ion.g_K, [1.0], "C III: g_K")
    c.true(ion.n_K is None, "C III: no n_K")
