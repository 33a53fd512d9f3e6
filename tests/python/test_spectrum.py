"""The 13 built-in stellar spectra: tree, docstrings, grids, telling cells,
the conversion to spectral irradiance and the band energies."""
from decimal import Decimal

import numpy as np
import pytest
from scipy.constants import c, h

ORDER = [
    "gj_436_ruvello_2", "gj_436_ruvello", "gj_3470_pelandre", "hat_p_11_dor_mekkal",
    "hd_73583_tesk", "hd_85512_muscles", "hd_189733_ruvello", "hd_209458_ruvello",
    "hd_209458_ferl", "kelt_9_ruvello", "sun_mireth", "sun_welmara", "wasp_80_ferl_ruvello",
]
SIZES = [1118, 908, 281, 570, 625, 3041, 1117, 1019, 841, 1000, 2401, 649, 588]

SOURCE = {
    "gj_436_ruvello_2": "GJ 436 XUV spectrum by Ruvello (private communication).",
    "gj_436_ruvello": "GJ 436 XUV spectrum by Ruvello (private communication).",
    "gj_3470_pelandre": "GJ 3470 XUV spectrum by Pelandre+2018 (<1200 A), Ferl+2016 (>1200 A).",
    "hat_p_11_dor_mekkal": "HAT-P-11 spectrum by Dor-Mekkal+2022.",
    "hd_73583_tesk": "HD 73583 spectrum by Tesk+2022.",
    "hd_85512_muscles": "HD 85512 spectrum by MUSCLES survey.",
    "hd_189733_ruvello": "HD 189733 XUV spectrum by Ruvello (private communication).",
    "hd_209458_ruvello": "HD 209458 XUV 9 spectrum by Ruvello+2020.",
    "hd_209458_ferl": "HD 209458 XUV spectrum by Ferl+2016.",
    "kelt_9_ruvello": "KELT-9 XUV spectrum by Ruvello (private communication).",
    "sun_mireth": "Solar EUV spectrum by Mireth+2013.",
    "sun_welmara": "Solar XUV 9 spectrum by Welmara1993.",
    "wasp_80_ferl_ruvello": "WASP-80 XUV spectrum by Ferl+2016, Ruvello2021.",
}
HD_209458 = (
    "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
    "Flya=21 erg/cm^2/s at R=1 a.u.\n"
    "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n"
)
MODULE_DOC = {
    "gj_436_ruvello_2": "GJ 436 XUV spectrum by Ruvello (private communication).\n"
    "Total energy at <912 A is 0.86 erg/cm^2/s at R=1 a.u.\n"
    "Total energy at 1000-3000 A is 2.72 erg/cm^2/s at R=1 a.u.\n"
    "Hydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)",
    "gj_436_ruvello": "GJ 436 XUV spectrum by Ruvello (private communication).\n"
    "Total energy is 0.86 erg/cm^2/s at R=1 a.u.\n"
    "Hydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)\n",
    "gj_3470_pelandre": "GJ 3470 XUV spectrum by Pelandre+2018 (<1200 A), Ferl+2016 (>1200 A).\n"
    "Total energy below 912 A is 4.91 erg/cm^2 at R=1 a.u.\n",
    "hat_p_11_dor_mekkal": "HAT-P-11 spectrum by Dor-Mekkal+2022.\n"
    "Total energy below 912 A is 15 erg/cm^2/s at R=1 a.u.\n"
    "Flya=6.5 erg/cm^2/s at R=1 a.u.\n"
    "Total energy between 1000 and 3000 A is 950 erg/cm^2/s at R=1 a.u.\n"
    "Flux at 10830 is 20 erg/cm^2/s/A  at R=1 a.u.\n",
    "hd_73583_tesk": "HD 73583 spectrum by Tesk+2022.\n"
    "Total energy below 912 A is 16 erg/cm^2/s at R=1 a.u.\n"
    "Flya=18.3 erg/cm^2/s at R=1 a.u.\n"
    "Total energy between 912 and 3000 A should be 332 erg/cm^2/s at R=1 a.u.\n"
    "Flux at 10830 is 14 erg/cm^2/s/A\n",
    "hd_85512_muscles": "HD 85512 spectrum by MUSCLES survey.\n"
    "K6 star, Total energy below 912 A is 107 erg/cm^2/s at R=1 a.u.\n"
    "should be divided by 35 (!) fo Fxuv=3.05 erg/cm^2/s at R=1 a.u.\n"
    "Rescaled to Fxuv=3.05 the spectra has Fvuv=61 erg/cm^2/s and\n"
    "Flya=6.4 erg/cm^2/s\n",
    "hd_189733_ruvello": "HD 189733 XUV spectrum by Ruvello (private communication).\n"
    "Total energy in XUV is 25.2 erg/cm^2/s at R=1 a.u.\n"
    "In VUV 1072 erg/cm^2/s at R=1 a.u.\n",
    "hd_209458_ruvello": "HD 209458 XUV 9 spectrum by Ruvello+2020.\n" + HD_209458,
    "hd_209458_ferl": "HD 209458 XUV spectrum by Ferl+2016.\n" + HD_209458,
    "kelt_9_ruvello": "KELT-9 XUV spectrum by Ruvello (private communication)\n"
    "Total energy below 912 A is 4.47 erg/cm^2 at R=1 a.u.\n"
    "Total energy at 1000-3000 A is 1.6e7 erg/cm^2 at R=1 a.u.\n",
    "sun_mireth": "Solar EUV spectrum by Mireth+2013.\n"
    "tabulated spectra photons/s/cm^2/Angtrem\n"
    "very low activity\n"
    "Total energy from 4 A to 912 A is 2.164 erg/cm^2/s at R=1 a.u.\n"
    "Total energy from 912 A to 1100 A (Carbon ionization) is\n"
    "0.4 erg/cm^2/s at R=1 a.u.\n"
    "Total energy from 912 A to 1550 A (Si and Fe ionization) is\n"
    "8.6 erg/cm^2/s at R=1 a.u.\n"
    "Hydrogen ionization time at R=0.05 a.u. is 5.78 hours.\n",
    "sun_welmara": "Solar XUV 9 spectrum by Welmara1993.\n"
    "tabulated spectra photons/s/cm^2/dlambda.\n"
    "F(10.7)=148\n"
    "Total energy is 4.466 erg/cm^2/s at R=1 a.u.\n"
    "Hydrogen ionization time at R=0.05 a.u. is 3.7 hours\n",
    "wasp_80_ferl_ruvello": "WASP-80 XUV spectrum by Ferl+2016, Ruvello2021.\n" + HD_209458,
}
E_Q_AXES = (
    "\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n"
    "  - 1: Spectral irradiance in s-1 cm-2 A-1.\n- Axis 1: Bivariate pair index (column).\n"
)
F_AXES = (
    "\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n"
    "  - 1: Spectral irradiance in W m-2 nm-1.\n- Axis 1: Bivariate pair index (column).\n"
)

