import numpy as np
import pytest
from scipy.constants import physical_constants

K_B = physical_constants["Boltzmann constant in eV/K"][0]

G_K = np.array([2.0, 6.0, 2.0, 4.0])
E_K = np.array([0.0, 1.2, 3.4, 10.2])


@pytest.fixture
def bd(orvane):
    return orvane.population.boltzmann_distribution


def boltzmann(T, g, E):
    w = g * np.exp(-E / (K_B * T))
    return w / w.sum()


@pytest.mark.parametrize("T", [300.0, 5.0e3, 1.0e4, 1.0e5])
def test_n_K_is_the_boltzmann_distribution(bd, T):
    n = bd.n_K(T=T, g_K=G_K, E_K=E_K)
    np.testing.assert_allclose(n, boltzmann(T, G_K, E_K), rtol=1e-13)
    assert n.sum() == pytest.approx(1.0, abs=1e-15)


@pytest.mark.parametrize(
    "T, g, E, expected",
    [
        (1.0e4, [], [], []),
        (1.0e4, [5.0], [0.0], [1.0]),
        (1.0e4, [1.0, 3.0], [2.0, 2.0], [0.25, 0.75]),
        (10.0, [2.0, 6.0, 2.0], [0.0, 1.0, 3.0], [1.0, 0.0, 0.0]),
    ],
    ids=["empty", "single", "equal energies", "cold"],
)
def test_n_K_edge_cases(bd, T, g, E, expected):
    np.testing.assert_allclose(bd.n_K(T, np.array(g), np.array(E)), expected, rtol=1e-15)


def test_unsorted_terms_follow_their_own_energy(bd):
    order = np.array([2, 0, 3, 1])
    n = bd.n_K(8.0e3, G_K, E_K)
    np.testing.assert_allclose(bd.n_K(8.0e3, G_K[order], E_K[order]), n[order], rtol=1e-15)


def test_longer_energies_are_read_up_to_the_weights(bd):
    np.testing.assert_array_equal(bd.n_K(8.0e3, G_K[:2], E_K), bd.n_K(8.0e3, G_K[:2], E_K[:2]))


def test_several_ions_and_points(bd):
    g_ZK = [G_K, np.array([1.0]), np.array([])]
    E_ZK = [E_K, np.array([0.0]), np.array([])]
    T_X = np.array([3.0e3, 2.0e4])
    n_XZK = bd.n_XZK(T_X, g_ZK, E_ZK)
    assert len(n_XZK) == 2
    for T, n_ZK in zip(T_X, n_XZK):
        assert len(n_ZK) == 3
        for got, want in zip(n_ZK, bd.n_ZK(T, g_ZK, E_ZK)):
            np.testing.assert_array_equal(got, want)
        np.testing.assert_allclose(n_ZK[0], boltzmann(T, G_K, E_K), rtol=1e-13)
        np.testing.assert_array_equal(n_ZK[1], [1.0])
        assert n_ZK[2].size == 0
    assert bd.n_ZK(1.0e4, [], []) == []
    assert bd.n_XZK(np.array([]), g_ZK, E_ZK) == []


@pytest.mark.parametrize(
    "call, name",
    [
        (lambda bd: bd.n_K(1.0e4, G_K, E_K[:3]), "E_K"),
        (lambda bd: bd.n_ZK(1.0e4, [G_K, G_K], [E_K]), "E_ZK"),
        (lambda bd: bd.n_ZK(1.0e4, [G_K], [E_K[:2]]), "E_ZK"),
        (lambda bd: bd.n_XZK(np.array([1.0e4]), [G_K], [E_K[:2]]), "E_ZK"),
    ],
)
def test_short_energies_are_rejected(bd, call, name):
    with pytest.raises(ValueError, match=f"^{name}:"):
        call(bd)
