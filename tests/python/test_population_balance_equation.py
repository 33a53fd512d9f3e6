import re

import numpy as np
import pytest


@pytest.fixture
def be(orvane):
    return orvane.population.balance_equation


def ion_rates(rng, K):
    """Excitation (upper triangle) and de-excitation (lower triangle) rates of one ion."""
    R = rng.random((K, K)) * 10.0 ** rng.uniform(-2, 3, (K, K))
    return np.triu(R, 1), np.tril(R, -1)


@pytest.fixture
def chain():
    """Three ions of 3, 2 and 1 terms with random rates and populations."""
    rng = np.random.default_rng(7)
    K = [3, 2, 1]
    R_ij, R_ji = zip(*(ion_rates(rng, k) for k in K))
    R_ik = [rng.random(3), rng.random(2), np.empty(0)]
    R_ki = [rng.random(3), rng.random(2), np.empty(0)]
    n = [rng.random(k) for k in K]
    total = sum(v.sum() for v in n)
    return dict(n_ZK=[v / total for v in n], R_ij_ZKK=list(R_ij), R_ji_ZKK=list(R_ji), R_ik_ZK=R_ik, R_ki_ZK=R_ki)


def numpy_S(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, **_):
    """Block rate matrix, each ion's terms coupled to the first term of the next ion."""
    K = [R.shape[0] for R in R_ij_ZKK]
    o = np.concatenate([[0], np.cumsum(K)])
    S = np.zeros((o[-1], o[-1]))
    for z in range(len(K)):
        S[o[z]:o[z + 1], o[z]:o[z + 1]] = R_ij_ZKK[z] + R_ji_ZKK[z]
        if z + 1 < len(K):
            S[o[z]:o[z + 1], o[z + 1]] = R_ik_ZK[z]
            S[o[z + 1], o[z]:o[z + 1]] = R_ki_ZK[z]
    return S


def numpy_Q(S):
    return S.T - np.diag(S.sum(axis=1) - np.diag(S))


def step(be, case, Delta_t):
    return be.n_t_plus_Delta_t_ZK(**case, Delta_t=Delta_t)


def test_assembly_and_generator(be, chain):
    S = be.S_KK(chain["R_ij_ZKK"], chain["R_ji_ZKK"], chain["R_ik_ZK"], chain["R_ki_ZK"])
    np.testing.assert_array_equal(S, numpy_S(**chain))
    Q = be.Q_KK(S)
    np.testing.assert_allclose(Q, numpy_Q(S), rtol=1e-14)
    np.testing.assert_allclose(Q.sum(axis=0), 0.0, atol=1e-12 * np.abs(Q).max())
    np.testing.assert_array_equal(be.p_K(chain["n_ZK"]), np.concatenate(chain["n_ZK"]))


@pytest.mark.parametrize("Delta_t", [1e-6, 1e-2, 1.0, 1e3])
def test_step_solves_the_implicit_system(be, chain, Delta_t):
    Q = numpy_Q(numpy_S(**chain))
    A = np.eye(len(Q)) - Delta_t * Q
    p = np.concatenate(chain["n_ZK"])
    want = np.linalg.solve(A, p)
    got = step(be, chain, Delta_t)
    assert [v.size for v in got] == [3, 2, 1]
    np.testing.assert_allclose(np.concatenate(got), want, rtol=1e-12, atol=1e-15)
    P = be.P_KK(be.Q_KK(be.S_KK(chain["R_ij_ZKK"], chain["R_ji_ZKK"], chain["R_ik_ZK"], chain["R_ki_ZK"])), Delta_t)
    np.testing.assert_allclose(P, np.linalg.inv(A), rtol=1e-12, atol=1e-15)
    np.testing.assert_allclose(be.p_t_plus_Delta_t_K(p, P), want, rtol=1e-12, atol=1e-15)


# The total is kept to about cond(I - dt Q) times the rounding error.
@pytest.mark.parametrize("Delta_t, tolerance", [(0.0, 0.0), (1e-3, 1e-15), (1.0, 1e-14), (1e3, 1e-12), (1e6, 1e-9)])
def test_step_conserves_and_stays_non_negative(be, chain, Delta_t, tolerance):
    p = np.concatenate(step(be, chain, Delta_t))
    assert abs(p.sum() - 1.0) <= tolerance + 2e-16
    assert (p >= 0.0).all()


