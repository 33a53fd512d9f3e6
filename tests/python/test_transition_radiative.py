"""Photoexcitation, photoionisation and spontaneous emission rates."""
import math

import numpy as np
import pytest
from scipy import constants as C

c_nm = C.c * 1e9  # nm s-1
PHOTONS = 1e-4 / C.h  # W m-2 Hz-1 per Hz to photons cm-2 s-1 Hz-1
EMPTY = np.zeros((2, 0))


def flat_spectrum(F=2e-3, lo=50.0, hi=2000.0, n=400):
    lam = np.geomspace(lo, hi, n)
    return np.vstack([lam, np.full(n, F)])


# Photoexcitation


@pytest.mark.parametrize("E_ij,g_i,g_j,A_ji", [(10.2, 2.0, 6.0, 6.265e8), (1.89, 8.0, 18.0, 4.41e7),
                                              (3.0, 1.0, 3.0, 1.0)])
def test_photoexcitation_is_the_einstein_b_rate(orvane, E_ij, g_i, g_j, A_ji):
    # R = B_ij J_nu with J_nu = F_nu / (4 pi) of the beam, B from A by the Einstein relations
    F = flat_spectrum()
    R = orvane.transition.photoexcitation_lorentz.R_ij(g_i, g_j, E_ij, A_ji, F, 0.0)
    nu = E_ij * C.e / C.h
    F_nu = 2e-3 * 1e9 * (C.c / nu) ** 2 / C.c  # W m-2 Hz-1
    B_ij = g_j / g_i * A_ji * C.c ** 2 / (2 * C.h * nu ** 3)
    assert R == pytest.approx(B_ij * F_nu / (4 * math.pi), rel=1e-7)


def test_photoexcitation_edge_cases(orvane):
    pl = orvane.transition.photoexcitation_lorentz
    F = flat_spectrum()
    assert pl.R_ij(2.0, 6.0, 10.2, 0.0, F, 0.0) == 0.0
    assert pl.R_ij(2.0, 6.0, 0.0, 0.0, F, 0.0) == 0.0  # no line, no 0 * inf
    assert pl.R_ij(2.0, 6.0, 0.0, 1e8, F, 0.0) == 0.0  # infinite wavelength: no flux
    assert pl.R_ij(2.0, 6.0, 0.1, 1e8, F, 0.0) == 0.0  # line centre beyond the spectrum
    assert pl.R_ij(2.0, 6.0, 10.2, 1e8, EMPTY, 0.0) == 0.0
    R0 = pl.R_ij(2.0, 6.0, 10.2, 1e8, F, 0.0)
    for tau in [0.5, 3.0, 40.0]:
        assert pl.R_ij(2.0, 6.0, 10.2, 1e8, F, tau) == R0 * math.exp(-tau)


def test_photoexcitation_matrix(orvane):
    pl = orvane.transition.photoexcitation_lorentz
    F = flat_spectrum()
    g_K, E_K = np.array([2.0, 2.0, 6.0]), np.array([0.0, 10.2, 10.2])
    A_KK = np.array([[0.0, 5.0, 5.0], [2e8, 0.0, 5.0], [6e8, 0.0, 0.0]])
    R = pl.R_KK(g_K, E_K, A_KK, F, 0.2)
    assert np.all(np.tril(R) == 0.0) and R[1, 2] == 0.0
    for i, j in [(0, 1), (0, 2)]:
        assert R[i, j] == pl.R_ij(g_K[i], g_K[j], E_K[j] - E_K[i], A_KK[j, i], F, 0.2) > 0.0
    assert not pl.R_KK(g_K, E_K, np.triu(A_KK), F, 0.0).any()
    assert pl.R_KK(np.zeros(0), np.zeros(0), np.zeros((0, 0)), F, 0.0).shape == (0, 0)
    tau_X = np.array([0.0, 1.5, 4.0])
    R_X = pl.R_XZKK(np.zeros(3), [g_K, g_K[:1]], [E_K, E_K[:1]], [A_KK, np.zeros((1, 1))], F,
                    tau_X)
    for x, tau in enumerate(tau_X):
        R_Z = pl.R_ZKK([g_K, g_K[:1]], [E_K, E_K[:1]], [A_KK, np.zeros((1, 1))], F, tau)
        assert len(R_X[x]) == 2
        assert all(np.array_equal(a, b) for a, b in zip(R_X[x], R_Z))
    assert pl.R_XZKK(np.zeros(0), [g_K], [E_K], [A_KK], F, np.zeros(0)) == []


