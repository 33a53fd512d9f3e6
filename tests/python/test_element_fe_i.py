"""Fe I data: telling values, counts and rules of the term, line, collision and
cross-section tables, and the rates that the transition functions draw from them."""

import re

import numpy as np
import pytest
from scipy import constants

from test_element_rates import SPECTRUM, photoionization_reference

H_EV = constants.h / constants.e  # Planck constant in eV s
K_B = constants.k / constants.e   # eV K-1
L_LETTERS = "SPDFGHI"

SETS = {
    "A": [0, 1, 3, 15, 18, 22, 29, 30, 33, 36, 39, 41, 43, 44, 45],
    "B": [2, 4, 6, 7, 8, 10, 12, 13, 16, 17, 24, 26, 27, 28, 31, 34, 35, 37, 38, 42],
    "C": [14, 19, 20, 21, 23, 25, 32],
    "D": [5, 9, 11, 40],
}
SIGMA_EMPTY_BELOW_157 = {43, 47, 50, 51, 54, 55, 56, 64, 65, 66, 72, 73, 76, 77, 78, 80, 81, 82, 83,
                         89, 96, 98, 105, 107, 108, 111, 115, 120, 123, 130, 135, 136, 140, 142, 150,
                         152, 153, 154, 155}
WIDE = set(range(38)) | {75, 144}


@pytest.fixture(scope="module")
def fe(orvane):
    return orvane.element.fe_i


@pytest.fixture(scope="module")
def names(fe):
    return list(fe.STRUCTURE.__members__)


@pytest.fixture(scope="module")
def odd(names):
    """Odd terms: the names ending in o, 5p 3F, the 4f, 5f and 6h groups and three merged groups."""
    out = {k for k, s in enumerate(names) if s.endswith("o") or re.search(r"(4f|5f|6h)$", s)}
    return out | {131, 232, 234, 236}


def pairs(matrix):
    return {(int(i), int(j)) for i, j in zip(*np.nonzero(matrix))}


# ---------------------------------------------------------------- terms and constants

def test_energies(fe):
    E = fe.E_K()
    assert E.shape == (239,) and E.dtype == np.float64
    assert E[0] == 0.0 and E[1] == 0.8749302721841667 and E[238] == 7.76547608087337
    assert np.all(np.diff(E) > 0) and E.max() < fe.I()
    assert E[205] == 7.306342300134606 < E[206] == 7.326826386169193 < E[207] == 7.327176098227284
    assert E[34] == 4.3750576489126365 < E[35] < E[36] == 4.540638533363337
    steps = np.diff(E)
    assert np.argmin(steps) == 131 and steps.min() == pytest.approx(2.2208535382262085e-05, rel=1e-9)
    assert np.argmax(steps) == 0


@pytest.mark.parametrize("k, name, E, g, n", [
    (0, "LS_Ar_3d6_4s2_a5D", 0.0, 25, 4),
    (28, "LS_Ar_3d8_c3F", 4.074451350736755, 21, 3),
    (36, "LS_Ar_3d6_5D_4s_4p_1Po_y5Po", 4.540638533363337, 15, 4),
    (47, "LS_Ar_3d6_5D_4s_6D_5s_e7D", 5.309508326119021, 35, 5),
    (132, "LS_Ar_3d7_4F_5p_5Do", 6.642342369442176, 25, 5),
    (139, "LS_Ar_3d6_5D_4s_6D_6s_g7D", 6.670219044148454, 35, 6),
    (158, "_s6D44f", 6.987973971027197, 140, 4),
    (185, "LS_Ar_3d6_5D_4s_6D_7s_7D", 7.175514382310077, 35, 7),
    (205, "_s6D45g", 7.306342300134606, 210, 5),
    (206, "LS_Ar_3d6_4s_4D_4d_3F", 7.326826386169193, 58, 4),
    (231, "_58831e", 7.638486558925793, 2160, 6),
    (237, "_62377e", 7.761336848258839, 1266, 6),
    (238, "LS_Ar_3d6_3G_4s_4p_1Po_3Ho", 7.76547608087337, 441, 4),
])
def test_telling_terms(fe, names, k, name, E, g, n):
    assert names[k] == name and int(getattr(fe.STRUCTURE, name)) == k
    assert (fe.E_K()[k], fe.g_K()[k], fe.n_K()[k]) == (E, g, n)


