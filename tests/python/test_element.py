"""The ion data interface, over every ion the module carries: one row per ion."""

import os
import sys
from collections import namedtuple

import numpy as np
import pytest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from iondata.c_i import TERMS as C_I_TERMS  # noqa: E402
from iondata.fe_ii import TERMS as FE_II_TERMS  # noqa: E402
from iondata.c_ii import TERMS as C_II_TERMS  # noqa: E402
from iondata.fe_i import NAMES as FE_I_NAMES  # noqa: E402
from iondata.mg_i import TERMS as MG_I_TERMS  # noqa: E402
from iondata.mg_ii import TERMS as MG_II_TERMS  # noqa: E402
from iondata.n_i import TERMS as N_I_TERMS  # noqa: E402
from iondata.o_i import TERMS as O_I_TERMS  # noqa: E402
from iondata.sources import NIST, PRUV2011, TOPBASE  # noqa: E402

TREE = ["c_i", "c_ii", "c_iii", "fe_i", "fe_ii", "fe_iii", "h_i", "h_ii",
        "mg_i", "mg_ii", "mg_iii", "n_i", "n_ii", "o_i", "o_ii"]

# sigma: "tables" (K tables), "fixed" (K fixed 2 x 0 tables) or None (no sigma_vs_nu_K).
# f_KK: "matrix" or "hydrogen" (the two H I submodules).
Ion = namedtuple("Ion", "name K constants n_K sigma f_KK names")

IONS = [
    Ion("c_i", 158, (0.0, 6.0, 12.0, 11.2601823623863, 0.000316228), False, "tables", "matrix",
        [t[0] for t in C_I_TERMS]),
    Ion("fe_ii", 89, (1.0, 26.0, 55.845, 16.1350762267808, 3.01995e-05), True, "fixed", "matrix",
        [t[0] for t in FE_II_TERMS]),
    Ion("fe_iii", 1, (2.0, 26.0, 55.845, 30.59894486405585, 3.01995e-05), True, "fixed", "matrix",
        ["LS_Ar_3d6_5D"]),
    Ion("c_ii", 77, (1.0, 6.0, 12.0, 24.3793473419881, 0.000316228), False, "tables", "matrix",
        [t[0] for t in C_II_TERMS]),
    Ion("c_iii", 1, (2.0, 6.0, 12.0, 47.8881366396517, 0.000316228), False, "fixed", "matrix",
        ["LS_He_2s2_1S"]),
    Ion("fe_i", 239, (0.0, 26.0, 55.845, 7.852419912103682, 3.01995e-05), True, "tables", "matrix",
        FE_I_NAMES),
    Ion("h_i", 19, (0.0, 1.0, 1.0, 13.598434599702, 1.0), True, None, "hydrogen",
        ["LS_%d" % n for n in range(1, 20)]),
    Ion("h_ii", 1, (1.0, 1.0, 1.0, 0.0, 1.0), True, None, "matrix", ["LS_1"]),
    Ion("mg_i", 70, (0.0, 12.0, 24.304, 7.6451952529134, 3.46737e-05), False, "tables", "matrix",
        [t[0] for t in MG_I_TERMS]),
    Ion("mg_ii", 43, (1.0, 12.0, 24.304, 15.03327604684507, 3.46737e-05), False, "tables", "matrix",
        [t[0] for t in MG_II_TERMS]),
    Ion("mg_iii", 1, (2.0, 12.0, 24.304, 65.099544777729, 3.46737e-05), False, "fixed", "matrix",
        ["LS_Ne_1S"]),
    Ion("n_i", 59, (0.0, 7.0, 14.0, 14.534134552992018, 7.24436e-05), True, "tables", "matrix",
        [t[0] for t in N_I_TERMS]),
    Ion("n_ii", 1, (1.0, 7.0, 14.0, 29.569395818476977, 7.24436e-05), True, "fixed", "matrix",
        ["LS_He_2s2_2p2_3P"]),
    Ion("o_i", 51, (0.0, 8.0, 16.0, 13.618055, 0.000537032), True, "tables", "matrix",
        [t[0] for t in O_I_TERMS]),
    Ion("o_ii", 1, (1.0, 8.0, 16.0, 35.12112, 0.000537032), True, "fixed", "matrix",
        ["LS_He_2s2_2p3_4S"]),
]
BY_NAME = {ion.name: ion for ion in IONS}