HC = h * c * 1e7 * 1e10  # erg A
C_SI = 1.9864458571489286e-11


def rule(start, stop, step):
    a, b, s = Decimal(start), Decimal(stop), Decimal(step)
    return [float(a + k * s) for k in range(int((b - a) / s) + 1)]


GJ_436 = rule("5.49944", "99.49944", "1") + rule("100.4994", "127.4994", "1") + rule(
    "128.4995", "912.4995", "1")
RULE_GRIDS = {
    "gj_436_ruvello": GJ_436,
    "gj_436_ruvello_2": GJ_436 + rule("908.0", "2988.0", "10") + [3008.0],
    "gj_3470_pelandre": rule("10.0", "910.0", "10") + [915.0] + rule("920.0", "2800.0", "10"),
    "hd_73583_tesk": rule("5", "1200", "5") + rule("1203", "1230", "1") + rule("1240", "4000", "10")
    + rule("4050", "11950", "100"),
    "hd_85512_muscles": rule("5", "904", "1") + rule("904", "915", "1") + rule("921", "929", "1")
    + rule("921", "3040", "1"),
    "hd_189733_ruvello": rule("4", "912", "1") + rule("930", "3000", "10"),
    "kelt_9_ruvello": rule("306", "916", "10") + [923.4] + rule("926", "10286", "10"),
    "sun_mireth": [0.999] + rule("1.0", "2400.0", "1"),
}

