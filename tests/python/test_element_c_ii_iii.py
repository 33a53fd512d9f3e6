"""C II and C III data: telling values, pair sets, the descending cross sections with their
zero runs, and the rates that the built-in tables give."""

import re

import numpy as np
import pytest
from scipy import constants

from test_element_rates import SPECTRUM, photoionization_reference

EMPTY_SIGMA = {0, 31, 42, 43, 52, 59, 60, 65} | set(range(67, 77))
SHARED = [(1, 2, 3), (6, 7), (14, 15), (16, 17, 18), (19, 20), (21, 22), (25, 26), (27, 28),
          (33, 34, 35, 36), (37, 38), (46, 47, 48), (54, 55)]
# Columns of the zeros and the first of the two identical columns before them.
ZERO_RUNS = {
    30: ([(66, 67), (97, 98), (147, 148), (190, 191), (458, 459)], None),
    40: ([(42, 43), (45, 46), (80, 81), (132, 133), (318, 319)], 40),
    49: ([(73, 76), (131, 132), (222, 223), (381, 382)], 71),
    55: ([(79, 82), (99, 100), (166, 167), (379, 380)], 77),
    61: ([(37, 38), (70, 71), (97, 98), (189, 190), (395, 396)], 35),
    66: ([(39, 42), (89, 90), (157, 158), (286, 287)], 37),
}
WITH_ZEROS = {30, 32, 39, 40, 41, 45, 49, 50, 51, 53, 54, 55, 56, 57, 58, 61, 62, 63, 64, 66}


@pytest.fixture(scope="module")
def c2(orvane):
    return orvane.element.c_ii


@pytest.fixture(scope="module")
def sigma(c2):
    return c2.sigma_vs_nu_K()


def pairs(matrix):
    return {(int(i), int(j)) for i, j in zip(*np.nonzero(matrix))}


def spelled_weight(name):
    """(2S+1)(2L+1) of a whole LS term, 2J+1 of a level, the sum of joined levels: from
    the term symbols that end the name."""
    total = 0
    for token in reversed(name.split("_")):
        m = re.fullmatch(r"(\d)([SPDFGHI])o?(\d*)", token)
        if not m:
            return total
        total += int(m.group(3)) if m.group(3) else int(m.group(1)) * (2 * "SPDFGHI".index(m.group(2)) + 1)
    return total


# ---------------------------------------------------------------- C II terms

def test_terms(c2):
    E, g, S = c2.E_K(), c2.g_K(), c2.STRUCTURE
    assert E.shape == g.shape == (77,) and E[0] == 0.0 and E[76] == 24.371864678474576
    steps = np.diff(E)
    assert np.all(steps > 0) and np.argmin(steps) == 19
    assert (E[19], E[20]) == (20.84347555502317, 20.843558268376547)
    assert E[76] < c2.I() == 24.3793473419881
    assert (g[12], g[60], g[69], g[70], g.sum()) == (8.0, 242.0, 288.0, 338.0, 1630.0)
    assert (g[52], g[59], g[65], g[75]) == (66.0, 96.0, 130.0, 12.0)
    names = list(S.__members__)
    for k, name in enumerate(names):
        if k not in (12, 52, 59, 60, 65, 69, 70):
            assert g[k] == spelled_weight(name), name
    assert int(S.LS_He_2s2_2p_2Po) == 0 and S.LS_He_2s_2p_3Po_3d_4Do8.value == 76
    assert S.LS_He_2s2_11d_He_2s2_11k.value == 60 and S.LS_He_2s2_13f_He_2s2_13k.value == 70
    assert S.LS_He_2s2_2p_2Po != 0 and S.LS_He_2s2_2p_2Po == S(0)
    assert not hasattr(c2, "LS_He_2s2_2p_2Po") and not hasattr(c2, "n_K")
    assert (c2.i(), c2.Z(), c2.M(), c2.A_H_sun()) == (1.0, 6.0, 12.0, 0.000316228)
    for result in (c2.E_K(), c2.g_K()):
        with pytest.raises(ValueError):
            result[0] = 1.0


# ---------------------------------------------------------------- C II oscillator strengths