def test_zero_step_and_zero_rates_keep_the_populations(be, chain):
    for got, want in zip(step(be, chain, 0.0), chain["n_ZK"]):
        np.testing.assert_array_equal(got, want)
    still = dict(chain, R_ij_ZKK=[0 * R for R in chain["R_ij_ZKK"]], R_ji_ZKK=[0 * R for R in chain["R_ji_ZKK"]],
                 R_ik_ZK=[0 * v for v in chain["R_ik_ZK"]], R_ki_ZK=[0 * v for v in chain["R_ki_ZK"]])
    for got, want in zip(step(be, still, 1e9), chain["n_ZK"]):
        np.testing.assert_array_equal(got, want)


@pytest.mark.parametrize("Delta_t", [0.1, 1.0, 10.0])
def test_two_levels_closed_form(be, Delta_t):
    a, b, p0, p1 = 2.0, 5.0, 0.3, 0.7
    case = dict(n_ZK=[np.array([p0, p1])], R_ij_ZKK=[np.array([[0.0, a], [0.0, 0.0]])],
                R_ji_ZKK=[np.array([[0.0, 0.0], [b, 0.0]])], R_ik_ZK=[np.empty(0)], R_ki_ZK=[np.empty(0)])
    (got,) = step(be, case, Delta_t)
    want_0 = ((1 + b * Delta_t) * p0 + b * Delta_t * p1) / (1 + (a + b) * Delta_t)
    np.testing.assert_allclose(got, [want_0, 1.0 - want_0], rtol=1e-14)
    (still,) = step(be, case, 1e15)
    assert still[0] / still[1] == pytest.approx(b / a, rel=1e-12)


def test_large_step_reaches_statistical_equilibrium(be, chain):
    Q = numpy_Q(numpy_S(**chain))
    # The equilibrium spans the null space of Q.
    _, _, vh = np.linalg.svd(Q)
    equilibrium = vh[-1] / vh[-1].sum()
    p = np.concatenate(step(be, chain, 1e14))
    np.testing.assert_allclose(p / p.sum(), equilibrium, rtol=1e-10)


def test_one_term_ions(be):
    c, r = 3.0, 4.0
    S = be.S_KK([np.zeros((1, 1))] * 2, [np.zeros((1, 1))] * 2, [np.array([c]), np.empty(0)],
                [np.array([r]), np.empty(0)])
    np.testing.assert_array_equal(S, [[0.0, c], [r, 0.0]])
    np.testing.assert_array_equal(be.Q_KK(S), [[-c, r], [c, -r]])


def test_coupling_reaches_only_the_first_term_of_the_next_ion(be):
    R_ik, R_ki = np.array([1.0, 2.0, 3.0]), np.array([4.0, 5.0, 6.0])
    S = be.S_KK([np.zeros((3, 3)), np.zeros((2, 2))], [np.zeros((3, 3)), np.zeros((2, 2))],
                [R_ik, np.empty(0)], [R_ki, np.empty(0)])
    np.testing.assert_array_equal(S[:3, 3], R_ik)
    np.testing.assert_array_equal(S[3, :3], R_ki)
    S[:3, 3] = 0.0
    S[3, :3] = 0.0
    assert not S.any()


def test_diagonal_rates_cancel(be, chain):
    loaded = dict(chain, R_ij_ZKK=[R + 50.0 * np.eye(len(R)) for R in chain["R_ij_ZKK"]])
    np.testing.assert_allclose(be.Q_KK(numpy_S(**loaded)), be.Q_KK(numpy_S(**chain)), rtol=0, atol=1e-12)
    for got, want in zip(step(be, loaded, 1.0), step(be, chain, 1.0)):
        np.testing.assert_allclose(got, want, rtol=1e-12)


@pytest.mark.parametrize("last", [np.empty(0), np.array([9.0]), np.array([1.0, 2.0, 3.0, 4.0])])
def test_last_ion_entries_are_not_read(be, chain, last):
    other = dict(chain, R_ik_ZK=chain["R_ik_ZK"][:2] + [last], R_ki_ZK=chain["R_ki_ZK"][:2] + [last])
    for got, want in zip(step(be, other, 1.0), step(be, chain, 1.0)):
        np.testing.assert_array_equal(got, want)


@pytest.mark.parametrize("length", [0, 1])
def test_short_coupling_lists_couple_nothing(be, chain, length):
    S = be.S_KK(chain["R_ij_ZKK"], chain["R_ji_ZKK"], chain["R_ik_ZK"][:length], chain["R_ki_ZK"][:length])
    uncoupled = dict(chain, R_ik_ZK=[0 * v for v in chain["R_ik_ZK"]], R_ki_ZK=[0 * v for v in chain["R_ki_ZK"]])
    np.testing.assert_array_equal(S, numpy_S(**uncoupled))


