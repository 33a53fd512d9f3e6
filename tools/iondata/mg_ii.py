"""Mg II: 43 terms, the 3s 2S ground term and its Rydberg series up to 11g, 0.45 eV
below the limit.

Terms, constants, every oscillator strength and every collision table are literals
here. The cross sections, stored from the highest frequency to the lowest, are
generated from their stated end columns and largest value; `check` holds them to
every stated count, bound and threshold.
"""

import math
import random
import re

from . import rules
from .model import Cooling, Ion
from .physics import H_EV, round_sig, term_weight
from .sources import NIST, PRUV2011, TOPBASE

# (STRUCTURE name, energy in eV, statistical weight) per term.
TERMS = [
    ("LS_Ne_3s_2S", 0.0, 2.0),
    ("LS_Ne_3p_2Po", 4.4294241435290695, 6.0),
    ("LS_Ne_4s_2S", 8.65355374396898, 2.0),
    ("LS_Ne_3d_2D", 8.862529031283549, 10.0),
    ("LS_Ne_4p_2Po2", 9.99421313222871, 2.0),
    ("LS_Ne_4p_2Po4", 9.99801794648419, 4.0),
    ("LS_Ne_5s_2S", 11.503032903577648, 2.0),
    ("LS_Ne_4d_2D", 11.567532776543372, 10.0),
    ("LS_Ne_4f_2Fo", 11.628140986232568, 14.0),
    ("LS_Ne_5p_2Po", 12.082435808336879, 6.0),
    ("LS_Ne_6s_2S", 12.793071719568818, 2.0),
    ("LS_Ne_5d_2D", 12.820735200606759, 10.0),
    ("LS_Ne_5f_2Fo", 12.854205159051975, 14.0),
    ("LS_Ne_5g_2G", 12.856161329859413, 18.0),
    ("LS_Ne_6p_2Po", 13.094375787593814, 6.0),
    ("LS_Ne_7s_2S", 13.485750561781959, 2.0),
    ("LS_Ne_6d_2D", 13.50010132859339, 10.0),
    ("LS_Ne_6f_2Fo", 13.520213080467736, 14.0),
    ("LS_Ne_6g_2G", 13.521416559759414, 18.0),
    ("LS_Ne_6h_2Ho", 13.521656428484217, 22.0),
    ("LS_Ne_7p_2Po", 13.66205407451143, 6.0),
    ("LS_Ne_8s_2S", 13.900405009278906, 2.0),
    ("LS_Ne_7d_2D", 13.90882109298532, 10.0),
    ("LS_Ne_7f_2Fo", 13.921761597121622, 14.0),
    ("LS_Ne_7g_2G", 13.922543238311063, 18.0),
    ("LS_Ne_7h_Ne_7i", 13.922725207688499, 22.0),
    ("LS_Ne_8p_2Po", 14.01234099040806, 6.0),
    ("LS_Ne_9s_2S", 14.168193626514325, 2.0),
    ("LS_Ne_8d_2D", 14.173569994484025, 10.0),
    ("LS_Ne_8f_2Fo", 14.182350016945312, 14.0),
    ("LS_Ne_8g_2G", 14.182887653742283, 18.0),
    ("LS_Ne_8h_Ne_8i", 14.183011723772353, 48.0),
    ("LS_Ne_9p_2Po", 14.243657154470569, 6.0),
    ("LS_Ne_10s_2S", 14.351126614517202, 2.0),
    ("LS_Ne_9d_2D", 14.35477427340126, 10.0),
    ("LS_Ne_9f_2Fo", 14.360994317575436, 14.0),
    ("LS_Ne_9g_Ne_9i", 14.36142856268068, 66.0),
    ("LS_Ne_10p_2Po", 14.404381607090915, 6.0),
    ("LS_Ne_10d_2D", 14.484199993102616, 10.0),
    ("LS_Ne_10f_2Fo", 14.488761634541522, 14.0),
    ("LS_Ne_10g_2G", 14.489046995610684, 18.0),
    ("LS_Ne_10h_Ne_10i", 14.489113166293388, 48.0),
    ("LS_Ne_11g_2G", 14.583505645170643, 18.0),
]

I_EV = 15.03327604684507

