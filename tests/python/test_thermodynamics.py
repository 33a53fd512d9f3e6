import numpy as np
import pytest
import scipy.constants as sc
from helpers import docstring

ERG_PER_EV = sc.eV * 1e7


def triangle_sums(n, R, E):
    """Cooling and heating by numpy over the strict triangles of R."""
    dE = E[None, :] - E[:, None]  # dE[i, j] = E_j - E_i
    L = np.sum(np.triu(dE * R * n[:, None], 1)) * ERG_PER_EV
    H = np.sum(np.tril(dE.T * R * n[:, None], -1)) * ERG_PER_EV
    return L, H


def random_ion(rng, K):
    E = np.sort(rng.uniform(0.0, 10.0, K))
    E[0] = 0.0
    R = rng.uniform(0.1, 1e3, (K, K))
    np.fill_diagonal(R, np.nan)  # the diagonal must never be read
    n = rng.uniform(0.0, 1.0, K)
    return n, R, E


@pytest.fixture
def rng():
    return np.random.default_rng(7)


@pytest.mark.parametrize(
    "topic, doc",
    [
        ("cooling_function", "Cooling function.\n"),
        ("cooling_rate_approximation", "Cooling rate approximation.\n"),
        ("cooling_rate", "Cooling rate.\n"),
        ("heating_rate", "Heating rate.\n"),
    ],
)
def test_topic_docstrings(orvane, topic, doc):
    assert getattr(orvane.thermodynamics, topic).__doc__ == doc


def test_several_ion_heating_rate_documents_cooling_rates(orvane):
    assert docstring(orvane.thermodynamics.heating_rate.H_ZX).endswith(
        "Must be sorted!\n:return: Cooling rates in erg s-1 cm-3.\n"
    )


def test_one_ion_against_triangle_sums(orvane, rng):
    t = orvane.thermodynamics
    n, R, E = random_ion(rng, 6)
    L, H = triangle_sums(n, R, E)
    assert t.cooling_rate.L(n_K=n, R_KK=R, E_K=E) == pytest.approx(L, rel=1e-13)
    assert t.heating_rate.H(n_K=n, R_KK=R, E_K=E) == pytest.approx(H, rel=1e-13)
    assert t.cooling_function.Lambda(n_K=n, R_KK=R, E_K=E) == pytest.approx(L - H, rel=1e-12)


def test_worked_example_and_trivial_ions(orvane):
    t = orvane.thermodynamics
    E = np.array([0.0, 0.5])
    R = np.array([[0.0, 2.0], [5.0, 0.0]])
    n = np.array([1.0, 0.0])
    assert t.cooling_rate.L(n, R, E) == 1.602176634e-12
    assert t.heating_rate.H(n, R, E) == 0.0
    for K in (0, 1):
        args = (np.ones(K), np.ones((K, K)), np.zeros(K))
        assert t.cooling_rate.L(*args) == t.heating_rate.H(*args) == t.cooling_function.Lambda(*args) == 0.0


def test_detailed_balance_gives_zero_net_cooling(orvane, rng):
    n, R, E = random_ion(rng, 5)
    n += 0.1
    # R_ji n_j = R_ij n_i for every pair.
    lower = (np.triu(R, 1) * n[:, None] / n[None, :]).T
    R = np.triu(R, 1) + lower
    L = orvane.thermodynamics.cooling_rate.L(n, R, E)
    assert L > 0
    assert abs(orvane.thermodynamics.cooling_function.Lambda(n, R, E)) <= 1e-14 * L


def test_point_forms_match_one_ion(orvane, rng):
    t = orvane.thermodynamics
    X = 3
    ions = [random_ion(rng, 4) for _ in range(X)]
    n_XK = [i[0] for i in ions]
    R_XKK = [i[1] for i in ions]
    E_K = ions[0][2]
    x_X = np.full(X, np.nan)  # only its length counts
    L_X = t.cooling_rate.L_X(x_X=x_X, n_XK=n_XK, R_XKK=R_XKK, E_K=E_K)
    H_X = t.heating_rate.H_X(x_X=x_X, n_XK=n_XK, R_XKK=R_XKK, E_K=E_K)
    Lambda_X = t.cooling_function.Lambda_X(x_X=x_X, n_XK=n_XK, R_XKK=R_XKK, E_K=E_K)
    np.testing.assert_array_equal(L_X, [t.cooling_rate.L(n_XK[x], R_XKK[x], E_K) for x in range(X)])
    np.testing.assert_array_equal(H_X, [t.heating_rate.H(n_XK[x], R_XKK[x], E_K) for x in range(X)])
    np.testing.assert_array_equal(Lambda_X, L_X - H_X)
    for f in (t.cooling_rate.L_X, t.heating_rate.H_X, t.cooling_function.Lambda_X):
        assert f(np.zeros(0), [], [], E_K).shape == (0,)