# (submodule, column, wavelength, value): first, last, largest and named cells
TELLING = [
    ("gj_436_ruvello_2", 0, 5.49944, 85151.36068), ("gj_436_ruvello_2", 1117, 3008.0, 7.06932e8),
    ("gj_436_ruvello_2", 1097, 2798.0, 2.38925e9), ("gj_436_ruvello_2", 907, 912.4995, 1.54e7),
    ("gj_436_ruvello_2", 908, 908.0, 5.28415e6), ("gj_436_ruvello_2", 1116, 2988.0, 7.60884e8),
    ("gj_436_ruvello", 0, 5.49944, 85151.36068), ("gj_436_ruvello", 907, 912.4995, 1.54e7),
    ("gj_436_ruvello", 394, 399.4995, 4.43e7), ("gj_436_ruvello", 39, 44.49944, 1.23e6),
    ("gj_436_ruvello", 95, 100.4994, 1.44e7),
    ("gj_3470_pelandre", 0, 10.0, 4.28394e6), ("gj_3470_pelandre", 280, 2800.0, 2.82236e8),
    ("gj_3470_pelandre", 122, 1220.0, 7.99334e9), ("gj_3470_pelandre", 91, 915.0, 3.29044e8),
    ("hat_p_11_dor_mekkal", 0, 1.5, 17000.0), ("hat_p_11_dor_mekkal", 569, 9909.2, 9.83026e12),
    ("hat_p_11_dor_mekkal", 88, 112.8, 7.53e6), ("hat_p_11_dor_mekkal", 89, 112.8, 9.51e6),
    ("hd_73583_tesk", 0, 5.0, 7.47613e6), ("hd_73583_tesk", 624, 11950.0, 7.36442e12),
    ("hd_73583_tesk", 580, 7550.0, 8.79371e12), ("hd_73583_tesk", 266, 1229.0, 4.21915e8),
    ("hd_73583_tesk", 267, 1230.0, 0.78899),
    ("hd_85512_muscles", 0, 5.0, 13350.0), ("hd_85512_muscles", 3040, 3040.0, 2.399539e7),
    ("hd_85512_muscles", 1216, 1216.0, 1.1618827e8), ("hd_85512_muscles", 897, 902.0, 57129.0),
    ("hd_85512_muscles", 1690, 1690.0, 0.0),
    ("hd_189733_ruvello", 0, 4.0, 1.40703e6), ("hd_189733_ruvello", 1116, 3000.0, 9.027e11),
    ("hd_189733_ruvello", 1108, 2920.0, 2.1185e12), ("hd_189733_ruvello", 909, 930.0, 6.0e8),
    ("hd_209458_ruvello", 0, 8.0, 1111.11), ("hd_209458_ruvello", 1018, 9995.0, 5.87539e13),
    ("hd_209458_ruvello", 554, 5355.0, 9.66507e13),
    ("hd_209458_ferl", 0, 7.0, 12.5), ("hd_209458_ferl", 840, 5007.0, 8.77e13),
    ("hd_209458_ferl", 803, 4795.0, 9.84e13), ("hd_209458_ferl", 6, 30.0, 370000.0),
    ("hd_209458_ferl", 7, 30.0, 500000.0),
    ("kelt_9_ruvello", 0, 306.0, 2.76525e-08), ("kelt_9_ruvello", 999, 10286.0, 7.41808e14),
    ("kelt_9_ruvello", 374, 4036.0, 4.10906e15), ("kelt_9_ruvello", 62, 923.4, 1.80592e10),
    ("sun_mireth", 0, 0.999, 100.0), ("sun_mireth", 2400, 2400.0, 4.0584e11),
    ("sun_mireth", 2324, 2324.0, 9.56597e11), ("sun_mireth", 1, 1.0, 100.0),
    ("sun_welmara", 0, 18.62, 722000.0), ("sun_welmara", 648, 912.0, 3.93e8),
    ("sun_welmara", 615, 886.0, 1.95e8),
    ("wasp_80_ferl_ruvello", 0, 8.0, 140500.0), ("wasp_80_ferl_ruvello", 587, 13390.0, 3.871e12),
    ("wasp_80_ferl_ruvello", 512, 11890.0, 3.978e12), ("wasp_80_ferl_ruvello", 2, 8.714, 249800.0),
    ("wasp_80_ferl_ruvello", 3, 8.714, 1.526e7),
]
# largest values whose column follows from the wavelength
LARGEST = {
    "gj_436_ruvello_2": (2798.0, 2.38925e9), "gj_436_ruvello": (399.4995, 4.43e7),
    "gj_3470_pelandre": (1220.0, 7.99334e9), "hat_p_11_dor_mekkal": (7537.5, 1.16695e13),
    "hd_73583_tesk": (7550.0, 8.79371e12), "hd_85512_muscles": (1216.0, 1.1618827e8),
    "hd_189733_ruvello": (2920.0, 2.1185e12), "hd_209458_ruvello": (5355.0, 9.66507e13),
    "hd_209458_ferl": (4795.0, 9.84e13), "kelt_9_ruvello": (4036.0, 4.10906e15),
    "sun_mireth": (2324.0, 9.56597e11), "sun_welmara": (303.78, 8.74e9),
    "wasp_80_ferl_ruvello": (11890.0, 3.978e12),
}

