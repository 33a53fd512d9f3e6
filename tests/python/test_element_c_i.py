"""C I data: terms and names, telling values, pair sets, the two collision grids, the
ascending cross sections with their zero intervals, and rates from the built-in tables."""

import re

import numpy as np
import pytest
from scipy import constants

from test_element_rates import SPECTRUM, photoionization_reference

H_EV = constants.h / constants.e  # Planck constant in eV s
K_B = constants.k / constants.e   # eV K-1

OWN = {59: "_10f57", 61: "_3f579", 63: "_3124f3", 86: "_335f7", 88: "_315f3", 110: "_336f7",
       125: "_127f5", 132: "_337f7", 133: "_37f5", 136: "_227f3", 154: "_SL3", 155: "_SL1",
       156: "_SL3o", 157: "_SL1o"}
NO_LINE = {5, 70, 86, 88, 92, 110, 114, 125, 132, 133, 136, 140, 142}
GRID_A = [1000.0, 2500.0, 5000.0, 10000.0, 20000.0, 30000.0, 40000.0, 50000.0, 100000.0,
          200000.0, 500000.0]
GRID_B = [1000.0, 1780.0, 3160.0, 5620.0, 10000.0, 17780.0, 31622.0, 56230.0, 100000.0,
          177830.0, 316230.0]
# Upper terms of grid B and their lower terms.
GRID_B_PAIRS = [
    ([38, 46, 47, 48, 58], [3, 4, 9, 11, 19, 20, 22, 33, 34]),
    ([39, 40, 41, 42, 43, 44, 45, 49, 50, 51, 53, 55],
     [0, 1, 2, 6, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 21, 26, 27, 28, 29, 35, 36, 37]),
    ([52, 54], [14, 36, 37]),
    ([56, 57], [29, 35, 36, 37]),
]
COLLISION_ROWS = {
    (0, 1): [0.0357, 0.17, 0.319, 0.424, 0.473, 0.488, 0.495, 0.5, 0.506, 0.488, 0.4],
    (1, 2): [0.115, 0.519, 0.891, 1.11, 1.2, 1.23, 1.26, 1.28, 1.33, 1.35, 1.29],
    (4, 5): [3.4e-07, 2.06e-06, 8.48e-06, 2.7e-05, 6.25e-05, 8.48e-05, 9.64e-05, 0.000102,
             9.77e-05, 7.63e-05, 4.65e-05],
    (8, 14): [4.62, 10.2, 16.5, 26.2, 43.0, 58.3, 72.4, 85.4, 139.0, 212.0, 340.0],
    (28, 29): [0.492, 1.0, 1.36, 1.5, 1.37, 1.23, 1.13, 1.07, 0.945, 0.933, 1.07],
    (0, 42): [8.23e-15, 2.49e-09, 2.28e-06, 8.3e-05, 0.000491, 0.00112, 0.00173, 0.00228, 0.00272,
              0.00274, 0.00221],
    (28, 39): [5.36e-10, 0.000201, 0.207, 8.07, 50.0, 125.0, 233.0, 386.0, 564.0, 652.0, 555.0],
}
# Levels of one LS term that share a cross-section table (50 and 51 take that of 49).
SHARED = [(0, 1, 2), (6, 7, 8), (12, 13, 14), (16, 17, 18), (23, 24, 25), (26, 27, 28),
          (29, 30, 31), (35, 36, 37), (39, 40, 41), (43, 44, 45), (49, 50, 51), (52, 53, 54),
          (55, 56, 57), (64, 65, 66), (68, 69, 71), (76, 78, 81), (77, 79, 82), (80, 83, 84),
          (91, 93, 94), (99, 101, 105), (100, 102, 104), (103, 106, 107), (120, 122, 127),
          (121, 123, 126), (124, 128, 129), (134, 137, 138), (146, 147)]
GAPS_87 = [(2.37323e15, 2.38517e15), (3.06231e15, 3.06877e15), (3.48089e15, 3.48445e15),
           (3.61082e15, 3.63165e15), (4.06388e15, 4.1291e15), (4.7028e15, 4.8416e15),
           (5.28811e15, 5.48401e15)]