def test_several_ions_nested_by_ion_then_point(orvane, rng):
    t = orvane.thermodynamics
    X, Ks = 3, (3, 5)
    per_point = [[random_ion(rng, K) for K in Ks] for _ in range(X)]
    n_XZK = [[ion[0] for ion in p] for p in per_point]
    R_XZKK = [[ion[1] for ion in p] for p in per_point]
    E_ZK = [ion[2] for ion in per_point[0]]
    args = dict(x_X=np.zeros(X), n_XZK=n_XZK, R_XZKK=R_XZKK, E_ZK=E_ZK)
    L_ZX = t.cooling_rate.L_ZX(**args)
    H_ZX = t.heating_rate.H_ZX(**args)
    Lambda_ZX = t.cooling_function.Lambda_ZX(**args)
    assert [v.shape for v in L_ZX] == [(X,), (X,)]
    for z in range(len(Ks)):
        for x in range(X):
            L, H = triangle_sums(n_XZK[x][z], R_XZKK[x][z], E_ZK[z])
            assert L_ZX[z][x] == pytest.approx(L, rel=1e-13)
            assert H_ZX[z][x] == pytest.approx(H, rel=1e-13)
            assert L_ZX[z][x] == t.cooling_rate.L(n_XZK[x][z], R_XZKK[x][z], E_ZK[z])
        np.testing.assert_array_equal(Lambda_ZX[z], L_ZX[z] - H_ZX[z])
    empty = t.cooling_rate.L_ZX(np.zeros(0), [], [], E_ZK)
    assert [v.shape for v in empty] == [(0,), (0,)]


@pytest.mark.parametrize("order", ["C", "F"])
@pytest.mark.parametrize("name", ["cooling_rate.L", "heating_rate.H", "cooling_function.Lambda"])
def test_many_points_with_varying_terms_match_one_point(orvane, rng, name, order):
    # Runs of points with equal numbers of terms, points with fewer terms than
    # their energies and rates, and points left over at the end. In C order
    # the rates are padded; in F order (the library's own layout) runs of
    # four alike are summed by columns, the next run read ahead meanwhile.
    topic, f = name.split(".")
    module = getattr(orvane.thermodynamics, topic)
    one, X_form, ZX_form = (getattr(module, f + s) for s in ("", "_X", "_ZX"))
    Ks = [6] * 9 + [5, 6, 6, 6, 0, 1, 6, 6, 6, 6, 4]
    E_ZK = [np.sort(rng.uniform(0.0, 10.0, 6)), np.sort(rng.uniform(0.0, 5.0, 3))]
    n_XZK, R_XZKK = [], []
    for x, K in enumerate(Ks):
        n0, n1 = rng.uniform(0.0, 1.0, K), rng.uniform(0.0, 1.0, 3)
        R1 = rng.uniform(0.1, 1e3, (3, 3))
        if order == "C":
            R0 = np.full((K + x % 2, K + x % 3), np.nan)  # beyond K never read
            R0[:K, :K] = rng.uniform(0.1, 1e3, (K, K))
        else:
            R0, R1 = np.asfortranarray(rng.uniform(0.1, 1e3, (K, K))), np.asfortranarray(R1)
            np.fill_diagonal(R0, np.nan)  # never read
        n_XZK.append([n0, n1])
        R_XZKK.append([R0, R1])
    x_X = np.zeros(len(Ks))
    ZX = ZX_form(x_X, n_XZK, R_XZKK, E_ZK)
    for z in range(2):
        X = X_form(x_X, [p[z] for p in n_XZK], [p[z] for p in R_XZKK], E_ZK[z])
        want = [one(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]) for x in range(len(Ks))]
        np.testing.assert_array_equal(ZX[z], want)
        np.testing.assert_array_equal(X, want)
    assert ZX[0][Ks.index(0)] == 0.0