F_STATED = {
    (0, 4): 0.128, (0, 5): 0.118, (0, 6): 0.463, (0, 7): 0.0467, (0, 8): 0.328, (0, 11): 0.337,
    (0, 13): 0.00612, (0, 19): 0.0583, (0, 20): 0.0583, (0, 24): 0.00233, (0, 29): 0.057,
    (0, 32): 0.00112, (0, 37): 0.0165, (0, 38): 0.0167, (0, 40): 0.0348, (0, 45): 0.000603,
    (0, 50): 0.0298, (0, 53): 0.000345, (0, 54): 0.0362, (0, 57): 5.77e-05, (0, 61): 0.000198,
    (0, 63): 0.0034, (0, 67): 0.00333, (0, 71): 3e-06, (0, 72): 3e-06, (0, 75): 1.7e-06,
    (1, 10): 0.173, (2, 10): 0.173, (3, 10): 0.173, (8, 9): 0.714, (9, 13): 0.147,
    (16, 34): 1.65, (17, 34): 0.0335, (18, 34): 0.00139, (19, 41): 0.171, (22, 40): 0.00869,
    (5, 49): 0.000555, (12, 50): 0.00045, (37, 39): 0.000253, (38, 75): 9.37e-05,
    (8, 11): 1.15e-06,
}
F_LARGEST = [3.32, 2.94, 2.57, 2.27, 2.19, 1.87, 1.68, 1.65, 1.16, 1.15, 1.06, 1.02]
F_SMALLEST = [((7, 10), 1.23e-07), ((17, 73), 4.38e-07), ((39, 47), 5.4e-07), ((23, 55), 5.5e-07),
              ((49, 57), 5.78e-07)]


def test_oscillator_strengths(c2):
    f = c2.f_KK()
    p = pairs(f)
    assert f.shape == (77, 77) and len(p) == 612 and all(i < j for i, j in p)
    for pair, value in F_STATED.items():
        assert f[pair] == value, pair
    assert len({j for i, j in p if i == 0}) == 26
    assert f[0, 1] == f[0, 2] == f[0, 3] == f[10, 1] == f[8, 0] == f[5, 5] == 0.0
    assert not f[[60, 65, 66] + list(range(68, 77))].any()
    assert not f[:, [0, 1, 2, 3, 18, 60, 69, 70]].any()
    assert f[:, 16].any() and f[:, 17].any()
    values = np.sort(f[f != 0])
    assert values[-12:][::-1].tolist() == F_LARGEST and f[61, 62] == 3.32
    assert [((int(i), int(j)), f[i, j]) for i, j in zip(*np.nonzero(np.isin(f, values[:5])))] \
        == sorted(F_SMALLEST)
    assert values[:5].tolist() == [v for _, v in F_SMALLEST]
    assert np.count_nonzero(values < 0.005) == 307 and np.count_nonzero(values >= 1.0) == 13
    # every value of at most four significant figures
    assert all(float("%.3e" % v) == v for v in values)
    with pytest.raises(ValueError):
        f[0, 4] = 1.0


def test_same_parity_lines(c2):
    """19 lines join terms whose names mark the same parity: all tiny."""
    f = c2.f_KK()
    names = list(c2.STRUCTURE.__members__)

    def parity(name):
        m = re.search(r"_\d[SPDFGHI](o?)\d*$", name)
        return None if m is None else m.group(1)

    same = [f[i, j] for i, j in pairs(f) if parity(names[i]) is not None and parity(names[i]) == parity(names[j])]
    assert len(same) == 19 and min(same) == 4.38e-07 and max(same) == 3.9e-06


# ---------------------------------------------------------------- C II collision strengths

C_GRID = [1000.0, 1780.0, 3160.0, 5620.0, 10000.0, 17780.0, 31622.0, 56230.0, 100000.0, 177830.0,
          316230.0]
C_STATED = {
    (0, 1): [0.229, 0.23, 0.231, 0.229, 0.228, 0.228, 0.221, 0.205, 0.181, 0.154, 0.126],
    (0, 12): [0.273, 0.292, 0.328, 0.376, 0.432, 0.481, 0.517, 0.539, 0.547, 0.544, 0.53],
    (10, 21): [0.0046, 0.00353, 0.00316, 0.00302, 0.00295, 0.00289, 0.0028, 0.00265, 0.00243,
               0.0021, 0.00168],
    (20, 23): [318.0, 254.0, 241.0, 254.0, 287.0, 351.0, 464.0, 654.0, 926.0, 1220.0, 1390.0],
}