# Terms k whose energy does not rise to term k + 1 (equal or falling), per ion.
UNORDERED = {"c_i": [81, 133]}

TAIL = {
    "Lambda_vs_T": "\n\n- Axis 0: Bivariate data (row).\n  - 0: Temperature in K.\n"
                   "  - 1: Cooling efficiency in erg s-1 cm3.\n- Axis 1: Bivariate pair index (column).\n",
    "f_vs_T_KK": "\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n"
                 "- Axis 2: Bivariate data (row).\n  - Row 0: Temperature in K.\n"
                 "  - Row 1: Effective collision strength in 1.\n- Axis 3: Bivariate pair index (column).\n",
    "E_K": "\n\n- Axis 0: Term.\n  - Energy in eV.\n",
    "f_KK": "\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n"
            "  - Oscillator strength in 1.\n",
    "sigma_vs_nu_K": "\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n"
                     "  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n"
                     "- Axis 2: Bivariate pair index (column).\n",
    "n_K": "\n\n- Axis 0: Term.\n  - Principal quantum number in 1.\n",
    "g_K": "\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n",
}

CONSTANT_DOCS = {"i": "State of ionization in 1.", "Z": "Atomic number in 1.",
                 "M": "Mass number in 1 (mass in Da).", "I": "Ionization energy in eV.",
                 "A_H_sun": "Element solar abundance relative to H."}