@pytest.fixture(scope="module")
def c(orvane):
    return orvane.element.c_i


def pairs(matrix):
    return {(int(i), int(j)) for i, j in zip(*np.nonzero(matrix))}


def filled(tables):
    return {(i, j): t for i, row in enumerate(tables) for j, t in enumerate(row) if t.shape[1]}


def test_terms_and_constants(c):
    E, g = c.E_K(), c.g_K()
    assert E.shape == g.shape == (158,) and E[0] == 0.0 and g[0] == 1.0
    assert E[1] == 0.0020678338344999997 and E[1] != 0.0020678338345
    assert E.max() == E[157] == 11.132084192006694 < c.I() == 11.2601823623863
    assert E[81] == E[82] == 10.70836022531163 and E[133] - E[134] == pytest.approx(1.82e-4, abs=1e-6)
    assert g.sum() == 1145.0 and np.all(g == np.round(g)) and g.min() == 1.0 and g.max() == 84.0
    assert g[[154, 155, 156, 157, 61, 86]].tolist() == [84.0, 27.0, 66.0, 48.0, 48.0, 48.0]
    assert (c.i(), c.Z(), c.M(), c.A_H_sun()) == (0.0, 6.0, 12.0, 0.000316228)
    assert type(c.i()) is float


def test_weights_follow_the_names(c):
    """2J + 1 where a name ends with J, (2S + 1)(2L + 1) where it ends with the term."""
    g = c.g_K()
    for name, member in c.STRUCTURE.__members__.items():
        if not name.startswith("LS_He_"):
            continue
        S, L, J = re.search(r"_(\d)([SPDF])o?(\d?)$", name).groups()
        want = 2 * int(J) + 1 if J else int(S) * (2 * "SPDF".index(L) + 1)
        assert g[int(member)] == want, name


def test_structure(c):
    S = c.STRUCTURE
    names = list(S.__members__)
    assert len(names) == 158 and names[0] == "LS_He_2s2_2p2_3P0" and names[-1] == "_SL1o"
    assert {k: n for k, n in enumerate(names) if not n.startswith("LS_He_")} == OWN
    assert all(n.isidentifier() for n in names)
    assert int(S._10f57) == 59 and int(S._SL3) == 154 and int(S.LS_He_2s2_2p_8d_3Fo) == 148
    assert int(S.LS_He_2s2_2p_5s_3Po2) == 50 and int(S.LS_He_2s2_2p_5s_3Po1) == 51
    assert int(S.LS_He_2s_2p3_5So2) == 5 and int(S.LS_He_2s2_2p_7d_3Po2) == 134
    ground = S.LS_He_2s2_2p2_3P0
    assert ground != 0 and int(ground) == 0 and S(0) == ground and S(0).name == "LS_He_2s2_2p2_3P0"
    assert not hasattr(c, "LS_He_2s2_2p2_3P0") and not hasattr(c, "_SL3")
    # Python keeps the names that C++ spells with a prefix.
    assert [int(getattr(S, n)) for n in ("_SL3", "_SL1", "_SL3o", "_SL1o")] == [154, 155, 156, 157]
    assert not any(n.startswith("term") for n in names) and S(154).name == "_SL3"


def test_oscillator_strengths(c):
    f = c.f_KK()
    p = pairs(f)
    assert f.shape == (158, 158) and len(p) == 1073 and all(i < j for i, j in p)
    E = c.E_K()
    assert all(E[j] > E[i] for i, j in p)
    values = f[f != 0]
    assert values.min() == f[2, 124] == 5.5e-07 and values.max() == f[97, 108] == 2.13
    assert np.count_nonzero(values == values.min()) == np.count_nonzero(values == values.max()) == 1
    assert (f[0, 21], f[1, 21], f[2, 21], f[21, 0]) == (0.058, 0.0581, 0.0582, 0.0)
    assert f[0:3, 156].tolist() == [0.05922, 0.05922, 0.05923]
    assert (f[3, 157], f[4, 157], f[4, 7], f[11, 157], f[1, 153]) == (0.1622, 0.3344, 1.74e-05, 0.02345, 0.001484)
    assert f[49:52, 154].tolist() == [0.001701, 0.001195, 0.003964]
    assert f[108, [113, 118, 139, 144]].tolist() == [0.162, 0.59, 0.00119, 0.0533]
    assert not f[:5, :5].any() and not f[:3, 6:11].any() and np.flatnonzero(f[:, 7]).tolist() == [4]
    used = {k for q in p for k in q}
    assert set(range(158)) - used == NO_LINE and f[81, 82] == 0.0
    assert len({i for i, _ in p}) == 75 and len({j for _, j in p}) == 135
    assert not f[154:].any() and np.count_nonzero(f[:, 154:], axis=0).tolist() == [28, 9, 20, 8]
    assert [np.flatnonzero(f[k]).tolist() for k in (49, 50, 51, 97)] == [[154], [154], [154], [108]]


