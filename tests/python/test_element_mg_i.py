"""Mg I data: telling values, pair sets, the descending cross sections with their zero
windows, and photoionisation rates from them."""

import os
import sys

import numpy as np
import pytest

from test_element_rates import SPECTRUM, photoionization_reference

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from iondata import rules  # noqa: E402

EMPTY_SIGMA = {26, 35, 44, 45, 54, 55, 56, 57, 59, 62, 64, 65, 66, 67, 68, 69}
TRIPLE_FIRST = {49, 50, 51, 52, 53, 58, 60, 61, 63}
OUT_OF_ORDER = {61: (1.482423e16, 2.161e-23), 63: (1.335722e16, 1.392e-24)}


@pytest.fixture(scope="module")
def mg(orvane):
    return orvane.element.mg_i


def pairs(matrix):
    return {(int(i), int(j)) for i, j in zip(*np.nonzero(matrix))}


def test_terms(mg):
    E, g = mg.E_K(), mg.g_K()
    assert E.shape == g.shape == (70,) and E[0] == 0.0 and E[69] == 7.62456075264569
    steps = np.diff(E)
    assert np.all(steps > 0) and np.argmin(steps) == 66 and steps.min() == pytest.approx(1.61e-05, abs=5e-8)
    assert mg.I() - E[69] == pytest.approx(0.0206, abs=5e-5)
    assert np.all(g == np.round(g)) and g[1:4].tolist() == [1.0, 3.0, 5.0] and (g[68], g[69]) == (211.0, 189.0)
    # the weights that depart from their like terms
    assert (g[36], g[25], g[53], g[63], g[41]) == (1.0, 25.0, 30.0, 30.0, 30.0)
    assert g[[5, 11, 18, 27, 46, 57]].tolist() == [3.0] * 6 and (g[34], g[43]) == (36.0, 36.0)
    S = mg.STRUCTURE
    assert S.LS_Ne_3s_2S_16p_Ne_3s_2S_59p.value == 69 and S.LS_Ne_3p2_3P.value == 26
    assert S.LS_Ne_3s_2S_8s_3S.value == 36 and S.LS_Ne_3s_2S_9l_L.value == 67
    assert S.LS_Ne_3s_2S_8i.value == 55 and not hasattr(S, "LS_Ne_3s_2S_10p_3Po")
    assert (mg.M(), mg.A_H_sun(), mg.Z(), mg.i()) == (24.304, 3.46737e-05, 12.0, 0.0)


def test_oscillator_strengths(mg):
    f = mg.f_KK()
    p = pairs(f)
    assert f.shape == (70, 70) and len(p) == 461 and all(i < j for i, j in p)
    assert f[0, 10] == 0.123 and f[10, 0] == 0.0 and f[0, 4] == 0.0 and f[1, 5] == 0.0 and f[4, 6] == 0.0
    assert f[53, 68] == 0.01544 and f[63, 68] == 0.1156 and f[3, 27] == 0.0 and f[2, 27] == 0.002478
    assert not f[68:].any() and not f[:, [0, 4, 5, 6, 69]].any()
    assert sorted(i for i, j in p if j == 68) == sorted(set(range(68)) - {35, 44, 45, 54, 55, 56})
    row0 = {1: 6.27e-06, 2: 6.27e-06, 3: 6.27e-06, 10: 0.123, 17: 0.0285, 24: 0.0103, 33: 0.004881,
            42: 0.00272, 52: 0.00168, 62: 0.00112, 68: 0.0007809}
    assert {j: f[0, j] for i, j in p if i == 0} == row0
    row4 = {19: 0.001523, 28: 0.00054, 29: 0.087, 37: 0.05867, 38: 0.000247, 47: 0.125, 48: 0.000132,
            58: 0.02877, 59: 7.833e-05, 68: 0.02103}
    assert {j: f[4, j] for i, j in p if i == 4} == row4
    # rows 1 to 3 (the 3P° levels) agree but for three columns; row 3 lacks column 27
    cols = sorted(j for i, j in p if i == 1)
    assert sorted(j for i, j in p if i == 3) == [j for j in cols if j != 27]
    differ = [j for j in cols if not f[1, j] == f[2, j] == f[3, j]]
    assert differ == [11, 18, 26, 27]
    assert f[1:4, 11].tolist() == [0.0154, 0.017, 0.017] and f[1:4, 26].tolist() == [0.632, 0.622, 0.622]
    assert f[1:4, 18].tolist() == [0.00533, 0.00533, 0.00532]
    assert f[[64, 65, 66, 67], 68].tolist() == [1.609, 0.0132, 3.402, 3.0]
    values = f[f != 0]
    assert values.min() == f[6, 42] == 2.24e-09 and values.max() == f[59, 62] == 3.9
    assert np.count_nonzero(values == values.min()) == np.count_nonzero(values == values.max()) == 1