# The g, h and joined terms: no line, no cross section.
HIGH_L = [13, 18, 19, 24, 25, 30, 31, 36, 40, 41, 42]

# Every oscillator strength, by lower term: {upper term: f}.
F_ROWS = {
    0: {4: 0.000351, 5: 0.000621, 9: 0.001385, 14: 0.000985, 20: 0.000655, 26: 0.000444,
        32: 0.0003115, 37: 0.000226},
    1: {6: 0.01817, 7: 0.0305, 10: 0.006267, 11: 0.004683, 15: 0.003, 16: 0.001317, 21: 0.0017,
        22: 0.0005133, 27: 0.001063, 28: 0.000245, 33: 0.000715, 34: 0.000134, 38: 8.1e-05},
    2: {4: 0.462, 5: 0.927, 9: 0.001345, 14: 8.8e-05, 20: 0.000226, 26: 0.000217, 32: 0.000177,
        37: 0.0001395},
    3: {4: 0.151, 5: 0.182, 9: 0.00532, 12: 0.163, 14: 0.00155, 17: 0.0584, 20: 0.000702,
        23: 0.0283, 26: 0.000389, 29: 0.0162, 32: 0.000241, 35: 0.0102, 37: 0.000161, 39: 0.00692},
    4: {6: 0.2717, 7: 1.23, 10: 0.03083, 11: 0.07167, 15: 0.01055, 16: 0.0165, 21: 0.005083,
        22: 0.006183, 27: 0.002917, 28: 0.002983, 33: 0.00185, 34: 0.001683, 38: 0.001043},
    5: {6: 0.2717, 7: 1.252, 10: 0.03083, 11: 0.07167, 15: 0.01055, 16: 0.0165, 21: 0.005083,
        22: 0.006183, 27: 0.002917, 28: 0.002983, 33: 0.00185, 34: 0.001683, 38: 0.001043},
    6: {9: 1.835, 14: 0.00555, 20: 8.8e-05, 26: 1.215e-05, 32: 4.615e-05, 37: 5.6e-05},
    7: {8: 0.0683, 9: 0.359, 12: 0.782, 14: 0.0104, 17: 0.183, 20: 0.00297, 23: 0.074,
        26: 0.00135, 29: 0.0384, 32: 0.000753, 35: 0.0229, 37: 0.000472, 39: 0.0149},
    8: {11: 0.01514, 16: 0.002629, 22: 0.0009429, 28: 0.000455, 34: 0.0002593, 38: 0.0001643},
    9: {10: 0.39, 11: 1.52, 15: 0.043, 16: 0.1072, 21: 0.01467, 22: 0.02817, 27: 0.0071,
        28: 0.01152, 33: 0.004083, 34: 0.0059, 38: 0.003467},
    10: {14: 2.25, 20: 0.0107, 26: 0.00057, 32: 3.15e-05, 37: 1.725e-07},
    11: {12: 0.129, 14: 0.533, 17: 0.707, 20: 0.0146, 23: 0.184, 26: 0.00408, 29: 0.079,
         32: 0.00185, 35: 0.0425, 37: 0.00104, 39: 0.026},
    12: {16: 0.03814, 22: 0.006964, 28: 0.002543, 34: 0.00125, 38: 0.0007214},
    14: {15: 0.5083, 16: 1.767, 21: 0.055, 22: 0.1382, 27: 0.01867, 28: 0.03867, 33: 0.009017,
         34: 0.0165, 38: 0.008717},
    15: {20: 2.665, 26: 0.01615, 32: 0.001275, 37: 0.0001735},
    16: {17: 0.184, 20: 0.704, 23: 0.675, 26: 0.0181, 29: 0.184, 32: 0.00497, 35: 0.0814,
         37: 0.00225, 39: 0.0447},
    17: {22: 0.06607, 28: 0.01243, 34: 0.004636, 38: 0.0023},
    20: {21: 0.6267, 22: 2.017, 27: 0.06667, 28: 0.1665, 33: 0.0225, 34: 0.04833, 38: 0.02117},
    21: {26: 3.075, 32: 0.0217, 37: 0.002105},
    22: {23: 0.234, 26: 0.872, 29: 0.664, 32: 0.0212, 35: 0.185, 37: 0.00571, 39: 0.0833},
    23: {28: 0.09714, 34: 0.01879, 38: 0.007071},
    26: {27: 0.7433, 28: 2.25, 33: 0.07817, 34: 0.1933, 38: 0.0575},
    27: {32: 3.48, 37: 0.02735},
    28: {29: 0.282, 32: 1.04, 35: 0.665, 37: 0.024, 39: 0.188},
    29: {34: 0.1307, 38: 0.02564},
    32: {33: 0.86, 34: 2.483, 38: 0.2183},
    33: {37: 3.89},
    34: {35: 0.329, 37: 1.2, 39: 0.673},
    35: {38: 0.165},
    37: {38: 2.717},
    38: {39: 0.374},
}
F_COUNT = 196
# Neighbouring orbital letters without a line.
F_NONE = [(0, 1), (1, 2), (1, 3), (3, 8)]
F_MIN, F_MIN_AT, F_MAX, F_MAX_AT = 1.725e-07, (10, 37), 3.89, (33, 37)
# Where the two 4p levels differ: partner: (f with term 4, f with term 5).
F_4P_DIFFER = {0: (0.000351, 0.000621), 2: (0.462, 0.927), 3: (0.151, 0.182), 7: (1.23, 1.252)}

