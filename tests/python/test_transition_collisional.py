"""Collisional excitation, de-excitation and ionisation rates."""
import math

import numpy as np
import pytest
from scipy import constants as C

k_B = C.k / C.e  # eV K-1
k_B_stored = 8.617333262e-5  # the library's, for identities exact to rounding
# Regemorter coefficient sqrt(2 pi) hbar^2 / (m_e^3/2 k^1/2), in cm3 s-1 K^1/2
C_R = math.sqrt(2 * math.pi) * C.hbar ** 2 / (C.m_e ** 1.5 * C.k ** 0.5) * 1e6
EMPTY = np.zeros((2, 0))


def regemorter(T, N_e, g_i, E_ij, Upsilon=1.0):
    return Upsilon * N_e * C_R / math.sqrt(T) / g_i * math.exp(-E_ij / (k_B * T))


@pytest.fixture
def ion():
    """Four terms; pair tables that are power laws, empty, all zero or with a
    repeated temperature."""
    g_K = np.array([2.0, 6.0, 4.0, 10.0])
    E_K = np.array([0.0, 1.9, 2.3, 5.1])
    T = np.array([1e3, 3e3, 1e4, 3e4])
    tables = [[EMPTY] * 4 for _ in range(4)]
    tables[0][1] = np.vstack([T, 0.7 * (T / 1e3) ** 0.25])
    tables[0][3] = np.vstack([T, np.zeros(4)])
    tables[1][2] = np.vstack([[1e3, 5e3, 5e3, 2e4], [1.0, 2.0, 3.0, 4.0]])
    tables[1][3] = np.vstack([[5e3], [0.3]])
    tables[2][3] = np.vstack([T, [0.0, 1.0, 0.0, 2.0]])
    tables[1][0] = np.vstack([T, np.full(4, 99.0)])  # below the diagonal: never read
    return g_K, E_K, tables


@pytest.mark.parametrize("T,Upsilon", [
    (500.0, 0.7), (1e3, 0.7), (2e3, 0.7 * 2 ** 0.25), (1e4, 0.7 * 10 ** 0.25),
    (3e4, 0.7 * 30 ** 0.25), (1e5, 0.7 * 30 ** 0.25)])
def test_excitation_is_regemorter_with_upsilon_held_at_the_table_ends(orvane, ion, T, Upsilon):
    g_K, E_K, tables = ion
    R = orvane.transition.collisional_excitation.R_ij(T, 1e9, g_K[0], 1.9, tables[0][1])
    assert R == pytest.approx(regemorter(T, 1e9, g_K[0], 1.9, Upsilon), rel=1e-7)


def test_excitation_matrix(orvane, ion):
    g_K, E_K, tables = ion
    ce = orvane.transition.collisional_excitation
    T, N_e = 7e3, 3e10
    R = ce.R_KK(T, N_e, g_K, E_K, tables)
    assert np.all(np.tril(R) == 0.0)
    assert np.all(np.isfinite(R)) and np.all(R >= 0.0)
    # empty [0][2] counts as a collision strength of one; [1][0] is ignored
    assert R[0, 2] == pytest.approx(regemorter(T, N_e, 2.0, 2.3), rel=1e-7)
    assert R[1, 3] == pytest.approx(regemorter(T, N_e, 6.0, 3.2, 0.3), rel=1e-7)
    assert R[0, 3] == 0.0  # all-zero collision strengths
    assert R[2, 3] == 0.0  # between a zero node and its neighbour
    for i, j in [(0, 1), (1, 2)]:
        assert R[i, j] == ce.R_ij(T, N_e, g_K[i], E_K[j] - E_K[i], tables[i][j])
    assert ce.R_KK(T, N_e, np.zeros(0), np.zeros(0), []).shape == (0, 0)


@pytest.mark.parametrize("T", [5e3, 1e3, 3e4, 1e4])
def test_zero_and_repeated_nodes_give_finite_rates(orvane, ion, T):
    g_K, E_K, tables = ion
    R = orvane.transition.collisional_excitation.R_KK(T, 1e9, g_K, E_K, tables)
    assert np.all(np.isfinite(R)) and np.all(R >= 0.0)