# Submodule docstring and summaries; keys name the functions as
# "<submodule>.<function>" below the ion where they sit deeper.
DOCS = {
    "c_i": {
        None: ("C I data by Varnoska+2015, Vintaresk+2013, Vorn1994, NIST\n(" + NIST + "), TOPBASE\n(" + TOPBASE
               + "), Pruv+2011\n(" + PRUV2011 + ").\n"),
        "Lambda_vs_T": "C I cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "C I effective collision strengths by Vintaresk+2013, Vorn1994,\nVarnoska+2015.",
        "E_K": "C I energies by Varnoska+2015.",
        "f_KK": "C I oscillator strengths by Varnoska+2015.",
        "sigma_vs_nu_K": "C I photoionization cross sections by Varnoska+2015, TOPBASE\n(" + TOPBASE + ")",
        "g_K": "C I statistical weights by Varnoska+2015.",
    },
    "fe_ii": {
        None: ("Fe II data by Ulvaretsa+2011, Quirenza+1998, Tesk+1995, IRON project, NIST\n(" + NIST
               + "), Pruv+2011\n(" + PRUV2011 + ").\n"),
        "Lambda_vs_T": "Fe II cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": ("Fe II effective collision strengths by Ulvaretsa+2011, IRON project,\n"
                      "Quirenza+1998, Tesk+1995."),
        "E_K": "Fe II energies by Ulvaretsa+2011.",
        "f_KK": "Fe II oscillator strengths by Ulvaretsa+2011.",
        "sigma_vs_nu_K": "Fe II photoionization cross sections.",
        "n_K": "Fe II principal quantum numbers by Ulvaretsa+2011.",
        "g_K": "Fe II statistical weights by Ulvaretsa+2011.",
    },
    "fe_iii": {
        None: "Fe III data by NIST (" + NIST + ")\nPruv+2011 (" + PRUV2011 + ").\n",
        "Lambda_vs_T": "Fe III cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "Fe III effective collision strengths.",
        "E_K": "Fe III energies from NIST (" + NIST + ").",
        "f_KK": "Fe III oscillator strengths.",
        "sigma_vs_nu_K": "Fe III photoionization cross sections.",
        "n_K": "Fe III principal quantum numbers from NIST\n(" + NIST + ").",
        "g_K": "Fe III statistical weights from NIST\n(" + NIST + ").",
    },
    "c_ii": {
        None: ("C II data by Varnoska+2015, Hadrel+2005, NIST\n(" + NIST + "), TOPBASE\n(" + TOPBASE
               + "), Pruv+2011\n(" + PRUV2011 + ").\n"),
        "Lambda_vs_T": "C II cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "C II effective collision strengths by Hadrel+2005, Varnoska+2015.",
        "E_K": "C II energies by Varnoska+2015.",
        "f_KK": "C II oscillator strengths by Varnoska+2015.",
        "sigma_vs_nu_K": "C II photoionization cross sections by Varnoska+2015, TOPBASE\n(" + TOPBASE + ").",
        "g_K": "C II statistical weights by Varnoska+2015.",
    },
    "c_iii": {
        None: "C III data by NIST (" + NIST + "),\nPruv+2011 (" + PRUV2011 + ").\n",
        "Lambda_vs_T": "C III cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "C III effective collision strengths.",
        "E_K": "C III energies from NIST (" + NIST + ").",
        "f_KK": "C III oscillator strengths.",
        "sigma_vs_nu_K": "C III photoionization cross sections.",
        "g_K": "C III statistical weights by ?.",
    },
    "fe_i": {
        None: ("Fe I data by Ulvaretsa+2011, Quirenza+1998, NIST\n(" + NIST + "), IRON Project, Pruv+2011\n("
               + PRUV2011 + ").\n"),
        "Lambda_vs_T": "Fe I cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "Fe I effective collision strengths by Ulvaretsa+2011.",
        "E_K": "Fe I energies by Ulvaretsa+2011.",
        "f_KK": "Fe I oscillator strengths by Ulvaretsa+2011.",
        "sigma_vs_nu_K": "Fe I photoionization cross sections by Ulvaretsa+2011, IRON Project,\nQuirenza+1998.",
        "n_K": "Fe I principal quantum numbers by Ulvaretsa+2011.",
        "g_K": "Fe I statistical weights by Ulvaretsa+2011.",
    },
    "h_i": {
        None: "H I data by Ulvaretsa+2008, Kavontar+2004, NIST\n(" + NIST + ").\n",
        "Lambda_vs_T": "H I cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "H I effective collision strengths by Ulvaretsa+2008, Kavontar+2004.",
        "E_K": "H I energies by Ulvaretsa+2008.",
        "oscillator_strengths_doppler.f_KK": "H I oscillator strengths (Doppler profile) by Ulvaretsa+2008.",
        "oscillator_strengths_stark.f_KK": "H I oscillator strengths (Stark profile) by Ulvaretsa+2008.",
        "n_K": "H I principal quantum numbers by Ulvaretsa+2008.",
        "g_K": "H I statistical weights by Ulvaretsa+2008.",
    },
    "h_ii": {
        None: "H II data by Ulvaretsa+2008, NIST\n(" + NIST + ").\n",
        "Lambda_vs_T": "H II cooling efficiency by Pruv+2011\n(" + PRUV2011 + ").",
        "f_vs_T_KK": "H II effective collision strengths.",
        "E_K": "H II energies from NIST (" + NIST + ").",
        "f_KK": "H II oscillator strengths.",
        "n_K": "H II principal quantum numbers by Ulvaretsa+2008.",
        "g_K": "H II statistical weights by Ulvaretsa+2008.",
    },
    "mg_i": {
        None: ("Mg I data by Varnoska+2018, Quend+2015, Sorvik+1987, Yelbran2015, Lindor1957,\nNIST (" + NIST
               + "),\nTOPBASE (" + TOPBASE + "), Pruv+2011\n(" + PRUV2011 + ").\n"),
        "Lambda_vs_T": "Mg I cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "Mg I effective collision strengths by Quend+2015, Varnoska+2018.",
        "E_K": "Mg I energies by Varnoska+2018.",
        "f_KK": ("Mg I oscillator strengths by Varnoska+2018, Sorvik+1987, Yelbran2015,\nLindor1957, TOPBASE ("
                 + TOPBASE + ")."),
        "sigma_vs_nu_K": "Mg I photoionization cross sections by Varnoska+2018, TOPBASE\n(" + TOPBASE + ").",
        "g_K": "Mg I statistical weights by Varnoska+2018.",
    },
    "mg_ii": {
        None: ("Mg II data by Varnoska+2018, Nalpex+1995, NIST\n(" + NIST + "), TOPBASE\n(" + TOPBASE
               + "), Pruv+2011\n(" + PRUV2011 + ").\n"),
        "Lambda_vs_T": "Mg II cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "Mg II effective collision strengths by Nalpex+1995, Varnoska+2018.",
        "E_K": "Mg II energies by Varnoska+2018.",
        "f_KK": "Mg II oscillator strengths by Varnoska+2018, TOPBASE\n(" + TOPBASE + ").",
        "sigma_vs_nu_K": "Mg II photoionization cross sections by Varnoska+2018, TOPBASE\n(" + TOPBASE + ").",
        "g_K": "Mg II statistical weights by Varnoska+2018.",
    },
    "mg_iii": {
        None: "Mg III data by NIST (" + NIST + "),\nPruv+2011 (" + PRUV2011 + ").\n",
        "Lambda_vs_T": "Mg III cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "Mg III effective collision strengths.",
        "E_K": "Mg III energies from NIST (" + NIST + ").",
        "f_KK": "Mg III oscillator strengths.",
        "sigma_vs_nu_K": "Mg III photoionization cross sections.",
        "g_K": "Mg III statistical weights from NIST\n(" + NIST + ").",
    },
    "n_i": {
        None: ("N I data by Ulvaretsa+2024, Wexl+2014, Tamveri+2014, Regemorter1962,\nNIST (" + NIST
               + "),\nTOPBASE (" + TOPBASE + "), Pruv+2011\n(" + PRUV2011 + ").\n"),
        "Lambda_vs_T": "N I cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": ("N I effective collision strengths by Wexl+2014, Ulvaretsa+2024 (transformed\n"
                      "from collision rate coefficients)."),
        "E_K": "N I energies by Tamveri2014, Ulvaretsa2024.",
        "f_KK": "N I oscillator strengths by Ulvaretsa+2024.",
        "sigma_vs_nu_K": "N I photoionization cross sections by Ulvaretsa+2024, TOPBASE\n(" + TOPBASE + ").",
        "n_K": "N I principal quantum numbers by Ulvaretsa+2024.",
        "g_K": "N I statistical weights by Ulvaretsa+2024.",
    },
    "n_ii": {
        None: "N II data by Ulvaretsa+2024,\nNIST (" + NIST + "), Pruv+2011\n(" + PRUV2011 + ").\n",
        "Lambda_vs_T": "N II cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "N II effective collision strengths.",
        "E_K": "N II energies from NIST\n(" + NIST + ").",
        "f_KK": "N II oscillator strengths.",
        "sigma_vs_nu_K": "N II photoionization cross sections.",
        "n_K": "N II principal quantum numbers from NIST\n(" + NIST + ")",
        "g_K": "N II statistical weights from NIST\n(" + NIST + ").",
    },
    "o_i": {
        None: "O I data by Tolvend2007, Kavontar2000, Dervana2012, Dervana+2013,\nDervana2017, NIST ("
              + NIST + "), TOPBASE\n(" + TOPBASE + "), Ulvaretsa\n(private communication), Pruv+2011\n("
              + PRUV2011 + ").\n",
        "Lambda_vs_T": "O I cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": ("O I effective collision strengths by Tolvend2007, Dervana+2013 (transformed\n"
                      "from collision rate coefficients)."),
        "E_K": "O I energies by Kavontar2000, Dervana2012, Dervana2017.",
        "f_KK": "O I oscillator strengths by Dervana2012, Dervana2017.",
        "sigma_vs_nu_K": ("O I photoionization cross sections by Dervana2012, Dervana2017, TOPBASE\n("
                          + TOPBASE + ")."),
        "n_K": "O I principal quantum numbers by Kavontar2000, Dervana2012, Dervana2017.",
        "g_K": "O I statistical weights by Kavontar2000, Dervana2012, Dervana2017.",
    },
    "o_ii": {
        None: "O II data by Tolvend2007, Kavontar2000, Dervana2012, Dervana+2013,\nDervana2017, NIST ("
              + NIST + "), TOPBASE\n(" + TOPBASE + "), Ulvaretsa\n(private communication), Pruv+2011\n("
              + PRUV2011 + ").\n",
        "Lambda_vs_T": "O II cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "O II effective collision strengths.",
        "E_K": "O II energies from NIST\n(" + NIST + ").",
        "f_KK": "O II oscillator strengths.",
        "sigma_vs_nu_K": "O II photoionization cross sections.",
        "n_K": "O II principal quantum numbers from NIST\n(" + NIST + ")",
        "g_K": "O II statistical weights from NIST\n(" + NIST + ").",
    },
}