def test_spontaneous_emission_from_the_strengths(orvane, c):
    """A_ji is proportional to f_ij g_i / g_j (E_j - E_i)^2: one constant over all 1073 lines."""
    f, g, E = c.f_KK(), c.g_K(), c.E_K()
    A = orvane.transition.spontaneous_emission.R_KK(f, g, E)
    assert np.all(np.isfinite(A)) and np.all(A >= 0.0) and not np.triu(A).any()
    assert pairs(A.T) == pairs(f)
    i, j = np.nonzero(f)
    ratio = A[j, i] / (f[i, j] * g[i] / g[j] * (E[j] - E[i]) ** 2)
    np.testing.assert_allclose(ratio, ratio[0], rtol=1e-12)


def test_collision_tables(c):
    tables = c.f_vs_T_KK()
    assert len(tables) == 158 and all(len(row) == 158 for row in tables)
    full = filled(tables)
    grid_a = {(i, j) for i in range(38) for j in range(i + 1, 38)}
    grid_b = {(i, j) for js, iis in GRID_B_PAIRS for j in js for i in iis}
    assert len(grid_a) == 703 and len(grid_b) == 323 and set(full) == grid_a | grid_b
    assert all(t.shape == (2, 11) for t in full.values())
    for p in grid_a:
        assert full[p][0].tolist() == GRID_A
    for p in grid_b:
        assert full[p][0].tolist() == GRID_B
    for pair, row in COLLISION_ROWS.items():
        assert full[pair][1].tolist() == row
    for i, j in [(1, 0), (0, 0), (29, 28), (0, 38), (0, 52), (38, 39), (0, 59), (13, 52), (81, 82)]:
        assert tables[i][j].shape == (2, 0)
    assert all(tables[5][j].shape == (2, 0) for j in range(38, 59))
    assert tables[14][52].shape == tables[14][54].shape == (2, 11)
    a = np.array([full[p][1] for p in sorted(grid_a)])
    b = np.array([full[p][1] for p in sorted(grid_b)])
    assert a.min() == 3.4e-07 and a.max() == 340.0 and a[:, 0].max() == 8.69
    assert b.min() == 8.23e-15 and b.max() == 652.0 and b[:, 0].max() == 1.95e-08
    assert np.all(a > 0) and len({tuple(r) for r in np.vstack([a, b])}) == 1026
    peak = np.argmax(a, axis=1)
    inside = (peak > 0) & (peak < 10)
    rising = np.all(np.diff(a, axis=1) > 0, axis=1)
    assert inside.sum() > 703 / 2 and rising.sum() > (~inside).sum() / 2
    for row in b:
        k = int(np.argmax(row))
        assert GRID_B[k] in (56230.0, 100000.0, 177830.0)
        assert np.all(np.diff(row[:k + 1]) > 0) and row[-1] < row[k]


def gaps(table):
    """The zero intervals (a, b) of an ascending table: (a, s), (a, 0), (b, 0), (b, t)."""
    x, y = table
    zero = np.flatnonzero(y == 0)
    lo, hi = zero[::2], zero[1::2]
    assert np.all(hi == lo + 1) and np.all(x[lo - 1] == x[lo]) and np.all(x[hi + 1] == x[hi])
    assert np.all(y[lo - 1] > 0) and np.all(y[hi + 1] > 0) and np.all(x[lo] < x[hi])
    return list(zip(x[lo].tolist(), x[hi].tolist()))