def test_ion_without_terms(be):
    # Ion 1 has no level: ion 0 couples to the first term of ion 2.
    case = dict(n_ZK=[np.array([0.5, 0.5]), np.empty(0), np.array([0.0])],
                R_ij_ZKK=[np.array([[0.0, 1.0], [0.0, 0.0]]), np.zeros((0, 0)), np.zeros((1, 1))],
                R_ji_ZKK=[np.array([[0.0, 0.0], [2.0, 0.0]]), np.zeros((0, 0)), np.zeros((1, 1))],
                R_ik_ZK=[np.array([3.0, 4.0]), np.empty(0), np.empty(0)],
                R_ki_ZK=[np.array([0.0, 0.0]), np.empty(0), np.empty(0)])
    S = be.S_KK(case["R_ij_ZKK"], case["R_ji_ZKK"], case["R_ik_ZK"], case["R_ki_ZK"])
    np.testing.assert_array_equal(S[:2, 2], [3.0, 4.0])
    n = step(be, case, 1e12)
    assert [v.size for v in n] == [2, 0, 1]
    assert n[2][0] == pytest.approx(1.0, abs=1e-9)
    assert be.Q_KK(np.zeros((0, 0))).shape == (0, 0)
    assert be.p_K([]).size == 0


def test_points_are_independent_steps(be, chain):
    rng = np.random.default_rng(3)
    R_ij, R_ji = ion_rates(rng, 4)
    small = dict(n_ZK=[np.full(4, 0.25)], R_ij_ZKK=[R_ij], R_ji_ZKK=[R_ji], R_ik_ZK=[np.empty(0)],
                 R_ki_ZK=[np.empty(0)])
    points = [chain, small, chain]
    lists = [[p[key] for p in points] for key in ("n_ZK", "R_ij_ZKK", "R_ji_ZKK", "R_ik_ZK", "R_ki_ZK")]
    got = be.n_t_plus_Delta_t_XZK(np.array([np.nan, -1.0, 5.0]), *lists, Delta_t=2.0)
    assert len(got) == 3
    for n_ZK, point in zip(got, points):
        want = step(be, point, 2.0)
        assert len(n_ZK) == len(want)
        for a, b in zip(n_ZK, want):
            np.testing.assert_array_equal(a, b)
    # Longer lists than points: only x_X counts.
    assert len(be.n_t_plus_Delta_t_XZK(np.zeros(1), *lists, Delta_t=2.0)) == 1


@pytest.mark.parametrize(
    "change, name",
    [
        (lambda c: dict(R_ik_ZK=[c["R_ik_ZK"][0][:2]] + c["R_ik_ZK"][1:]), "R_ik_ZK"),
        (lambda c: dict(R_ik_ZK=[np.ones(4)] + c["R_ik_ZK"][1:]), "R_ik_ZK"),
        (lambda c: dict(R_ik_ZK=[np.empty(0)] + c["R_ik_ZK"][1:]), "R_ik_ZK"),
        (lambda c: dict(R_ik_ZK=c["R_ik_ZK"] + [np.empty(0)]), "R_ik_ZK"),
        (lambda c: dict(R_ki_ZK=[c["R_ki_ZK"][0][:1]] + c["R_ki_ZK"][1:]), "R_ki_ZK"),
        (lambda c: dict(R_ki_ZK=c["R_ki_ZK"][:1]), "R_ki_ZK"),
        (lambda c: dict(R_ji_ZKK=c["R_ji_ZKK"][:2]), "R_ji_ZKK"),
        (lambda c: dict(R_ji_ZKK=[np.zeros((2, 2))] + c["R_ji_ZKK"][1:]), "R_ji_ZKK"),
        (lambda c: dict(R_ij_ZKK=[np.zeros((3, 2))] + c["R_ij_ZKK"][1:]), "R_ij_ZKK"),
        (lambda c: dict(n_ZK=c["n_ZK"][:2]), "n_ZK"),
        (lambda c: dict(n_ZK=[c["n_ZK"][0][:2], np.ones(3), c["n_ZK"][2]]), "n_ZK"),
    ],
)
def test_inconsistent_shapes_are_rejected(be, chain, change, name):
    with pytest.raises(ValueError, match=f"^{name}:"):
        step(be, dict(chain, **change(chain)), 1.0)