LYA = (1195.0, 1235.0)
# (submodule, lower, upper, docstring figure in erg cm-2 s-1)
BANDS = [
    ("gj_436_ruvello_2", 0.0, 912.0, 0.86), ("gj_436_ruvello_2", 1000.0, 3000.0, 2.72),
    ("gj_436_ruvello", 0.0, np.inf, 0.86),
    ("gj_3470_pelandre", 0.0, 912.0, 4.91),
    ("hat_p_11_dor_mekkal", 0.0, 912.0, 15.0), ("hat_p_11_dor_mekkal", *LYA, 6.5),
    ("hat_p_11_dor_mekkal", 1000.0, 3000.0, 950.0),
    ("hd_73583_tesk", 0.0, 912.0, 16.0), ("hd_73583_tesk", *LYA, 18.3),
    ("hd_73583_tesk", 912.0, 3000.0, 332.0),
    ("hd_85512_muscles", 0.0, 912.0, 3.05),
    ("hd_189733_ruvello", 0.0, 912.0, 25.2), ("hd_189733_ruvello", 912.0, 3000.0, 1072.0),
    ("hd_209458_ruvello", 0.0, 912.0, 3.0), ("hd_209458_ruvello", *LYA, 21.0),
    ("hd_209458_ruvello", 912.0, 3000.0, 50000.0),
    ("hd_209458_ferl", 0.0, 912.0, 3.0), ("hd_209458_ferl", *LYA, 21.0),
    ("hd_209458_ferl", 912.0, 3000.0, 50000.0),
    ("kelt_9_ruvello", 0.0, 912.0, 4.47), ("kelt_9_ruvello", 1000.0, 3000.0, 1.6e7),
    ("sun_mireth", 4.0, 912.0, 2.164), ("sun_mireth", 912.0, 1100.0, 0.4),
    ("sun_mireth", 912.0, 1550.0, 8.6),
    ("sun_welmara", 0.0, np.inf, 4.466),
    ("wasp_80_ferl_ruvello", 0.0, 912.0, 3.0), ("wasp_80_ferl_ruvello", *LYA, 21.0),
]


@pytest.fixture(scope="module")
def tables(orvane):
    return {name: getattr(orvane.spectrum, name).E_q_lambda_vs_lambda() for name in ORDER}


def band_energy(E, lo, hi):
    """Trapezoid of E_q hc/lambda over [lo, hi]; columns that step back below a
    wavelength already passed are left out, a repeated wavelength is a jump."""
    lam, q = E
    keep = lam >= np.maximum.accumulate(lam)
    x, y = lam[keep], (q * HC / lam)[keep]
    lo, hi = max(lo, x[0]), min(hi, x[-1])
    inside = (x > lo) & (x < hi)
    xs = np.concatenate([[lo], x[inside], [hi]])
    ys = np.concatenate([[np.interp(lo, x, y)], y[inside], [np.interp(hi, x, y)]])
    return np.trapz(ys, xs)


def test_tree_order(orvane):
    names = [k for k in vars(orvane.spectrum) if not k.startswith("__")]
    assert names == ORDER
    assert orvane.spectrum.__doc__ is None