M3 = np.ones((3, 3))
M2 = np.ones((2, 2))
V3 = np.arange(3.0)
V2 = np.arange(2.0)


@pytest.mark.parametrize(
    "topic, name, args, argument",
    [
        ("cooling_rate", "L", (V3, M3, V2), "E_K"),
        ("heating_rate", "H", (V3, M2, V3), "R_KK"),
        ("cooling_function", "Lambda", (V3, np.ones((3, 2)), V3), "R_KK"),
        ("cooling_rate", "L_X", (np.zeros(2), [V3], [M3, M3], V3), "n_XK"),
        ("heating_rate", "H_X", (np.zeros(2), [V3, V3], [M3], V3), "R_XKK"),
        ("cooling_function", "Lambda_X", (np.zeros(1), [V3], [M3], V2), "E_K"),
        ("cooling_rate", "L_ZX", (np.zeros(1), [[V3]], [[M3, M3]], [V3, V3]), "n_XZK"),
        ("heating_rate", "H_ZX", (np.zeros(2), [[V3], [V3]], [[M3]], [V3]), "R_XZKK"),
        ("cooling_function", "Lambda_ZX", (np.zeros(1), [[V3]], [[M2]], [V3]), "R_XZKK"),
        ("cooling_rate", "L_ZX", (np.zeros(1), [[V3]], [[M3]], [V2]), "E_ZK"),
    ],
)
def test_mismatched_sizes_raise(orvane, topic, name, args, argument):
    f = getattr(getattr(orvane.thermodynamics, topic), name)
    with pytest.raises(ValueError, match=argument):
        f(*args)


@pytest.fixture
def Lambda_vs_T():
    T = np.logspace(4, 8, 9)
    Lambda = 1e-22 * np.array([0.3, 2.0, 5.0, 1.0, 0.4, 0.2, 0.25, 0.3, 0.5])
    return np.vstack([T, Lambda])


def test_cooling_approximation_is_log_log_interpolation(orvane, Lambda_vs_T):
    rng = np.random.default_rng(3)
    T_X = np.concatenate([10 ** rng.uniform(4, 8, 50), Lambda_vs_T[0, [0, 4, 8]]])
    N_e_X = rng.uniform(1e2, 1e6, T_X.size)
    N_A_X = rng.uniform(1e1, 1e5, T_X.size)
    Lambda = 10 ** np.interp(np.log10(T_X), np.log10(Lambda_vs_T[0]), np.log10(Lambda_vs_T[1]))
    L_X = orvane.thermodynamics.cooling_rate_approximation.L_X(
        Lambda_vs_T=Lambda_vs_T, T_X=T_X, N_e_X=N_e_X, N_A_X=N_A_X
    )
    np.testing.assert_allclose(L_X, Lambda * N_A_X * N_e_X, rtol=1e-12)
    # Rows beyond the second are ignored.
    extra = np.vstack([Lambda_vs_T, np.full(Lambda_vs_T.shape[1], np.nan)])
    np.testing.assert_array_equal(
        orvane.thermodynamics.cooling_rate_approximation.L_X(extra, T_X, N_e_X, N_A_X), L_X
    )


def test_cooling_approximation_is_zero_outside_table(orvane, Lambda_vs_T):
    T_X = np.array([10.0, 9.99e3, 1.01e8, 1e9])
    ones = np.ones(T_X.size)
    L_X = orvane.thermodynamics.cooling_rate_approximation.L_X(Lambda_vs_T, T_X, ones, ones)
    np.testing.assert_array_equal(L_X, 0.0)


@pytest.mark.parametrize(
    "table, T_X, N_e_X, N_A_X, argument",
    [
        (np.ones((1, 4)), np.ones(2), np.ones(2), np.ones(2), "Lambda_vs_T"),
        (np.ones((2, 0)), np.ones(2), np.ones(2), np.ones(2), "Lambda_vs_T"),
        (np.ones((2, 4)), np.ones(2), np.ones(1), np.ones(2), "N_e_X"),
        (np.ones((2, 4)), np.ones(2), np.ones(2), np.ones(3), "N_A_X"),
    ],
)
def test_cooling_approximation_bad_sizes_raise(orvane, table, T_X, N_e_X, N_A_X, argument):
    with pytest.raises(ValueError, match=argument):
        orvane.thermodynamics.cooling_rate_approximation.L_X(table, T_X, N_e_X, N_A_X)
