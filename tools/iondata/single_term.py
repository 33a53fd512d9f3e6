"""The shape every one-term ion shares: one term at 0 eV, 0 x 0 f_KK, [[2 x 0]] f_vs_T_KK."""

from .model import EMPTY, FIXED_EMPTY, Ion


def one_term_ion(name, label, term, g, n=None, sigma=True):
    """An Ion of the single term `term` with weight g (and principal quantum number n)."""
    ion = Ion(name, label, [term])
    ion.E_K = [0.0]
    ion.g_K = [float(g)]
    ion.n_K = None if n is None else [float(n)]
    ion.f_KK = EMPTY
    ion.f_vs_T_KK = FIXED_EMPTY
    ion.sigma_vs_nu_K = FIXED_EMPTY if sigma else None
    return ion