# Cooling rows: stated values {T: Lambda}, the plateau of the maximum [Ta, Tb],
# and the monotone stretches ("rise"/"fall", Ta, Tb; "rise_strict" strictly).
COOLING = {
    "c_i": ({1e4: 6.6e-21, 38400: 9.87e-20, 40400: 8.9e-20, 42600: 1.01e-19, 5e6: 2.96e-18,
             5.01e6: 2.95e-18, 1e7: 2.48e-18, 1e8: 1.24e-18},
            (1.89e6, 2.32e6), [("rise_strict", 1e4, 38400), ("rise_strict", 40400, 1.89e6),
                               ("fall", 2.32e6, 1e8)]),
    "fe_ii": ({1e4: 1.22e-19, 16300: 3.39e-19, 124000: 4.19e-18, 255000: 4.72e-18, 330000: 4.71e-18,
               347000: 4.71e-18, 5e6: 3.5e-18, 5.01e6: 3.5e-18, 1e7: 3.05e-18, 1e8: 1.33e-18},
              (255000, 313000), [("rise_strict", 1e4, 255000), ("fall", 313000, 1e8)]),
    "fe_iii": ({1e4: 1.22e-20, 18000: 2.36e-20, 102000: 3.88e-19, 1.02e6: 2.77e-18, 1e7: 3.55e-18,
                3.16e7: 3.04e-18, 1e8: 2.48e-18},
               (4.51e6, 5.5e6), [("rise", 1e4, 4.51e6), ("fall", 5.5e6, 1e8)]),
    "c_ii": ({1e4: 1.6e-21, 18900: 1.09e-20, 38400: 1.02e-19, 145000: 1.01e-18, 1.54e6: 2.71e-18,
              1.99e6: 2.71e-18, 2.09e6: 2.7e-18, 5e6: 2.47e-18, 5.01e6: 2.47e-18, 1e7: 2.16e-18,
              3.16e7: 1.63e-18, 1e8: 1.19e-18},
             (1.54e6, 1.99e6), [("rise", 1e4, 1.54e6), ("fall", 1.99e6, 1e8)]),
    "c_iii": ({1e4: 5.33e-22, 18000: 1.17e-20, 33000: 9.61e-20, 102000: 7.65e-19, 330000: 1.44e-18,
               1.02e6: 1.67e-18, 1.32e6: 1.67e-18, 1.62e6: 1.65e-18, 4.51e6: 1.43e-18,
               1e7: 1.16e-18, 3.16e7: 8.21e-19, 1e8: 5.75e-19},
              (1.02e6, 1.32e6), [("rise", 1e4, 1.02e6), ("fall", 1.32e6, 1e8)]),
    "fe_i": ({1e4: 2.18e-20, 10500: 2.35e-20, 96400: 2.24e-18, 676000: 5.02e-18, 712000: 5.03e-18,
              749000: 5.03e-18, 789000: 5.03e-18, 830000: 5.02e-18, 5e6: 3.13e-18, 5.01e6: 3.13e-18,
              1e7: 2.27e-18, 9.55e7: 1.01e-18, 1e8: 9.92e-19},
             (712000, 789000), [("rise_strict", 1e4, 712000), ("fall", 789000, 1e8)]),
    "h_i": ({1e4: 4.59e-24, 16300: 4.24e-22, 74600: 1.85e-19, 874000: 1.1e-18, 1.25e6: 1.1e-18,
             5e6: 8.76e-19, 5.01e6: 8.75e-19, 1e7: 7.15e-19, 1e8: 3.1e-19},
            (874000, 1.25e6), [("rise", 1e4, 874000), ("fall", 1.25e6, 1e8)]),
    "h_ii": ({1e4: 6.26e-25, 16300: 7.33e-25, 74600: 1.15e-24, 580000: 2.03e-24, 5e6: 4.33e-24,
              5.01e6: 4.34e-24, 1e7: 5.75e-24, 1e8: 1.37e-23},
             (1e8, 1e8), [("rise_strict", 1e4, 1e8)]),
    "mg_i": ({1e4: 9.12e-21, 102000: 4.09e-18, 1.02e6: 1.18e-17, 5e6: 1.76e-17, 5.01e6: 1.76e-17,
              1e7: 2.18e-17, 1e8: 5.05e-17},
             (1e8, 1e8), [("rise_strict", 1e4, 5e6), ("rise_strict", 5.01e6, 1e8)]),
    "mg_ii": ({1e4: 3.11e-20, 178000: 1.41e-18, 1e8: 6.05e-19},
              (178000, 298000), [("rise", 1e4, 178000), ("fall", 298000, 1e8)]),
    "mg_iii": ({1e4: 1.99e-24, 1.26e7: 2.85e-18, 1e8: 2.09e-18},
               (1.26e7, 1.58e7), [("rise", 1e4, 1.26e7), ("fall", 1.58e7, 1e8)]),
    "n_i": ({1e4: 2.88e-21, 4.75e6: 3.63e-18, 6.61e6: 3.63e-18, 3.16e7: 3.32e-18, 4.79e7: 3.32e-18,
             1e8: 3.51e-18},
            (4.75e6, 6.61e6), [("rise", 1e4, 4.75e6), ("fall", 6.61e6, 3.16e7), ("rise", 4.79e7, 1e8)]),
    "n_ii": ({1e4: 9.82e-21, 16300: 1.88e-20, 74600: 3.26e-19, 580000: 2.39e-18, 2.09e6: 3.09e-18,
              5e6: 2.94e-18, 5.01e6: 2.94e-18, 1e7: 2.61e-18, 1e8: 1.39e-18},
             (2.09e6, 2.84e6), [("rise", 1e4, 2.09e6), ("fall", 2.84e6, 1e8)]),
    "o_i": ({1e4: 1.12e-21, 5e6: 3.08e-18, 1e7: 3.13e-18, 1e8: 3.79e-18},
            (1e8, 1e8), [("rise", 1e4, 5e6), ("rise", 2.51e7, 1e8)]),
    "o_ii": ({1e4: 3.88e-21, 16300: 1.43e-20, 74600: 1.41e-19, 580000: 1.74e-18, 3.49e6: 2.92e-18,
              5e6: 2.91e-18, 5.01e6: 2.91e-18, 1e7: 2.73e-18, 1e8: 1.65e-18},
             (3.49e6, 4.75e6), [("rise", 1e4, 3.49e6), ("fall", 4.75e6, 1e8)]),
}