def test_weights_follow_the_term_names(fe, names):
    """(2S+1)(2L+1) of the name's last term for every LS_Ar_ name but 39; 14 (2d + 2) for
    the 6D d 4f groups."""
    g = fe.g_K()
    assert np.all(g == np.round(g)) and g.min() == 3.0 and g.max() == 2160.0
    off = []
    for k, s in enumerate(names):
        m = re.fullmatch(r"LS_Ar_.*_[a-z]?(\d)([SPDFGHI])o?", s)
        if m and g[k] != int(m.group(1)) * (2 * L_LETTERS.index(m.group(2)) + 1):
            off.append(k)
    assert len(off) == 39 and off[:4] == [67, 75, 78, 91] and off[-1] == 238
    assert [g[names.index("_s6D%d4f" % d)] for d in range(5)] == [28, 56, 84, 112, 140]
    assert (g[35], g[194], g[203], g[233]) == (21.0, 162.0, 261.0, 1416.0)


def test_principal_quantum_numbers(fe, names):
    n = fe.n_K()
    assert np.all(n == np.round(n)) and n.min() == 3 and n.max() == 7
    assert dict(zip(*np.unique(n, return_counts=True))) == {3: 2, 4: 163, 5: 44, 6: 28, 7: 2}
    exceptions = {118: 4, 153: 5, 224: 6, 231: 6, 232: 6, 234: 6, 235: 6, 236: 6, 237: 6}
    for k, s in enumerate(names):
        if k in exceptions:
            assert n[k] == exceptions[k]
        elif s.startswith("LS_Ar_"):
            groups = [int(x) for x in re.findall(r"(?:^|_)(\d)[spdf]\d?(?=_|$)", s[6:])]
            assert n[k] == groups[-1] == max(groups), s
        else:
            assert n[k] == int(re.findall(r"(\d)[spdfgh]", s)[-1]), s


def test_names(fe, names):
    S = fe.STRUCTURE
    assert len(S.__members__) == 239 and [int(v) for v in S.__members__.values()] == list(range(239))
    assert int(S.LS_Ar_3d6_4s2_a5D) == 0 and int(S.LS_Ar_3d6_3G_4s_4p_1Po_3Ho) == 238
    assert S.LS_Ar_3d6_4s2_a5D != 0 and S(206) == S.LS_Ar_3d6_4s_4D_4d_3F
    assert not hasattr(fe, "LS_Ar_3d6_4s2_a5D") and not hasattr(fe, "_4p27D")
    bare = [k for k, s in enumerate(names) if not s.startswith("LS_Ar_")]
    assert len(bare) == 34 and bare[0] == 158 and all(names[k].startswith("_") for k in bare)
    assert all(s.isidentifier() for s in names)
    terms = [re.search(r"_([a-z]?)\d[SPDFGHI](o?)$", s).groups() for s in names if s.startswith("LS_Ar_")]
    assert sum(1 for letter, _ in terms if not letter) == 65
    assert all(not a or a in ("nrstuvwxyz" if o else "abcdefghi") for a, o in terms)


def test_constants_and_cooling(fe):
    assert (fe.i(), fe.Z(), fe.M(), fe.I(), fe.A_H_sun()) == (0.0, 26.0, 55.845, 7.852419912103682, 3.01995e-05)
    T, L = fe.Lambda_vs_T()
    assert (T[0], T[45], T[122], T[123], T[188]) == (1e4, 9.64e4, 5e6, 5.01e6, 1e8)
    assert (L[0], L[1], L[45], L[138], L[187], L[188]) == (
        2.18e-20, 2.35e-20, 2.24e-18, 2.27e-18, 1.01e-18, 9.92e-19)
    assert np.flatnonzero(L == L.max()).tolist() == [84, 85, 86] and L.max() == 5.03e-18
    d = np.diff(L)
    assert np.all(d[:84] > 0) and np.all(d[86:122] < 0) and d[122] == 0 and np.all(d[123:] < 0)


# ---------------------------------------------------------------- oscillator strengths