# Collision tables: every pair among terms 0 ... 9 but the two 4p levels, on one grid (K).
C_T = [1000.0, 3000.0, 5000.0, 10000.0, 20000.0, 30000.0]
C_ROWS = {
    (0, 1): [15.1, 15.5, 15.9, 16.9, 18.6, 20.2],
    (0, 2): [1.92, 1.6, 1.45, 1.3, 1.17, 1.11],
    (0, 3): [2.7, 2.82, 2.89, 2.99, 3.07, 3.1],
    (0, 4): [0.597, 0.705, 0.763, 0.79, 0.751, 0.715],
    (0, 5): [0.597, 0.705, 0.763, 0.79, 0.751, 0.715],
    (0, 6): [0.463, 0.43, 0.425, 0.419, 0.413, 0.409],
    (0, 7): [0.719, 0.733, 0.733, 0.718, 0.698, 0.687],
    (0, 8): [0.59, 0.613, 0.618, 0.619, 0.614, 0.61],
    (0, 9): [0.311, 0.33, 0.34, 0.345, 0.346, 0.345],
    (1, 2): [8.78, 7.18, 6.48, 5.82, 5.5, 5.62],
    (1, 3): [30.8, 32.2, 33.1, 34.9, 38.1, 41.5],
    (1, 4): [6.49, 7.39, 7.72, 7.75, 7.31, 6.99],
    (1, 5): [6.49, 7.39, 7.72, 7.75, 7.31, 6.99],
    (1, 6): [1.95, 1.62, 1.53, 1.45, 1.4, 1.39],
    (1, 7): [6.0, 5.74, 5.62, 5.41, 5.2, 5.12],
    (1, 8): [5.18, 5.5, 5.67, 5.9, 6.06, 6.13],
    (1, 9): [2.67, 2.76, 2.78, 2.75, 2.71, 2.68],
    (2, 3): [16.3, 15.0, 15.1, 14.7, 13.5, 12.6],
    (2, 4): [32.5, 38.4, 43.6, 54.6, 74.8, 93.4],
    (2, 5): [32.5, 38.4, 43.6, 54.6, 74.8, 93.4],
    (2, 6): [5.8, 5.31, 5.24, 5.16, 5.05, 4.99],
    (2, 7): [9.92, 9.5, 9.54, 9.59, 9.58, 9.54],
    (2, 8): [9.36, 9.51, 9.61, 9.83, 10.1, 10.2],
    (2, 9): [2.49, 2.61, 2.7, 2.75, 2.81, 2.81],
    (3, 4): [61.3, 68.1, 73.1, 82.5, 97.0, 109.0],
    (3, 5): [61.3, 68.1, 73.1, 82.5, 97.0, 109.0],
    (3, 6): [10.4, 8.34, 7.7, 7.01, 6.48, 6.26],
    (3, 7): [51.2, 45.2, 42.7, 39.8, 37.7, 36.9],
    (3, 8): [64.7, 70.8, 76.2, 87.7, 104.0, 118.0],
    (3, 9): [12.3, 12.4, 12.3, 11.9, 11.5, 11.4],
    (4, 6): [14.8, 13.7, 14.0, 15.9, 21.4, 27.1],
    (4, 7): [52.0, 53.4, 57.9, 71.9, 101.0, 128.0],
    (4, 8): [36.7, 36.2, 36.3, 36.7, 37.1, 37.3],
    (4, 9): [21.3, 22.6, 23.1, 23.4, 23.3, 23.2],
    (5, 6): [14.8, 13.7, 14.0, 15.9, 21.4, 27.1],
    (5, 7): [52.0, 53.4, 57.9, 71.9, 101.0, 128.0],
    (5, 8): [36.7, 36.2, 36.3, 36.7, 37.1, 37.3],
    (5, 9): [21.3, 22.6, 23.1, 23.4, 23.3, 23.2],
    (6, 7): [32.4, 34.2, 33.8, 32.7, 31.8, 31.4],
    (6, 8): [22.3, 23.1, 22.0, 19.9, 18.0, 17.2],
    (6, 9): [53.1, 74.9, 96.7, 147.0, 235.0, 312.0],
    (7, 8): [1720.0, 1840.0, 1980.0, 2280.0, 2720.0, 3010.0],
    (7, 9): [129.0, 173.0, 214.0, 299.0, 417.0, 501.0],
    (8, 9): [83.0, 82.4, 80.6, 77.2, 74.4, 73.2],
}
C_TERMS = 10
C_MIN, C_MIN_AT, C_MAX, C_MAX_AT = 0.311, ((0, 9), 0), 3010.0, ((7, 8), 5)