ids = [ion.name for ion in IONS]
each_ion = pytest.mark.parametrize("ion", IONS, ids=ids)


def submodule(orvane, ion):
    return getattr(orvane.element, ion.name)


def public(module):
    return [k for k in vars(module) if not (k.startswith("__") and k.endswith("__"))]


def user_doc(function):
    """The docstring as registered: pybind11 prepends the signature line and a blank
    line and appends a line break."""
    sig, blank, text = function.__doc__.split("\n", 2)
    assert sig.startswith(function.__name__ + "()") and blank == ""
    assert text.endswith("\n")
    return text[:-1]


def data_functions(ion):
    """Python paths (relative to the ion) of the data functions returning tables or vectors."""
    out = ["Lambda_vs_T", "f_vs_T_KK", "E_K"]
    out += (["oscillator_strengths_doppler.f_KK", "oscillator_strengths_stark.f_KK"]
            if ion.f_KK == "hydrogen" else ["f_KK"])
    out += ["sigma_vs_nu_K"] if ion.sigma else []
    out += ["n_K"] if ion.n_K else []
    return out + ["g_K"]


def flatten(result):
    """The arrays of a result: the array itself or those of a (nested) list."""
    if isinstance(result, list):
        return [x for item in result for x in flatten(item)]
    return [result]