# Photoionisation: sigma = s0 (nu / nu0)^-3 and F_lambda = F0 (lambda / lambda0)^q give
# F_nu = c F_lambda(c / nu) / nu^2 and an integrand proportional to nu^-(q + 6).
S0, NU0, F0, LAM0 = 6.3e-18, 3.29e15, 1e-4, 50.0


def cross_section(lo, hi, n):
    nu = np.geomspace(lo, hi, n)
    return np.vstack([nu, S0 * (nu / NU0) ** -3.0])


def power_spectrum(q, lo=1.0, hi=500.0, n=300):
    lam = np.geomspace(lo, hi, n)
    return np.vstack([lam, F0 * (lam / LAM0) ** q])


def closed_form(q, lo, hi):
    K = PHOTONS * S0 * NU0 ** 3 * c_nm * F0 * (c_nm / LAM0) ** q
    p = -(q + 6)  # integrand K nu^p
    return K * (hi ** (p + 1) - lo ** (p + 1)) / (p + 1)


@pytest.mark.parametrize("q,n,rel", [(-7.0, 50, 1e-10), (-3.0, 4000, 1e-5), (0.0, 4000, 5e-5)])
def test_photoionization_against_the_closed_form(orvane, q, n, rel):
    sigma = cross_section(NU0, 3e16, n)
    R = orvane.transition.photoionization.R_ik(sigma, power_spectrum(q), 0.0)
    assert R == pytest.approx(closed_form(q, NU0, 3e16), rel=rel)


def test_photoionization_integrates_over_the_overlap_only(orvane):
    pi = orvane.transition.photoionization
    # the spectrum (1 to 500 nm) covers part of the cross section (1e14 to 1e18 s-1)
    R = pi.R_ik(cross_section(1e14, 1e18, 60), power_spectrum(-7.0), 0.0)
    assert R == pytest.approx(closed_form(-7.0, c_nm / 500.0, c_nm / 1.0), rel=1e-10)
    # and the other way round
    R = pi.R_ik(cross_section(NU0, 3e16, 60), power_spectrum(-7.0, 0.1, 5e4), 0.0)
    assert R == pytest.approx(closed_form(-7.0, NU0, 3e16), rel=1e-10)


def test_photoionization_edge_cases(orvane):
    pi = orvane.transition.photoionization
    sigma, F = cross_section(NU0, 3e16, 200), power_spectrum(-3.0)
    R0 = pi.R_ik(sigma, F, 0.0)
    for tau in [0.1, 2.0, 30.0]:
        assert pi.R_ik(sigma, F, tau) == R0 * math.exp(-tau)
    assert pi.R_ik(EMPTY, F, 0.0) == 0.0
    assert pi.R_ik(sigma, EMPTY, 0.0) == 0.0
    assert pi.R_ik(sigma[:, :1], F, 0.0) == 0.0
    assert pi.R_ik(cross_section(1e12, 1e14, 50), F, 0.0) == 0.0  # no overlap: not negative
    # a table stored in descending frequency is the same table
    assert pi.R_ik(sigma[:, ::-1], F, 0.0) == R0
    # ... also where it repeats frequencies: a zero window (a, s), (a, 0),
    # (b, 0), (b, t) stored downward keeps its zero between b and a
    window = sigma.copy()
    window = np.insert(window, [80, 120], window[:, [80, 120]], axis=1)
    window[1, 81:122] = 0.0
    assert pi.R_ik(window[:, ::-1], F, 0.0) == pi.R_ik(window, F, 0.0)
    assert pi.R_ik(window, F, 0.0) < R0
    repeated = np.insert(sigma, 100, sigma[:, 100], axis=1)
    assert np.isfinite(pi.R_ik(repeated, F, 0.0)) and pi.R_ik(repeated, F, 0.0) > 0.0
    gaps = F.copy()
    gaps[1, 150:170] = 0.0
    assert 0.0 < pi.R_ik(sigma, gaps, 0.0) < R0
    zeros = sigma.copy()
    zeros[1] = 0.0
    assert pi.R_ik(zeros, F, 0.0) == 0.0


def test_photoionization_cross_section_at_one_frequency(orvane):
    # A million columns at one frequency: a range of zero width gives no rate,
    # without a search that walks the equal frequencies at every grid point.
    n = 1_000_000
    sigma = np.vstack([np.full(n, 2e15), np.full(n, 1e-18)])
    assert orvane.transition.photoionization.R_ik(sigma, flat_spectrum(), 0.0) == 0.0