def test_collision_tables(c2):
    tables = c2.f_vs_T_KK()
    assert len(tables) == 77 and all(len(row) == 77 for row in tables)
    full = {(i, j): t for i, row in enumerate(tables) for j, t in enumerate(row) if t.shape[1]}
    missing = {(5, 10), (8, 10), (10, 13)}
    assert set(full) == {(i, j) for i in range(24) for j in range(i + 1, 24)} - missing
    for i, j in sorted(missing) + [(0, 24), (23, 76), (3, 3), (1, 0)]:
        assert tables[i][j].shape == (2, 0)
    assert all(t.shape == (2, 11) and t[0].tolist() == C_GRID for t in full.values())
    for pair, row in C_STATED.items():
        assert full[pair][1].tolist() == row
    values = np.array([t[1] for t in full.values()])
    assert np.all(values > 0) and values.min() == 0.00168 and values.max() == 1390.0
    assert np.count_nonzero(values == 0.00168) == np.count_nonzero(values == 1390.0) == 1
    steps = np.diff(values, axis=1)
    assert np.count_nonzero(np.all(steps < 0, axis=1)) == 104
    assert np.count_nonzero(np.all(steps > 0, axis=1)) == 10
    lower = np.count_nonzero(values[:, -1] < values[:, 0])
    assert abs(lower / len(values) - 2 / 3) < 0.05
    assert len({tuple(v) for v in values}) == 273 and np.all(np.ptp(values, axis=1) > 0)
    with pytest.raises(ValueError):
        full[(0, 1)][1, 0] = 1.0


# ---------------------------------------------------------------- C II cross sections

def test_cross_sections_as_stored(sigma):
    assert len(sigma) == 77
    assert {k for k, t in enumerate(sigma) if t.shape == (2, 0)} == EMPTY_SIGMA
    assert sum(t.shape[1] for t in sigma) == 27919
    for group in SHARED:
        for k in group[1:]:
            np.testing.assert_array_equal(sigma[k], sigma[group[0]])
            assert sigma[k] is not sigma[group[0]]
    distinct = {k: sigma[k] for k in range(77) if k not in EMPTY_SIGMA and
                not any(k in g[1:] for g in SHARED)}
    assert len(distinct) == 42 and sum(t.shape[1] for t in distinct.values()) == 21144
    assert len({t[0].tobytes() for t in distinct.values()}) == 42  # a grid of its own each
    assert sigma[33].shape == (2, 105) and sigma[12].shape == (2, 1071)
    with pytest.raises(ValueError):
        sigma[1][1, 0] = 0.0


def test_stated_columns(sigma):
    t44 = sigma[44]
    assert t44.shape == (2, 68) and tuple(t44[:, 0]) == (5.25475e16, 1.52e-21)
    assert tuple(t44[:, 55]) == (2.57447e15, 6.08e-16) and tuple(t44[:, -1]) == (1.78541e15, 4.48e-18)
    assert np.all(np.diff(t44[0]) < 0)
    t1 = sigma[1]
    assert t1[:, :4].T.tolist() == [[5.11324e16, 2.65e-20], [5.01199e16, 2.81e-20],
                                    [4.91275e16, 2.99e-20], [4.81546e16, 3.17e-20]]
    assert t1[:, 162:].T.tolist() == [[6.76239e15, 1.04e-17], [6.75738e15, 9.49e-18],
                                      [6.73692e15, 8.54e-18], [6.04396e15, 9.76e-18]]
    assert np.argmax(t1[1]) == 84 and tuple(t1[:, 84]) == (8.60593e15, 7.07e-17)
    assert np.count_nonzero(t1[1] == 7.07e-17) == 1
    np.testing.assert_array_equal(sigma[30][:, 64:70], [
        [5.94742e15, 5.94716e15, 5.94716e15, 5.91831e15, 5.91831e15, 5.9176e15],
        [3.79e-21, 3.29e-21, 0.0, 0.0, 3.34e-21, 3.58e-21]])
    np.testing.assert_array_equal(sigma[49][:, 69:79], [
        [7.01516e15, 6.87625e15, 5.84545e15, 5.84545e15, 5.84545e15, 4.55448e15, 5.84545e15,
         4.54051e15, 4.54051e15, 4.53835e15],
        [2.61e-20, 2.77e-20, 4.19e-20, 4.19e-20, 0.0, 0.0, 0.0, 0.0, 7.21e-20, 8.49e-20]])
    np.testing.assert_array_equal(sigma[40][:, 39:49], [
        [6.95605e15, 5.92539e15, 5.92539e15, 5.92539e15, 4.97372e15, 4.97372e15, 4.97372e15,
         4.62509e15, 4.62509e15, 4.62451e15],
        [1.5e-20, 2.47e-20, 2.47e-20, 0.0, 0.0, 4.42e-20, 0.0, 0.0, 6.09e-20, 6.99e-20]])
    np.testing.assert_array_equal(sigma[32][:, 533:], [
        [6.48778e14, 6.39757e14, 6.30647e14, 7.00102e16], [1.14e-19, 1.45e-18, 1.37e-18, 5.72e-22]])
    assert tuple(sigma[32][:, -1]) == tuple(sigma[24][:, 0])
    for k in (54, 55):
        np.testing.assert_array_equal(sigma[k][:, 632:], [
            [3.12666e14, 2.92441e14, 2.82173e14, 3.19861e16], [2.58e-19, 5.8e-19, 6.96e-19, 2.58e-22]])
        assert tuple(sigma[k][:, -1]) == tuple(sigma[50][:, 0])
    assert sigma[61][:, 237:240].T.tolist() == [[3.09709e15, 5.13e-15], [3.09664e15, 3.11e-14],
                                                [3.09619e15, 5.84e-15]]
    assert tuple(sigma[23][:, 0]) == (5.30422e16, 1.76e-30)