def test_coupling_into_no_level_is_rejected(be):
    with pytest.raises(ValueError, match="^R_ik_ZK:"):
        be.S_KK([np.zeros((2, 2)), np.zeros((0, 0))], [np.zeros((2, 2)), np.zeros((0, 0))],
                [np.ones(2), np.empty(0)], [np.ones(2), np.empty(0)])


@pytest.mark.parametrize(
    "call, name",
    [
        (lambda be: be.P_KK(np.zeros((2, 3)), 1.0), "Q_KK"),
        (lambda be: be.p_t_plus_Delta_t_K(np.ones(2), np.eye(3)), "P_KK"),
        (lambda be: be.n_t_plus_Delta_t_XZK(np.zeros(2), [[np.ones(1)]], [[np.zeros((1, 1))]] * 2,
                                            [[np.zeros((1, 1))]] * 2, [[np.empty(0)]] * 2, [[np.empty(0)]] * 2, 1.0),
         "n_t_XZK"),
        (lambda be: be.n_t_plus_Delta_t_XZK(np.zeros(2), [[np.ones(1)]] * 2, [[np.zeros((1, 1))]] * 2,
                                            [[np.zeros((1, 1))]] * 2, [[np.empty(0)]] * 2, [[np.empty(0)]], 1.0),
         "R_ki_XZK"),
    ],
)
def test_mismatched_operator_shapes_are_rejected(be, call, name):
    with pytest.raises(ValueError, match=f"^{name}:"):
        call(be)


def builtin_rates(orvane, neutral, ion):
    """Rates of every built-in process at three points of an irradiated gas:
    collisions, spontaneous emission and photoexcitation between the terms,
    photoionisation of the neutral and radiative recombination into it."""
    tr, pop = orvane.transition, orvane.population
    T_X, N_e_X, tau_X = np.array([3000.0, 6000.0, 10000.0]), np.array([1e11, 1e9, 1e6]), np.array([4.0, 1.0, 0.0])
    x_X = np.zeros(3)
    F = orvane.spectrum.hd_209458_ruvello.F_lambda_vs_lambda()
    g_ZK, E_ZK, I_Z = [neutral.g_K(), ion.g_K()], [neutral.E_K(), ion.E_K()], np.array([neutral.I(), ion.I()])
    up = tr.collisional_excitation.R_XZKK(T_X, N_e_X, g_ZK, E_ZK, [neutral.f_vs_T_KK(), ion.f_vs_T_KK()])
    down = tr.collisional_deexcitation.R_XZKK(T_X, up, g_ZK, E_ZK)
    A = tr.spontaneous_emission.R_ZKK([neutral.f_KK(), ion.f_KK()], g_ZK, E_ZK)
    B = tr.photoexcitation_lorentz.R_XZKK(x_X, g_ZK, E_ZK, A, F, tau_X)
    R_ik = tr.photoionization.R_XZK(x_X, [neutral.sigma_vs_nu_K(), [np.zeros((2, 0))] * len(ion.g_K())], F, tau_X)
    rec = tr.radiative_recombination.R_XZK(R_ik, T_X, I_Z, g_ZK, E_ZK)
    n = pop.saha_ionization_equation.n_XZK(pop.boltzmann_distribution.n_XZK(T_X, g_ZK, E_ZK), T_X, N_e_X, I_Z, g_ZK,
                                           E_ZK)
    return dict(x_X=x_X, n_t_XZK=n, R_ij_XZKK=[[u + b for u, b in zip(up[x], B[x])] for x in range(3)],
                R_ji_XZKK=[[d + a for d, a in zip(down[x], A)] for x in range(3)], R_ik_XZK=R_ik,
                R_ki_XZK=[[r * N_e_X[x] for r in rec[x]] for x in range(3)])


# I - dt Q is an M-matrix here: every population, however small, is resolved
# to rounding up to condition numbers of about 1e10.
@pytest.mark.parametrize("ions", [("o_i", "o_ii"), ("fe_i", "fe_ii")])
@pytest.mark.parametrize("Delta_t", [1e-6, 1e-3, 1.0])
def test_builtin_rates_step_as_numpy_solves_it(orvane, be, ions, Delta_t):
    case = builtin_rates(orvane, *(getattr(orvane.element, name) for name in ions))
    got = be.n_t_plus_Delta_t_XZK(**case, Delta_t=Delta_t)
    for x in range(3):
        Q = be.Q_KK(be.S_KK(case["R_ij_XZKK"][x], case["R_ji_XZKK"][x], case["R_ik_XZK"][x], case["R_ki_XZK"][x]))
        want = np.linalg.solve(np.eye(len(Q)) - Delta_t * Q, np.concatenate(case["n_t_XZK"][x]))
        assert [v.size for v in got[x]] == [len(v) for v in case["n_t_XZK"][x]]
        np.testing.assert_allclose(np.concatenate(got[x]), want, rtol=1e-13, atol=0)
        # The one-point form takes the same solver.
        one = be.n_t_plus_Delta_t_ZK(case["n_t_XZK"][x], case["R_ij_XZKK"][x], case["R_ji_XZKK"][x],
                                     case["R_ik_XZK"][x], case["R_ki_XZK"][x], Delta_t)
        assert [a.tobytes() for a in one] == [b.tobytes() for b in got[x]]