@pytest.mark.parametrize("T", [300.0, 3e3, 1e4, 1e5])
def test_detailed_balance(orvane, ion, T):
    g_K, E_K, tables = ion
    t = orvane.transition
    R_up = t.collisional_excitation.R_ZKK(T, 1e10, [g_K], [E_K], [tables])[0]
    R_down = t.collisional_deexcitation.R_ZKK(T, [R_up], [g_K], [E_K])[0]
    n = g_K * np.exp(-E_K / (k_B_stored * T))
    flux_up, flux_down = n[:, None] * R_up, (n[:, None] * R_down).T
    assert np.all(np.isfinite(R_down)) and np.all(np.triu(R_down) == 0.0)
    np.testing.assert_allclose(flux_down, flux_up, rtol=1e-12, atol=0.0)


def test_deexcitation_edge_cases(orvane):
    cd = orvane.transition.collisional_deexcitation
    assert cd.R_x_z_ji(1e4, 2.5e-3, 2.0, 6.0, 0.0) == 2.5e-3 * 2.0 / 6.0
    # at 150 K the Boltzmann factor of 12 eV overflows: no excitation, no de-excitation
    assert cd.R_x_z_ji(150.0, 0.0, 2.0, 6.0, 12.0) == 0.0
    # E / kT = 720: the excitation rate is subnormal, the reverse rate finite
    T = 12.0 / (720 * k_B)
    R_ij = orvane.transition.collisional_excitation.R_ij(T, 1e6, 2.0, 12.0, EMPTY)
    assert 0.0 < R_ij < 1e-300
    assert cd.R_x_z_ji(T, R_ij, 2.0, 6.0, 12.0) == pytest.approx(1e6 * C_R / math.sqrt(T) / 6.0,
                                                                 rel=1e-6)
    full = np.full((2, 2), 7.0)
    assert cd.R_KK(1e4, full, np.ones(2), np.zeros(2)).tolist() == [[0.0, 0.0], [7.0, 0.0]]


@pytest.mark.parametrize("T", [40.0, 6e3])  # at 40 K some exp(E / kT) overflow
def test_deexcitation_matrix_turns_each_pair(orvane, T):
    # distinct rates in a matrix larger than K by K, zeros and subnormals among them
    cd = orvane.transition.collisional_deexcitation
    K = 7
    g_K = np.arange(1.0, K + 1.0)
    E_K = np.linspace(0.0, 2.7, K)
    R_KK = np.random.default_rng(2).uniform(1.0, 2.0, (K + 2, K + 3)) * 1e-3
    R_KK[1, 4] = 0.0
    R_KK[0, 6] = 1e-310
    R = cd.R_KK(T, R_KK, g_K, E_K)
    expected = np.zeros((K, K))
    for i in range(K):
        for j in range(i + 1, K):
            expected[j, i] = cd.R_x_z_ji(T, R_KK[i, j], g_K[i], g_K[j], E_K[j] - E_K[i])
    assert np.array_equal(R, expected) and R[4, 1] == 0.0
    D_X = cd.R_XZKK(np.array([T, T]), [[R_KK]] * 2, [g_K], [E_K])
    assert all(np.array_equal(D[0], expected) for D in D_X)


def test_point_forms_equal_one_point_forms(orvane, ion):
    g_K, E_K, tables = ion
    t = orvane.transition
    T_X = np.array([2e4, 400.0, 6e3, 6e3, 1.5e5])
    N_e_X = np.array([1e8, 1e11, 3e9, 4e9, 1e7])
    args = [g_K, g_K[:1]], [E_K, E_K[:1]]
    R_X = t.collisional_excitation.R_XZKK(T_X, N_e_X, *args, [tables, [[EMPTY]]])
    D_X = t.collisional_deexcitation.R_XZKK(T_X, R_X, *args)
    for x, (T, N_e) in enumerate(zip(T_X, N_e_X)):
        R = t.collisional_excitation.R_ZKK(T, N_e, *args, [tables, [[EMPTY]]])
        D = t.collisional_deexcitation.R_ZKK(T, R, *args)
        for z in range(2):
            assert np.array_equal(R_X[x][z], R[z]) and np.array_equal(D_X[x][z], D[z])
    assert t.collisional_excitation.R_XZKK(np.zeros(0), np.zeros(0), *args, [tables, []]) == []
    assert t.collisional_excitation.R_ZKK(1e4, 1e9, [], [], []) == []