def test_oscillator_strengths(fe, odd):
    f = fe.f_KK()
    p = pairs(f)
    assert f.shape == (239, 239) and len(p) == 3076 and all(i < j for i, j in p)
    assert not f[55:].any() and not f[:, :10].any()
    rows = np.count_nonzero(f, axis=1)
    cols = np.count_nonzero(f, axis=0)
    assert rows[[0, 7, 22, 46, 48, 54]].tolist() == [85, 93, 20, 7, 6, 41] and rows[:55].min() == 6
    assert np.flatnonzero(cols == 27).tolist() == [181, 192, 212, 225, 233, 235]
    assert np.flatnonzero(cols == 1).tolist() == [10, 48, 204] and cols.max() == 27
    assert np.flatnonzero(cols[10:] == 0).tolist() == [x - 10 for x in [11, 12, 13, 14, 16, 17, 19, 20, 21, 22,
                                                                           24, 25, 32, 211, 215, 220, 237]]
    assert [k for k in range(10, 239) if rows[k] == 0 and cols[k] == 0] == [211, 215, 220, 237]
    assert all((i in odd) != (j in odd) for i, j in p)
    lower = np.flatnonzero(rows)
    assert (sum(k not in odd for k in lower), sum(k in odd for k in lower)) == (26, 29)
    values = f[f != 0]
    assert values.min() == f[10, 186] == 0.0001 and values.max() == f[47, 86] == 0.7105
    assert np.count_nonzero(values == 0.0001) == np.count_nonzero(values == 0.7105) == 1
    assert np.histogram(values, [0.0, 0.001, 0.01, 0.1, 1.0])[0].tolist() == [1167, 1210, 618, 81]
    assert all(float("%.4g" % v) == v for v in values)


def test_telling_oscillator_strengths(fe):
    f = fe.f_KK()
    cells = {(0, 10): 0.0001315, (0, 15): 0.02288, (0, 18): 0.04545, (0, 30): 0.05852, (0, 236): 0.005614,
             (1, 34): 0.07555, (7, 221): 0.659, (11, 238): 0.252, (12, 233): 0.521, (47, 84): 0.4823,
             (53, 100): 0.6043, (54, 202): 0.01935, (54, 235): 0.0007289, (35, 37): 0.0001132,
             (35, 236): 0.01341}
    assert {p: f[p] for p in cells} == cells
    col35 = {10: 0.201, 26: 0.0001255, 27: 0.0002011}
    assert {int(i): f[i, 35] for i in np.flatnonzero(f[:, 35])} == col35
    col206 = np.flatnonzero(f[:, 206])
    assert col206.size == 25 and col206.tolist()[:3] == [6, 12, 15] and col206[-1] == 54
    assert (f[6, 206], f[26, 206], f[27, 206], f[36, 206], f[42, 206]) == (
        0.163, 0.135, 0.187, 0.001636, 0.0001509)
    for i, first, last, top in [(0, 10, 236, 30), (35, 37, 236, None)]:
        js = np.flatnonzero(f[i])
        assert (js[0], js[-1]) == (first, last)
        if top is not None:
            assert np.argmax(f[i]) == top and np.count_nonzero(f[i] == f[i].max()) == 1
    assert np.count_nonzero(f[35]) == 64


# ---------------------------------------------------------------- collision strengths

COLLISION_ROWS = {
    (0, 1): [5.41, 6.387, 6.837, 6.963, 7.114, 7.159],
    (0, 2): [2.264, 2.69, 3.098, 3.292, 3.613, 3.78],
    (1, 2): [27.34, 31.1, 32.73, 32.72, 31.39, 29.52],
    (3, 18): [3.117, 2.616, 2.203, 2.045, 1.829, 1.729],
    (6, 7): [0.6727, 1.159, 1.429, 1.475, 1.462, 1.416],
    (6, 16): [11.62, 10.93, 10.59, 10.62, 11.04, 11.52],
    (13, 23): [6.267e-08, 3.782e-07, 3.113e-06, 7.783e-06, 2.964e-05, 6.069e-05],
    (19, 31): [0.01529, 0.01529, 0.01534, 0.01547, 0.01627, 0.0175],
    (29, 30): [25.61, 33.62, 41.36, 44.97, 51.21, 55.21],
    (34, 35): [0.01983, 0.04606, 0.1185, 0.1775, 0.3254, 0.4519],
    (35, 38): [0.1934, 0.2966, 0.4568, 0.5627, 0.8032, 0.9918],
    (42, 44): [0.0009283, 0.003438, 0.01085, 0.01744, 0.03587, 0.05441],
    (44, 45): [0.002595, 0.007707, 0.02028, 0.03019, 0.05537, 0.07856],
}
FALLING = [(1, 26), (2, 10), (2, 31), (3, 18), (3, 26), (4, 10), (4, 18), (4, 27), (6, 14), (10, 27), (19, 26)]