def test_photoionization_lists(orvane):
    pi = orvane.transition.photoionization
    sigma_K = [cross_section(NU0, 3e16, 200), EMPTY, cross_section(1e16, 2e17, 40)[:, ::-1]]
    F = power_spectrum(-3.0)
    R_K = pi.R_K(sigma_K, F, 0.7)
    assert [R_K[k] for k in range(3)] == [pi.R_ik(s, F, 0.7) for s in sigma_K]
    assert [r.size for r in pi.R_ZK([sigma_K], F, 0.0)] == [0]
    assert pi.R_ZK([], F, 0.0) == []
    R_ZK = pi.R_ZK([sigma_K, [EMPTY]], F, 0.7)
    assert np.array_equal(R_ZK[0], R_K) and R_ZK[1].size == 0
    tau_X = np.array([0.0, 0.7, 9.0])
    R_XZK = pi.R_XZK(np.zeros(3), [sigma_K, [EMPTY]], F, tau_X)
    for x, tau in enumerate(tau_X):
        assert np.array_equal(R_XZK[x][0], pi.R_K(sigma_K, F, tau)) and R_XZK[x][1].size == 0
    assert pi.R_XZK(np.zeros(0), [sigma_K], F, np.zeros(0)) == []


# Spontaneous emission


def test_lyman_alpha(orvane):
    # H I 1s 2S - 2p 2P: f = 0.4164, A = 6.2648e8 s-1
    A = orvane.transition.spontaneous_emission.R_ji(0.4164, 2.0, 6.0, 10.19881)
    assert A == pytest.approx(6.2648e8, rel=2e-4)


def test_emission_from_the_oscillator_strength(orvane):
    # A_ji = 2 pi e^2 nu^2 / (eps0 m_e c^3) f g_i / g_j, nu = E / h
    for f, g_i, g_j, E in [(1.0, 1.0, 1.0, 1.0), (0.03, 4.0, 2.0, 3.7)]:
        nu = E * C.e / C.h
        A = 2 * math.pi * C.e ** 2 * nu ** 2 / (C.epsilon_0 * C.m_e * C.c ** 3) * f * g_i / g_j
        assert orvane.transition.spontaneous_emission.R_ji(f, g_i, g_j, E) == pytest.approx(
            A, rel=1e-7)


def test_emission_matrix(orvane):
    se = orvane.transition.spontaneous_emission
    f_KK = np.array([[0.0, 0.4, 0.0], [9.0, 0.0, 0.2], [9.0, 9.0, 0.0]])
    g_K, E_K = np.array([2.0, 6.0, 2.0]), np.array([0.0, 10.2, 12.1])
    A = se.R_KK(f_KK, g_K, E_K)
    assert np.all(np.triu(A) == 0.0) and A[2, 0] == 0.0
    assert A[1, 0] == se.R_ji(0.4, 2.0, 6.0, 10.2) and A[2, 1] == se.R_ji(0.2, 6.0, 2.0, E_K[2] - E_K[1])
    assert se.R_ji(0.4, 2.0, 6.0, 0.0) == 0.0
    assert se.R_ji(0.0, 2.0, 6.0, math.inf) == 0.0
    A_X = se.R_XZKK(np.zeros(2), [f_KK, np.zeros((0, 0))], [g_K, g_K[:1]], [E_K, E_K[:1]])
    assert len(A_X) == 2 and all(np.array_equal(a[0], A) and a[1].shape == (1, 1) for a in A_X)
    assert se.R_XZKK(np.zeros(0), [f_KK], [g_K], [E_K]) == []


@pytest.mark.parametrize("lam_lo,lam_hi", [(1.9, 3.3), (7.5, 14.1), (15.0, 912.0), (50.0, 50.5)])
def test_photoionization_grid_ends_read_the_spectrum_ends(orvane, lam_lo, lam_hi):
    # two grid points at the ends of a spectrum narrower than the cross section: c / nu
    # there must not fall outside the spectrum by rounding
    F = np.array([[lam_lo, lam_hi], [1e-3, 1e-3]])
    sigma = np.array([[1e13, 1e19], [2e-18, 2e-18]])
    lo, hi = c_nm / lam_hi, c_nm / lam_lo
    y = [1.5091901796421518e29 * 2e-18 * (c_nm / nu ** 2) * 1e-3 / nu for nu in (lo, hi)]
    R = orvane.transition.photoionization.R_ik(sigma, F, 0.0)
    assert R == pytest.approx((y[0] + y[1]) / 2 * (hi - lo), rel=1e-12)