def test_cross_sections_as_stored(c):
    sigma = c.sigma_vs_nu_K()
    assert len(sigma) == 158
    assert {k for k, t in enumerate(sigma) if t.shape == (2, 0)} == set(OWN)
    columns = [t.shape[1] for t in sigma if t.size]
    assert len(columns) == 144 and sum(columns) == 170723 and min(columns) == 129 and max(columns) == 1381
    assert sigma[5].shape == (2, 129) and sigma[152].shape == (2, 1381)
    for group in SHARED:
        for k in group[1:]:
            np.testing.assert_array_equal(sigma[k], sigma[group[0]])
    distinct = {t.tobytes() for t in sigma if t.size}
    assert len(distinct) == 91
    for t in sigma:
        if t.size:
            assert np.all(np.diff(t[0]) >= 0) and np.all(t[1] >= 0)
    x, y = sigma[0]
    assert x[0] == 2.76836e15 and x[-1] == 3.28978e17 and (y[0], y[-1]) == (1.78e-17, 1.73e-20)
    assert y.max() == 3.35e-17 and x[np.argmax(y)] == 3.86314e15
    assert np.flatnonzero(np.diff(x) == 0).size == 2
    step, double = np.flatnonzero(x == 7.23073e16), np.flatnonzero(x == 7.29768e16)
    assert y[step].tolist() == [1.45e-19, 3.33e-19] and y[double].tolist() == [9.3e-19, 9.3e-19]
    assert sigma[5][:, [0, -1]].T.tolist() == [[3.02514e15, 1.95e-17], [3.26718e16, 7.89e-20]]
    assert sigma[5][1].max() == 1.95e-17 and np.all(np.diff(sigma[5][0]) > 0)
    x, y = sigma[146]
    assert y.max() == 4.06e-14 and x[np.argmax(y)] == 3.38318e15
    assert all(t[1].max() < 4.06e-14 for k, t in enumerate(sigma) if t.size and k not in (146, 147))
    assert sigma[152][0, 0] == min(t[0, 0] for t in sigma if t.size) == 5.13527e13
    assert sigma[152][1].max() == 1.66e-14 and sigma[152][1, 0] == 6.59e-17
    assert tuple(sigma[148][:, -1]) == (2.44693e16, 6.47e-23)
    positive = np.concatenate([t[1][t[1] > 0] for t in sigma if t.size])
    assert positive.min() == 5.77e-23 == sigma[149][1][sigma[149][1] > 0].min()
    assert sigma[49][:, [0, -1]].T.tolist() == [[2.1398e14, 5.35e-18], [2.59657e16, 8.9e-22]]


def test_term_152_table(c):
    """1381 columns ascending from the lowest frequency of all tables; its 621st to 623rd
    columns hold the two stated neighbours and, between them, 3.2566e15 (stated as
    2.2566e15, which would break the order)."""
    x, y = c.sigma_vs_nu_K()[152]
    assert x.size == 1381 and (x[0], x[-1]) == (5.13527e13, 2.52071e16) and (y[0], y[-1]) == (6.59e-17, 9.72e-23)
    assert x[620:623].tolist() == [3.25494e15, 3.2566e15, 3.25985e15]
    assert x[619] < x[620] and x[622] < x[623] and np.all(y[618:625] > 0)
    assert 2.2566e15 not in x and np.count_nonzero(np.isin(x, [3.25494e15, 3.2566e15, 3.25985e15])) == 3
    d = np.diff(x)
    assert np.all(d >= 0) and np.count_nonzero(d == 0) == 2 * 7 + 1
    assert y.max() == 1.66e-14 and x[np.flatnonzero(y == y.max())].tolist() == [3.3827e15]


@pytest.mark.parametrize("k, count", [(85, 0), (86, None), (87, 7), (89, 9), (97, 7), (116, 9),
                                      (146, 9), (152, 7), (153, 9)])
