"""Mg II and Mg III data: their own telling values, pair sets, table forms, and the rates
that the Mg II tables (stored from high to low frequency) give."""

import os
import re
import sys

import numpy as np
import pytest
from scipy import constants

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from iondata.mg_ii import S_STATED as MG_II_CROSS_SECTIONS  # noqa: E402

H_EV = constants.h / constants.e  # Planck constant in eV s
C_NM = constants.c * 1e9         # nm s-1
HIGH_L = [13, 18, 19, 24, 25, 30, 31, 36, 40, 41, 42]  # no line, no cross section

# A smooth power-law spectrum from 1 nm to 100000 nm, W m-2 nm-1: log-log exact.
LAMBDA = np.logspace(0.0, 5.0, 400)
SPECTRUM = np.array([LAMBDA, 1e-4 * (LAMBDA / 100.0) ** -1.5])


@pytest.fixture(scope="module")
def mg_ii(orvane):
    return orvane.element.mg_ii


def orbital(name):
    return re.match(r"LS_Ne_\d+([a-z])", name).group(1)


def photoionization_reference(table, tau):
    """The rate of one term by numpy on the table sorted to ascending frequency: N even
    frequencies over the overlap, both tables interpolated log-log, trapezoidal sum."""
    table = table[:, np.argsort(table[0])]
    nu_F = C_NM / SPECTRUM[0]
    lo, hi = max(table[0].min(), nu_F.min()), min(table[0].max(), nu_F.max())
    nu = np.linspace(lo, hi, table.shape[1])
    F_lam = 10 ** np.interp(np.log10(C_NM / nu), np.log10(SPECTRUM[0]), np.log10(SPECTRUM[1]))
    sigma = 10 ** np.interp(np.log10(nu), np.log10(table[0]), np.log10(table[1]))
    y = 1e-4 / constants.h * sigma * (C_NM / nu ** 2 * F_lam) / nu
    return np.trapz(y, nu) * np.exp(-tau)


# ---------------------------------------------------------------- Mg II

def test_mg_ii_terms(mg_ii):
    E, g, I = mg_ii.E_K(), mg_ii.g_K(), mg_ii.I()
    names = list(mg_ii.STRUCTURE.__members__)
    assert E[0] == 0.0 and E[42] == 14.583505645170643
    assert g[25] == 22.0 and g[36] == 66.0 and g[31] == g[41] == 48.0
    assert mg_ii.STRUCTURE.LS_Ne_4p_2Po4.value == 5 and mg_ii.STRUCTURE.LS_Ne_11g_2G.value == 42
    steps = np.diff(E)
    assert np.all(steps > 0) and np.argmin(steps) == 40 and steps.min() == pytest.approx(6.6e-05, abs=5e-7)
    assert I - E[42] == pytest.approx(0.4498, abs=5e-5)
    # doublets: g = 2 (2L + 1) for every single LS term, the 4p levels 2J + 1 = 2 and 4
    for k, name in enumerate(names):
        m = re.fullmatch(r"LS_Ne_\d+[a-z]_2([SPDFGH])o?", name)
        if m:
            assert g[k] == 2 * (2 * "SPDFGH".index(m.group(1)) + 1), name
    assert (g[4], g[5]) == (2.0, 4.0)


def test_mg_ii_oscillator_strengths(mg_ii):
    f = mg_ii.f_KK()
    names = list(mg_ii.STRUCTURE.__members__)
    assert f.shape == (43, 43) and f[2, 5] == 0.927 and f[5, 2] == 0.0 and f[0, 1] == 0.0
    assert not f[39:].any() and not np.tril(f).any()
    pairs = {(int(i), int(j)) for i, j in zip(*np.nonzero(f))}
    lines = [k for k in range(43) if k not in HIGH_L]
    step = {(i, j) for i in lines for j in lines
            if i < j and abs("spdf".index(orbital(names[i])) - "spdf".index(orbital(names[j]))) == 1}
    assert pairs == step - {(0, 1), (1, 2), (1, 3), (3, 8)} and len(pairs) == 196
    values = f[f != 0]
    assert values.min() == f[10, 37] == 1.725e-07 and values.max() == f[33, 37] == 3.89
    # the two 4p levels: the same partners, equal values but four
    p4, p5 = f[:, 4] + f[4], f[:, 5] + f[5]
    assert np.array_equal(p4 != 0, p5 != 0) and np.count_nonzero(f[4]) == np.count_nonzero(f[5]) == 13
    differ = np.flatnonzero(p4 != p5)
    assert differ.tolist() == [0, 2, 3, 7]
    assert [(p4[q], p5[q]) for q in differ] == [(0.000351, 0.000621), (0.462, 0.927), (0.151, 0.182),
                                                (1.23, 1.252)]