# Cross sections, k: (columns, first (highest) and last (lowest) frequency in s-1, cross
# section at the first and at the last frequency and largest cross section in cm2).
S_STATED = {
    0: (27, 9.51516e15, 3.56725e15, 1.57e-19, 1.95e-19, 2.33e-19),
    1: (28, 9.11604e15, 2.51017e15, 1.96e-19, 4.93e-19, 4.93e-19),
    2: (28, 8.11128e15, 1.50541e15, 6.45e-20, 1.43e-19, 1.99e-19),
    3: (30, 1.07065e16, 1.46876e15, 4.88e-21, 5.6e-18, 5.6e-18),
    4: (27, 7.13014e15, 1.18222e15, 9.78e-20, 1.61e-18, 1.61e-18),
    5: (27, 7.13014e15, 1.18222e15, 9.78e-20, 1.61e-18, 1.61e-18),
    6: (27, 6.77113e15, 8.23211e14, 3.69e-20, 1.02e-19, 1.72e-19),
    7: (29, 8.73576e15, 8.13978e14, 6.04e-21, 1.08e-17, 1.08e-17),
    8: (26, 6.08672e15, 7.96762e14, 7.8e-23, 1.05e-19, 1.05e-19),
    9: (26, 6.63125e15, 7.09653e14, 4.94e-20, 3.08e-18, 3.08e-18),
    10: (28, 7.11921e15, 5.13334e14, 1.84e-20, 6.51e-20, 1.48e-19),
    11: (26, 5.79965e15, 5.09689e14, 1.35e-20, 1.59e-17, 1.59e-17),
    12: (24, 4.47451e15, 5.00461e14, 1.65e-22, 3.56e-19, 3.56e-19),
    14: (28, 7.04639e15, 4.40514e14, 2.48e-20, 6.08e-18, 6.08e-18),
    15: (28, 6.95259e15, 3.46714e14, 1.12e-20, 3.46e-20, 1.28e-19),
    16: (25, 4.97691e15, 3.44908e14, 1.33e-20, 2.13e-17, 2.13e-17),
    17: (22, 2.99762e15, 3.39476e14, 5.72e-22, 8.03e-19, 8.03e-19),
    20: (26, 6.252e15, 3.30394e14, 1.74e-20, 7.49e-18, 7.49e-18),
    21: (27, 6.85276e15, 2.73203e14, 7.26e-21, 3.21e-20, 1.12e-19),
    22: (24, 4.21991e15, 2.45857e14, 1.45e-20, 2.75e-17, 2.75e-17),
    23: (23, 3.5585e15, 2.42409e14, 1.94e-22, 1.5e-18, 1.5e-18),
    26: (27, 6.16772e15, 2.19802e14, 1.15e-20, 1.39e-17, 1.39e-17),
    27: (27, 6.13029e15, 1.82376e14, 5.69e-21, 4.47e-22, 9.65e-20),
    28: (23, 3.49783e15, 1.81733e14, 1.8e-20, 3.48e-17, 3.48e-17),
    29: (15, 1.91642e15, 1.79413e14, 1.44e-21, 2.53e-18, 2.53e-18),
    32: (28, 6.76998e15, 1.64111e14, 6.97e-21, 1.97e-17, 1.97e-17),
    33: (27, 6.08621e15, 1.38289e14, 4.05e-21, 6.42e-21, 8.29e-20),
    34: (24, 4.11191e15, 1.3786e14, 7.5e-21, 4.37e-17, 4.37e-17),
    35: (13, 1.61005e15, 1.36226e14, 1.95e-21, 4.01e-18, 4.01e-18),
    37: (28, 6.73127e15, 1.25395e14, 5.01e-21, 2.73e-17, 2.73e-17),
    38: (24, 4.08058e15, 1.0653e14, 5.61e-21, 5.46e-17, 5.46e-17),
    39: (11, 1.31597e15, 1.05336e14, 2.96e-21, 6.1e-18, 6.1e-18),
}
S_COLUMNS = 803
S_NU_MIN, S_NU_MIN_AT, S_NU_MAX, S_NU_MAX_AT = 1.05336e14, 39, 1.07065e16, 3
# The last frequency lies below the threshold (I - E_k)/h: (k, relative shortfall, to within).
S_BELOW_THRESHOLD = [(21, 0.0026, 5e-5), (0, 0.019, 5e-4), (39, 0.20, 5e-3)]
S_DEEPEST = 39


