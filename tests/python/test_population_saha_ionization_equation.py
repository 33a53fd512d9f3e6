import numpy as np
import pytest
from scipy import constants

K_B = constants.physical_constants["Boltzmann constant in eV/K"][0]

# A hydrogen-like pair of stages and an iron-like chain of three.
H = dict(I_Z=np.array([13.598434599702, 0.0]),
         g_ZK=[np.array([2.0, 8.0]), np.array([1.0])],
         E_ZK=[np.array([0.0, 10.19880606]), np.array([0.0])])
FE = dict(I_Z=np.array([7.9024681, 16.19921, 30.651]),
          g_ZK=[np.array([25.0, 35.0, 21.0]), np.array([30.0, 42.0]), np.array([25.0])],
          E_ZK=[np.array([0.0, 0.859, 1.485]), np.array([0.0, 0.232]), np.array([0.0])])


@pytest.fixture
def sie(orvane):
    return orvane.population.saha_ionization_equation


def saha_ratio(T, I, Sigma_lower, Sigma_upper):
    """N_z / (N_{z+1} N_e) in cm3 from SI constants."""
    wavelength = constants.h / np.sqrt(2 * np.pi * constants.m_e * constants.k * T) * 100.0
    return Sigma_lower / Sigma_upper * wavelength**3 / 2 * np.exp(I / (K_B * T))


def partition(T, g, E):
    return np.sum(g * np.exp(-E / (K_B * T)))


@pytest.mark.parametrize("T", [3.0e3, 8.0e3, 2.0e4])
def test_Phi_Z_against_scipy_constants(sie, T):
    Sigma = [partition(T, g, E) for g, E in zip(FE["g_ZK"], FE["E_ZK"])]
    np.testing.assert_allclose(sie.Sigma_Z(T, FE["g_ZK"], FE["E_ZK"]), Sigma, rtol=1e-13)
    Phi = sie.Phi_Z(T, **FE)
    want = [saha_ratio(T, FE["I_Z"][z], Sigma[z], Sigma[z + 1]) for z in range(2)]
    np.testing.assert_allclose(Phi[:2], want, rtol=1e-8)
    assert Phi[2] == 0.0


def test_two_stages_follow_the_saha_ratio(sie):
    T, N_e = 1.0e4, 1.0e11
    Phi = sie.Phi_Z(T, **H)[0]
    np.testing.assert_allclose(sie.Pi_Z(T, N_e, **H), [N_e * Phi, 1.0], rtol=1e-15)
    assert sie.Sigma_Pi(T, N_e, **H) == pytest.approx(N_e * Phi + 1.0, rel=1e-15)
    N = sie.N_Z(T, N_e, **H)
    np.testing.assert_allclose(N, np.array([N_e * Phi, 1.0]) / (N_e * Phi + 1.0), rtol=1e-15)
    assert N[0] / N[1] == pytest.approx(N_e * Phi, rel=1e-14)


def test_one_stage_and_no_stage(sie):
    one = dict(I_Z=np.array([13.6]), g_ZK=[np.array([2.0])], E_ZK=[np.array([0.0])])
    np.testing.assert_array_equal(sie.Phi_Z(1.0e4, **one), [0.0])
    np.testing.assert_array_equal(sie.Pi_Z(1.0e4, 1.0e10, **one), [1.0])
    assert sie.Sigma_Pi(1.0e4, 1.0e10, **one) == 1.0
    np.testing.assert_array_equal(sie.N_Z(1.0e4, 1.0e10, **one), [1.0])
    np.testing.assert_array_equal(sie.n_ZK([np.array([0.7, 0.3])], 1.0e4, 1.0e10, **one)[0], [0.7, 0.3])
    none = dict(I_Z=np.array([]), g_ZK=[], E_ZK=[])
    for f in (sie.Pi_Z, sie.N_Z):
        assert f(1.0e4, 1.0e10, **none).size == 0
    assert sie.Phi_Z(1.0e4, **none).size == 0
    assert sie.Sigma_Pi(1.0e4, 1.0e10, **none) == 0.0
    assert sie.n_ZK([], 1.0e4, 1.0e10, **none) == []


def test_stage_without_terms_and_extra_stages(sie):
    g_ZK = [np.array([]), np.array([2.0]), np.array([1.0]), np.array([4.0])]
    E_ZK = [np.array([]), np.array([0.0]), np.array([0.0]), np.array([0.0])]
    np.testing.assert_array_equal(sie.Sigma_Z(1.0e4, g_ZK, E_ZK), [0.0, 2.0, 1.0, 4.0])
    Phi = sie.Phi_Z(1.0e4, np.array([5.0, 6.0, 7.0]), g_ZK, E_ZK)
    assert Phi.size == 3 and Phi[0] == 0.0 and Phi[1] > 0.0 and Phi[2] == 0.0


def test_electron_density_shifts_towards_lower_stages(sie):
    T = 1.2e4
    low, high = (sie.N_Z(T, N_e, **FE) for N_e in (1.0e9, 1.0e12))
    for z in range(3):
        assert high[z] / high[2] == pytest.approx(low[z] / low[2] * 1.0e3 ** (2 - z), rel=1e-12)
    assert low.sum() == pytest.approx(1.0, abs=1e-15) and high.sum() == pytest.approx(1.0, abs=1e-15)