def test_collision_tables(fe):
    tables = fe.f_vs_T_KK()
    assert len(tables) == 239 and all(len(row) == 239 for row in tables)
    full = {(i, j): t for i, row in enumerate(tables) for j, t in enumerate(row) if t.shape[1]}
    assert len(full) == 1031 and all(t.shape == (2, 6) for t in full.values())
    every = {(i, j) for i in range(46) for j in range(i + 1, 46)}
    assert every - set(full) == {(35, 36), (35, 37), (36, 37), (42, 43)} and set(full) <= every
    for i, j in [(1, 0), (0, 46), (45, 46), (238, 238), (35, 36), (42, 43)]:
        assert tables[i][j].shape == (2, 0)
    assert all(t[0].tolist() == [3000.0, 5000.0, 8000.0, 10000.0, 15000.0, 20000.0] for t in full.values())
    for pair, row in COLLISION_ROWS.items():
        assert full[pair][1].tolist() == row
    set_of = {k: s for s, ks in SETS.items() for k in ks}
    zero = {p for p, t in full.items() if not t[1].any()}
    assert len(zero) == 213
    assert zero == {p for p in full if {set_of[p[0]], set_of[p[1]]} in ({"A", "C"}, {"B", "D"}, {"C", "D"})}
    for p in [(0, 14), (5, 6), (5, 7)]:
        assert p in zero
    positive = np.array([t[1] for p, t in full.items() if p not in zero])
    assert positive.shape == (818, 6) and np.all(positive > 0)
    assert positive.min() == 6.267e-08 and positive.max() == 55.21
    assert np.count_nonzero(positive == positive.min()) == np.count_nonzero(positive == positive.max()) == 1


def test_collision_trends(fe):
    tables = fe.f_vs_T_KK()
    rows = {(i, j): tables[i][j][1] for i in range(46) for j in range(i + 1, 46)
            if tables[i][j].shape[1] and tables[i][j][1].any()}
    d = {p: np.diff(y) for p, y in rows.items()}
    assert sum(1 for v in d.values() if np.all(v > 0)) == 737
    assert sorted(p for p, v in d.items() if np.all(v < 0)) == FALLING
    assert [p for p, v in d.items() if np.any(v == 0)] == [(19, 31)]
    mixed = [p for p, v in d.items() if np.any(v > 0) and np.any(v < 0)]
    assert len(mixed) == 69
    assert sum(1 for p in mixed if np.all(d[p][:4] > 0) and d[p][4] < 0) == 22


# ---------------------------------------------------------------- cross sections

def test_cross_section_tables(fe):
    sigma = fe.sigma_vs_nu_K()
    assert len(sigma) == 239
    empty = {k for k, t in enumerate(sigma) if t.shape == (2, 0)}
    assert empty == SIGMA_EMPTY_BELOW_157 | set(range(157, 239))
    lengths = {k: t.shape[1] for k, t in enumerate(sigma) if t.size}
    assert len(lengths) == 118 and sum(lengths.values()) == 131708
    assert (lengths[0], lengths[75], lengths[91], lengths[117], lengths[144], lengths[156]) == (
        1165, 2031, 760, 760, 1992, 939)
    assert min(lengths.values()) == 760 and max(lengths.values()) == 2031
    rows = [tuple(sigma[k][r]) for k in lengths for r in (0, 1)]
    assert len(set(rows)) == len(rows)
    for k in lengths:
        nu, s = sigma[k]
        assert np.all(np.diff(nu) > 0) and np.all(np.isfinite(s)) and np.all(s > 0), k
        step = np.diff(nu)
        if k in WIDE:
            assert 4.01364e14 <= nu[0] <= 1.9157e15 and 3.8648e15 <= nu[-1] <= 3.86709e15
            assert step.max() <= 9.87e12 and np.mean((step > 1.635e12) & (step < 1.655e12)) > 0.9
            assert 4.85041e-21 <= s.min() and s.max() <= 6.96024e-15
        else:
            assert 2.01857e14 <= nu[0] <= 8.29403e14 and 3.32448e15 <= nu[-1] <= 3.32772e15
            assert np.all((step > 3.275e12) & (step < 3.305e12))
            assert 8.981e-26 <= s.min() and s.max() <= 1.007e-14
    everything = np.concatenate([sigma[k][1] for k in lengths])
    assert everything.min() == 8.981e-26 and everything.max() == 1.007e-14


