import numpy as np
import pytest
import scipy.special
import scipy.stats
from helpers import docstring

RNG = np.random.default_rng(7)
LINEAR_SCHEMES = ["interp1d_linear", "interp1d_log10x", "interp1d_log10xy", "interp1d_log10y"]
ALL_SCHEMES = LINEAR_SCHEMES + ["interp1d_nearest"]


def scheme(orvane, name):
    return getattr(orvane.math, name)


def reference(name, x_Y, y_Y, x):
    # np.interp in the transformed space, zero outside the table.
    lx = np.log10 if name in ("interp1d_log10x", "interp1d_log10xy") else (lambda v: v)
    ly = name in ("interp1d_log10xy", "interp1d_log10y")
    yy = np.log10(y_Y) if ly else y_Y
    v = np.interp(lx(x), lx(x_Y), yy)
    v = 10 ** v if ly else v
    return np.where((x < x_Y[0]) | (x > x_Y[-1]), 0.0, v)


@pytest.mark.parametrize("name", LINEAR_SCHEMES)
def test_linear_schemes_against_numpy(orvane, name):
    x_Y = np.sort(RNG.uniform(1.0, 100.0, 40))
    y_Y = RNG.uniform(0.5, 20.0, 40)
    x = np.concatenate([RNG.uniform(0.5, 120.0, 300), x_Y, [0.5, 120.0]])
    got = scheme(orvane, name).f_X(x_Y, y_Y, x)
    np.testing.assert_allclose(got, reference(name, x_Y, y_Y, x), rtol=1e-12, atol=0)
    # The point form and the vector form agree to the bit.
    assert np.array_equal(got, [scheme(orvane, name).f(x_Y, y_Y, v) for v in x])


@pytest.mark.parametrize("name", ALL_SCHEMES)
def test_vector_form_matches_point_form_on_awkward_tables(orvane, name):
    # Unsorted, repeated and tied abscissae take the general path in f_X.
    x_Y = np.array([1.0, 2.0, 2.0, 3.0, 5.0, 4.0, 6.0, 7.0, 7.0])
    y_Y = np.array([1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0])
    x = np.concatenate([np.linspace(0.0, 8.0, 161), x_Y])
    got = scheme(orvane, name).f_X(x_Y, y_Y, x)
    assert np.array_equal(got, [scheme(orvane, name).f(x_Y, y_Y, v) for v in x])
    assert np.all(np.isfinite(got))


def test_last_node_and_outside(orvane):
    x_Y, y_Y = np.array([1.0, 2.0, 4.0]), np.array([3.0, 5.0, 7.0])
    lin = orvane.math.interp1d_linear
    assert lin.f(x_Y, y_Y, 4.0) == 7.0
    assert lin.f(x_Y, y_Y, 0.999) == 0.0 and lin.f(x_Y, y_Y, 4.001) == 0.0
    assert orvane.math.interp1d_log10x.f(x_Y, y_Y, 0.0) == 0.0  # log10(0) = -inf lies below
    for name in ("interp1d_log10xy", "interp1d_log10y"):
        assert scheme(orvane, name).f(x_Y, y_Y, 5.0) == 0.0
        assert scheme(orvane, name).f(x_Y, y_Y, 0.5) == 0.0
        assert scheme(orvane, name).f(x_Y, y_Y, 4.0) == 10 ** np.log10(7.0)
    # Midway between two nodes is bracketed by those nodes.
    assert lin.f(x_Y, y_Y, 3.0) == 6.0
    # Descending abscissae: every point lies outside.
    assert np.all(lin.f_X(x_Y[::-1], y_Y, np.array([1.5, 2.0, 3.0])) == 0.0)
    # One node: only the node itself is inside.
    assert lin.f(np.array([2.0]), np.array([9.0]), 2.0) == 9.0
    assert lin.f(np.array([2.0]), np.array([9.0]), 2.5) == 0.0


def test_nan_point(orvane):
    x_Y, y_Y = np.array([1.0, 2.0, 4.0]), np.array([3.0, 5.0, 7.0])
    assert np.isnan(orvane.math.interp1d_linear.f(x_Y, y_Y, np.nan))
    assert orvane.math.interp1d_nearest.f(x_Y, y_Y, np.nan) == 3.0
    assert np.isnan(orvane.math.interp1d_linear.f(np.array([1.0]), np.array([2.0]), np.nan))


