"""H I: 19 hydrogen levels, collision strengths among n <= 7, Doppler and Stark lines."""

import importlib
import os
import sys

import numpy as np
import pytest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from iondata import h_i as description  # noqa: E402

K = 19
T_UPSILON = [2500, 5000, 7500, 10000, 15000, 20000, 25000, 30000, 40000, 50000, 60000, 80000]


@pytest.fixture(scope="module")
def h_i(orvane):
    return orvane.element.h_i


def test_terms(h_i):
    n = h_i.n_K()
    np.testing.assert_array_equal(n, np.arange(1, K + 1))
    np.testing.assert_array_equal(h_i.g_K(), 2 * n ** 2)
    assert h_i.E_K().tolist() == description.ENERGIES
    assert h_i.E_K()[1] == 10.198830319537477
    assert h_i.E_K()[18] == 13.560766816068242 < h_i.I() == 13.598434599702
    assert int(h_i.STRUCTURE.LS_19) == 18 and not hasattr(h_i, "LS_19")


def test_no_direct_f_KK_or_cross_sections(h_i):
    assert not hasattr(h_i, "f_KK") and not hasattr(h_i, "sigma_vs_nu_K")


@pytest.mark.parametrize("name", ["oscillator_strengths_doppler", "oscillator_strengths_stark"])
def test_line_submodules_import_by_dotted_name(h_i, name):
    module = importlib.import_module("orvane.element.h_i." + name)
    assert module is getattr(h_i, name)
    assert [k for k in vars(module) if not k.startswith("__")] == ["f_KK"]


def test_collision_tables(h_i):
    tables = h_i.f_vs_T_KK()
    filled = {(i, j) for i in range(K) for j in range(K) if tables[i][j].shape[1]}
    assert filled == {(i, j) for j in range(7) for i in range(j)}
    for (i, j) in filled:
        assert tables[i][j].shape == (2, 12)
        assert tables[i][j][0].tolist() == T_UPSILON
        assert tables[i][j][1].tolist() == description.UPSILON[(i, j)]
    for i, j in [(0, 7), (6, 7), (1, 0), (18, 18)]:
        assert tables[i][j].shape == (2, 0)
    assert tables[0][1][1].tolist() == [0.64, 0.698, 0.757, 0.809, 0.897, 0.978, 1.06, 1.15, 1.32,
                                        1.51, 1.68, 2.02]
    assert tables[5][6][1, 0] == 6810 and tables[5][6][1, -1] == 29000
    assert tables[1][6][1, -2] == tables[1][6][1, -1] == 11.9


def nonzero(f):
    return {(int(i), int(j)) for i, j in zip(*np.nonzero(f))}


def test_oscillator_strength_sets(h_i):
    doppler = h_i.oscillator_strengths_doppler.f_KK()
    stark = h_i.oscillator_strengths_stark.f_KK()
    assert doppler.shape == stark.shape == (K, K)
    upper = {(i, j) for j in range(K) for i in range(j)}
    want_stark = ({(0, 1), (0, 2), (0, 3), (3, 4), (3, 5), (3, 6)}
                  | {(1, j) for j in range(2, 10)} | {(2, j) for j in range(3, 10)})
    assert nonzero(stark) == want_stark and len(want_stark) == 21
    assert nonzero(doppler) == (upper - want_stark) | {(0, 1)} and len(nonzero(doppler)) == 151
    assert nonzero(doppler + stark) == upper
    assert doppler[0, 1] == stark[0, 1] == 0.416
    total = doppler + stark
    assert total[0, 1] == 0.832
    assert doppler[0, 2] == 0.0 and stark[0, 2] == 0.0791
    assert np.all(np.tril(doppler) == 0.0) and np.all(np.tril(stark) == 0.0)


def test_oscillator_strength_values(h_i):
    for f, by_row in [(h_i.oscillator_strengths_doppler.f_KK(), description.DOPPLER),
                      (h_i.oscillator_strengths_stark.f_KK(), description.STARK)]:
        for i, row in by_row.items():
            for j, value in row.items():
                assert f[i, j] == value, (i, j)
    doppler = h_i.oscillator_strengths_doppler.f_KK()
    # Neighbouring-level strengths as stored, not a smooth law in n.
    assert (doppler[4, 5], doppler[5, 6], doppler[8, 9], doppler[9, 10]) == (1.23, 1.09, 2.0, 1.66)
    assert doppler[17, 18] == 2.8 and doppler[0, 18] == 0.000229


def test_cooling_maximum_plateau(h_i):
    L = h_i.Lambda_vs_T()[1]
    assert L[88] == L[95] == 1.1e-18 == L.max()
    assert L[87] < 1.1e-18 and L[96] < 1.1e-18
    assert (L[10], L[40], L[122], L[123], L[138]) == (4.24e-22, 1.85e-19, 8.76e-19, 8.75e-19, 7.15e-19)