COLLISION_ROWS = {
    (0, 4): [0.0163, 0.0374, 0.0964, 0.296, 0.598, 0.992, 1.47, 3.06, 5.21],
    (0, 5): [0.00204, 0.00655, 0.0205, 0.0569, 0.0956, 0.133, 0.17, 0.254, 0.33],
    (1, 4): [0.0378, 0.0845, 0.202, 0.543, 0.982, 1.47, 1.98, 3.26, 4.53],
    (4, 5): [0.0369, 0.0994, 0.263, 0.629, 0.979, 1.29, 1.58, 2.19, 2.7],
    (13, 16): [0.224, 1.03, 5.6, 30.8, 78.7, 148.0, 238.0, 539.0, 936.0],
    (17, 26): [3.1e-06, 1.66e-05, 9.34e-05, 0.000609, 0.00164, 0.00311, 0.00495, 0.0109, 0.0184],
    (17, 38): [0.0115, 0.0483, 0.175, 0.624, 1.36, 2.37, 3.63, 7.74, 13.0],
}


def test_collision_tables(mg):
    tables = mg.f_vs_T_KK()
    assert len(tables) == 70 and all(len(row) == 70 for row in tables)
    full = {(i, j): t for i, row in enumerate(tables) for j, t in enumerate(row) if t.shape[1]}
    assert len(full) == 305 and all(i < j for i, j in full)
    for i, j in [(4, 0), (0, 16), (16, 17), (0, 25), (0, 37), (5, 5)]:
        assert tables[i][j].shape == (2, 0)
    assert tables[7][16].shape == (2, 9)
    assert {i for i, _ in full} == set(range(16)) | {17}
    assert {j for _, j in full} == set(range(4, 25)) | set(range(26, 34)) | {36, 38}
    grid = [500.0, 1000.0, 2000.0, 4000.0, 6000.0, 8000.0, 10000.0, 15000.0, 20000.0]
    assert all(t[0].tolist() == grid for t in full.values())
    for pair, row in COLLISION_ROWS.items():
        assert full[pair][1].tolist() == row
    values = np.array([t[1] for t in full.values()])
    assert np.all(np.diff(values, axis=1) > 0)
    assert values.min() == 3.1e-06 and values.max() == 936.0
    assert np.count_nonzero(values == values.min()) == np.count_nonzero(values == values.max()) == 1
    upper = [sorted(j for a, j in full if a == i) for i in (1, 2, 3)]
    assert upper[0] == upper[1] == upper[2] and len(upper[0]) == 15
    for j in upper[0]:
        np.testing.assert_array_equal(full[(1, j)], full[(2, j)])
        np.testing.assert_array_equal(full[(1, j)], full[(3, j)])


def test_cross_sections_as_stored(mg):
    sigma = mg.sigma_vs_nu_K()
    assert len(sigma) == 70
    assert {k for k, t in enumerate(sigma) if t.shape == (2, 0)} == EMPTY_SIGMA
    assert sigma[4].shape == (2, 701) and sigma[63].shape == (2, 1629)
    assert sum(t.shape[1] for t in sigma) == 53053
    assert min(t.shape[1] for t in sigma if t.size) == 701
    assert sigma[1].shape == (2, 742)
    np.testing.assert_array_equal(sigma[1], sigma[2])
    np.testing.assert_array_equal(sigma[1], sigma[3])
    for k, t in enumerate(sigma):
        if not t.size:
            continue
        x = t[0, :-1] if k in OUT_OF_ORDER else t[0]
        assert np.all(np.diff(x) <= 0), k  # from high to low frequency, as stored
        assert np.all(t[1] >= 0)
    for k, last in OUT_OF_ORDER.items():
        assert tuple(sigma[k][:, -1]) == last and sigma[k][0, -1] > sigma[k][0, 0]
    assert tuple(sigma[51][:, 0]) == OUT_OF_ORDER[61]
    assert sigma[61][:, -3:-1].T.tolist() == [[5.317966e13, 7.972e-17], [4.105998e13, 1.458e-16]]
    assert sigma[63][:, -3:-1].T.tolist() == [[5.279943e13, 2.368e-18], [4.067975e13, 5.237e-18]]
    assert sigma[0][:, [0, -1]].T.tolist() == [[3.706485e16, 2.678e-21], [1.836045e15, 2.934e-18]]
    assert sigma[0][1].max() == 6.154e-18
    assert sigma[1][:, [0, -1]].T.tolist() == [[2.167961e16, 2.469e-21], [1.185961e15, 1.619e-17]]
    np.testing.assert_array_equal(sigma[23][:, 193:197], [[2.912776e15, 2.912776e15, 2.91243e15, 2.91243e15],
                                                          [5.886e-21, 0.0, 0.0, 7.11e-21]])
    np.testing.assert_array_equal(sigma[38][:, 88:95], [
        [2.856227e15, 2.856227e15, 2.841633e15, 2.841633e15, 2.841633e15, 2.825733e15, 2.825733e15],
        [2.937e-21, 0.0, 0.0, 3.443e-21, 0.0, 0.0, 3.486e-21]])
    np.testing.assert_array_equal(sigma[49][:, 76:82], [
        [3.243834e15, 3.179601e15, 3.179601e15, 3.179601e15, 2.83136e15, 2.83136e15],
        [5.541e-21, 5.884e-21, 5.884e-21, 0.0, 0.0, 9.837e-21]])


