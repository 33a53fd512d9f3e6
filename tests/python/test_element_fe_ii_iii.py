"""Fe II and Fe III data: their own telling values, pair sets, the two collision grids,
the distribution of the oscillator strengths, and the rates that the Fe II tables give."""

import re

import numpy as np
import pytest
from scipy import constants

from test_element_rates import SPECTRUM

K_B = constants.k / constants.e  # eV K-1

T20 = [1000.0, 2000.0, 3000.0, 5000.0, 7000.0, 9000.0, 10000.0, 12000.0, 15000.0, 17000.0, 20000.0]
T35 = [1000.0, 3000.0, 5000.0, 7000.0, 10000.0, 12000.0, 15000.0, 17000.0, 20000.0, 25000.0, 35000.0]


@pytest.fixture(scope="module")
def fe(orvane):
    return orvane.element.fe_ii


def names(module):
    return list(module.STRUCTURE.__members__)


def term(name):
    """(multiplicity, L, odd) that the label ending a name spells ("z6Do", "a2D2", "4F")."""
    m = re.search(r"_[a-z]?(\d)([SPDFGHIK])(o?)\d?$", name)
    return int(m.group(1)), "SPDFGHIK".index(m.group(2)), m.group(3) == "o"


def significant_digits(v):
    return len(("%.15g" % v).split("e")[0].replace(".", "").lstrip("0"))


def filled(tables):
    return {(i, j): t for i, row in enumerate(tables) for j, t in enumerate(row) if t.shape[1]}


# ---------------------------------------------------------------- Fe II terms

def test_terms(fe):
    E, g, n = fe.E_K(), fe.g_K(), fe.n_K()
    label = names(fe)
    assert E.shape == g.shape == n.shape == (89,) and E[0] == 0.0 and E[88] == 9.843762091664924
    steps = np.diff(E)
    assert np.all(steps > 0) and np.argmin(steps) == 42
    assert (E[42], E[43]) == (7.488847990953922, 7.488969993150158)
    spelled = [term(s) for s in label]
    assert g.tolist() == [float(m * (2 * L + 1)) for m, L, _ in spelled]
    assert g.sum() == 1740.0 and g[45] == 52.0 and g[22] == g[59] == 2.0 and g.min() == 2.0
    assert sum(odd for _, _, odd in spelled) == 50
    three_d7 = [k for k, s in enumerate(label) if s.startswith("LS_Ar_3d7_")]
    assert three_d7 == [1, 3, 4, 5, 6, 7, 18, 31]
    assert np.flatnonzero(n == 3).tolist() == three_d7 and np.flatnonzero(n == 5).tolist() == [83, 88]
    assert n[84] == 4.0 and "_5s_" in label[84] and np.all((n == 3) | (n == 4) | (n == 5))
    assert (label[75], label[81], label[7], label[31]) == (
        "LS_Ar_3d5_4s2_4F", "LS_Ar_3d5_4s2_2H", "LS_Ar_3d7_a2D2", "LS_Ar_3d7_d2D1")


def test_structure_is_scoped(fe):
    S = fe.STRUCTURE
    assert S(0) == S.LS_Ar_3d6_5D_4s_a6D and S.LS_Ar_3d6_5D_4s_a6D != 0
    assert int(S.LS_Ar_3d6_5D_5s_e4D) == 88 and len(S.__members__) == 89
    assert type(fe.i()) is float and fe.i() == 1.0 and fe.Z() == 26.0


# ---------------------------------------------------------------- Fe II cooling, cross sections

def test_cooling_course(fe):
    T, L = fe.Lambda_vs_T()
    telling = {0: 1.22e-19, 10: 3.39e-19, 20: 9.34e-19, 30: 1.98e-18, 40: 3.22e-18, 50: 4.19e-18,
               60: 4.66e-18, 63: 4.71e-18, 64: 4.72e-18, 68: 4.72e-18, 69: 4.71e-18, 70: 4.71e-18,
               71: 4.69e-18, 80: 4.53e-18, 91: 4.26e-18, 100: 4.05e-18, 110: 3.82e-18, 121: 3.53e-18,
               122: 3.5e-18, 123: 3.5e-18, 124: 3.48e-18, 138: 3.05e-18, 150: 2.61e-18, 160: 2.24e-18,
               170: 1.88e-18, 180: 1.56e-18, 188: 1.33e-18}
    assert {c: L[c] for c in telling} == telling
    assert (T[64], T[68]) == (255000.0, 313000.0)
    assert np.all(np.diff(L[:65]) > 0) and np.all(L[64:69] == L.max()) and np.argmax(L) == 64
    d = np.diff(L[68:])
    assert np.all(d <= 0) and (np.flatnonzero(d == 0) + 68).tolist() == [69, 122]
    assert all(significant_digits(v) <= 3 for v in L)


def test_no_cross_sections_one_empty_table_per_term(fe):
    sigma = fe.sigma_vs_nu_K()
    assert type(sigma) is list and [t.shape for t in sigma] == [(2, 0)] * 89
    assert sigma[0].dtype == np.float64 and not sigma[0].flags.writeable


