"""Point lists of the balance step, the cooling and heating forms and the
de-excitation point form: float64 ndarrays are read where they lie, any other
item through the value types' conversion. Every layout must give the bits of
plain arrays; nothing is written or kept, and values are those the arrays had
when converted.
"""
import gc
import sys

import numpy as np
import pytest

RNG = np.random.default_rng(5)
K = [4, 3, 1]
X = 3


def rates(K):
    R = RNG.random((K, K)) * 10.0 ** RNG.uniform(-2, 3, (K, K))
    return np.triu(R, 1), np.tril(R, -1)


POINTS = [[rates(k) for k in K] for _ in range(X)]
R_ij = [[np.asfortranarray(u) for u, _ in p] for p in POINTS]
R_ji = [[np.asfortranarray(d) for _, d in p] for p in POINTS]
R_ik = [[RNG.random(4), RNG.random(3), np.empty(0)] for _ in range(X)]
R_ki = [[RNG.random(4), RNG.random(3), np.empty(0)] for _ in range(X)]
n_t = [[RNG.random(k) for k in K] for _ in range(X)]
E_ZK = [np.sort(RNG.random(k)) * 10.0 for k in K]
g_ZK = [RNG.integers(1, 9, k).astype(float) for k in K]


def balance(be, *lists, Delta_t=1.0):
    return be.n_t_plus_Delta_t_XZK(np.zeros(X), *lists, Delta_t)


def balance_one_point(be, *lists, Delta_t=1.0):
    return [be.n_t_plus_Delta_t_ZK(*(a[x] for a in lists), Delta_t) for x in range(X)]


def one_ion(f):
    """A form of one ion at many points, on ion 0 of the point lists."""
    return lambda o, n, R: f(o)(np.zeros(X), [p[0] for p in n], [p[0] for p in R], E_ZK[0])


# Each call takes a point list of vectors and one of matrices.
CALLS = {
    "balance": lambda o, n, R: balance(o.population.balance_equation, n, R, R_ji, R_ik, R_ki),
    "balance_rates": lambda o, n, R: balance(o.population.balance_equation, n_t, R_ij, R, n, R_ki),
    "balance_one_point": lambda o, n, R: balance_one_point(o.population.balance_equation, n, R_ij, R, R_ik, R_ki),
    "Lambda_ZX": lambda o, n, R: o.thermodynamics.cooling_function.Lambda_ZX(np.zeros(X), n, R, E_ZK),
    "L_ZX": lambda o, n, R: o.thermodynamics.cooling_rate.L_ZX(np.zeros(X), n, R, E_ZK),
    "H_ZX": lambda o, n, R: o.thermodynamics.heating_rate.H_ZX(np.zeros(X), n, R, E_ZK),
    "Lambda_X": one_ion(lambda o: o.thermodynamics.cooling_function.Lambda_X),
    "L_X": one_ion(lambda o: o.thermodynamics.cooling_rate.L_X),
    "H_X": one_ion(lambda o: o.thermodynamics.heating_rate.H_X),
    "deexcitation": lambda o, n, R: o.transition.collisional_deexcitation.R_XZKK(
        np.array([3e3, 8e3, 2e4]), R, g_ZK, E_ZK),
}


def strided(a):
    """The values of `a` as every second row and third column of a larger array."""
    shape = tuple(3 * s + 1 for s in a.shape)
    big = np.full(shape, np.nan)
    index = tuple(slice(1, None, 3) for _ in a.shape)
    big[index] = a
    return big[index]


def reversed_view(a):
    b = np.ascontiguousarray(a[(slice(None, None, -1),) * a.ndim])
    return b[(slice(None, None, -1),) * a.ndim]


def read_only(a):
    b = a.copy()
    b.setflags(write=False)
    return b


def unaligned(a):
    raw = np.zeros(a.nbytes + 1, dtype=np.uint8)
    b = np.frombuffer(raw.data, dtype=a.dtype, count=a.size, offset=1).reshape(a.shape)
    b[...] = a
    return b


LEAF_FORMS = {
    "f": np.asfortranarray,
    "c": np.ascontiguousarray,
    "strided": strided,
    "reversed": reversed_view,
    "read_only": read_only,
    "float32": lambda a: a.astype(np.float32),
    "int": lambda a: (a * 100).astype(np.int64),
    "big_endian": lambda a: a.astype(">f8"),
    "unaligned": unaligned,
    "floats": lambda a: a.tolist(),
    # Points alternate between arrays read in place and copies.
    "mixed": None,
}
CONTAINER_FORMS = {
    "lists": lambda points: [list(p) for p in points],
    "tuples": lambda points: tuple(tuple(p) for p in points),
    "ndarray_points": lambda points: [np.array(p, dtype=object) if len(p) > 1 else list(p) for p in points],
    "generator": lambda points: (list(p) for p in points),
}


def leaf_form(form, x, a):
    if form == "mixed":
        return a.tolist() if x % 2 else np.ascontiguousarray(a)
    return LEAF_FORMS[form](a)


