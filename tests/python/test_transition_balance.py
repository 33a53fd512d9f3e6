"""Rates of caller-supplied data through the balance equation to a steady state:
collisions alone give Boltzmann populations, photoionisation against
recombination times N_e gives the Saha ratio."""
import math

import numpy as np
import pytest
from scipy import constants as C

k_B = 8.617333262e-5  # eV K-1
EMPTY = np.zeros((2, 0))


@pytest.fixture
def balance(orvane):
    population = orvane.population
    if not hasattr(population, "balance_equation"):
        pytest.skip("population.balance_equation is not built")
    return population.balance_equation


# Steps of 10 / (the smallest total rate out of a level): each removes all but
# 1/11 of the distance to the steady state, and I - dt Q stays well conditioned.
STEPS = 20


@pytest.mark.parametrize("T", [2e3, 1e4, 5e4])
def test_collisions_alone_give_boltzmann_populations(orvane, balance, T):
    t = orvane.transition
    g_K = np.array([2.0, 6.0, 2.0, 10.0, 6.0])
    E_K = np.array([0.0, 1.2, 1.9, 3.4, 6.0])
    T_grid = np.array([1e3, 4e3, 1.6e4, 6.4e4])
    f_vs_T_KK = [[EMPTY] * 5 for _ in range(5)]
    for i in range(5):
        for j in range(i + 1, 5):
            f_vs_T_KK[i][j] = np.vstack([T_grid, 0.1 * (i + j) * (T_grid / 1e3) ** (0.1 * j)])
    f_vs_T_KK[1][3] = EMPTY
    R_up = t.collisional_excitation.R_ZKK(T, 1e11, [g_K], [E_K], [f_vs_T_KK])
    R_down = t.collisional_deexcitation.R_ZKK(T, R_up, [g_K], [E_K])
    Delta_t = 10.0 / (R_up[0] + R_down[0]).sum(axis=1).min()
    n = [np.full(5, 0.2)]
    for _ in range(STEPS):
        n = balance.n_t_plus_Delta_t_ZK(n, R_up, R_down, [np.zeros(0)], [np.zeros(0)], Delta_t)
    boltzmann = g_K * np.exp(-E_K / (k_B * T))
    np.testing.assert_allclose(n[0], boltzmann / boltzmann.sum(), rtol=1e-10, atol=0.0)


def saha(T, N_e, I, g_0, g_1):
    """N_0 / N_1 of two one-term stages, from scipy.constants."""
    lam = C.h / math.sqrt(2 * math.pi * C.m_e * C.k * T) * 100.0  # cm
    return N_e * g_0 / g_1 * lam ** 3 / 2 * math.exp(I / (k_B * T))


@pytest.mark.parametrize("I", [13.598, 5.14])
def test_ionization_balance_reaches_the_saha_ratio(orvane, balance, I):
    t = orvane.transition
    nu = np.geomspace(I * C.e / C.h, 3e16, 200)
    sigma_vs_nu = np.vstack([nu, 6.3e-18 * (nu / nu[0]) ** -3.0])
    lam = np.geomspace(10.0, 300.0, 100)
    F_lambda_vs_lambda = np.vstack([lam, 1e-3 * (lam / 100.0) ** 2])
    g_ZK, E_ZK, I_Z = [np.array([2.0]), np.array([1.0])], [np.zeros(1), np.zeros(1)], np.array([I, 0.0])
    T_X, N_e_X, tau_X = np.array([6e3, 1e4, 2e4]), np.array([1e12, 1e10, 1e8]), np.array([0.0, 1.0, 3.0])
    R_ik = t.photoionization.R_XZK(T_X, [[sigma_vs_nu], [EMPTY]], F_lambda_vs_lambda, tau_X)
    R_ki = t.radiative_recombination.R_XZK(R_ik, T_X, I_Z, g_ZK, E_ZK)
    R_ki = [[N_e * r for r in R_Z] for N_e, R_Z in zip(N_e_X, R_ki)]  # per unit N_e: times N_e
    assert all(R_Z[0][0] > 0.0 for R_Z in R_ik)
    one = [np.zeros((1, 1)), np.zeros((1, 1))]
    n_XZK = [[np.ones(1), np.zeros(1)]] * 3
    Delta_t = 10.0 / min(a[0][0] + b[0][0] for a, b in zip(R_ik, R_ki))
    for _ in range(STEPS):
        n_XZK = balance.n_t_plus_Delta_t_XZK(T_X, n_XZK, [one] * 3, [one] * 3, R_ik, R_ki, Delta_t)
    for x, (T, N_e) in enumerate(zip(T_X, N_e_X)):
        n_0, n_1 = n_XZK[x][0][0], n_XZK[x][1][0]
        assert n_0 + n_1 == pytest.approx(1.0, rel=1e-12)
        assert n_0 / n_1 == pytest.approx(saha(T, N_e, I, 2.0, 1.0), rel=1e-8)