# ---------------------------------------------------------------- Fe II collision strengths

LOW = set(range(18)) | set(range(24, 29))
BASE = [0, 1, 2, 3, 8, 9, 10, 12, 17, 24, 25, 26, 27, 28]
HIGH = [30, 32, 33, 40, 42, 43, 44, 45, 48, 50, 52, 53, 58, 60, 61, 68, 70, 71]

COLLISION_ROWS = {
    (0, 1): [1.79, 1.75, 1.73, 1.68, 1.64, 1.62, 1.61, 1.6, 1.59, 1.59, 1.57],
    (0, 2): [10.4, 9.57, 8.78, 7.68, 7, 6.59, 6.45, 6.23, 5.98, 5.84, 5.66],
    (11, 26): [125, 127, 130, 134, 138, 142, 144, 148, 152, 155, 158],
    (9, 11): [2.26e-05, 4.55e-05, 5.97e-05, 6.98e-05, 7.03e-05, 6.83e-05, 6.7e-05, 6.44e-05, 6.1e-05,
              5.91e-05, 5.68e-05],
    (0, 30): [0.655, 0.661, 0.658, 0.653, 0.648, 0.644, 0.638, 0.634, 0.628, 0.618, 0.608],
    (9, 45): [17.3, 28, 30.8, 32.3, 33.9, 34.8, 35.9, 36.6, 37.6, 39.1, 40.5],
    (70, 71): [9.19, 9.06, 9.05, 9.04, 9, 8.97, 8.92, 8.89, 8.84, 8.78, 8.73],
}


def test_collision_pairs_and_grids(fe):
    tables = fe.f_vs_T_KK()
    full = filled(tables)
    sextet_doublet = {(i, j) for i in range(29) for j in range(i + 1, 29)
                      if {i, j} & {0, 11, 24, 25, 26} and {i, j} & {4, 5, 6, 7, 13, 14, 15, 16}}
    on_20 = {(i, j) for i in LOW for j in LOW if i < j} - sextet_doublet
    on_35 = {(i, j) for i in BASE for j in HIGH} | {(i, j) for i in HIGH for j in HIGH if i < j}
    assert len(on_20) == 213 and len(on_35) == 405
    assert {p for p, t in full.items() if t[0].tolist() == T20} == on_20
    assert {p for p, t in full.items() if t[0].tolist() == T35} == on_35
    assert len(full) == 618 and all(t.shape == (2, 11) for t in full.values())
    for i, j in [(0, 4), (4, 30), (0, 0), (18, 19), (0, 29), (72, 88), (1, 0), (71, 70)]:
        assert tables[i][j].shape == (2, 0)
    assert max(i for i, _ in full) == 70 and (70, 71) in full
    unused = set(range(89)) - {k for p in full for k in p}
    assert len(unused) == 48 and unused >= set(range(72, 89))


def test_collision_values(fe):
    full = filled(fe.f_vs_T_KK())
    for p, row in COLLISION_ROWS.items():
        assert full[p][1].tolist() == row, p
    for grid, lo, hi, hi_at in [(T20, 2.26e-05, 158.0, (11, 26)), (T35, 0.000563, 40.5, (9, 45))]:
        rows = {p: t[1] for p, t in full.items() if t[0].tolist() == grid}
        values = np.concatenate(list(rows.values()))
        assert values.min() == lo and values.max() == hi == rows[hi_at][-1]
    assert full[(9, 11)][1, 0] == 2.26e-05
    assert all(np.ptp(t[1]) > 0 and np.all(t[1] > 0) for t in full.values())
    assert all(significant_digits(v) <= 3 for t in full.values() for v in t[1])


# ---------------------------------------------------------------- Fe II oscillator strengths

def test_oscillator_strength_pairs(fe):
    f, E = fe.f_KK(), fe.E_K()
    odd = np.array([term(s)[2] for s in names(fe)])
    i, j = np.nonzero(f)
    assert f.shape == (89, 89) and i.size == 645 and np.all(i < j) and np.all(E[i] < E[j])
    assert np.all(odd[i] != odd[j])
    assert not f[34].any() and not f[:, 34].any() and not f[:, :24].any() and not f[84:].any()
    assert np.flatnonzero(f[0]).tolist() == [30, 46, 47, 48, 87]
    assert f[0, [30, 46, 47, 48, 87]].tolist() == [0.0001915, 0.0001445, 0.0635, 0.0001164, 0.0198]
    assert np.flatnonzero(f[11]).tolist() == [24, 26, 28, 47, 64, 87]
    assert f[11, [24, 26, 28, 47, 64, 87]].tolist() == [0.0001035, 0.02187, 0.0002195, 0.006169, 0.0008224,
                                                         1.885]
    assert np.count_nonzero(f[1]) == 22 and (f[1, 43], f[1, 50], f[1, 73]) == (0.04345, 0.026, 0.0001764)
    lines_from = np.count_nonzero(f, axis=1)
    lines_to = np.count_nonzero(f, axis=0)
    assert (np.argmax(lines_from), lines_from[7], np.argmax(lines_to), lines_to[71]) == (7, 30, 71, 26)
    assert np.count_nonzero(lines_from) == 63 and np.count_nonzero(lines_to) == 57
    assert np.count_nonzero(odd[i]) == 50 and sorted(set(j[odd[i]])) == [35, 38, 41, 75, 81, 83, 84, 88]
    assert max(i) == 83 and np.flatnonzero(f[83]).tolist() == [87]


