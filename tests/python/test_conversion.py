"""Conversion of the nested lists of vectors, matrices and Bivariate tables.

float64 ndarrays in lists and tuples are read directly; every other input goes
through pybind11's own casters. Both paths must give the same values and accept
and reject the same inputs; results are new float64 arrays shaped as pybind11
shapes them (matrices column-major), writeable unless the data is constant.
"""
import numpy as np
import pytest


@pytest.fixture
def be(orvane):
    return orvane.population.balance_equation


@pytest.fixture
def ce(orvane):
    return orvane.transition.collisional_excitation


RNG = np.random.default_rng(11)
A = RNG.random((6, 8))
V = np.array([0.25, -0.0, np.nan, np.inf, 5e-324, 3.0])


def unaligned(a):
    """A copy of `a` whose buffer starts one byte into an allocation."""
    raw = np.zeros(a.nbytes + 1, dtype=np.uint8)
    b = np.frombuffer(raw.data, dtype=a.dtype, count=a.size, offset=1)
    b[...] = a.ravel()
    assert not b.flags.aligned
    return b.reshape(a.shape)


# Vector forms: the argument and the values it stands for.
VECTORS = {
    "c": ([V, A[0]], [V, A[0]]),
    "tuple": ((V, A[0]), [V, A[0]]),
    "strided": ([A[0, ::3], A[:, 2]], [A[0, ::3], A[:, 2]]),
    "reversed": ([V[::-1]], [V[::-1]]),
    "broadcast": ([np.broadcast_to(1.5, (4,))], [np.full(4, 1.5)]),
    "readonly": ([np.frombuffer(V.tobytes())], [V]),
    "unaligned": ([unaligned(A[1])], [A[1]]),
    "big_endian": ([V.astype(">f8")], [V]),
    "int": ([np.arange(4)], [np.arange(4.0)]),
    "float32": ([A[2].astype(np.float32)], [A[2].astype(np.float32).astype(float)]),
    "bool": ([np.array([True, False])], [np.array([1.0, 0.0])]),
    "column": ([A[:, :1]], [A[:, 0]]),
    "floats": ([[1.0, 2.0], (3, 4)], [np.array([1.0, 2.0]), np.array([3.0, 4.0])]),
    "empty_entries": ([np.empty(0), []], [np.empty(0), np.empty(0)]),
    "no_entries": ([], []),
    "rows_of_2d": (A[:2], [A[0], A[1]]),
    "generator": (None, [A[3], A[4]]),
}


@pytest.mark.parametrize("form", list(VECTORS))
def test_vector_lists_read_every_form(be, form):
    arg, expected = VECTORS[form]
    if form == "generator":
        arg = (v for v in expected)
    want = np.concatenate([np.asarray(v, dtype=float) for v in expected]) if expected else np.empty(0)
    got = be.p_K(arg)
    assert got.dtype == np.float64
    # Bit for bit: NaN, -0 and subnormals included.
    assert got.tobytes() == want.tobytes()


# Matrix forms of one 3 x 3 block (S_KK of one ion without coupling is R_ij + 0).
M = RNG.random((3, 3)) + 1.0
B = RNG.random((7, 9)) + 1.0
MATRICES = {
    "c": (M, M),
    "f": (np.asfortranarray(M), M),
    "transposed": (np.ascontiguousarray(M.T).T, M),
    "strided": (B[::3, 1::3], B[::3, 1::3]),
    "reversed": (M[::-1, ::-1], M[::-1, ::-1]),
    "broadcast": (np.broadcast_to(2.5, (3, 3)), np.full((3, 3), 2.5)),
    "unaligned": (unaligned(M), M),
    "big_endian": (M.astype(">f8"), M),
    "int": (np.arange(9).reshape(3, 3) + 1, np.arange(9.0).reshape(3, 3) + 1),
    "lists": (M.tolist(), M),
    "one_value": (np.array([1.5]), np.array([[1.5]])),
    "empty": (np.empty((0, 0)), np.empty((0, 0))),
}