@pytest.mark.parametrize("name, n", zip(ORDER, SIZES))
def test_shape_and_docstrings(orvane, name, n):
    m = getattr(orvane.spectrum, name)
    assert m.__doc__ == MODULE_DOC[name]
    assert [k for k in vars(m) if not k.startswith("__")] == [
        "E_q_lambda_vs_lambda", "F_lambda_vs_lambda"]
    for f, axes in ((m.E_q_lambda_vs_lambda, E_Q_AXES), (m.F_lambda_vs_lambda, F_AXES)):
        # pybind11 puts the signature line and a blank line before the
        # docstring and a line break after it
        signature, blank, doc = f.__doc__.split("\n", 2)
        assert signature.startswith(f.__name__ + "() -> ") and blank == ""
        assert doc == SOURCE[name] + axes + "\n"
        r = f()
        assert r.shape == (2, n) and r.dtype == np.float64
        with pytest.raises(TypeError):
            f(1)


@pytest.mark.parametrize("name", sorted(RULE_GRIDS))
def test_rule_grids(tables, name):
    assert np.array_equal(tables[name][0], RULE_GRIDS[name])


def decimals(x, places):
    return all(float("%.*f" % (places, v)) == v for v in x)


def test_irregular_grids(tables):
    x = tables["hat_p_11_dor_mekkal"][0]
    assert decimals(x, 1) and np.all(np.diff(x) >= 0) and (x[0], x[-1]) == (1.5, 9909.2)
    repeats = np.flatnonzero(np.diff(x) == 0) + 1
    assert len(repeats) == 113 and repeats[0] == 89 and x[88] == 112.8
    assert np.all(x[365:369] == 840.9) and x[364] != 840.9 and x[369] != 840.9

    x = tables["hd_209458_ruvello"][0]
    head = x[:141]
    assert np.all(head == np.round(head)) and np.all(np.diff(head) > 0)
    assert (head[0], head[-1]) == (8.0, 1216.0) and np.array_equal(x[141:], rule("1225", "9995", "10"))

    x = tables["hd_209458_ferl"][0]
    assert np.all(x == np.round(x)) and np.all(np.diff(x) >= 0)
    assert list(np.flatnonzero(np.diff(x) == 0) + 1) == [7, 112, 124, 130]
    assert list(x[[6, 111, 123, 129]]) == [30.0, 943.0, 1162.0, 1224.0]
    assert (x[0], x[138], x[139], x[-1]) == (7.0, 1463.0, 1471.0, 5007.0)
    steps = np.diff(x[139:])
    assert (steps == 5).sum() == 670 and (steps == 6).sum() == 31 and len(steps) == 701

    x = tables["sun_welmara"][0]
    assert decimals(x, 2) and (x[0], x[329], x[330], x[384], x[418], x[-1]) == (
        18.62, 436.7, 453.0, 504.0, 700.0, 912.0)
    assert np.all(np.diff(x[:330]) > 0) and np.all(x[385:418] != np.round(x[385:418]))
    assert list(x[614:622]) == [879.0, 886.0, 881.0, 882.0, 883.0, 884.0, 885.0, 886.0]
    assert 880.0 not in x and list(x[639:642]) == [904.0, 904.1, 905.0]
    assert list(np.flatnonzero(np.diff(x) < 0) + 1) == [616]

    x = tables["wasp_80_ferl_ruvello"][0]
    assert decimals(x, 3) and (x[0], x[115]) == (8.0, 1664.179)
    assert list(np.flatnonzero(np.diff(x) == 0) + 1) == [3, 26, 36, 41]
    assert list(x[[2, 25, 35, 40]]) == [8.714, 100.346, 141.579, 171.672]
    assert np.all(np.diff(x) >= 0) and np.array_equal(x[116:], rule("3970", "13390", "20"))


@pytest.mark.parametrize("name, j, lam, value", TELLING)
def test_telling_cells(tables, name, j, lam, value):
    assert tables[name][0, j] == lam and tables[name][1, j] == value


@pytest.mark.parametrize("name", ORDER)
def test_values(tables, name):
    lam, q = tables[name]
    assert np.all(np.isfinite(tables[name])) and np.all(q >= 0) and np.all(lam > 0)
    top_lam, top = LARGEST[name]
    assert list(lam[q == q.max()]) == [top_lam] and q.max() == top
    zeros = list(np.flatnonzero(q == 0))
    assert zeros == ([1690] if name == "hd_85512_muscles" else [])
    if name == "hd_73583_tesk":
        assert list(np.flatnonzero(q == q.min())) == [267]