def test_nearest(orvane):
    x_Y, y_Y = np.array([1.0, 3.0, 5.0]), np.array([10.0, 30.0, 50.0])
    got = orvane.math.interp1d_nearest.f_X(x_Y, y_Y, np.array([-9.0, 2.0, 2.1, 4.0, 99.0]))
    assert got.tolist() == [10.0, 10.0, 30.0, 30.0, 50.0]


def test_repeated_abscissae_give_finite_values(orvane):
    # A spectrum that repeats a wavelength: never a zero-width bracket.
    x_Y = np.array([1.0, 2.0, 2.0, 3.0])
    y_Y = np.array([1.0, 2.0, 4.0, 5.0])
    lin = orvane.math.interp1d_linear
    assert lin.f(x_Y, y_Y, 2.5) == 4.5
    assert lin.f(x_Y, y_Y, 1.5) == 1.5
    assert np.isfinite(lin.f(x_Y, y_Y, 2.0))
    got = orvane.math.interp1d_log10xy.f_X(x_Y, y_Y, np.linspace(1.0, 3.0, 41))
    assert np.all(np.isfinite(got)) and np.all(got > 0)


# Runs of repeated abscissae at the start, in the middle, at the end, and
# several of them.
REPEATED = {
    "start": [1.0, 1.0, 1.0, 2.0, 3.0, 5.0],
    "middle": [1.0, 2.0, 3.0, 3.0, 3.0, 3.0, 4.0, 6.0],
    "end": [1.0, 2.0, 4.0, 4.0, 4.0],
    "runs": [1.0, 1.0, 2.0, 2.0, 2.0, 3.0, 5.0, 5.0, 8.0, 8.0],
}


def points_around(x_Y):
    # Points between, on and close to every node, and beyond both ends (not
    # within a few units in the last place of a node, where the logarithms of
    # numpy and of the library may round to different sides).
    x_Y = np.asarray(x_Y)
    return np.concatenate([np.linspace(x_Y[0], x_Y[-1], 97), x_Y, x_Y * (1 - 1e-9),
                           x_Y * (1 + 1e-9), [0.5, 9.0]])


@pytest.mark.parametrize("table", sorted(REPEATED))
@pytest.mark.parametrize("name", LINEAR_SCHEMES)
def test_repeated_abscissae_against_numpy(orvane, name, table):
    # np.interp brackets a point at or above a repeated abscissa from the last
    # of the equal nodes and a point below it up to the first.
    x_Y = np.array(REPEATED[table])
    y_Y = RNG.uniform(0.5, 20.0, x_Y.size)
    x = points_around(x_Y)
    got = scheme(orvane, name).f_X(x_Y, y_Y, x)
    np.testing.assert_allclose(got, reference(name, x_Y, y_Y, x), rtol=1e-12, atol=0)