@pytest.mark.parametrize("form", list(MATRICES))
def test_matrix_lists_read_every_form(be, form):
    R, expected = MATRICES[form]
    K = expected.shape[0]
    S = be.S_KK((R,), [np.zeros((K, K))], [], [])
    assert S.dtype == np.float64 and np.array_equal(S, expected)


# Forms of one argument that is a single vector, matrix or table.
W = np.array([0.25, -3.0, 5e-324, 7.0, 1.0e30])
F_TABLE = np.array([[10.0, 100.0, 1.0e4], [1.0, 2.0, 3.0]])
SINGLE = {
    "vector": [W, W.tolist(), tuple(W), W.astype(">f8"), unaligned(W), np.repeat(W, 2)[::2], W[::-1][::-1],
               np.frombuffer(W.tobytes()), W.reshape(-1, 1), W.astype(np.float32)],
    "matrix": [m for m, _ in MATRICES.values()],
    "table": [F_TABLE, np.asfortranarray(F_TABLE), F_TABLE.tolist(), (F_TABLE * 10).astype(int),
              F_TABLE.astype(">f8"), unaligned(F_TABLE), F_TABLE[:, ::-1][:, ::-1], np.array([10.0, 2.0])],
}
SINGLE_BAD = {
    "vector": [W.reshape(1, -1), np.ones((2, 3)), np.ones((2, 2, 2)), "ab", None, [[1.0, 2.0], [3.0]]],
    "matrix": [np.ones((2, 2, 2)), "ab", None, [1.0, "x"]],
    "table": [np.ones((3, 4)), np.ones((4, 2)), np.ones(3), "ab", None],
}


def single(orvane, kind):
    """A call whose one argument of `kind` is the one given."""
    be = orvane.population.balance_equation
    ph = orvane.transition.photoexcitation_lorentz
    g, E, A = np.array([1.0, 3.0, 5.0]), np.array([0.0, 2.0, 3.5]), np.tril(np.full((3, 3), 1.0e7), -1)
    return {
        "vector": lambda v: be.p_t_plus_Delta_t_K(v, np.eye(W.size)),
        "matrix": lambda m: be.Q_KK(m),
        "table": lambda F: ph.R_KK(g, E, A, F, 0.5),
    }[kind]


@pytest.mark.parametrize("kind", list(SINGLE))
def test_single_values_read_every_form_as_pybind11_does(orvane, kind):
    """A lone argument is read like a list item: every form gives the values of
    the plain float64 array; what pybind11 refuses is refused."""
    f = single(orvane, kind)
    for arg in SINGLE[kind]:
        plain = np.asarray(arg, dtype=float)
        if kind == "table" and plain.ndim == 1:
            plain = plain.reshape(2, 1)
        if kind == "vector":
            plain = plain.ravel()
        assert np.array_equal(f(arg), f(plain), equal_nan=True)
    for arg in SINGLE_BAD[kind]:
        with pytest.raises(TypeError, match="incompatible function arguments"):
            f(arg)


def test_vectors_are_read_as_one_column_matrices(be):
    """As pybind11 does: the conversion succeeds and the shape check refuses the 3 x 1 block."""
    with pytest.raises(ValueError, match="square"):
        be.S_KK([np.ones(3)], [np.zeros((3, 1))], [], [])


def test_fast_and_fallback_paths_agree_on_nested_points(be):
    """Populations pass unchanged through a step of zero length with zero rates."""
    n = [[RNG.random(5), RNG.random(1)] for _ in range(3)]
    zero = [[np.zeros((5, 5)), np.zeros((1, 1))]] * 3
    forms = [
        n,
        tuple(tuple(p) for p in n),
        [[v.tolist() for v in p] for p in n],
        [[v.astype(np.float32).astype(float) for v in p] for p in n],
        [[np.asfortranarray(np.stack([v, v]))[0] for v in p] for p in n],
    ]
    for form in forms:
        for rates in (zero, [[m.tolist() for m in p] for p in zero]):
            got = be.n_t_plus_Delta_t_XZK(np.zeros(3), form, rates, rates, [[]] * 3, [[]] * 3, 0.0)
            assert len(got) == 3
            for p, q in zip(got, form):
                assert [r.tobytes() for r in p] == [np.asarray(v, dtype=float).tobytes() for v in q]


