"""Net cooling of collisional excitation and de-excitation in LTE is zero."""
import numpy as np
import pytest


def ion(K, seed):
    rng = np.random.default_rng(seed)
    g = rng.integers(1, 10, K).astype(float)
    E = np.concatenate([[0.0], np.sort(rng.uniform(0.5, 12.0, K - 1))])
    T = np.array([1e3, 1e4, 1e5])
    f_vs_T = [[np.zeros((2, 0)) for _ in range(K)] for _ in range(K)]
    for i in range(K):
        for j in range(i + 1, K):
            if (i + j) % 3:  # leave some pairs without data
                f_vs_T[i][j] = np.vstack([T, rng.uniform(0.05, 5.0, T.size)])
    return g, E, f_vs_T


# The library's Boltzmann constant in eV K-1 (CODATA k / e to ten digits): the
# balance holds to rounding only when populations and rates share it.
K_B = 8.617333262e-05


def boltzmann(T, g, E):
    w = g * np.exp(-E / (K_B * T))
    return w / w.sum()


def test_one_ion_in_lte_neither_cools_nor_heats(orvane):
    excitation = orvane.transition.collisional_excitation.R_KK
    deexcitation = orvane.transition.collisional_deexcitation.R_KK
    g, E, f_vs_T = ion(6, 11)
    for T in (3e3, 2e4, 3e5):
        n = boltzmann(T, g, E)
        R_up = excitation(T, 1e9, g, E, f_vs_T)
        R = R_up + deexcitation(T, R_up, g, E)
        L = orvane.thermodynamics.cooling_rate.L(n, R, E)
        assert L > 0
        assert orvane.thermodynamics.heating_rate.H(n, R, E) == pytest.approx(L, rel=1e-12)
        assert abs(orvane.thermodynamics.cooling_function.Lambda(n, R, E)) <= 1e-12 * L


def test_several_ions_at_many_points_in_lte(orvane):
    n_XZK = orvane.population.boltzmann_distribution.n_XZK
    excitation = orvane.transition.collisional_excitation.R_XZKK
    deexcitation = orvane.transition.collisional_deexcitation.R_XZKK
    ions = [ion(4, 1), ion(7, 2)]
    g_ZK = [i[0] for i in ions]
    E_ZK = [i[1] for i in ions]
    f_vs_T_ZKK = [i[2] for i in ions]
    T_X = np.array([5e3, 1e4, 8e4, 4e5])
    N_e_X = np.array([1e6, 1e8, 1e10, 1e12])
    n = n_XZK(T_X, g_ZK, E_ZK)
    R_up = excitation(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK)
    R_down = deexcitation(T_X, R_up, g_ZK, E_ZK)
    R = [[up + down for up, down in zip(ups, downs)] for ups, downs in zip(R_up, R_down)]
    L_ZX = orvane.thermodynamics.cooling_rate.L_ZX(T_X, n, R, E_ZK)
    Lambda_ZX = orvane.thermodynamics.cooling_function.Lambda_ZX(T_X, n, R, E_ZK)
    for L, Lambda in zip(L_ZX, Lambda_ZX):
        assert np.all(L > 0)
        assert np.all(np.abs(Lambda) <= 1e-12 * L)