@pytest.mark.parametrize("name", ALL_SCHEMES)
def test_vector_form_matches_point_form_with_repeated_abscissae(orvane, name):
    # f scans the whole table at every point; f_X searches an ascending table
    # by bisection and finds its runs of equal nodes once.
    inf = np.inf
    tables = [np.array(v) for v in REPEATED.values()] + [
        np.full(6, 3.0),
        np.array([3.0, 3.0]),
        np.array([0.0, 0.0, 1.0, 2.0, 2.0, inf, inf]),  # log10: -inf, 0, log10 2, inf
        np.array([1.0, 4.0, 4.0, 4.0, 2.0, 2.0, 6.0, 6.0]),  # steps back
    ]
    for x_Y in tables:
        y_Y = RNG.uniform(0.5, 20.0, x_Y.size)
        y_Y[x_Y.size // 2] = 0.0  # -inf in the log-value schemes
        x = np.concatenate([points_around(x_Y[np.isfinite(x_Y)]), np.nextafter(x_Y, -inf),
                            np.nextafter(x_Y, inf), [np.nan, inf, -inf, 0.0]])
        expected = [scheme(orvane, name).f(x_Y, y_Y, v) for v in x]
        order = np.argsort(x)  # NaN last
        for points, want in [(x, expected), (x[order], np.take(expected, order)),
                             (x[order][::-1], np.take(expected, order)[::-1])]:
            np.testing.assert_array_equal(scheme(orvane, name).f_X(x_Y, y_Y, points), want)


def test_repeated_abscissae_bracket_past_the_equal_nodes(orvane):
    lin, near = orvane.math.interp1d_linear, orvane.math.interp1d_nearest
    y_Y = np.array([1.0, 2.0, 4.0, 8.0])
    cases = [
        # a run at the start: its abscissa reads the last node of the run
        ([1.0, 1.0, 1.0, 2.0], [1.0, 1.5, 2.0], [4.0, 6.0, 8.0]),
        # in the middle: up to the first equal node below it, from the last on
        ([1.0, 2.0, 2.0, 3.0], [1.5, 2.0, 2.5], [1.5, 4.0, 6.0]),
        # at the end: the last node's value on it
        ([1.0, 2.0, 2.0, 2.0], [1.5, 2.0], [1.5, 8.0]),
        # one value throughout: only that value lies inside
        ([2.0, 2.0, 2.0, 2.0], [1.0, 2.0, 3.0], [0.0, 8.0, 0.0]),
    ]
    for x_Y, x, want in cases:
        assert lin.f_X(np.array(x_Y), y_Y, np.array(x)).tolist() == want
        assert [lin.f(np.array(x_Y), y_Y, v) for v in x] == want
    # A NaN point stays NaN wherever the table has a width.
    for x_Y in ([1.0, 1.0, 2.0, 2.0], [1.0, 2.0, 2.0, 2.0], [1.0, 1.0, 1.0, 2.0]):
        assert np.isnan(lin.f_X(np.array(x_Y), y_Y, np.array([np.nan]))).all()
    # Nearest: the first of equal nodes; a NaN point reads node 0.
    got = near.f_X(np.array([1.0, 2.0, 2.0, 2.0, 3.0]), np.arange(5.0),
                   np.array([1.9, 2.0, 2.4, 2.6, np.nan]))
    assert got.tolist() == [1.0, 1.0, 1.0, 4.0, 0.0]


def test_a_million_equal_nodes(orvane):
    # Must not walk the run of equal nodes for every point (once quadratic).
    n = 1_000_000
    x_Y, y_Y = np.full(n, 2.0), np.linspace(1.0, 3.0, n)
    x = np.concatenate([np.full(n, 2.0), [1.0, 3.0], np.full(1000, np.nan)])
    lin = orvane.math.interp1d_linear
    got = lin.f_X(x_Y, y_Y, x)
    assert np.all(got[:n] == 3.0) and got[n:n + 2].tolist() == [0.0, 0.0]
    np.testing.assert_array_equal(got[n + 2:], lin.f(x_Y, y_Y, np.nan))
    assert np.all(orvane.math.interp1d_nearest.f_X(x_Y, y_Y, x) == 1.0)
    got = orvane.math.interp1d_log10xy.f_X(x_Y, y_Y, x[:n])
    assert np.all(got == 10 ** np.log10(3.0))


def test_zero_values_in_log_schemes(orvane):
    x_Y = np.array([1.0, 2.0, 3.0, 4.0])
    y_Y = np.array([1.0, 2.0, 0.0, 4.0])
    for name in ("interp1d_log10xy", "interp1d_log10y"):
        f = scheme(orvane, name).f
        assert f(x_Y, y_Y, 2.0) == pytest.approx(2.0, rel=1e-14)  # node left of a zero node
        assert f(x_Y, y_Y, 3.0) == 0.0
        assert f(x_Y, y_Y, 2.5) == 0.0 and f(x_Y, y_Y, 3.5) == 0.0
    zeros = np.zeros(4)
    got = orvane.math.interp1d_log10xy.f_X(x_Y, zeros, np.linspace(1.0, 4.0, 13))
    assert np.array_equal(got, np.zeros(13))


def test_out_of_contract_calls_raise(orvane):
    empty = np.array([])
    for name in ALL_SCHEMES:
        s = scheme(orvane, name)
        with pytest.raises(ValueError, match="x_Y"):
            s.f(empty, empty, 1.0)
        with pytest.raises(ValueError, match="y_Y"):
            s.f_X(np.array([1.0, 2.0]), np.array([1.0]), np.array([1.5]))
        assert s.f_X(empty, empty, empty).shape == (0,)
    with pytest.raises(ValueError, match="x_X"):
        orvane.math.trapezoid.F(np.ones(3), np.ones(2))
    with pytest.raises(ValueError, match="T_X"):
        orvane.math.maxwell_boltzmann_distribution.P_v_X(np.ones(3), np.ones(2), 1.0)
    with pytest.raises(ValueError, match="Y"):
        orvane.math.voigt_function.H_X(np.ones(3), 0.1, -1)


def test_distributions_against_scipy(orvane):
    x = np.linspace(-6.0, 8.0, 57)
    np.testing.assert_allclose(orvane.math.cauchy_lorentz_distribution.P_X(x, 1.0, 0.7),
                               scipy.stats.cauchy.pdf(x, loc=1.0, scale=0.7), rtol=1e-14)
    np.testing.assert_allclose(orvane.math.normal_distribution.P_X(x, 1.0, 0.7),
                               scipy.stats.norm.pdf(x, loc=1.0, scale=0.7), rtol=1e-14)
    # Maxwell-Boltzmann per unit velocity volume: the speed density over 4 pi v^2.
    k_B = 8.617333262e-05
    m, T = 3.0e-9, np.full(20, 8000.0)
    v = np.linspace(0.5, 12.0, 20)
    speed = scipy.stats.maxwell.pdf(v, scale=np.sqrt(k_B * T / m))
    np.testing.assert_allclose(orvane.math.maxwell_boltzmann_distribution.P_v_X(v, T, m),
                               speed / (4 * np.pi * v**2), rtol=1e-12)


def test_distribution_edge_values(orvane):
    assert orvane.math.normal_distribution.P_X(np.array([0.0]), 0.0, 1.0)[0] == 1.0 / 2.506628274631001
    assert np.all(np.isnan(orvane.math.normal_distribution.P_X(np.array([0.0, 1.0]), 0.0, 0.0)))
    got = orvane.math.cauchy_lorentz_distribution.P_X(np.array([0.0, 1.0]), 0.0, 0.0)
    assert np.isnan(got[0]) and got[1] == 0.0
    for f in (orvane.math.cauchy_lorentz_distribution.P_X, orvane.math.normal_distribution.P_X):
        assert f(np.array([]), 0.0, 1.0).shape == (0,)
    v = np.array([0.0, 1.0, 2.0])
    p = orvane.math.maxwell_boltzmann_distribution.P_v_X(v, np.full(3, 100.0), 1e-6)
    assert p[0] == (1e-6 / (0.0005414430173886833 * 100.0)) ** 1.5
    assert p[0] > p[1] > p[2]


def test_trapezoid_against_numpy(orvane):
    x = np.sort(RNG.uniform(0.0, 10.0, 50))
    y = np.sin(x) + 2.0
    assert orvane.math.trapezoid.F(y, x) == pytest.approx(np.trapz(y, x), rel=1e-13)
    assert orvane.math.trapezoid.F_dx(y, 0.25) == pytest.approx(np.trapz(y, dx=0.25), rel=1e-13)
    assert orvane.math.trapezoid.F(y[:2], x) == (y[0] + y[1]) / 2 * (x[1] - x[0])
    for n in (0, 1):
        assert orvane.math.trapezoid.F(y[:n], x) == 0.0
        assert orvane.math.trapezoid.F_dx(y[:n], 1.0) == 0.0
    # Descending sample points integrate with negative widths.
    assert orvane.math.trapezoid.F(y, x[::-1]) == pytest.approx(np.trapz(y, x[::-1]), rel=1e-13)


@pytest.mark.parametrize("a", [0.05, 0.5, 2.0])
def test_voigt_function_against_faddeeva(orvane, a):
    u = np.linspace(-10.0, 10.0, 201)
    got = orvane.math.voigt_function.H_X(u, a, 40001)
    np.testing.assert_allclose(got, scipy.special.wofz(u + 1j * a).real, rtol=2e-3, atol=1e-5)


def test_voigt_function_span_and_degenerate_grids(orvane):
    H = orvane.math.voigt_function.H_X
    assert np.array_equal(H(np.array([0.3]), 0.5), [0.0])
    assert np.array_equal(H(np.full(4, 1.5), 0.5), np.zeros(4))
    for Y in (0, 1):
        assert np.array_equal(H(np.array([-1.0, 0.0, 2.0]), 0.5, Y), np.zeros(3))
    # The integral is cut at the span of the requested points.
    assert H(np.array([-1.0, 0.0, 1.0]), 0.5)[1] != H(np.array([-5.0, 0.0, 5.0]), 0.5)[1]
    assert H(np.array([]), 0.5).shape == (0,)


def test_tasitsiomi(orvane):
    H = orvane.math.voigt_function_tasitsiomi.H_X
    assert H(np.array([0.0]), 0.01)[0] == 1.0
    u = np.linspace(-8.0, 8.0, 161)
    np.testing.assert_allclose(H(u, 0.0), np.exp(-u**2), rtol=4e-16, atol=0)
    np.testing.assert_allclose(H(u, 1e-3), scipy.special.wofz(u + 1e-3j).real, atol=2e-3)


def test_voigt_profile_against_scipy(orvane):
    sigma, gamma = 0.8, 0.3
    x = np.linspace(-5.0, 5.0, 41)
    H = scipy.special.wofz((x + 1j * gamma) / (sigma * np.sqrt(2))).real
    np.testing.assert_allclose(orvane.math.voigt_profile.V_E(H, sigma),
                               scipy.special.voigt_profile(x, sigma, gamma), rtol=1e-12)
    assert orvane.math.voigt_profile.V_E(np.array([]), 1.0).shape == (0,)


def test_keyword_arguments(orvane):
    y, x = np.array([1.0, 3.0]), np.array([0.0, 2.0])
    assert orvane.math.trapezoid.F(y_X=y, x_X=x) == 4.0
    assert orvane.math.interp1d_linear.f(x_Y=x, y_Y=y, x=1.0) == 2.0
    assert orvane.math.voigt_function.H_X(u_X=x, a=0.1, Y=10).shape == (2,)
    assert orvane.math.voigt_profile.V_E(H_E=y, sigma=1.0).shape == (2,)
    assert orvane.math.maxwell_boltzmann_distribution.P_v_X(v_X=x, T_X=x + 1, m=1.0).shape == (2,)


DOCS = {
    ("interp1d_linear", "f"): "Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n:param x: x point to interpolate.\n:return: Interpolated y.\n",
    ("interp1d_log10y", "f_X"): "Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n:param x_X: x points to interpolate.\n:return: Interpolated y.\n",
    ("interp1d_nearest", "f"): "Nearest-neighbor 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n:param x: x point to interpolate.\n:return: Interpolated y.\n",
    ("interp1d_nearest", "f_X"): "Nearest-neighbor 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n:param x_X: x points to interpolate.\n:return: Interpolated y.\n",
    ("cauchy_lorentz_distribution", "P_X"): "Cauchy-Lorentz distribution.\n\n:param x_X: x points.\n:param x_0: Center.\n:param gamma: Scale parameter.\n:return: Distribution.\n",
    ("maxwell_boltzmann_distribution", "P_v_X"): "Maxwell-Boltzmann velocity distribution.\n\n:param v_X: Velocities.\n:param T_X: Temperatures.\n:param m: Mass.\n:return: Distribution.\n",
    ("normal_distribution", "P_X"): "Normal distribution.\n\n:param x_X: x points.\n:param x_0: Center.\n:param sigma: Standard deviation.\n:return: Distribution.\n",
    ("trapezoid", "F_dx"): "Trapezoidal integration.\n\n:param y_X: Input array.\n:param dx: Spacing between sample points.\n:return: Definite integral.\n",
    ("trapezoid", "F"): "Trapezoidal integration.\n\n:param y_X: Input array.\n:param x_X: Sample points corresponding to y values.\n:return: Definite integral.\n",
    ("voigt_function_tasitsiomi", "H_X"): "Voigt function Tasitsiomi approximation.\n\n:param u_X: u points.\n:param a: Normalized scaled parameter.\n:return: Distribution.\n",
    ("voigt_function", "H_X"): "Voigt function.\n\n:param u_X: u points.\n:param a: Normalized scaled parameter.\n:param Y: Number of integration points.\n:return: Distribution.\n",
    ("voigt_profile", "V_E"): "Voigt profile.\n\n:param H_E: Voigt function.\n:param sigma: Standard deviation.\n:return: Distribution.\n",
}


@pytest.mark.parametrize("topic,name", sorted(DOCS))
def test_docstrings(orvane, topic, name):
    assert docstring(getattr(getattr(orvane.math, topic), name)) == DOCS[(topic, name)]