@pytest.mark.parametrize(
    "ion, T, expected",
    [(H, 100.0, [1.0, 0.0]), (H, 200.0, [1.0, 0.0]), (FE, 300.0, [1.0, 0.0, 0.0]), (FE, 50.0, [1.0, 0.0, 0.0])],
)
def test_cold_gas_is_neutral_and_finite(sie, ion, T, expected):
    # The products of the Saha ratios overflow here; the shares stay finite.
    assert np.isinf(sie.Pi_Z(T, 1.0e10, **ion)).any()
    N = sie.N_Z(T, 1.0e10, **ion)
    np.testing.assert_allclose(N, expected, atol=1e-100)
    assert N.sum() == 1.0
    n = sie.n_ZK([np.array([0.5, 0.5]), np.array([1.0]), np.array([1.0])], T, 1.0e10, **ion)
    assert all(np.isfinite(v).all() for v in n)


def test_shares_continue_across_the_overflow(sie):
    # Just below and just above the temperature at which exp(I / kT) overflows.
    N_0 = [sie.N_Z(T, 1.0e10, **H)[1] for T in (220.0, 221.0, 223.0, 224.0)]
    assert 0.0 < N_0[0] < N_0[1] < N_0[2] < N_0[3] < 1e-290


def test_empty_stage_below_an_overflowing_ratio(sie):
    # Plain products give (N_e 0) (N_e inf) = nan for stage 0; it holds no atoms.
    g_ZK = [np.array([]), np.array([2.0]), np.array([1.0])]
    E_ZK = [np.array([]), np.array([0.0]), np.array([0.0])]
    N = sie.N_Z(150.0, 1.0e10, np.array([5.0, 13.6, 0.0]), g_ZK, E_ZK)
    np.testing.assert_array_equal(N, [0.0, 1.0, 0.0])


def test_level_populations_scale_with_the_stage_shares(sie):
    T, N_e = 9.0e3, 1.0e10
    n_ZK = [np.array([0.6, 0.3, 0.1]), np.array([0.9, 0.1]), np.array([1.0])]
    N = sie.N_Z(T, N_e, **FE)
    n = sie.n_ZK(n_ZK, T, N_e, **FE)
    for got, n_K, N_z in zip(n, n_ZK, N):
        np.testing.assert_allclose(got, n_K * N_z, rtol=1e-15)
    assert sum(v.sum() for v in n) == pytest.approx(1.0, abs=1e-15)
    T_X, N_e_X = np.array([T, 2 * T]), np.array([N_e, N_e])
    n_X = sie.n_XZK([n_ZK, n_ZK], T_X, N_e_X, **FE)
    for x in range(2):
        for got, want in zip(n_X[x], sie.n_ZK(n_ZK, T_X[x], N_e_X[x], **FE)):
            np.testing.assert_array_equal(got, want)
    assert len(sie.n_XZK([n_ZK], T_X[:1], N_e_X[:1], **FE)) == 1


def test_points_alternating_between_direct_and_logarithmic_shares(sie):
    # Cold points (products overflow) between warm ones, and stage 0 without
    # terms: every point as the one-point form gives it, whatever came before.
    T_X = np.array([150.0, 9.0e3, 60.0, 1.2e4, 300.0, 150.0, 2.0e4])
    N_e_X = np.array([1.0e10, 1.0e11, 1.0e8, 1.0e9, 1.0e12, 1.0e10, 1.0e10])
    for ion in (FE, dict(FE, g_ZK=[np.array([])] + FE["g_ZK"][1:])):
        n_ZK = [np.array([0.6, 0.3, 0.1]), np.array([0.9, 0.1]), np.array([1.0]), np.array([2.0])]
        got = sie.n_XZK([n_ZK] * T_X.size, T_X, N_e_X, **ion)
        assert np.isinf(sie.Pi_Z(T_X[0], N_e_X[0], **ion)).any()
        for x, T in enumerate(T_X):
            N = sie.N_Z(T, N_e_X[x], **ion)
            assert len(got[x]) == 3
            for z, got_K in enumerate(got[x]):
                np.testing.assert_array_equal(got_K, n_ZK[z] * N[z])


@pytest.mark.parametrize(
    "call, name",
    [
        (lambda s: s.Phi_Z(1.0e4, H["I_Z"], H["g_ZK"][:1], H["E_ZK"][:1]), "g_ZK"),
        (lambda s: s.Sigma_Z(1.0e4, H["g_ZK"], H["E_ZK"][:1]), "E_ZK"),
        (lambda s: s.N_Z(1.0e4, 1.0e10, H["I_Z"], H["g_ZK"], [H["E_ZK"][0][:1], H["E_ZK"][1]]), "E_ZK"),
        (lambda s: s.n_ZK([np.array([1.0, 0.0])], 1.0e4, 1.0e10, **H), "n_ZK"),
        (lambda s: s.n_XZK([], np.array([1.0e4]), np.array([1.0e10]), **H), "n_XZK"),
        (lambda s: s.n_XZK([[np.ones(2), np.ones(1)]], np.array([1.0e4]), np.array([]), **H), "N_e_X"),
    ],
)
def test_short_arguments_are_rejected(sie, call, name):
    with pytest.raises(ValueError, match=f"^{name}:"):
        call(sie)