# Collisional ionisation: sigma = s0 (v / v0)^-1 cm2, f = f0 v km-1 s, so the
# integrand sigma v f is linear in v and the trapezoidal rule is exact.
S0, V0, F0 = 3e-17, 1e3, 2e-8


def sigma_table(v):
    return np.vstack([v, S0 * (v / V0) ** -1.0])


def f_table(v):
    return np.vstack([v, F0 * v])


def test_ionization_against_the_closed_form(orvane):
    ci = orvane.transition.collisional_ionization
    sigma, f = sigma_table(np.geomspace(1e3, 4e4, 30)), f_table(np.geomspace(10.0, 2e4, 50))
    v_ij, N_e = 1.5e3, 2e9
    expected = N_e * 1e5 * S0 * V0 * F0 * (2e4 ** 2 - v_ij ** 2) / 2
    assert ci.R_ik(sigma, f, v_ij, N_e) == pytest.approx(expected, rel=1e-10)
    # the grid stops at the lower of the two largest velocities, whichever table has it
    expected = N_e * 1e5 * S0 * V0 * F0 * (4e4 ** 2 - v_ij ** 2) / 2
    assert ci.R_ik(sigma, f_table(np.geomspace(10.0, 9e4, 50)), v_ij, N_e) == pytest.approx(
        expected, rel=1e-10)


def test_ionization_grid_takes_the_larger_column_count(orvane):
    ci = orvane.transition.collisional_ionization
    v_sigma, v_f = np.geomspace(1e3, 4e4, 5), np.geomspace(1e3, 4e4, 40)
    sigma = np.vstack([v_sigma, S0 * (v_sigma / V0) ** -3.0])
    f = f_table(v_f)
    v = np.linspace(2e3, 4e4, 40)
    y = S0 * (v / V0) ** -3.0 * v * F0 * v
    assert ci.R_ik(sigma, f, 2e3, 1e9) == pytest.approx(1e9 * 1e5 * np.trapz(y, v), rel=1e-10)


def test_ionization_edge_cases(orvane):
    ci = orvane.transition.collisional_ionization
    sigma, f = sigma_table(np.geomspace(1e3, 4e4, 30)), f_table(np.geomspace(10.0, 2e4, 50))
    assert ci.R_ik(sigma, f, 3e4, 1e9) == 0.0  # lower bound above every velocity
    assert ci.R_ik(sigma, f, 2e4, 1e9) == 0.0  # lower bound at the upper one
    assert ci.R_ik(EMPTY, f, 1e3, 1e9) == 0.0
    assert ci.R_ik(sigma, EMPTY, 1e3, 1e9) == 0.0
    assert ci.R_ik(sigma[:, :1], f[:, :1], 1e3, 1e9) == 0.0
    R = ci.R_K([sigma, sigma], f, np.array([1e3, 1.5e3]), 1e9)
    assert np.array_equal(ci.R_K([sigma, sigma], f, np.array([1e3, 1.5e3]), 2e9), 2 * R)
    assert R[0] > R[1] > 0.0


def test_ionization_lists(orvane):
    ci = orvane.transition.collisional_ionization
    sigma, f = sigma_table(np.geomspace(1e3, 4e4, 30)), f_table(np.geomspace(10.0, 2e4, 50))
    v_ZK = [np.array([1e3, 2e3])]
    R_ZK = ci.R_ZK([[sigma, sigma], [EMPTY]], f, v_ZK, 1e9)
    assert len(R_ZK) == 2 and R_ZK[1].size == 0
    assert np.array_equal(R_ZK[0], ci.R_K([sigma, sigma], f, v_ZK[0], 1e9))
    assert [r.size for r in ci.R_ZK([[sigma]], f, [], 1e9)] == [0]
    assert ci.R_ZK([], f, [], 1e9) == []
    N_e_X = np.array([1e8, 5e10])
    R_XZK = ci.R_XZK([[sigma, sigma], [EMPTY]], f, v_ZK, N_e_X)
    for x, N_e in enumerate(N_e_X):
        assert np.array_equal(R_XZK[x][0], ci.R_K([sigma, sigma], f, v_ZK[0], N_e))
    assert ci.R_XZK([[sigma]], f, [], np.zeros(0)) == []
