"""The built-in ion and spectrum tables (repeated abscissae, zero and all-zero
values, empty tables, descending cross sections) give finite, non-negative
rates."""
import numpy as np
import pytest

import orvane as _orvane


def submodules(area):
    return [name for name in vars(area) if not name.startswith("__")]


IONS = submodules(_orvane.element)
SPECTRA = submodules(_orvane.spectrum)


def spectra():
    """Up to three built-in spectra (first, middle, last), or a flat one."""
    if not SPECTRA:
        lam = np.geomspace(1.0, 2000.0, 500)
        return [np.vstack([lam, np.full(lam.size, 1e-4)])]
    picks = sorted({0, len(SPECTRA) // 2, len(SPECTRA) - 1})
    return [getattr(_orvane.spectrum, SPECTRA[k]).F_lambda_vs_lambda() for k in picks]


def oscillator_strengths(ion):
    if hasattr(ion, "f_KK"):
        return [ion.f_KK()]
    return [getattr(ion, name).f_KK() for name in submodules(ion) if name.startswith("oscillator")]


def sound(R):
    return np.all(np.isfinite(R)) and np.all(R >= 0.0)


@pytest.mark.skipif(not IONS, reason="no built-in ion data")
@pytest.mark.parametrize("name", IONS)
def test_builtin_ion_rates_are_finite(orvane, name):
    t = orvane.transition
    ion = getattr(orvane.element, name)
    g_K, E_K, f_vs_T_KK = ion.g_K(), ion.E_K(), ion.f_vs_T_KK()
    for T in [300.0, 3e3, 1e4, 1e5]:
        R = t.collisional_excitation.R_KK(T, 1e10, g_K, E_K, f_vs_T_KK)
        assert sound(R) and sound(t.collisional_deexcitation.R_KK(T, R, g_K, E_K))
    for F in spectra():
        for f_KK in oscillator_strengths(ion):
            A = t.spontaneous_emission.R_KK(f_KK, g_K, E_K)
            assert sound(A) and sound(t.photoexcitation_lorentz.R_KK(g_K, E_K, A, F, 0.5))
        if hasattr(ion, "sigma_vs_nu_K"):
            assert sound(t.photoionization.R_K(ion.sigma_vs_nu_K(), F, 0.5))
