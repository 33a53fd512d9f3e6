import glob
import os
import subprocess
import sys

import pytest

AREAS = ["element", "math", "optics", "population", "spectrum", "thermodynamics", "transition"]

# Creation order of the whole tree; ions and topics appear as they are built.
TREE = (
    ["element"]
    + ["element." + ion for ion in (
        "c_i", "c_ii", "c_iii", "fe_i", "fe_ii", "fe_iii", "h_i", "h_ii",
        "mg_i", "mg_ii", "mg_iii", "n_i", "n_ii", "o_i", "o_ii")]
    + ["math"]
    + ["math." + t for t in (
        "cauchy_lorentz_distribution", "interp1d_linear", "interp1d_log10x",
        "interp1d_log10xy", "interp1d_log10y", "interp1d_nearest",
        "maxwell_boltzmann_distribution", "normal_distribution", "trapezoid",
        "voigt_function_tasitsiomi", "voigt_function", "voigt_profile")]
    + ["optics"]
    + ["optics." + t for t in (
        "absorption_coefficient", "doppler_line_width", "natural_line_width", "optical_depth")]
    + ["population"]
    + ["population." + t for t in (
        "balance_equation", "boltzmann_distribution", "saha_ionization_equation")]
    + ["spectrum"]
    + ["spectrum." + t for t in (
        "gj_436_ruvello_2", "gj_436_ruvello", "gj_3470_pelandre", "hat_p_11_dor_mekkal",
        "hd_73583_tesk", "hd_85512_muscles", "hd_189733_ruvello", "hd_209458_ruvello",
        "hd_209458_ferl", "kelt_9_ruvello", "sun_mireth", "sun_welmara",
        "wasp_80_ferl_ruvello")]
    + ["thermodynamics"]
    + ["thermodynamics." + t for t in (
        "cooling_function", "cooling_rate_approximation", "cooling_rate", "heating_rate")]
    + ["transition"]
    + ["transition." + t for t in (
        "collisional_deexcitation", "collisional_excitation", "collisional_ionization",
        "photoexcitation_lorentz", "photoionization", "radiative_recombination",
        "spontaneous_emission", "three_body_recombination")]
)

STANDARD = {"__doc__", "__file__", "__loader__", "__name__", "__package__", "__spec__"}


def public(module):
    return {name for name in vars(module) if name not in STANDARD}


def test_docstring_and_areas(orvane):
    assert orvane.__doc__ == "Statistical equilibrium (LTE and NLTE) calculation header-only library."
    assert public(orvane) == set(AREAS)
    for area in AREAS:
        assert getattr(orvane, area).__doc__ is None


def test_tree_is_created_in_order_and_importable(orvane):
    created = [name[len("orvane."):] for name in sys.modules if name.startswith("orvane.")]
    known = [name for name in created if name in TREE]
    assert known == [name for name in TREE if name in known]
    for area in AREAS:
        assert area in created
    # The tree is complete: every ion and topic, nothing else.
    assert [name for name in created if "." not in name or name.count(".") == 1] == TREE
    # Math: exactly its twelve topics, none with a docstring.
    math_topics = [name for name in TREE if name.startswith("math.")]
    assert public(orvane.math) == {t.split(".")[1] for t in math_topics}
    for name in math_topics:
        assert sys.modules["orvane." + name].__doc__ is None
    import importlib

    assert importlib.import_module("orvane.math.trapezoid") is orvane.math.trapezoid


def test_only_voigt_has_a_default(orvane):
    # Every function needs all its arguments but voigt_function.H_X, whose Y
    # defaults to the int 1000.
    import numpy as np

    u = np.linspace(-3.0, 3.0, 7)
    assert np.array_equal(orvane.math.voigt_function.H_X(u, 0.5),
                          orvane.math.voigt_function.H_X(u, 0.5, 1000))
    assert "Y: typing.SupportsInt | typing.SupportsIndex = 1000" in orvane.math.voigt_function.H_X.__doc__
    with pytest.raises(TypeError):
        orvane.math.trapezoid.F(np.ones(3))


def _other_python():
    roots = [os.path.expanduser("~/.pyenv/versions"), "/root/.pyenv/versions"]
    for root in roots:
        for path in sorted(glob.glob(os.path.join(root, "3.1*/bin/python3"))):
            return path
    return None


def test_other_interpreter_is_refused(orvane):
    other = _other_python()
    if other is None:
        pytest.skip("no second CPython installed")
    code = (
        "import importlib.machinery, importlib.util, sys\n"
        "loader = importlib.machinery.ExtensionFileLoader('orvane', sys.argv[1])\n"
        "found = importlib.util.spec_from_file_location('orvane', sys.argv[1], loader=loader)\n"
        "try:\n"
        "    importlib.util.module_from_spec(found)\n"
        "except ImportError as e:\n"
        "    print(e)\n"
        "    print(sys.version)\n"
    )
    out = subprocess.run([other, "-c", code, orvane.__file__], capture_output=True, text=True,
                         check=True).stdout.splitlines()
    assert out[0] == (
        "Python version mismatch: module was compiled for Python 3.8, but the interpreter "
        "version is incompatible: " + out[1] + ".")


def test_initialiser_failure_message_is_built_in(orvane):
    # The module macro turns a pending Python error into this ImportError.
    with open(orvane.__file__, "rb") as f:
        assert b"initialization failed" in f.read()