def orbital(name):
    """The orbital letter of the outer electron that a name spells ("LS_Ne_4p_2Po2": "p")."""
    return re.match(r"LS_Ne_\d+([a-z])", name).group(1)


def _fs():
    return {(i, j): f for i, row in F_ROWS.items() for j, f in row.items()}


def _cross_section(r, n, nu_hi, nu_lo, s_hi, s_lo, s_max):
    """One table from its end columns and largest value, highest frequency first.

    Frequencies from the lowest to the highest, denser towards the threshold at the
    low end, six significant figures. The cross section is a power law in frequency
    through the two end values where the largest value is one of them; otherwise
    log sigma is a parabola in log nu on each side of a maximum s_max at a grid point
    in the lower half (the near-threshold rise of an s electron and its fall above).
    Three significant figures."""
    warp = 1.2 + 0.4 * r.random()
    span = math.log(nu_hi / nu_lo)
    u = [(m / (n - 1)) ** warp for m in range(n)]
    nus = [nu_lo] + [round_sig(nu_lo * math.exp(span * v), 6) for v in u[1:-1]] + [nu_hi]
    x = [math.log(nu / nu_lo) / span for nu in nus]
    a, b, top = math.log(s_lo), math.log(s_hi), math.log(s_max)
    peak = None
    if s_max in (s_lo, s_hi):
        logs = [a + (b - a) * t for t in x]
    else:
        peak = max(1, min(n - 2, int(round((0.15 + 0.35 * r.random()) * (n - 1)))))
        xp = x[peak]
        logs = [top - (top - a) * ((xp - t) / xp) ** 2 if t <= xp
                else top - (top - b) * ((t - xp) / (1.0 - xp)) ** 2 for t in x]
    sig = [min(round_sig(math.exp(v), 3), s_max) for v in logs]
    sig[0], sig[-1] = s_lo, s_hi
    if peak is not None:
        sig[peak] = s_max
    return nus[::-1], sig[::-1]


def _cross_sections():
    out = {}
    for k, (n, nu_hi, nu_lo, s_hi, s_lo, s_max) in S_STATED.items():
        if k == 5:  # the second 4p level holds the table of the first
            out[k] = tuple(list(row) for row in out[4])
            continue
        r = random.Random("mg_ii sigma_vs_nu_K %d" % k)
        out[k] = _cross_section(r, n, nu_hi, nu_lo, s_hi, s_lo, s_max)
    return out