def test_extremes_over_all_tables(sigma):
    y = np.concatenate([t[1] for t in sigma])
    x = np.concatenate([t[0] for t in sigma])
    positive = y[y > 0]
    assert positive.min() == 1.76e-30 and np.count_nonzero(y == 1.76e-30) == 1
    assert y.max() == 3.11e-14 and np.count_nonzero(y == 3.11e-14) == 1
    assert np.count_nonzero(y == 0) == 200 and np.all(y >= 0)
    assert x.min() == sigma[66][0, -1] == 1.41197e14 and np.count_nonzero(x == x.min()) == 1
    assert x.max() == sigma[13][0, 0] == 7.50143e16 and np.count_nonzero(x == x.max()) == 1
    first = np.array([t[0, 0] for t in sigma if t.size])
    assert first.min() == sigma[63][0, 0] == 2.73465e16


@pytest.mark.parametrize("k", sorted(ZERO_RUNS))
def test_zero_runs(sigma, k):
    """(a, s), (a, 0), (b, 0), (b, t) for a run of two; a run of four steps back up to a
    once, (a, s), (a, 0), (b, 0), (a, 0), (d, 0), (d, t); the column before the first run
    is stored twice (not in term 30)."""
    x, y = sigma[k]
    runs, dup = ZERO_RUNS[k]
    zeros = [m for a, b in runs for m in range(a, b + 1)]
    assert np.flatnonzero(y == 0).tolist() == zeros and len(zeros) == 10
    rises = []
    for a, b in runs:
        assert x[a - 1] == x[a] and x[b] == x[b + 1] and y[a - 1] > 0 and y[b + 1] > 0
        if b - a == 3:
            assert x[a + 1] < x[a + 2] <= x[a] and x[a + 3] <= x[a + 1]
            rises.append(a + 1)
    if dup is None:
        assert np.count_nonzero(np.diff(x) == 0) == 10
    else:
        assert x[dup] == x[dup + 1] == x[dup + 2] and y[dup] == y[dup + 1] > 0 and dup + 2 == runs[0][0]
    last = x.size - 1 if k != 55 else x.size - 2  # 55 ends with a column above its first
    assert np.flatnonzero(np.diff(x[:last + 1]) > 0).tolist() == rises


@pytest.mark.parametrize("k", [k for k in range(77) if k not in EMPTY_SIGMA and k not in WITH_ZEROS])
def test_tables_without_zeros_fall_strictly(sigma, k):
    x, y = sigma[k]
    assert np.all(np.diff(x) < 0) and np.all(y > 0)


# ---------------------------------------------------------------- C II rates

