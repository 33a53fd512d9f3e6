"""N I and O I data: their own telling values, pair sets, trends and table forms."""

import os
import re
import sys

import numpy as np
import pytest
from scipy import constants

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from iondata import rules  # noqa: E402

H_EV = constants.h / constants.e  # Planck constant in eV s


def upper_pairs(matrix):
    return {(int(i), int(j)) for i, j in zip(*np.nonzero(matrix))}


def filled(tables):
    """{(i, j): 2 x N array} of the pair tables that have columns."""
    return {(i, j): t for i, row in enumerate(tables) for j, t in enumerate(row) if t.shape[1]}


def trend(row):
    d = np.diff(row)
    return "rise" if np.all(d > 0) else "fall" if np.all(d < 0) else "mixed"


# ---------------------------------------------------------------- N I

N_I_ODD = set(range(0, 3)) | set(range(6, 12)) | set(range(18, 24)) | set(range(27, 34)) | {
    36, 37, 38, 40, 41, 43, 45, 46, 47, 49, 50, 52, 54, 56, 58}

N_I_COLLISION_ROWS = {
    (0, 1): [4.142e-11, 3.902e-10, 1.081e-09, 1.925e-09, 2.78e-09, 3.577e-09, 4.289e-09, 4.91e-09,
             5.447e-09, 5.906e-09, 6.298e-09, 6.631e-09, 6.914e-09, 7.152e-09, 7.353e-09],
    (0, 17): [4.274e-24, 2.77e-19, 3.988e-17, 6.574e-16, 3.932e-15, 1.352e-14, 3.323e-14, 6.568e-14,
              1.118e-13, 1.71e-13, 2.418e-13, 3.221e-13, 4.096e-13, 5.022e-13, 5.979e-13],
    (14, 15): [1.798e-06, 2.134e-06, 2.422e-06, 2.688e-06, 2.939e-06, 3.17e-06, 3.378e-06, 3.561e-06,
               3.722e-06, 3.862e-06, 3.983e-06, 4.088e-06, 4.18e-06, 4.259e-06, 4.328e-06],
    (22, 23): [3.273e-08, 2.259e-08, 1.705e-08, 1.373e-08, 1.162e-08, 1.02e-08, 9.184e-09, 8.423e-09,
               7.824e-09, 7.332e-09, 6.914e-09, 6.549e-09, 6.224e-09, 5.931e-09, 5.664e-09],
}


def test_n_i_terms(orvane):
    n = orvane.element.n_i
    E, g, nq = n.E_K(), n.g_K(), n.n_K()
    assert E[0] == 0.0 and E[58] == 14.4543854678428
    assert g[48] == 548.0 and g[15] == 60.0 and nq[58] == 13.0
    assert n.STRUCTURE._k1e.value == 42 and n.STRUCTURE._k2o.value == 38
    assert n.STRUCTURE.LS_He_2s2_2p2_3P2_5f.value == 36
    steps = np.diff(E)
    assert np.all(steps > 0) and np.argmin(steps) == 35 and steps.min() == pytest.approx(0.000374, abs=5e-7)
    assert n.I() - E[58] == pytest.approx(0.0797, abs=5e-5)
    assert np.array_equal(nq[:6], np.ones(6)) and np.array_equal(nq[6:17], np.full(11, 2.0))