# Each case breaks one argument: the one-point form names the argument, the
# point form the entry of the point (here point 1) and of the ion.
@pytest.mark.parametrize(
    "change, one_point, point",
    [
        (lambda c: dict(R_ji_ZKK=c["R_ji_ZKK"][:2]),
         "R_ji_ZKK: needs at least as many entries as R_ij_ZKK",
         "R_ji_XZKK[1]: needs at least as many entries as R_ij_XZKK[1]"),
        (lambda c: dict(R_ij_ZKK=[np.zeros((3, 2))] + c["R_ij_ZKK"][1:]),
         "R_ij_ZKK: each entry must be square", "R_ij_XZKK[1][0]: must be square"),
        (lambda c: dict(R_ji_ZKK=[c["R_ji_ZKK"][0], np.zeros((3, 3)), c["R_ji_ZKK"][2]]),
         "R_ji_ZKK: each entry must have the shape of that of R_ij_ZKK",
         "R_ji_XZKK[1][1]: must have the shape of R_ij_XZKK[1][1]"),
        (lambda c: dict(R_ik_ZK=c["R_ik_ZK"] + [np.empty(0)]),
         "R_ik_ZK: must not have more entries than R_ij_ZKK",
         "R_ik_XZK[1]: must not have more entries than R_ij_XZKK[1]"),
        (lambda c: dict(R_ki_ZK=c["R_ki_ZK"][:1]),
         "R_ki_ZK: needs an entry for every coupled ion of R_ik_ZK",
         "R_ki_XZK[1]: needs an entry for every coupled ion of R_ik_XZK[1]"),
        (lambda c: dict(R_ik_ZK=[c["R_ik_ZK"][0][:2]] + c["R_ik_ZK"][1:]),
         "R_ik_ZK: each coupled ion needs one entry per term", "R_ik_XZK[1][0]: needs one entry per term"),
        (lambda c: dict(R_ki_ZK=[c["R_ki_ZK"][0], np.ones(3), c["R_ki_ZK"][2]]),
         "R_ki_ZK: each coupled ion needs one entry per term", "R_ki_XZK[1][1]: needs one entry per term"),
        (lambda c: dict(R_ij_ZKK=c["R_ij_ZKK"][:2] + [np.zeros((0, 0))],
                        R_ji_ZKK=c["R_ji_ZKK"][:2] + [np.zeros((0, 0))]),
         "R_ik_ZK: a coupled ion needs a later ion with terms", "R_ik_XZK[1][1]: needs a later ion with terms"),
        (lambda c: dict(n_ZK=c["n_ZK"][:2]),
         "n_ZK: needs at least as many entries as R_ij_ZKK",
         "n_t_XZK[1]: needs at least as many entries as R_ij_XZKK[1]"),
        (lambda c: dict(n_ZK=[c["n_ZK"][0], np.ones(3), c["n_ZK"][2]]),
         "n_ZK: each entry needs one value per term of its ion", "n_t_XZK[1][1]: needs one value per term of its ion"),
        (lambda c: dict(n_ZK=c["n_ZK"] + [np.ones(1)]),
         "n_ZK: each entry needs one value per term of its ion", "n_t_XZK[1][3]: needs one value per term of its ion"),
    ],
)
def test_rejections_name_the_argument_and_the_point(be, chain, change, one_point, point):
    broken = dict(chain, **change(chain))
    with pytest.raises(ValueError, match=f"^{re.escape(one_point)}$"):
        step(be, broken, 1.0)
    keys = ("n_ZK", "R_ij_ZKK", "R_ji_ZKK", "R_ik_ZK", "R_ki_ZK")
    with pytest.raises(ValueError, match=f"^{re.escape(point)}$"):
        be.n_t_plus_Delta_t_XZK(np.zeros(3), *([chain[k], broken[k], chain[k]] for k in keys), 1.0)