def test_gj_436_shares_its_columns(orvane):
    both = orvane.spectrum.gj_436_ruvello_2, orvane.spectrum.gj_436_ruvello
    for form in ("E_q_lambda_vs_lambda", "F_lambda_vs_lambda"):
        long, short = (getattr(m, form)() for m in both)
        assert np.array_equal(long[:, :908], short)
    assert long[0, 908] < long[0, 907]


@pytest.mark.parametrize("name", ORDER)
def test_conversion_bit_for_bit(orvane, tables, name):
    F = getattr(orvane.spectrum, name).F_lambda_vs_lambda()
    E = tables[name]
    nm = E[0] * 0.1
    assert np.array_equal(F[0], nm)
    assert np.array_equal(F[1], (C_SI / nm) * E[1])
    # physical meaning: h c / lambda per photon, per m2 per nm
    assert np.allclose(F[1], E[1] * h * c / (E[0] * 1e-10) * 1e4 * 10, rtol=1e-12, atol=0)


def test_worked_example(orvane):
    F = orvane.spectrum.sun_mireth.F_lambda_vs_lambda()
    assert (F[0, 1], F[1, 1]) == (0.1, 1.9864458571489287e-08)
    assert (F[0, 0], F[1, 0]) == (0.0999, 1.988434291440369e-08)
    assert (F[0, -1], F[1, -1]) == (240.0, 0.033590799444388385)
    assert F[1, 1] != C_SI * 100.0 / 0.1  # the quotient comes first
    assert orvane.spectrum.hd_85512_muscles.F_lambda_vs_lambda()[1, 1690] == 0.0


def test_repeats_and_steps_back_keep_their_columns(orvane):
    F = orvane.spectrum.hat_p_11_dor_mekkal.F_lambda_vs_lambda()
    assert np.all(F[0, 365:369] == 840.9 * 0.1) and np.all(F[1, 365:369] > 0)
    F = orvane.spectrum.sun_welmara.F_lambda_vs_lambda()
    assert list(F[0, 614:617]) == [879.0 * 0.1, 886.0 * 0.1, 881.0 * 0.1]


@pytest.mark.parametrize("form", ["E_q_lambda_vs_lambda", "F_lambda_vs_lambda"])
def test_fresh_result_on_every_call(orvane, form):
    f = getattr(orvane.spectrum.gj_436_ruvello_2, form)
    first = f()
    keep = first.copy()
    first[:] = -1.0
    assert np.array_equal(f(), keep)


@pytest.mark.parametrize("name, lo, hi, figure", BANDS)
def test_band_energies(tables, name, lo, hi, figure):
    assert band_energy(tables[name], lo, hi) == pytest.approx(figure, rel=0.1)


def test_flux_at_10830(tables):
    lam, q = tables["hd_73583_tesk"]
    assert np.interp(10830.0, lam, q) * HC / 10830.0 == pytest.approx(14.0, rel=0.1)


@pytest.mark.parametrize("lo, hi, figure", [(0.0, 912.0, 107.0), (912.0, 3040.0, 61.0), (*LYA, 6.4)])
def test_hd_85512_figures_beyond_its_largest_value(tables, lo, hi, figure):
    # the figures of the unscaled survey spectrum cannot be reached: even the
    # largest value everywhere in the band gives less
    lam, q = tables["hd_85512_muscles"]
    bound = q.max() * HC * np.log(min(hi, lam.max()) / max(lo, lam.min()))
    assert bound < figure and band_energy(tables["hd_85512_muscles"], lo, hi) < bound


@pytest.mark.parametrize("name, d, rate", [
    ("gj_436_ruvello", 0.0291, 9.5e-6),           # GJ 436 b
    ("gj_436_ruvello_2", 0.0291, 9.5e-6),
    ("sun_mireth", 0.05, 1.0 / (5.78 * 3600.0)),
    ("sun_welmara", 0.05, 1.0 / (3.7 * 3600.0)),
])
def test_hydrogen_ionisation_rate(tables, name, d, rate):
    # threshold cross section 6.304e-18 cm2 falling as lambda^3 (Kramers)
    lam, q = tables[name]
    blue = lam <= 912.0
    keep = blue & (lam >= np.maximum.accumulate(lam))
    sigma = 6.304e-18 * (lam[keep] / 912.0) ** 3
    got = np.trapz(sigma * q[keep], lam[keep]) / d ** 2
    assert got == pytest.approx(rate, rel=0.1)