def shaped(form, points):
    return [[leaf_form(form, x, a) for a in p] for x, p in enumerate(points)]


def plain(points):
    """The values as the conversion of the value types gives them: F-ordered float64 copies."""
    return [[np.asfortranarray(np.asarray(a, dtype=float)) for a in p] for p in points]


def bits(result):
    if isinstance(result, (list, tuple)):
        return [bits(r) for r in result]
    return (np.asarray(result).shape, np.asarray(result).tobytes())


@pytest.mark.parametrize("call", list(CALLS))
@pytest.mark.parametrize("form", list(LEAF_FORMS))
def test_every_layout_gives_the_bits_of_plain_arrays(orvane, call, form):
    f = CALLS[call]
    n, R = shaped(form, n_t), shaped(form, R_ij)
    want = f(orvane, plain(n), plain(R))
    assert bits(f(orvane, n, R)) == bits(want)


@pytest.mark.parametrize("call", list(CALLS))
@pytest.mark.parametrize("container", list(CONTAINER_FORMS))
def test_every_container_gives_the_bits_of_lists(orvane, call, container):
    if container == "generator" and call == "balance_one_point":
        pytest.skip("the one-point form takes the points one by one")
    f = CALLS[call]
    want = f(orvane, n_t, R_ij)
    assert bits(f(orvane, CONTAINER_FORMS[container](n_t), CONTAINER_FORMS[container](R_ij))) == bits(want)


def test_zero_strides_and_one_array_in_many_places(orvane):
    """A broadcast matrix (zero strides) and the same arrays as both rate
    lists and at every point read as their values."""
    be = orvane.population.balance_equation
    row = np.array([0.0, 2.0, 5.0, 1.0])
    broadcast = [[np.broadcast_to(row, (4, 4)), np.zeros((3, 3)), np.zeros((1, 1))]] * X
    same = [list(R_ij[0])] * X
    want = balance(be, plain(n_t), plain(broadcast), plain(broadcast), R_ik, R_ki)
    assert bits(balance(be, n_t, broadcast, broadcast, R_ik, R_ki)) == bits(want)
    want = balance(be, plain(n_t), plain(same), plain(same), R_ik, R_ki)
    assert bits(balance(be, n_t, same, same, R_ik, R_ki)) == bits(want)


@pytest.mark.parametrize("call", list(CALLS))
def test_inputs_are_neither_written_nor_kept(orvane, call):
    f = CALLS[call]
    n = [[np.ascontiguousarray(a) for a in p] for p in n_t]
    R = [[reversed_view(a) for a in p] for p in R_ij]
    leaves = [a for p in n + R for a in p]
    copies = [a.copy() for a in leaves]
    gc.collect()
    counts = [sys.getrefcount(a) for a in leaves]
    results = [f(orvane, n, R) for _ in range(3)]
    gc.collect()
    assert [sys.getrefcount(a) for a in leaves] == counts
    assert all(np.array_equal(a, c) and a.tobytes() == c.tobytes() for a, c in zip(leaves, copies))
    flat = [r for r in _leaves(results)]
    assert not any(np.shares_memory(r, a) for r in flat for a in leaves)


def _leaves(x):
    if isinstance(x, (list, tuple)):
        for y in x:
            yield from _leaves(y)
    else:
        yield np.asarray(x)


class Mutating:
    """A number whose conversion (Python code) overwrites an array."""

    def __init__(self, target, value):
        self.target, self.value = target, value

    def __float__(self):
        self.target[...] = 1.0e6
        return self.value


def test_values_are_those_at_conversion(orvane):
    """Python code run by the conversion of a later argument or item sees the
    arrays read before it as copies: the results are those of the values the
    arrays had when they were converted."""
    be = orvane.population.balance_equation
    cf = orvane.thermodynamics.cooling_function
    de = orvane.transition.collisional_deexcitation

    def fresh():
        return [[np.ascontiguousarray(a) for a in p] for p in R_ij]

    want = balance(be, n_t, R_ij, R_ji, R_ik, R_ki, Delta_t=2.0)
    R = fresh()
    assert bits(balance(be, n_t, R, R_ji, R_ik, R_ki, Delta_t=Mutating(R[1][0], 2.0))) == bits(want)
    assert R[1][0].max() == 1.0e6
    R = fresh()
    assert bits(be.n_t_plus_Delta_t_ZK(n_t[0], R[0], R_ji[0], R_ik[0], R_ki[0], Mutating(R[0][1], 2.0))) == \
        bits(be.n_t_plus_Delta_t_ZK(n_t[0], R_ij[0], R_ji[0], R_ik[0], R_ki[0], 2.0))
    # An item converted by numpy after the arrays: a list holding the number.
    R = fresh()
    later = [list(p) for p in R_ji]
    later[2][2] = [[Mutating(R[0][0], 0.0)]]
    assert bits(balance(be, n_t, R, later, R_ik, R_ki)) == bits(balance(be, n_t, R_ij, R_ji, R_ik, R_ki))
    # The same within one list, and for the arguments after the point lists.
    R = fresh()
    R[2][2] = [[Mutating(R[0][0], 0.0)]]
    assert bits(balance(be, n_t, R, R_ji, R_ik, R_ki)) == bits(balance(be, n_t, R_ij, R_ji, R_ik, R_ki))
    R = fresh()
    E = [E_ZK[0], E_ZK[1], [Mutating(R[2][1], float(E_ZK[2][0]))]]
    assert bits(cf.Lambda_ZX(np.zeros(X), n_t, R, E)) == bits(cf.Lambda_ZX(np.zeros(X), n_t, R_ij, E_ZK))
    R = fresh()
    g = [g_ZK[0], g_ZK[1], [Mutating(R[0][0], float(g_ZK[2][0]))]]
    T_X = np.array([3e3, 8e3, 2e4])
    assert bits(de.R_XZKK(T_X, R, g, E_ZK)) == bits(de.R_XZKK(T_X, R_ij, g_ZK, E_ZK))