@pytest.fixture
def tables(orvane):
    """O I term data and one table form of every pair."""
    o = orvane.element.o_i
    return o.g_K(), o.E_K(), o.f_vs_T_KK()


@pytest.mark.parametrize("form", [
    lambda b: np.asfortranarray(b),
    lambda b: np.ascontiguousarray(b),
    lambda b: np.ascontiguousarray(b.T).T,
    lambda b: np.repeat(b, 2, axis=1)[:, ::2],
    lambda b: b.tolist() if b.size else np.empty((2, 0)),
    lambda b: tuple(map(tuple, b)) if b.size else np.empty((2, 0)),
    lambda b: np.empty((2, 0), dtype=np.int64) if b.size == 0 else b.astype(">f8"),
], ids=["f", "c", "transposed", "strided", "lists", "tuples", "int_empty_big_endian"])
def test_bivariate_tables_read_every_form(ce, tables, form):
    g, E, f = tables
    want = ce.R_KK(8.0e3, 1.0e10, g, E, f)
    f2 = [[form(b) for b in row] for row in f]
    assert np.array_equal(ce.R_KK(8.0e3, 1.0e10, g, E, f2), want)
    got = ce.R_ZKK(8.0e3, 1.0e10, [g], (E,), (f2,))
    assert len(got) == 1 and np.array_equal(got[0], want)


BAD = {
    "str": "ab",
    "bytes": b"ab",
    "none": None,
    "scalar": 1.0,
    "list_of_str": ["ab", "cd"],
    "list_of_none": [None],
    "list_of_scalars": [1.0, 2.0],
    "dict": {0: np.zeros(2)},
    "vector_ndarray": np.zeros(3),
    "row": [np.zeros((1, 3))],
    "matrix": [np.zeros((2, 2))],
    "three_dims": [np.zeros((2, 2, 2))],
    "too_deep": [[np.zeros(2)]],
    "zero_dims": [np.array(1.0)],
}


@pytest.mark.parametrize("arg", list(BAD.values()), ids=list(BAD))
def test_wrong_vector_lists_are_type_errors(be, arg):
    with pytest.raises(TypeError, match=r"incompatible function arguments(.|\n)*n_ZK: collections"):
        be.p_K(arg)


@pytest.mark.parametrize("table", [
    np.ones((3, 4)), np.ones((4, 2)), np.ones(3), np.ones((2, 2, 2)), "ab", None, [[1.0, 2.0, 3.0]],
], ids=["three_rows", "n_by_2", "three_values", "three_dims", "str", "none", "one_row_list"])
def test_wrong_bivariate_tables_are_type_errors(ce, tables, table):
    g, E, _ = tables
    f = [[np.empty((2, 0)), table], [np.empty((2, 0)), np.empty((2, 0))]]
    with pytest.raises(TypeError, match="incompatible function arguments"):
        ce.R_KK(8.0e3, 1.0e10, g[:2], E[:2], f)


def test_two_values_are_a_one_pair_table(ce, tables):
    """pybind11 reads a 1-D pair (T, value) as a 2 x 1 table: so do the lists."""
    g, E, _ = tables
    one = [[np.empty((2, 0)), np.array([8.0e3, 2.0])], [np.empty((2, 0))] * 2]
    two = [[np.empty((2, 0)), np.array([[8.0e3], [2.0]])], [np.empty((2, 0))] * 2]
    assert np.array_equal(ce.R_KK(8.0e3, 1.0e10, g[:2], E[:2], one), ce.R_KK(8.0e3, 1.0e10, g[:2], E[:2], two))