def resolve(module, path):
    for part in path.split("."):
        module = getattr(module, part)
    return module


def test_element_holds_the_ions_in_tree_order(orvane):
    assert public(orvane.element) == [n for n in TREE if n in BY_NAME]
    assert orvane.element.__doc__ is None


@each_ion
def test_attributes_in_registration_order(orvane, ion):
    expected = ["Lambda_vs_T", "f_vs_T_KK", "E_K", "i", "Z", "M", "I", "A_H_sun"]
    expected += (["oscillator_strengths_doppler", "oscillator_strengths_stark"]
                 if ion.f_KK == "hydrogen" else ["f_KK"])
    expected += ["sigma_vs_nu_K"] if ion.sigma else []
    expected += ["n_K"] if ion.n_K else []
    expected += ["g_K", "STRUCTURE"]
    assert public(submodule(orvane, ion)) == expected


@each_ion
def test_structure_names_and_values(orvane, ion):
    module = submodule(orvane, ion)
    members = module.STRUCTURE.__members__
    assert list(members) == ion.names
    assert [int(v) for v in members.values()] == list(range(ion.K))
    assert len(members) == ion.K == len(module.E_K())
    for name in ion.names:
        assert not hasattr(module, name)  # values are not exported


@each_ion
def test_docstrings(orvane, ion):
    module = submodule(orvane, ion)
    docs = DOCS[ion.name]
    assert module.__doc__ == docs[None]
    for path in data_functions(ion):
        assert user_doc(resolve(module, path)) == docs[path] + TAIL[path.split(".")[-1]]
    for name, text in CONSTANT_DOCS.items():
        assert user_doc(getattr(module, name)) == text
    if ion.f_KK == "hydrogen":
        assert module.oscillator_strengths_doppler.__doc__ is None
        assert module.oscillator_strengths_stark.__doc__ is None