def test_photoionization_rates(orvane, sigma):
    pi = orvane.transition.photoionization
    for F in [SPECTRUM, orvane.spectrum.sun_mireth.F_lambda_vs_lambda()]:
        R = pi.R_K(sigma, F, 0.5)
        assert R.shape == (77,) and np.all(np.isfinite(R)) and np.all(R >= 0.0)
        assert {k for k in range(77) if R[k] > 0} == set(range(77)) - EMPTY_SIGMA
    for k in (1, 12, 44):
        got = pi.R_ik(sigma[k], SPECTRUM, 0.5)
        assert got == pi.R_ik(sigma[k][:, ::-1], SPECTRUM, 0.5)
        assert got == pytest.approx(photoionization_reference(sigma[k][:, ::-1], 0.5), rel=1e-6)


def test_collision_and_emission_rates(orvane, c2):
    g, E, f = c2.g_K(), c2.E_K(), c2.f_KK()
    up = orvane.transition.collisional_excitation.R_KK(10000.0, 1e6, g, E, c2.f_vs_T_KK())
    down = orvane.transition.collisional_deexcitation.R_KK(10000.0, up, g, E)
    assert np.all(np.isfinite(up)) and np.all(np.isfinite(down))
    assert np.all(up[np.triu_indices(77, 1)] > 0.0) and np.all(down >= 0.0)
    A = orvane.transition.spontaneous_emission.R_KK(f, g, E)
    assert np.all(np.isfinite(A)) and np.all(A >= 0.0)
    # A_ji = 2 pi e^2 nu^2 / (eps0 m_e c^3) (g_i / g_j) f_ij
    i, j = 0, 4
    nu = (E[j] - E[i]) * constants.e / constants.h
    want = (2 * np.pi * constants.e ** 2 * nu ** 2 / (constants.epsilon_0 * constants.m_e * constants.c ** 3)
            * g[i] / g[j] * f[i, j])
    assert A[j, i] == pytest.approx(want, rel=1e-6)
    assert {(int(b), int(a)) for a, b in zip(*np.nonzero(A))} == pairs(f)


# ---------------------------------------------------------------- C III

def test_c_iii_one_term(orvane):
    c3 = orvane.element.c_iii
    tables = c3.f_vs_T_KK()
    assert len(tables) == 1 and len(tables[0]) == 1 and tables[0][0].shape == (2, 0)
    assert c3.f_KK().shape == (0, 0) and [t.shape for t in c3.sigma_vs_nu_K()] == [(2, 0)]
    for empty in (c3.f_KK(), tables[0][0], c3.sigma_vs_nu_K()[0]):
        assert not empty.flags.writeable
    assert c3.E_K().tolist() == [0.0] and c3.g_K().tolist() == [1.0]
    assert list(c3.STRUCTURE.__members__) == ["LS_He_2s2_1S"] and int(c3.STRUCTURE.LS_He_2s2_1S) == 0
    assert not hasattr(c3, "LS_He_2s2_1S") and not hasattr(c3, "n_K")
    c2 = orvane.element.c_ii
    assert (c3.i(), c3.I()) == (2.0, 47.8881366396517)
    assert (c3.Z(), c3.M(), c3.A_H_sun()) == (c2.Z(), c2.M(), c2.A_H_sun())
    T, L = c3.Lambda_vs_T()
    np.testing.assert_array_equal(T, c2.Lambda_vs_T()[0])
    assert np.argmax(L) == 91 and (T[91], T[96]) == (1020000.0, 1320000.0)
    assert (L[0], L[100], L[120], L[188]) == (5.33e-22, 1.65e-18, 1.43e-18, 5.75e-19)


def test_recombination_onto_c_iii(orvane):
    """C II recombines from the C III ground term: LTE rates from the photoionisation
    rates are finite and non-negative, and the last ion (C III) gets none."""
    c2, c3 = orvane.element.c_ii, orvane.element.c_iii
    R_pi = [orvane.transition.photoionization.R_K(c2.sigma_vs_nu_K(), SPECTRUM, 0.0), np.zeros(0)]
    R = orvane.transition.radiative_recombination.R_ZK(R_pi, 10000.0, [c2.I(), c3.I()],
                                                       [c2.g_K(), c3.g_K()], [c2.E_K(), c3.E_K()])
    assert R[0].shape == (77,) and np.all(np.isfinite(R[0])) and np.all(R[0] >= 0.0)
    assert R[1].shape == (0,)
    assert {k for k in range(77) if R[0][k] > 0} == set(range(77)) - EMPTY_SIGMA