@pytest.mark.parametrize("k, columns", [
    (0, {0: (1.9157e15, 1.26782e-19), 1: (1.91734e15, 5.63316e-20), -1: (3.86588e15, 2.14926e-17)}),
    (75, {0: (4.01364e14, 6.33289e-19), -1: (3.8655e15, 2.58335e-17)}),
    (91, {0: (8.29403e14, 9.494e-18), -1: (3.32636e15, 1.077e-17)}),
    (38, {0: (7.11824e14, 7.276e-18), 1: (7.15114e14, 7.073e-18), -1: (3.32721e15, 4.006e-18)}),
    (156, {0: (2.41887e14, 7.904e-18), -1: (3.32772e15, 2.525e-18)}),
])
def test_stated_cross_section_columns(fe, k, columns):
    table = fe.sigma_vs_nu_K()[k]
    for m, column in columns.items():
        assert tuple(table[:, m]) == column


@pytest.mark.parametrize("k, run", [
    (68, [(9.45665e14, 2.016e-18), (9.48955e14, 1.007e-14), (9.52244e14, 8.741e-19)]),
    (48, [(5.7778e14, 1.282e-24), (5.8107e14, 8.981e-26), (5.8436e14, 2.66e-25), (5.8765e14, 3.421e-19)]),
])
def test_extreme_cross_sections(fe, k, run):
    nu, s = fe.sigma_vs_nu_K()[k]
    m = int(np.flatnonzero(nu == run[0][0])[0])
    assert list(zip(nu[m:m + len(run)], s[m:m + len(run)])) == run


def test_first_frequencies_against_thresholds(fe):
    sigma, E = fe.sigma_vs_nu_K(), fe.E_K()
    ratio = {k: t[0, 0] / ((fe.I() - E[k]) / H_EV) for k, t in enumerate(sigma) if t.size}
    assert sum(r < 1.0 for r in ratio.values()) == 52
    assert min(ratio, key=ratio.get) == 52 and ratio[52] == pytest.approx(0.485, abs=5e-4)
    assert max(ratio, key=ratio.get) == 147 and ratio[147] == pytest.approx(2.85, abs=5e-3)
    assert ratio[48] < 1.0 and ratio[0] > 1.0


def test_tables_are_fresh_and_read_only(fe):
    a, b = fe.sigma_vs_nu_K(), fe.sigma_vs_nu_K()
    assert a[0] is not b[0] and np.array_equal(a[0], b[0]) and not a[0].flags.writeable
    with pytest.raises(ValueError):
        a[0][1, 0] = 0.0
    f, g = fe.f_KK(), fe.f_KK()
    assert f is not g and np.array_equal(f, g) and not f.flags.writeable
    t = fe.f_vs_T_KK()
    assert not t[0][14].flags.writeable and t[0][14].shape == (2, 6) and t[0][46].shape == (2, 0)


# ---------------------------------------------------------------- rates

def test_rates_from_the_tables(orvane, fe):
    t = orvane.transition
    g, E, f, tables = fe.g_K(), fe.E_K(), fe.f_KK(), fe.f_vs_T_KK()
    T = 8000.0
    up = t.collisional_excitation.R_KK(T, 1e10, g, E, tables)
    down = t.collisional_deexcitation.R_KK(T, up, g, E)
    assert np.all(np.isfinite(up)) and np.all(up >= 0) and np.all(np.isfinite(down)) and np.all(down >= 0)
    assert up[0, 14] == 0.0 and down[14, 0] == 0.0     # a table of zeros
    assert up[35, 36] > 0.0 and up[0, 100] > 0.0       # empty tables count as strength 1
    i, j = np.nonzero(np.triu(up, 1) > 0)
    ratio = down[j, i] * g[j] / (up[i, j] * g[i] * np.exp((E[j] - E[i]) / (K_B * T)))
    np.testing.assert_allclose(ratio, 1.0, rtol=1e-8)
    A = t.spontaneous_emission.R_KK(f, g, E)
    assert np.all(np.isfinite(A)) and np.all(A >= 0)
    assert pairs(A.T) == pairs(f)
    sigma = fe.sigma_vs_nu_K()
    R = t.photoionization.R_K(sigma, SPECTRUM, 0.5)
    assert R.shape == (239,) and np.all(np.isfinite(R)) and np.all(R >= 0)
    assert set(np.flatnonzero(R).tolist()) == {k for k, s in enumerate(sigma) if s.size}
    for k in [0, 38, 68]:
        assert R[k] == pytest.approx(photoionization_reference(sigma[k], 0.5), rel=1e-6)