def test_wrong_points_are_type_errors(be):
    n = [[np.ones(2)]]
    R = [[np.zeros((2, 2))]]
    for bad_n, bad_R in [([np.ones(2)], R), (n, [[np.zeros(2)], ["x"]]), (n, [[np.zeros((2, 2))], None])]:
        with pytest.raises(TypeError, match="incompatible function arguments"):
            be.n_t_plus_Delta_t_XZK(np.zeros(1), bad_n, bad_R, R, [[]], [[]], 1.0)


def leaves(x):
    if isinstance(x, list):
        for y in x:
            yield from leaves(y)
    else:
        yield x


def test_results_are_new_writeable_arrays(orvane, be, ce, tables):
    g, E, f = tables
    T_X, N_e_X = np.array([5.0e3, 8.0e3]), np.array([1.0e9, 1.0e10])
    deexcitation = orvane.transition.collisional_deexcitation
    calls = [
        lambda: ce.R_ZKK(8.0e3, 1.0e10, [g, np.empty(0)], [E, np.empty(0)], [f, []]),
        lambda: ce.R_XZKK(T_X, N_e_X, [g], [E], [f]),
        lambda: deexcitation.R_XZKK(T_X, ce.R_XZKK(T_X, N_e_X, [g], [E], [f]), [g], [E]),
        lambda: be.n_t_plus_Delta_t_XZK(np.zeros(2), [[np.ones(3), np.ones(0)]] * 2,
                                        [[np.ones((3, 3)), np.ones((0, 0))]] * 2,
                                        [[np.ones((3, 3)), np.ones((0, 0))]] * 2, [[]] * 2, [[]] * 2, 1.0),
    ]
    for call in calls:
        a, b = call(), call()
        assert type(a) is list and all(type(p) is list for p in a if not isinstance(p, np.ndarray))
        for x, y in zip(leaves(a), leaves(b)):
            assert type(x) is np.ndarray and x.dtype == np.float64
            assert x.flags.writeable and x.flags.aligned and x.flags.f_contiguous
            assert x is not y and not np.shares_memory(x, y) and np.array_equal(x, y)
            if x.ndim == 2 and x.size:
                assert x.strides == (8, 8 * x.shape[0])
            if x.size:
                x[(0,) * x.ndim] = -7.0
                assert y[(0,) * y.ndim] != -7.0
    matrices = calls[0]()
    assert [m.shape for m in matrices] == [(51, 51), (0, 0)]


@pytest.mark.parametrize("ion, name", [("o_i", "f_vs_T_KK"), ("o_i", "sigma_vs_nu_K"), ("mg_iii", "f_vs_T_KK"),
                                       ("h_i", "f_vs_T_KK")])
def test_constant_data_stays_read_only(orvane, ion, name):
    data = getattr(getattr(orvane.element, ion), name)()
    arrays = list(leaves(data))
    assert arrays and all(type(a) is np.ndarray and a.dtype == np.float64 for a in arrays)
    assert not any(a.flags.writeable for a in arrays)
    assert all(a.ndim == 2 and a.shape[0] == 2 for a in arrays)


def test_large_result_arrays_outlive_their_lists(orvane, ce, tables):
    """Matrices large enough to be handed over keep their buffers alive alone."""
    import gc

    g, E, f = tables
    T_X, N_e_X = np.array([5.0e3, 8.0e3]), np.array([1.0e9, 1.0e10])
    expected = [ce.R_ZKK(T, N_e, [g], [E], [f])[0] for T, N_e in zip(T_X, N_e_X)]
    kept = [point[0] for point in ce.R_XZKK(T_X, N_e_X, [g], [E], [f])]
    gc.collect()
    assert kept[0].nbytes >= 4096 and kept[0].base is not None
    ce.R_XZKK(T_X[::-1], N_e_X[::-1], [g], [E], [f])  # reuses freed memory, if any were freed
    for k, e in zip(kept, expected):
        assert np.array_equal(k, e)