def test_oscillator_strength_values(fe):
    f = fe.f_KK()
    values = np.sort(f[f != 0])
    assert f[87, 11] == 0.0 and f[11, 87] == values.max() == 1.885
    assert f[6, 70] == values.min() == 0.0001011 and np.count_nonzero(values == values.min()) == 1
    assert np.median(values) == 0.001502
    counts = np.histogram(values, bins=[1e-4, 1e-3, 1e-2, 1e-1, 1.0, 10.0])[0]
    assert counts.tolist() == [281, 200, 118, 45, 1]
    top = [(11, 87), (22, 80), (8, 50), (23, 82), (19, 67), (17, 70), (9, 45), (15, 56), (12, 61), (22, 86)]
    assert [f[p] for p in top] == values[::-1][:10].tolist()
    assert values[::-1][:10].tolist() == [1.885, 0.4511, 0.4238, 0.3605, 0.3575, 0.3458, 0.3412, 0.2996,
                                          0.2971, 0.2952]
    assert values[-11] < 0.2952
    digits = np.bincount([significant_digits(v) for v in values])
    assert digits.tolist() == [0, 0, 3, 53, 589]
    assert not f.flags.writeable


# ---------------------------------------------------------------- Fe II rates

@pytest.mark.parametrize("T", [1000.0, 10000.0, 35000.0])
def test_collision_rates(orvane, fe, T):
    g, E, tables = fe.g_K(), fe.E_K(), fe.f_vs_T_KK()
    up = orvane.transition.collisional_excitation.R_KK(T, 1e6, g, E, tables)
    down = orvane.transition.collisional_deexcitation.R_KK(T, up, g, E)
    assert np.all(np.isfinite(up)) and np.all(np.isfinite(down)) and np.all(up >= 0) and np.all(down >= 0)
    assert not np.tril(up).any() and not np.triu(down).any()
    i, j = np.nonzero(up > 1e-300)
    ratio = down[j, i] * g[j] / (up[i, j] * g[i] * np.exp((E[j] - E[i]) / (K_B * T)))
    np.testing.assert_allclose(ratio, 1.0, rtol=1e-8)


def test_radiative_rates(orvane, fe):
    f = fe.f_KK()
    A = orvane.transition.spontaneous_emission.R_KK(f, fe.g_K(), fe.E_K())
    assert np.all(np.isfinite(A)) and np.all(A >= 0) and np.array_equal(A != 0, (f != 0).T)
    R = orvane.transition.photoionization.R_K(fe.sigma_vs_nu_K(), SPECTRUM, 0.5)
    assert R.tolist() == [0.0] * 89


# ---------------------------------------------------------------- Fe III

def test_fe_iii(orvane):
    fe3, fe2 = orvane.element.fe_iii, orvane.element.fe_ii
    assert (fe3.E_K().tolist(), fe3.n_K().tolist(), fe3.g_K().tolist()) == ([0.0], [3.0], [25.0])
    assert [t.shape for t in fe3.sigma_vs_nu_K()] == [(2, 0)] and fe3.f_KK().shape == (0, 0)
    assert list(fe3.STRUCTURE.__members__) == ["LS_Ar_3d6_5D"] and int(fe3.STRUCTURE.LS_Ar_3d6_5D) == 0
    assert (fe3.i(), fe3.I()) == (2.0, 30.59894486405585)
    assert (fe3.Z(), fe3.M(), fe3.A_H_sun()) == (fe2.Z(), fe2.M(), fe2.A_H_sun())
    for v in (fe3.E_K(), fe3.n_K(), fe3.g_K()):
        with pytest.raises(ValueError):
            v[0] = 1.0


def test_fe_iii_cooling(orvane):
    T, L = orvane.element.fe_iii.Lambda_vs_T()
    telling = {0: 1.22e-20, 12: 2.36e-20, 24: 5.44e-20, 46: 3.88e-19, 69: 1.38e-18, 91: 2.77e-18,
               100: 3.23e-18, 120: 3.68e-18, 125: 3.68e-18, 138: 3.55e-18, 163: 3.04e-18, 188: 2.48e-18}
    assert {c: L[c] for c in telling} == telling
    assert np.flatnonzero(L == L.max()).tolist() == list(range(120, 126)) and L.max() == 3.68e-18
    assert np.all(np.diff(L[:121]) >= 0) and np.all(np.diff(L[125:]) <= 0)
    assert all(significant_digits(v) <= 3 for v in L) and np.all(L > 0)
