"""Radiative and three-body recombination from the ionisation rates by the
Saha relation."""
import math

import numpy as np
import pytest
from scipy import constants as C

k_B = 8.617333262e-5  # eV K-1


def saha_ratio(T, I, g_lower, E_lower, g_upper, E_upper):
    """N_z / (N_{z+1} N_e) in cm3 from scipy.constants."""
    lam = C.h / math.sqrt(2 * math.pi * C.m_e * C.k * T) * 100.0  # cm
    Sigma = [np.sum(g * np.exp(-E / (k_B * T))) for g, E in [(g_lower, E_lower), (g_upper, E_upper)]]
    return Sigma[0] / Sigma[1] * lam ** 3 / 2 * math.exp(I / (k_B * T))


@pytest.fixture
def chain():
    """Three stages: 3 terms, 2 terms, 1 term."""
    g_ZK = [np.array([2.0, 6.0, 4.0]), np.array([1.0, 3.0]), np.array([2.0])]
    E_ZK = [np.array([0.0, 2.0, 3.5]), np.array([0.0, 4.0]), np.array([0.0])]
    I_Z = np.array([11.3, 24.4, 47.9])
    R_ZK = [np.array([1e-4, 0.0, 3e-3]), np.array([2e-6, 5e-5]), np.zeros(0)]
    return R_ZK, I_Z, g_ZK, E_ZK


@pytest.mark.parametrize("T", [3e3, 1e4, 8e4])
def test_recombination_is_saha_ratio_times_ionization_rate(orvane, chain, T):
    R_ZK, I_Z, g_ZK, E_ZK = chain
    R = orvane.transition.radiative_recombination.R_ZK(R_ZK, T, I_Z, g_ZK, E_ZK)
    assert [r.size for r in R] == [3, 2, 0]
    for z in range(2):
        Phi = saha_ratio(T, I_Z[z], g_ZK[z], E_ZK[z], g_ZK[z + 1], E_ZK[z + 1])
        np.testing.assert_allclose(R[z], Phi * R_ZK[z], rtol=1e-7, atol=0.0)
    assert R[0][1] == 0.0


def test_radiative_and_three_body_are_identical(orvane, chain):
    R_ZK, I_Z, g_ZK, E_ZK = chain
    t = orvane.transition
    T_X = np.array([2e3, 1.5e4])
    R_XZK = [R_ZK, [2 * r for r in R_ZK]]
    for a, b in [(t.radiative_recombination.R_ZK(R_ZK, 9e3, I_Z, g_ZK, E_ZK),
                  t.three_body_recombination.R_ZK(R_ZK, 9e3, I_Z, g_ZK, E_ZK))] + list(zip(
                      t.radiative_recombination.R_XZK(R_XZK, T_X, I_Z, g_ZK, E_ZK),
                      t.three_body_recombination.R_XZK(R_XZK, T_X, I_Z, g_ZK, E_ZK))):
        assert len(a) == len(b) and all(np.array_equal(u, v) for u, v in zip(a, b))


def test_point_form_equals_one_point_form(orvane, chain):
    R_ZK, I_Z, g_ZK, E_ZK = chain
    rr = orvane.transition.radiative_recombination
    T_X = np.array([2e3, 1.5e4, 6e4])
    R_XZK = [R_ZK, [3 * r for r in R_ZK], [0 * r for r in R_ZK]]
    R_X = rr.R_XZK(R_XZK, T_X, I_Z, g_ZK, E_ZK)
    for x, T in enumerate(T_X):
        R = rr.R_ZK(R_XZK[x], T, I_Z, g_ZK, E_ZK)
        assert all(np.array_equal(u, v) for u, v in zip(R_X[x], R))
    assert rr.R_XZK([], np.zeros(0), I_Z, g_ZK, E_ZK) == []


def test_edge_cases(orvane, chain):
    R_ZK, I_Z, g_ZK, E_ZK = chain
    rr = orvane.transition.radiative_recombination
    assert [r.size for r in rr.R_ZK([np.ones(3)], 1e4, I_Z[:1], g_ZK[:1], E_ZK[:1])] == [0]
    assert rr.R_ZK([], 1e4, np.zeros(0), [], []) == []
    # at 100 K exp(I / kT) overflows: a zero ionisation rate still gives zero
    R = rr.R_ZK(R_ZK, 100.0, I_Z, g_ZK, E_ZK)
    assert R[0][1] == 0.0 and not np.isnan(np.concatenate(R)).any()