@pytest.mark.parametrize("form", ["spontaneous", "photoexcitation", "deexcitation", "boltzmann",
                                  "photoionization"])
def test_points_written_from_ion_rates_are_their_own_arrays(orvane, form):
    """Point forms that write every point from data prepared per ion (some
    into one buffer per ion): every point's value equals the ion form's, and is
    an independent writeable array that outlives the rest of the result."""
    import gc

    tr, o1, o2 = orvane.transition, orvane.element.o_i, orvane.element.o_ii
    g_ZK, E_ZK = [o1.g_K(), o2.g_K(), np.empty(0)], [o1.E_K(), o2.E_K(), np.empty(0)]
    x_X, tau_X, T_X = np.zeros(3), np.array([0.0, 0.5, 2.0]), np.array([3.0e3, 8.0e3, 2.0e4])
    f_ZKK = [o1.f_KK(), o2.f_KK(), np.empty((0, 0))]
    A_ZKK = tr.spontaneous_emission.R_ZKK(f_ZKK, g_ZK, E_ZK)
    F = np.array([[10.0, 1.0e4], [1.0, 2.0]])
    if form == "spontaneous":
        f = lambda x: tr.spontaneous_emission.R_XZKK(x, f_ZKK, g_ZK, E_ZK)
        expected = [A_ZKK] * len(x_X)
    elif form == "photoexcitation":
        f = lambda x: tr.photoexcitation_lorentz.R_XZKK(x, g_ZK, E_ZK, A_ZKK, F, tau_X)
        expected = [tr.photoexcitation_lorentz.R_ZKK(g_ZK, E_ZK, A_ZKK, F, tau) for tau in tau_X]
    elif form == "deexcitation":
        R_XZKK = [[np.triu(np.full((len(g), len(g)), 1.0e-8 * (x + 1)), 1) for g in g_ZK] for x in range(3)]
        de = tr.collisional_deexcitation
        f = lambda x: de.R_XZKK(T_X[:len(x)], R_XZKK, g_ZK, E_ZK)
        expected = [de.R_ZKK(T, R, g_ZK, E_ZK) for T, R in zip(T_X, R_XZKK)]
    elif form == "boltzmann":
        bd = orvane.population.boltzmann_distribution
        f = lambda x: bd.n_XZK(T_X[:len(x)], g_ZK, E_ZK)
        expected = [bd.n_ZK(T, g_ZK, E_ZK) for T in T_X]
    else:
        sigma_ZK = [o1.sigma_vs_nu_K(), o2.sigma_vs_nu_K(), []]
        f = lambda x: tr.photoionization.R_XZK(x, sigma_ZK, F, tau_X)
        expected = [tr.photoionization.R_ZK(sigma_ZK, F, tau) for tau in tau_X]
    assert f(np.zeros(0)) == []
    R = f(x_X)
    assert [[m.shape for m in p] for p in R] == [[m.shape for m in e] for e in expected]
    flat = [m for p in R for m in p]
    for m, e in zip(flat, [m for p in expected for m in p]):
        assert type(m) is np.ndarray and m.dtype == np.float64 and np.array_equal(m, e)
        assert m.flags.writeable and m.flags.f_contiguous
        if m.size:
            assert m.strides == ((8,) if m.ndim == 1 else (8, 8 * m.shape[0]))
    assert np.any(flat[0] != 0.0) and np.any(flat[3] != 0.0)
    for i, a in enumerate(flat):
        assert not any(np.shares_memory(a, b) for b in flat[i + 1:])
    flat[0][...] = -7.0
    assert np.array_equal(R[1][0], expected[1][0])
    kept = R[2][0]
    del R, flat
    gc.collect()
    f(x_X)  # reuses freed memory, if any were freed
    assert np.array_equal(kept, expected[2][0])