class Dropper:
    """A term value whose conversion (Python code) takes point 0 out of the
    outer list, so that the call holds the last reference to that point:
    releasing it frees this value, whose finaliser then does `act`."""

    def __init__(self, value, outer, act):
        self.value, self.outer, self.act = value, outer, act

    def __float__(self):
        if self.outer is not None:
            self.outer[0], self.outer = None, None
        return self.value

    def __del__(self):
        self.act()


def _write(o, victim):
    victim[...] = 1.0e6


# Arrays of the freed size filled with other values: in a build without a
# sanitizer they take the freed memory, so a read of it shows.
REUSE = []


def _reallocate(o, victim):
    size = victim.size
    victim.resize(size * 64, refcheck=False)
    victim[...] = 1.0e6
    REUSE.extend(np.full(size, 1.0e6) for _ in range(16))


def _reshape_then_call(o, victim):
    """A shape the in-place read refuses, then a call whose conversion
    copies whatever views are pending."""
    victim.shape = (1,) + victim.shape
    o.population.balance_equation.p_K([[0.5, 0.5]])


FINALISERS = {"write": _write, "reallocate": _reallocate, "reshape_then_call": _reshape_then_call}
POINT_LIST_CALLS = [(call, argument) for call in ("balance", "balance_rates", "Lambda_ZX", "L_ZX", "H_ZX",
                                                    "deexcitation")
                    for argument in ("n", "R") if (call, argument) != ("deexcitation", "n")]


@pytest.mark.parametrize("finaliser", list(FINALISERS))
@pytest.mark.parametrize("call, argument", POINT_LIST_CALLS)
def test_finalisers_of_a_released_point_see_copies(orvane, call, argument, finaliser):
    """The conversion of ion 0 of point 0 leaves the call the point's only
    holder, after which ion 1 is read in place. Releasing the point runs a
    finaliser that writes, reallocates or reshapes that array: the call still
    uses the values of conversion time and reads no freed memory."""
    f = CALLS[call]
    # Both triangles, so that upward and downward sums see every change.
    R_full = [[u + d for u, d in p] for p in POINTS]
    want = bits(f(orvane, n_t, R_full))
    base = {"n": n_t, "R": R_full}[argument]
    points = [list(p) for p in base]
    victim = np.array(base[0][1])
    ran = []

    def act():
        FINALISERS[finaliser](orvane, victim)
        ran.append(True)

    first = base[0][0].tolist()
    if first and isinstance(first[0], list):
        first[0][0] = Dropper(first[0][0], points, act)
    else:
        first[0] = Dropper(first[0], points, act)
    points[0] = [first, victim, base[0][2]]
    args = {"n": n_t, "R": R_full, argument: points}
    del first
    try:
        got = f(orvane, args["n"], args["R"])
    finally:
        REUSE.clear()
    assert ran and points[0] is None
    assert bits(got) == want


BROKEN = {
    "not_square": (lambda R: [[R[0][0][:, :3]] + R[0][1:]] + R[1:], ValueError),
    "vector_for_matrix": (lambda R: [[R[0][0][0]] + R[0][1:]] + R[1:], ValueError),
    "string": (lambda R: [["ab"] + R[0][1:]] + R[1:], TypeError),
    "three_dims": (lambda R: [[np.zeros((2, 2, 2))] + R[0][1:]] + R[1:], TypeError),
    "none": (lambda R: [[None] + R[0][1:]] + R[1:], TypeError),
}


@pytest.mark.parametrize("call", list(CALLS))
@pytest.mark.parametrize("broken", list(BROKEN))
def test_refusals_are_those_of_the_value_types(orvane, call, broken):
    """The same error and message whether the items are arrays or lists."""
    f = CALLS[call]
    change, error = BROKEN[broken]
    R = change([list(p) for p in R_ij])
    as_lists = [[a.tolist() if isinstance(a, np.ndarray) else a for a in p] for p in R]
    messages = []
    for form in (R, as_lists):
        with pytest.raises(error) as raised:
            f(orvane, n_t, form)
        messages.append(str(raised.value))
    if error is ValueError:
        assert messages[0] == messages[1]
    else:
        assert "incompatible function arguments" in messages[0]