def test_zero_intervals(c, k, count):
    table = c.sigma_vs_nu_K()[k]
    if count is None:
        assert table.shape == (2, 0)
        return
    x, y = table
    found = gaps(table)
    assert len(found) == count
    repeats = np.flatnonzero(np.diff(x) == 0)
    assert repeats.size == 2 * count + (count > 0)
    if count:
        top = found[-1][1]
        assert np.count_nonzero(x == top) == 3 and 5.24488e15 <= top <= 5.63104e15
    if k == 87:
        assert found == GAPS_87


def test_zeros_only_from_term_87(c):
    with_zero = {k for k, t in enumerate(c.sigma_vs_nu_K()) if t.size and not t[1].all()}
    assert min(with_zero) == 87 and max(with_zero) == 153 and len(with_zero) == 61


def test_lowest_frequencies_lie_at_the_thresholds(c):
    """(I - E_k) / h by scipy's Planck constant: within -0.0013 % and +8.14 %, but for
    three terms; the np 3S1 terms to within 0.0023 %."""
    sigma, E, I = c.sigma_vs_nu_K(), c.E_K(), c.I()
    rel = {k: t[0, 0] / ((I - E[k]) / H_EV) - 1.0 for k, t in enumerate(sigma) if t.size}
    odd = {47: -0.039, 118: -0.191, 5: 0.77}
    assert all(-1.3e-5 <= r <= 0.0814 for k, r in rel.items() if k not in odd)
    assert all(abs(rel[k]) <= 2.3e-5 for k in (70, 92, 114, 140))
    for k, r in odd.items():
        assert rel[k] == pytest.approx(r, abs=5e-3)


def test_cooling_row(c):
    T, L = c.Lambda_vs_T()
    assert L[[0, 27, 28, 29, 103, 107, 122, 123, 138, 188]].tolist() == [
        6.6e-21, 9.87e-20, 8.9e-20, 1.01e-19, 3.24e-18, 3.24e-18, 2.96e-18, 2.95e-18, 2.48e-18, 1.24e-18]
    assert L.min() == L[0] and np.flatnonzero(L == L.max()).tolist() == list(range(103, 108))
    d = np.diff(L)
    assert np.all(d[:27] > 0) and d[27] < 0 and np.all(d[28:103] > 0) and np.all(d[107:] < 0)


def test_rates_from_the_built_in_tables(orvane, c):
    """Every rate from the C I tables is finite and non-negative; the photoionisation rates
    are positive exactly where a term has a table, equal for levels that share one, and a
    table without zero intervals rates as a numpy reference does."""
    t = orvane.transition
    g, E = c.g_K(), c.E_K()
    sigma = c.sigma_vs_nu_K()
    for F in [SPECTRUM, orvane.spectrum.sun_mireth.F_lambda_vs_lambda()]:
        R = t.photoionization.R_K(sigma, F, 0.5)
        assert R.shape == (158,) and np.all(np.isfinite(R)) and np.all(R >= 0.0)
        assert {k for k in range(158) if R[k] > 0} == set(range(158)) - set(OWN)
        for group in SHARED:
            assert len({R[k] for k in group}) == 1
    for k in [0, 3, 5, 49, 85]:
        assert t.photoionization.R_ik(sigma[k], SPECTRUM, 0.5) == pytest.approx(
            photoionization_reference(sigma[k], 0.5), rel=1e-6)
    tables = c.f_vs_T_KK()
    for T in [800.0, 8000.0, 60000.0, 600000.0]:
        up = t.collisional_excitation.R_KK(T, 1e6, g, E, tables)
        down = t.collisional_deexcitation.R_KK(T, up, g, E)
        assert np.all(np.isfinite(up)) and np.all(np.isfinite(down))
        assert np.all(up >= 0) and np.all(down >= 0) and not np.tril(up).any()
        i, j = np.nonzero(np.triu(up, 1) > 0)
        ratio = down[j, i] * g[j] / (up[i, j] * g[i] * np.exp((E[j] - E[i]) / (K_B * T)))
        np.testing.assert_allclose(ratio, 1.0, rtol=1e-6)
    L = orvane.thermodynamics.cooling_rate_approximation.L_X(
        c.Lambda_vs_T(), np.array([1e4, 3e5, 2e6]), np.ones(3), np.ones(3))
    assert np.all(np.isfinite(L)) and np.all(L > 0)