@each_ion
def test_constants(orvane, ion):
    module = submodule(orvane, ion)
    got = tuple(getattr(module, name)() for name in ("i", "Z", "M", "I", "A_H_sun"))
    assert got == ion.constants
    assert all(type(v) is float for v in got)
    assert callable(module.I) and module.I is not module.i


@each_ion
def test_shapes(orvane, ion):
    module = submodule(orvane, ion)
    K = ion.K
    E = module.E_K()
    assert E.shape == (K,) and E[0] == 0.0
    assert np.flatnonzero(np.diff(E) <= 0).tolist() == UNORDERED.get(ion.name, [])
    assert module.g_K().shape == (K,) and np.all(module.g_K() > 0)
    if ion.n_K:
        assert module.n_K().shape == (K,)
    assert module.Lambda_vs_T().shape == (2, 189)
    tables = module.f_vs_T_KK()
    assert len(tables) == K and all(len(row) == K for row in tables)
    for path in data_functions(ion):
        if path.endswith("f_KK"):
            assert resolve(module, path)().shape == ((K, K) if K > 1 else (0, 0))
    if ion.sigma == "fixed":
        assert [t.shape for t in module.sigma_vs_nu_K()] == [(2, 0)] * K
    elif ion.sigma == "tables":
        assert len(module.sigma_vs_nu_K()) == K