def test_n_i_oscillator_strengths(orvane):
    f = orvane.element.n_i.f_KK()
    pairs = upper_pairs(f)
    assert f.shape == (59, 59) and len(pairs) == 743
    assert all(i < j and ((i in N_I_ODD) != (j in N_I_ODD)) for i, j in pairs)
    even_odd = sum(1 for i in range(59) for j in range(i + 1, 59) if (i in N_I_ODD) != (j in N_I_ODD))
    assert even_odd - len(pairs) == 71
    assert f[0, 3] == 0.369 and f[3, 0] == 0.0 and f[0, 12] == 0.0
    assert not f[56:].any() and not f[:, :3].any()
    assert sorted(j for i, j in pairs if i == 0) == [3, 4, 5, 13, 14, 15, 16, 17, 24, 25, 26, 34, 35,
                                                     39, 44, 48, 51, 53, 55, 57]
    assert f[0, 5] == 0.263 and f[0, 57] == 0.0114
    assert {p: f[p] for p in pairs if 42 in p} == {
        (27, 42): 0.0232, (32, 42): 1.1e-05, (36, 42): 0.0853, (38, 42): 1.33e-05, (40, 42): 0.657,
        (42, 47): 2.12, (42, 49): 5.6e-05, (42, 50): 0.269, (42, 52): 0.000268, (42, 54): 0.00125,
        (42, 56): 0.000443}
    assert sorted(p for p in pairs if p[0] >= 54) == [(54, 57), (55, 58)]
    assert f[54, 57] == 1.54 and f[55, 58] == 0.000746
    values = f[f != 0]
    assert values.min() == f[3, 36] == 1.22e-06 and values.max() == f[52, 57] == 2.49
    assert np.count_nonzero(values == values.min()) == np.count_nonzero(values == values.max()) == 1


def test_n_i_collision_tables(orvane):
    tables = orvane.element.n_i.f_vs_T_KK()
    full = filled(tables)
    assert len(tables) == 59 and all(len(row) == 59 for row in tables)
    assert set(full) == {(i, j) for i in range(24) for j in range(i + 1, 24)}
    for i, j in [(0, 24), (23, 24), (24, 25), (1, 0), (5, 5)]:
        assert tables[i][j].shape == (2, 0)
    grid = np.arange(5000.0, 47001.0, 3000.0)
    assert all(np.array_equal(t[0], grid) for t in full.values())
    for pair, row in N_I_COLLISION_ROWS.items():
        np.testing.assert_array_equal(full[pair][1], row)
    values = np.array([t[1] for t in full.values()])
    assert values.min() == full[(0, 17)][1, 0] and values.max() == full[(14, 15)][1, -1]
    assert np.count_nonzero(values == values.min()) == np.count_nonzero(values == values.max()) == 1
    assert np.all(values > 0) and len({tuple(r) for r in values}) == 276
    trends = [trend(r) for r in values]
    assert (trends.count("rise"), trends.count("fall"), trends.count("mixed")) == (143, 16, 117)
    assert full[(17, 19)][1, 0] == full[(17, 19)][1, 1] == 2.362e-08


def test_n_i_cross_sections(orvane):
    n = orvane.element.n_i
    sigma, E, I = n.sigma_vs_nu_K(), n.E_K(), n.I()
    assert len(sigma) == 59 and all(t.shape == (2, 0) for t in sigma[33:])
    tables = sigma[:33]
    assert tables[0].shape == (2, 114) and tables[32].shape == (2, 666)
    assert sum(t.shape[1] for t in tables) == 13878
    assert all(np.all(np.diff(t[0]) > 0) and np.all(t[1] > 0) for t in tables)
    threshold = (I - E[:33]) / H_EV
    first = np.array([t[0, 0] for t in tables])
    np.testing.assert_allclose(first[1:32], threshold[1:32], rtol=2e-6)
    assert first[0] / threshold[0] == pytest.approx(1.002, abs=5e-5)
    assert first[32] / threshold[32] == pytest.approx(1.007, abs=5e-4)
    every = np.concatenate([t[0] for t in tables])
    assert every.min() == tables[32][0, 0] == 1.61228e14 and every.max() == tables[13][0, -1] == 6.56295e15
    last = np.array([t[0, -1] for t in tables])
    assert last.min() == 5.41668e15
    assert [tables[k][1, 0] for k in (0, 13, 32)] == [1.27e-17, 7.01e-19, 2.9e-17]
    assert [tables[k][1].max() for k in (0, 13, 32)] == [4.78e-17, 4.6e-15, 7.83e-16]