@pytest.mark.parametrize("k", [0, 4, 22, 23, 38, 39, 49, 61, 63])
def test_zero_windows(mg, k):
    """(a, s), (a, 0), (b, 0), (b, t): zeros in pairs between two repeated frequencies,
    seven windows in terms 23 to 38, six above; the first opens with a triple in some."""
    x, y = mg.sigma_vs_nu_K()[k]
    zero = np.flatnonzero(y == 0)
    windows = 0 if k < 23 else 7 if k <= 38 else 6
    assert zero.size == 2 * windows
    a, b = zero[::2], zero[1::2]
    assert np.all(b == a + 1) and np.all(x[a - 1] == x[a]) and np.all(x[b + 1] == x[b]) and np.all(x[a] > x[b])
    assert np.all(y[a - 1] > 0) and np.all(y[b + 1] > 0)
    if windows:
        assert x[zero].min() >= 1.07e15 and x[zero].max() <= 3.18e15
    repeats = np.flatnonzero(np.diff(x) == 0)
    triple = k in TRIPLE_FIRST
    assert repeats.size == 2 * windows + triple
    if triple:
        m = a[0] - 2
        assert x[m] == x[m + 1] == x[m + 2] and y[m] == y[m + 1] > 0
    # where two windows meet, the (b, t) of one opens the next: b stands three times
    meet = np.flatnonzero(b[:-1] + 2 == a[1:])
    assert meet.tolist() == ([0] if k == 38 else [])
    if k == 38:
        assert np.count_nonzero(x == 2.841633e15) == 3


def test_photoionization_rates_from_descending_tables(orvane, mg):
    """Rates from the tables as stored are finite and non-negative; a table without
    windows rates as its ascending (reversed) copy does, and as a numpy reference."""
    pi = orvane.transition.photoionization
    sigma = mg.sigma_vs_nu_K()
    for F in [SPECTRUM, orvane.spectrum.sun_mireth.F_lambda_vs_lambda()]:
        R = pi.R_K(sigma, F, 0.5)
        assert R.shape == (70,) and np.all(np.isfinite(R)) and np.all(R >= 0.0)
        assert {k for k in range(70) if R[k] > 0} == set(range(70)) - EMPTY_SIGMA
    for k in [0, 4, 12, 22]:
        got = pi.R_ik(sigma[k], SPECTRUM, 0.5)
        assert got == pi.R_ik(sigma[k][:, ::-1], SPECTRUM, 0.5)
        assert got == pytest.approx(photoionization_reference(sigma[k][:, ::-1], 0.5), rel=1e-6)


@pytest.mark.parametrize("x, y, want", [
    ([9, 8, 8, 7, 7, 6], [1, 2, 0, 0, 3, 4], [(1, 8, 7, 2)]),
    ([9, 8, 8, 8, 7, 7, 6], [1, 2, 2, 0, 0, 3, 4], [(1, 8, 7, 3)]),
    ([9, 8, 8, 7, 7, 7, 6, 6, 5], [1, 2, 0, 0, 3, 0, 0, 4, 5], [(1, 8, 7, 2), (4, 7, 6, 2)]),
    ([3, 2, 1], [1, 2, 3], []),
    ([9, 8, 8, 7], [1, 2, 3, 4], None),            # a repeat without a window
    ([9, 8, 7, 6], [1, 0, 0, 4], None),            # zeros between distinct frequencies
    ([9, 8, 8, 7, 7, 6], [1, 2, 0, 0, 0, 4], None),  # no cross section where it closes
    ([9, 8, 8, 9, 9, 6], [1, 2, 0, 0, 3, 4], None),  # closes above where it opens
])
def test_window_rule(x, y, want):
    got = rules.windows([float(v) for v in x], [float(v) for v in y])
    assert got == want
    if want and len(want) == 2:
        assert rules.meetings(got) == 1
