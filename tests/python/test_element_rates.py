"""Rates from the built-in N I and O I data: plateaus (repeated frequencies) in the cross
sections, all-zero and empty collision tables."""

import numpy as np
import pytest
from scipy import constants

K_B = constants.k / constants.e  # eV K-1
C_NM = constants.c * 1e9         # nm s-1

# A smooth power-law spectrum from 1 nm to 100000 nm, W m-2 nm-1: log-log exact.
LAMBDA = np.logspace(0.0, 5.0, 400)
SPECTRUM = np.array([LAMBDA, 1e-4 * (LAMBDA / 100.0) ** -1.5])


def photoionization_reference(table, tau):
    """The rate of one term by numpy: N even frequencies over the overlap of the two
    ranges, both tables interpolated log-log, trapezoidal sum."""
    nu_F = C_NM / SPECTRUM[0]
    lo, hi = max(table[0].min(), nu_F.min()), min(table[0].max(), nu_F.max())
    nu = np.linspace(lo, hi, table.shape[1])
    lam = C_NM / nu
    F_lam = 10 ** np.interp(np.log10(lam), np.log10(SPECTRUM[0]), np.log10(SPECTRUM[1]))
    F_nu = C_NM / nu ** 2 * F_lam
    sigma = 10 ** np.interp(np.log10(nu), np.log10(table[0]), np.log10(table[1]))
    y = 1e-4 / constants.h * sigma * F_nu / nu
    return np.trapz(y, nu) * np.exp(-tau)


@pytest.mark.parametrize("ion", ["n_i", "o_i"])
def test_photoionization_rates_are_finite(orvane, ion):
    tables = getattr(orvane.element, ion).sigma_vs_nu_K()
    R = orvane.transition.photoionization.R_K(tables, SPECTRUM, 0.5)
    assert R.shape == (len(tables),) and np.all(np.isfinite(R)) and np.all(R >= 0.0)
    assert all(R[k] > 0.0 for k, t in enumerate(tables) if t.shape[1] > 1)


@pytest.mark.parametrize("k", [0, 24, 25, 27, 44, 50])
def test_o_i_plateau_tables_rate_as_without_repeats(orvane, k):
    table = orvane.element.o_i.sigma_vs_nu_K()[k]
    assert k == 0 or np.any(np.diff(table[0]) == 0)
    got = orvane.transition.photoionization.R_ik(table, SPECTRUM, 0.5)
    assert got == pytest.approx(photoionization_reference(table, 0.5), rel=1e-6)


@pytest.mark.parametrize("T", [500.0, 3000.0, 12000.0, 200000.0])
def test_o_i_collision_rates_with_zero_and_empty_tables(orvane, T):
    o = orvane.element.o_i
    g, E, tables = o.g_K(), o.E_K(), o.f_vs_T_KK()
    up = orvane.transition.collisional_excitation.R_KK(T, 1e6, g, E, tables)
    down = orvane.transition.collisional_deexcitation.R_KK(T, up, g, E)
    assert np.all(np.isfinite(up)) and np.all(np.isfinite(down))
    assert not np.tril(up).any() and not np.triu(down).any()
    zero = [(i, j) for i, row in enumerate(tables) for j, t in enumerate(row)
            if i < j and t.shape[1] and not t[1].any()]
    assert len(zero) == 16
    for i, j in zero:
        assert up[i, j] == 0.0 and down[j, i] == 0.0
    # an empty table counts as a collision strength of 1, not as no collisions
    for i, j in [(0, 14), (19, 20), (49, 50)]:
        assert tables[i][j].shape == (2, 0) and down[j, i] > 0.0
    if T == 12000.0:
        i, j = np.nonzero(np.triu(up, 1) > 0)
        ratio = down[j, i] * g[j] / (up[i, j] * g[i] * np.exp((E[j] - E[i]) / (K_B * T)))
        np.testing.assert_allclose(ratio, 1.0, rtol=1e-8)


def test_n_i_collision_rates_are_finite(orvane):
    n = orvane.element.n_i
    up = orvane.transition.collisional_excitation.R_KK(10000.0, 1e6, n.g_K(), n.E_K(), n.f_vs_T_KK())
    down = orvane.transition.collisional_deexcitation.R_KK(10000.0, up, n.g_K(), n.E_K())
    assert np.all(np.isfinite(up)) and np.all(np.isfinite(down))
    assert np.all(up[np.triu_indices(59, 1)] > 0.0)