def test_n_i_cooling_plateaus(orvane):
    T, L = orvane.element.n_i.Lambda_vs_T()
    low = (T >= 3.16e7) & (T <= 4.79e7)
    assert np.all(L[low] == 3.32e-18)
    assert L[T == 3.02e7] > 3.32e-18 and L[T == 5.01e7] > 3.32e-18
    assert L[-2] < L[-1] == 3.51e-18


# ---------------------------------------------------------------- O I

O_I_COLLISION_ROWS = {
    (0, 1): [0.001387, 0.0331, 0.0957, 0.1979, 0.327, 0.542, 0.9955, 1.308],
    (2, 13): [4.219e-05, 0.001117, 0.003231, 0.005175, 0.006202, 0.007188, 0.009233, 0.009117],
    (16, 18): [154.0, 164.7, 160.6, 153.4, 145.2, 132.9, 107.9, 89.18],
    (18, 19): [5.49, 10.93, 13.85, 15.96, 16.8, 16.18, 11.79, 7.952],
}
O_I_ZERO = {(1, 3), (1, 5), (1, 7), (1, 9), (1, 11), (1, 16), (1, 18), (2, 3), (2, 4), (2, 5),
            (2, 7), (2, 8), (2, 9), (2, 11), (2, 16), (2, 18)}


def ls(name):
    spin, L, odd = re.search(r"_(\d)([SPDF])(o?)$", name).groups()
    return int(spin), "SPDF".index(L), odd == "o"


def test_o_i_terms(orvane):
    o = orvane.element.o_i
    E = o.E_K()
    assert E.shape == (51,) and E[0] == 0.0 and E[50] == 13.395783276260207 < o.I()
    assert o.g_K()[18] == 35.0 and o.n_K()[46] == 9.0
    assert (o.I(), o.A_H_sun()) == (13.618055, 0.000537032)
    names = list(o.STRUCTURE.__members__)
    assert sum(1 for s in names if "_4So_" in s) == 47 and "LS_He_2s2_2p3_4So_9s_5So" not in names
    # statistical weights are those of the LS terms the names spell
    assert [(2 * ls(s)[1] + 1) * ls(s)[0] for s in names] == o.g_K().tolist()


def test_o_i_oscillator_strength_pairs(orvane):
    o = orvane.element.o_i
    f = o.f_KK()
    terms = [ls(s) for s in o.STRUCTURE.__members__]
    dipole = {(i, j) for i in range(51) for j in range(i + 1, 51)
              if terms[i][0] == terms[j][0] and terms[i][2] != terms[j][2]
              and abs(terms[i][1] - terms[j][1]) <= 1 and terms[i][1] + terms[j][1] > 0}
    absent = {(17, 19), (24, 26), (25, 27), (32, 34), (33, 35), (40, 42), (41, 43), (47, 49), (48, 50)}
    added = {(0, 1), (0, 2), (0, 3), (1, 2), (1, 3), (1, 4), (1, 13), (2, 4), (2, 13)}
    assert upper_pairs(f) == (dipole - absent) | added
    assert np.count_nonzero(f) == 235 and not np.tril(f).any() and not f[46:].any()
    assert f[0, 4] == 0.05111 and f[4, 0] == 0.0 and f[16, 18] == 0.0324 and f[17, 19] == 0.0
    assert f[0, 1] == 2.478e-11 and f[39, 45] == 3.203 and f[45, 48] == 2.089