def build():
    ion = Ion("mg_ii", "Mg II", [t[0] for t in TERMS])
    ion.summary = "Mg II atomic data: 43 terms, 3s 2S and its Rydberg series up to 11g."
    ion.E_K = [t[1] for t in TERMS]
    ion.g_K = [t[2] for t in TERMS]
    ion.constants = dict(i=1.0, Z=12.0, M=24.304, I=I_EV, A_H_sun=3.46737e-05)
    ion.f_KK = _fs()
    ion.f_vs_T_KK = {p: (C_T, list(y)) for p, y in C_ROWS.items()}
    ion.sigma_vs_nu_K = _cross_sections()
    # Excitation of 3p (4.4 eV) and then of the higher terms lifts the row from 10^4 K;
    # a plateau from 178000 K to 298000 K, then a slow fall.
    ion.cooling = Cooling(
        anchors={1e4: 3.11e-20, 12200: 7.6e-20, 16300: 2.0e-19, 22000: 4.0e-19, 31400: 6.9e-19,
                 52200: 1.02e-18, 102000: 1.3e-18, 178000: 1.41e-18, 298000: 1.41e-18,
                 1.02e6: 1.15e-18, 5e6: 8.4e-19, 1e7: 7.7e-19, 1e8: 6.05e-19},
        rules=[("rise", 1e4, 178000), ("max_on", 178000, 298000), ("fall", 298000, 1e8)])
    ion.docs = {
        "module": ("Mg II data by Varnoska+2018, Nalpex+1995, NIST\n(" + NIST + "), TOPBASE\n("
                   + TOPBASE + "), Pruv+2011\n(" + PRUV2011 + ").\n"),
        "Lambda_vs_T": "Mg II cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "Mg II effective collision strengths by Nalpex+1995, Varnoska+2018.",
        "E_K": "Mg II energies by Varnoska+2018.",
        "f_KK": "Mg II oscillator strengths by Varnoska+2018, TOPBASE\n(" + TOPBASE + ").",
        "sigma_vs_nu_K": ("Mg II photoionization cross sections by Varnoska+2018, TOPBASE\n("
                          + TOPBASE + ")."),
        "g_K": "Mg II statistical weights by Varnoska+2018.",
    }
    return ion