def test_mg_ii_collision_tables(mg_ii):
    tables = mg_ii.f_vs_T_KK()
    assert len(tables) == 43 and all(len(row) == 43 for row in tables)
    assert tables[0][1].shape == tables[8][9].shape == (2, 6)
    for i, j in [(4, 5), (5, 4), (0, 10), (9, 9), (10, 11), (3, 0)]:
        assert tables[i][j].shape == (2, 0)
    full = {(i, j): t for i, row in enumerate(tables) for j, t in enumerate(row) if t.shape[1]}
    assert set(full) == {(i, j) for i in range(10) for j in range(i + 1, 10)} - {(4, 5)}
    assert all(t[0].tolist() == [1000.0, 3000.0, 5000.0, 10000.0, 20000.0, 30000.0] for t in full.values())
    for q in (0, 1, 2, 3, 6, 7, 8, 9):
        a, b = sorted((q, 4)), sorted((q, 5))
        np.testing.assert_array_equal(tables[a[0]][a[1]], tables[b[0]][b[1]])
    assert full[(0, 1)][1].tolist() == [15.1, 15.5, 15.9, 16.9, 18.6, 20.2]
    assert full[(7, 8)][1].tolist() == [1720.0, 1840.0, 1980.0, 2280.0, 2720.0, 3010.0]
    values = np.array([t[1] for t in full.values()])
    assert values.min() == full[(0, 9)][1, 0] == 0.311 and values.max() == full[(7, 8)][1, 5] == 3010.0
    assert np.all(values > 0)


def test_mg_ii_cross_sections_come_back_high_to_low(mg_ii):
    sigma, E, I = mg_ii.sigma_vs_nu_K(), mg_ii.E_K(), mg_ii.I()
    assert len(sigma) == 43 and [k for k, t in enumerate(sigma) if not t.shape[1]] == HIGH_L
    assert sum(t.shape[1] for t in sigma) == 803
    np.testing.assert_array_equal(sigma[4], sigma[5])
    assert sigma[0][:, 0].tolist() == [9.51516e15, 1.57e-19] and sigma[0][:, -1].tolist() == [3.56725e15, 1.95e-19]
    assert sigma[3].shape == (2, 30) and sigma[39].shape == (2, 11) and sigma[27][1, -1] == 4.47e-22
    for k, (n, nu_hi, nu_lo, s_hi, s_lo, s_max) in MG_II_CROSS_SECTIONS.items():
        x, y = sigma[k]
        assert x.size == n and np.all(np.diff(x) < 0) and np.all(y > 0), k
        assert (x[0], x[-1], y[0], y[-1], y.max()) == (nu_hi, nu_lo, s_hi, s_lo, s_max), k
    # the last frequency lies below the threshold (I - E_k) / h
    k = np.array(sorted(MG_II_CROSS_SECTIONS))
    shortfall = 1.0 - np.array([sigma[j][0, -1] for j in k]) / ((I - E[k]) / H_EV)
    assert np.all(shortfall > 0) and k[np.argmax(shortfall)] == 39
    got = dict(zip(k.tolist(), shortfall))
    assert (round(got[21], 4), round(got[0], 3), round(got[39], 2)) == (0.0026, 0.019, 0.2)
    every = np.concatenate([t[0] for t in sigma])
    assert every.min() == sigma[39][0, -1] == 1.05336e14 and every.max() == sigma[3][0, 0] == 1.07065e16


def test_mg_ii_photoionization_rates(orvane, mg_ii):
    tables = mg_ii.sigma_vs_nu_K()
    R = orvane.transition.photoionization.R_K(tables, SPECTRUM, 0.5)
    assert R.shape == (43,) and np.all(np.isfinite(R)) and np.all(R >= 0.0)
    assert np.all((R > 0.0) == np.array([t.shape[1] > 1 for t in tables]))
    # a table stored high to low rates as the same table in ascending order
    ascending = [t[:, ::-1].copy() for t in tables]
    np.testing.assert_array_equal(orvane.transition.photoionization.R_K(ascending, SPECTRUM, 0.5), R)
    for k in (0, 27, 39):
        assert R[k] == pytest.approx(photoionization_reference(tables[k], 0.5), rel=1e-6)


def test_mg_ii_collision_rates_with_empty_tables(orvane, mg_ii):
    g, E, tables = mg_ii.g_K(), mg_ii.E_K(), mg_ii.f_vs_T_KK()
    up = orvane.transition.collisional_excitation.R_KK(10000.0, 1e6, g, E, tables)
    down = orvane.transition.collisional_deexcitation.R_KK(10000.0, up, g, E)
    assert np.all(np.isfinite(up)) and np.all(np.isfinite(down))
    # an empty table counts as a collision strength of 1: every pair has a rate
    assert np.all(up[np.triu_indices(43, 1)] > 0.0)


# ---------------------------------------------------------------- Mg III

def test_mg_iii_one_term(orvane):
    mg = orvane.element.mg_iii
    tables = mg.f_vs_T_KK()
    assert len(tables) == 1 and len(tables[0]) == 1 and tables[0][0].shape == (2, 0)
    f = mg.f_KK()
    assert f.shape == (0, 0)
    with pytest.raises(IndexError):
        f[0, 0]
    assert [t.shape for t in mg.sigma_vs_nu_K()] == [(2, 0)]
    assert mg.E_K().tolist() == [0.0] and mg.g_K().tolist() == [1.0]
    assert list(mg.STRUCTURE.__members__) == ["LS_Ne_1S"] and mg.STRUCTURE.LS_Ne_1S.value == 0
    assert not hasattr(mg, "n_K")
    assert mg.I() == 65.099544777729
    assert (mg.M(), mg.A_H_sun(), mg.Z()) == (orvane.element.mg_ii.M(), orvane.element.mg_ii.A_H_sun(), 12.0)