@pytest.mark.parametrize("ion", [i for i in IONS if i.K == 1], ids=lambda i: i.name)
def test_one_term_ion_empties(orvane, ion):
    module = submodule(orvane, ion)
    tables = module.f_vs_T_KK()
    assert type(tables) is list and len(tables) == 1 and len(tables[0]) == 1
    assert tables[0][0].shape == (2, 0) and tables[0][0].dtype == np.float64
    assert module.f_KK().shape == (0, 0)
    assert module.E_K().tolist() == [0.0]
    assert module.Lambda_vs_T()[1].min() > 0.0


@each_ion
def test_collision_tables_only_above_the_diagonal(orvane, ion):
    tables = submodule(orvane, ion).f_vs_T_KK()
    for i in range(ion.K):
        for j in range(i + 1):
            assert tables[i][j].shape == (2, 0)
    for row in tables:
        for t in row:
            assert t.shape[0] == 2


def test_cooling_grid_is_shared(orvane):
    rows = [submodule(orvane, ion).Lambda_vs_T()[0] for ion in IONS]
    for row in rows[1:]:
        np.testing.assert_array_equal(row, rows[0])
    T = rows[0]
    assert T[0] == 1e4 and T[-1] == 1e8 and np.all(np.diff(T) > 0)
    assert T[122] == 5e6 and T[123] == 5.01e6
    upper = [float("%.2e" % 10 ** (6.7 + 0.02 * m)) for m in range(66)]
    np.testing.assert_array_equal(T[123:], upper)
    steps = np.diff(np.log10(T[:123]))
    assert abs(steps.mean() - 0.022) < 1e-3 and steps.min() > 0.015 and steps.max() < 0.03


@each_ion
def test_cooling_row(orvane, ion):
    T, L = submodule(orvane, ion).Lambda_vs_T()
    values, (ta, tb), stretches = COOLING[ion.name]
    at = {float(t): int(np.flatnonzero(T == t)[0]) for t in list(values) + [ta, tb] +
          [x for s in stretches for x in s[1:]]}
    for t, v in values.items():
        assert L[at[t]] == v, t
    assert np.all(L > 0.0)
    top = np.zeros(189, dtype=bool)
    top[at[ta]:at[tb] + 1] = True
    assert np.all(L[top] == L.max()) and np.all(L[~top] < L.max())
    for kind, t0, t1 in stretches:
        d = np.diff(L[at[t0]:at[t1] + 1])
        assert {"rise": np.all(d >= 0), "rise_strict": np.all(d > 0), "fall": np.all(d <= 0)}[kind]


@each_ion
def test_results_are_fresh_and_read_only(orvane, ion):
    module = submodule(orvane, ion)
    for path in data_functions(ion):
        f = resolve(module, path)
        a, b = f(), f()
        assert a is not b
        sample = next((x for x in flatten(a) if x.size), None)
        if path == "Lambda_vs_T":
            a[1, 0] = -1.0
            assert f()[1, 0] > 0.0
        elif sample is not None:
            with pytest.raises(ValueError):
                sample[(0,) * sample.ndim] = -1.0
    L = module.Lambda_vs_T()
    assert L.flags.writeable


@each_ion
def test_data_functions_take_no_arguments(orvane, ion):
    module = submodule(orvane, ion)
    with pytest.raises(TypeError):
        module.E_K(0)
    with pytest.raises(TypeError):
        module.I(1.0)