def check(ion, c):
    K, E, g, I, names = ion.K, ion.E_K, ion.g_K, ion.constants["I"], ion.structure
    c.equal(K, 43, "Mg II: K")
    steps = [b - a for a, b in zip(E, E[1:])]
    c.equal(steps.index(min(steps)), 40, "Mg II: smallest energy step between terms 40 and 41")
    c.true(abs(min(steps) - 6.6e-05) < 5e-7, "Mg II: smallest step 6.6e-05 eV")
    c.true(E[-1] < I and abs(I - E[-1] - 0.4498) < 5e-5, "Mg II: term 42 0.4498 eV below I")
    joined = [k for k, s in enumerate(names) if "_Ne_" in s[6:]]
    c.equal(joined, [25, 31, 36, 41], "Mg II: four names join two orbital letters")
    c.equal([g[k] for k in joined], [22.0, 48.0, 66.0, 48.0], "Mg II: weights of the joined terms")
    c.equal(sorted(k for k, s in enumerate(names) if orbital(s) in "ghi"), HIGH_L,
            "Mg II: the g, h and joined terms")
    plain = [k for k in range(K) if k not in joined and k not in (4, 5)]
    c.true(all(g[k] == term_weight(names[k].split("_")[-1]) for k in plain),
           "Mg II: weights of the LS terms the names spell")
    c.equal((g[4], g[5], g[4] + g[5]), (2.0, 4.0, term_weight("2Po")), "Mg II: the two 4p levels")

    f = ion.f_KK
    c.equal(len(f), F_COUNT, "Mg II: oscillator strengths")
    letters = "spdf"
    lines = [k for k in range(K) if k not in HIGH_L]
    neighbours = {(i, j) for i in lines for j in lines if i < j
                  and abs(letters.index(orbital(names[i])) - letters.index(orbital(names[j]))) == 1}
    c.true(set(F_NONE) <= neighbours, "Mg II: the pairs without a line have neighbouring letters")
    rules.pair_set(c, "Mg II f_KK", f, neighbours - set(F_NONE))
    rules.extremes(c, "Mg II f_KK", {p: ([0.0], [v]) for p, v in f.items()},
                   F_MIN, (F_MIN_AT, 0), F_MAX, (F_MAX_AT, 0))
    c.true(not any(i >= 39 for i, _ in f), "Mg II: rows 39 to 42 hold no line")
    # Rows 4 and 5 hold 13 lines each; with terms 0, 2 and 3 below, 16 partners each.
    for level in (4, 5):
        c.equal(len([p for p in f if p[0] == level]), 13, "Mg II: 13 lines in row %d" % level)
    partners = sorted({i for i, j in f if j == 4} | {j for i, j in f if i == 4})
    c.equal(partners, sorted({i for i, j in f if j == 5} | {j for i, j in f if i == 5}),
            "Mg II: the 4p levels share their partners")
    got = {q: (f[tuple(sorted((q, 4)))], f[tuple(sorted((q, 5)))]) for q in partners}
    c.equal({q: v for q, v in got.items() if v[0] != v[1]}, F_4P_DIFFER, "Mg II: where the 4p levels differ")

    coll = ion.f_vs_T_KK
    rules.pair_set(c, "Mg II f_vs_T_KK", coll,
                   [(i, j) for i in range(C_TERMS) for j in range(i + 1, C_TERMS) if (i, j) != (4, 5)])
    c.equal(len(coll), 44, "Mg II: collision tables")
    c.true(all(x == C_T for x, _ in coll.values()), "Mg II: one 6-point temperature grid")
    c.true(all(v > 0.0 for _, y in coll.values() for v in y), "Mg II: no collision value is zero")
    for q in (0, 1, 2, 3, 6, 7, 8, 9):
        c.equal(coll[tuple(sorted((q, 4)))], coll[tuple(sorted((q, 5)))],
                "Mg II: pairs of the 4p levels with term %d" % q)
    rules.extremes(c, "Mg II f_vs_T_KK", coll, C_MIN, C_MIN_AT, C_MAX, C_MAX_AT)

    s = ion.sigma_vs_nu_K
    c.equal(sorted(s), [k for k in range(K) if k not in HIGH_L], "Mg II: the 32 terms with cross sections")
    c.equal(sum(len(x) for x, _ in s.values()), S_COLUMNS, "Mg II: cross-section columns")
    c.equal((min(len(x) for x, _ in s.values()), max(len(x) for x, _ in s.values())), (11, 30),
            "Mg II: 11 to 30 columns")
    c.equal(s[4], s[5], "Mg II: the tables of the two 4p levels")
    for k, (n, nu_hi, nu_lo, s_hi, s_lo, s_max) in S_STATED.items():
        x, y = s[k]
        what = "Mg II sigma_vs_nu_K[%d]" % k
        c.true(len(x) == len(y) == n, what + ": columns")
        c.equal((x[0], y[0], x[-1], y[-1]), (nu_hi, s_hi, nu_lo, s_lo), what + ": end columns")
        c.equal(max(y), s_max, what + ": largest cross section")
        c.true(all(a > b for a, b in zip(x, x[1:])), what + ": frequencies fall strictly")
        c.true(all(v > 0.0 for v in y), what + ": cross sections positive")
        c.true(x[-1] < (I - E[k]) / H_EV, what + ": last frequency below the threshold")
        rules.digits(c, what + " frequencies", x, 6)
        rules.digits(c, what + " cross sections", y, 3)
    for k, shortfall, rel in S_BELOW_THRESHOLD:
        rules.threshold(c, "Mg II sigma_vs_nu_K", I, E, k, s[k][0][-1], rel, -shortfall)
    depth = {k: 1.0 - x[-1] * H_EV / (I - E[k]) for k, (x, _) in s.items()}
    c.equal(max(depth, key=depth.get), S_DEEPEST, "Mg II: term 39 reaches deepest below its threshold")
    every = {(k, m): v for k, (x, _) in s.items() for m, v in enumerate(x)}
    c.equal([a for a, v in every.items() if v == min(every.values())], [(S_NU_MIN_AT, S_STATED[39][0] - 1)],
            "Mg II: lowest frequency")
    c.equal([a for a, v in every.items() if v == max(every.values())], [(S_NU_MAX_AT, 0)],
            "Mg II: highest frequency")
    c.equal((min(every.values()), max(every.values())), (S_NU_MIN, S_NU_MAX), "Mg II: frequency range")