def test_o_i_collision_tables(orvane):
    tables = orvane.element.o_i.f_vs_T_KK()
    full = filled(tables)
    terms = list(range(14)) + list(range(16, 20))
    assert set(full) == {(i, j) for i in terms for j in terms if i < j} and len(full) == 153
    for i, j in [(1, 0), (0, 14), (19, 20), (0, 15), (3, 3)]:
        assert tables[i][j].shape == (2, 0)
    grid = [1000.0, 3000.0, 5000.0, 8000.0, 12000.0, 20000.0, 50000.0, 100000.0]
    assert all(t[0].tolist() == grid for t in full.values())
    assert {p for p, t in full.items() if not t[1].any()} == O_I_ZERO
    for pair, row in O_I_COLLISION_ROWS.items():
        assert full[pair][1].tolist() == row
    rows = np.array([t[1] for p, t in full.items() if p not in O_I_ZERO])
    assert np.all(rows > 0) and rows.min() == 4.219e-05 and rows.max() == 164.7
    assert np.count_nonzero(rows == rows.min()) == np.count_nonzero(rows == rows.max()) == 1
    assert sum(1 for r in rows if np.any(np.diff(r) < 0)) == 97


def test_o_i_cross_section_plateaus(orvane):
    o = orvane.element.o_i
    tables = o.sigma_vs_nu_K()
    names = list(o.STRUCTURE.__members__)
    assert len(tables) == 51 and all(t.shape[1] for t in tables)
    assert tables[5].shape == (2, 178) and tables[23].shape == (2, 962)
    assert sum(t.shape[1] for t in tables) == 29186
    triple_ends = {27, 29, 31, 33, 35, 37, 39, 41, 43, 44, 45, 46, 47, 48, 49, 50}
    for k, (x, y) in enumerate(tables):
        assert np.all(np.diff(x) >= 0) and np.all(y > 0)
        repeats = np.flatnonzero(np.diff(x) == 0)
        plateaus = 0 if k < 24 else 1 if ls(names[k])[0] == 5 else 7
        assert len(repeats) == 2 * plateaus + (k in triple_ends), k
        # (a, s), (a, s), (b, s), (b, t): a listed twice with one value, s held to b
        for m in repeats[::2][:plateaus]:
            assert y[m] == y[m + 1] == y[m + 2] and x[m + 2] == x[m + 3] > x[m] and y[m + 3] != y[m]
    assert tables[0][:, 0].tolist() == [3.275323e15, 3.849e-18]
    assert tables[0][:, -1].tolist() == [6.022235e16, 5.562e-20]
    np.testing.assert_array_equal(tables[24][:, 269:273], [[3.694227e15, 3.694227e15, 3.69497e15, 3.69497e15],
                                                           [1.87e-20, 1.87e-20, 1.87e-20, 6.062e-21]])
    assert tables[27][0, 412:415].tolist() == [9.981849e15] * 3
    assert tables[27][1, 410:415].tolist() == [2.919e-24, 2.919e-24, 2.919e-24, 1.518e-24, 1.518e-24]


def test_o_i_cooling_window(orvane):
    T, L = orvane.element.o_i.Lambda_vs_T()
    window = (T >= 5e6) & (T <= 2.51e7)
    assert np.all((L[window] >= 3.08e-18) & (L[window] <= 3.14e-18))
    assert L.min() == L[0] and np.count_nonzero(L == L[0]) == 1


# ---------------------------------------------------------------- generator rules

@pytest.mark.parametrize("x, y, want", [
    ([1, 2, 2, 3, 3, 4], [9, 8, 8, 8, 5, 4], [(1, 4)]),
    ([1, 2, 2, 3, 3, 3, 4], [9, 8, 8, 8, 5, 5, 4], [(1, 5)]),
    ([1, 2, 3], [3, 2, 1], []),
    ([1, 2, 2, 3], [9, 8, 7, 6], None),           # a repeat that is no plateau
    ([1, 2, 2, 3, 3, 4], [9, 8, 8, 8, 8, 4], None),  # t equal to s
    ([1, 2, 2, 3, 3, 3, 3], [9, 8, 8, 8, 5, 5, 5], None),
])
def test_plateau_rule(x, y, want):
    assert rules.plateaus([float(v) for v in x], [float(v) for v in y]) == want
