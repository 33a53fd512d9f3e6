"""The ion data generator's physics and rule checks (tools/iondata)."""

import os
import random
import sys

import numpy as np
import pytest
import scipy.constants as sc
from scipy.special import exp1

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import gen_ions  # noqa: E402
from iondata import c_i, grid, h_i, h_ii, physics  # noqa: E402
from iondata.model import Checker, Cooling, check_common, cpp_name, cpp_reserved  # noqa: E402


@pytest.mark.parametrize("y", [1e-6, 0.01, 0.5, 0.999, 1.0, 2.5, 10.0, 80.0])
def test_exponential_integral(y):
    assert physics.expint_e1(y) == pytest.approx(exp1(y), rel=1e-13)


def test_constants_agree_with_codata():
    assert physics.K_B == pytest.approx(sc.k / sc.e, rel=1e-9)
    assert physics.H_EV == pytest.approx(sc.h / sc.e, rel=1e-9)
    assert physics.RYDBERG_EV == pytest.approx(sc.physical_constants["Rydberg constant times hc in eV"][0],
                                               rel=1e-9)


@pytest.mark.parametrize("term, g", [("3P", 9.0), ("4So", 4.0), ("2Do", 10.0), ("1S", 1.0), ("5F", 35.0)])
def test_term_weight(term, g):
    assert physics.term_weight(term) == g


def test_van_regemorter_upsilon():
    # Upsilon = 8 pi / sqrt 3 (Ry / dE) g f P(y), P from e^y E1(y) with the floor 0.2 for atoms.
    f, g, dE, T = 0.416, 2.0, 10.2, 20000.0
    y = dE / (physics.K_B * T)
    p = max(0.2, np.sqrt(3) / (2 * np.pi) * np.exp(y) * exp1(y))
    want = 8 * np.pi / np.sqrt(3) * (physics.RYDBERG_EV / dE) * g * f * p
    assert physics.van_regemorter_upsilon(f, g, dE, T) == pytest.approx(want, rel=1e-12)
    assert physics.van_regemorter_upsilon(f, g, dE, 1e9, neutral=False) > 0.0


def test_loglog_interp_is_linear_in_logs():
    xs, ys = [1.0, 10.0, 100.0], [1.0, 100.0, 100.0]
    assert physics.loglog_interp(np.sqrt(10.0), xs, ys) == pytest.approx(10.0)
    assert physics.loglog_interp(50.0, xs, ys) == pytest.approx(100.0)
    assert physics.loglog_interp(10.0, xs, ys) == 100.0
    with pytest.raises(ValueError):
        physics.loglog_interp(1000.0, xs, ys)


@pytest.mark.parametrize("x, direction, want", [(1.1e-18, 1, 1.11e-18), (9.99e-19, 1, 1e-18),
                                                 (1e-18, -1, 9.99e-19), (4.33e-24, -1, 4.32e-24)])
def test_round_and_step_significant_figures(x, direction, want):
    assert physics.step_sig(x, 3, direction) == want
    assert physics.round_sig(4.3349e-24, 3) == 4.33e-24


def test_grid_rules_hold():
    c = Checker()
    grid.check(c)
    assert c.failures == []


def test_broken_cooling_rules_are_reported():
    # A rise across a stated maximum plateau, and a strict rise over a flat stretch.
    cooling = Cooling(anchors={1e4: 1e-20, 1.02e6: 2e-20, 1e7: 3e-20, 1e8: 3e-20},
                      rules=[("max_on", 1.02e6, 1e7), ("rise_strict", 1e7, 1e8)])
    c = Checker()
    cooling.check(cooling.values(), c)
    assert len(c.failures) == 2 and "max_on" in c.failures[0]


def test_strict_rise_steps_past_rounding_ties():
    cooling = Cooling(anchors={1e4: 1.00e-20, 1e8: 1.05e-20}, rules=[("rise_strict", 1e4, 1.02e6)])
    row = cooling.values()
    c = Checker()
    cooling.check(row, c)
    assert c.failures == [] and row[0] == 1e-20


@pytest.mark.parametrize("name, cpp", [("_SL3", "term_SL3"), ("_SL1o", "term_SL1o"), ("_10f57", "_10f57"),
                                       ("_s6D44f", "_s6D44f"), ("LS_He_2s2_2p2_3P0", "LS_He_2s2_2p2_3P0")])
def test_cpp_enumerator_names(name, cpp):
    assert cpp_name(name) == cpp and not cpp_reserved(cpp)


def test_cpp_enumerators_prefixed_python_names_kept():
    ion = h_ii.build()
    ion.structure = ["_A"]
    header, source = gen_ions.render_header(ion, ion.cooling.values()), gen_ions.render_source(ion)
    assert "  term_A = 0,\n" in header and " _A = " not in header
    assert 'names[] = {\n    "_A"\n  };' in source


@pytest.mark.parametrize("names, name", [(["a__b"], "h_i"), (["__a"], "h_i"), (["_A", "term_A"], "h_i"),
                                         ([], "h__i"), ([], "_H_i")])
def test_reserved_cpp_names_are_refused(names, name):
    """A double underscore anywhere, a leading underscore and capital after the prefix,
    and two names that meet in one C++ enumerator fail the common rules."""
    ion = h_i.build()
    c = Checker()
    check_common(ion, c)
    assert c.failures == []
    ion.structure[:len(names)] = names
    ion.name = name
    check_common(ion, c)
    assert len(c.failures) == 1 and "C++" in c.failures[0]


def test_grid_pins_knots_to_positions():
    lo, hi, a, b = 1e14, 1e16, 3.25494e15, 3.25985e15
    free = c_i._grid(50, lo, hi, [], [], random.Random(1))
    out = c_i._grid(50, lo, hi, [], [], random.Random(1), {a: 10, b: 11})
    assert len(free) == len(out) == 50 and out[10:12] == [a, b] and (out[0], out[-1]) == (lo, hi)
    assert all(p < q for p, q in zip(out, out[1:])) and a not in free
    assert c_i._grid(50, lo, hi, [a], [], random.Random(1), {}) == c_i._grid(50, lo, hi, [a], [], random.Random(1))
