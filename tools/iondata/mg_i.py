"""Mg I: 70 terms, 3s2 1S and the 3s nl Rydberg series of the 3s 2S core, with two
merged groups of terms below the limit.

The stated values (terms, constants, telling entries, rows and columns, and the
extent of every table) are literals here; the rest is generated from simple
physics and a seeded stream, then held to every stated count, bound, trend and
window by `check`. The cross sections are stored from high to low frequency.
"""

import math
import random
import re

from . import rules
from .model import Cooling, Ion
from .physics import H_EV, RYDBERG_EV, round_sig, step_sig, van_regemorter_upsilon
from .sources import NIST, PRUV2011, TOPBASE

# (STRUCTURE name, energy in eV, statistical weight) per term.
TERMS = [
    ("LS_Ne_3s2_1S", 0.0, 1.0),
    ("LS_Ne_3s_2S_3p_3Po0", 2.7087382531649298, 1.0),
    ("LS_Ne_3s_2S_3p_3Po1", 2.71121965376633, 3.0),
    ("LS_Ne_3s_2S_3p_3Po2", 2.7162651683225096, 5.0),
    ("LS_Ne_3s_2S_3p_1Po", 4.345205407117554, 3.0),
    ("LS_Ne_3s_2S_4s_3S", 5.107127733112762, 3.0),
    ("LS_Ne_3s_2S_4s_1S", 5.392985082394041, 1.0),
    ("LS_Ne_3s_2S_3d_1D", 5.7524614518511905, 5.0),
    ("LS_Ne_3s_2S_4p_3Po", 5.931560675924905, 9.0),
    ("LS_Ne_3s_2S_3d_3D", 5.94510085187321, 15.0),
    ("LS_Ne_3s_2S_4p_1Po", 6.117380359960744, 3.0),
    ("LS_Ne_3s_2S_5s_3S", 6.430495894848403, 3.0),
    ("LS_Ne_3s_2S_5s_1S", 6.515248132389219, 1.0),
    ("LS_Ne_3s_2S_4d_1D", 6.586956474102011, 5.0),
    ("LS_Ne_3s_2S_4d_3D", 6.718069546212318, 15.0),
    ("LS_Ne_3s_2S_5p_3Po", 6.7254020849894545, 9.0),
    ("LS_Ne_3s_2S_4f", 6.778107033763191, 28.0),
    ("LS_Ne_3s_2S_5p_1Po", 6.781820863329952, 3.0),
    ("LS_Ne_3s_2S_6s_3S", 6.928756999941854, 3.0),
    ("LS_Ne_3s_2S_6s_1S", 6.9653369804741585, 1.0),
    ("LS_Ne_3s_2S_5d_1D", 6.980399082124657, 5.0),
    ("LS_Ne_3s_2S_5d_3D", 7.062198452949808, 15.0),
    ("LS_Ne_3s_2S_6p_3Po", 7.068414361456314, 9.0),
    ("LS_Ne_3s_2S_5f", 7.091454166040314, 28.0),
    ("LS_Ne_3s_2S_6p_1Po", 7.092789986697401, 3.0),
    ("LS_Ne_3s_2S_5g", 7.098708127131739, 25.0),
    ("LS_Ne_3p2_3P", 7.171963208552737, 9.0),
    ("LS_Ne_3s_2S_7s_3S", 7.172153449265511, 3.0),
    ("LS_Ne_3s_2S_7s_1S", 7.191268505231628, 1.0),
    ("LS_Ne_3s_2S_6d_1D", 7.1929848073142635, 5.0),
    ("LS_Ne_3s_2S_6d_3D", 7.245003235254946, 15.0),
    ("LS_Ne_3s_2S_7p_3Po", 7.249285305559428, 9.0),
    ("LS_Ne_3s_2S_6f", 7.261448304173957, 28.0),
    ("LS_Ne_3s_2S_7p_1Po", 7.26203350114912, 3.0),
    ("LS_Ne_3s_2S_6g", 7.265822599867459, 36.0),
    ("LS_Ne_3s_2S_6h_Ho", 7.266832529912228, 44.0),
    ("LS_Ne_3s_2S_8s_3S", 7.3094522395083406, 1.0),
    ("LS_Ne_3s_2S_7d_1D", 7.319156583693649, 5.0),
    ("LS_Ne_3s_2S_8s_1S", 7.3207062183692235, 1.0),
    ("LS_Ne_3s_2S_7d_3D", 7.353588912005443, 15.0),
    ("LS_Ne_3s_2S_8p_3Po", 7.356531853118703, 9.0),
    ("LS_Ne_3s_2S_7f", 7.363753142435544, 30.0),
    ("LS_Ne_3s_2S_8p_1Po", 7.3640529783415465, 3.0),
    ("LS_Ne_3s_2S_7g", 7.3665765627531705, 36.0),
    ("LS_Ne_3s_2S_7h_Ho", 7.367235374612842, 44.0),
    ("LS_Ne_3s_2S_7i_I", 7.367441744429525, 52.0),
    ("LS_Ne_3s_2S_9s_3S", 7.394545256065084, 3.0),
    ("LS_Ne_3s_2S_8d_1D", 7.399608140425473, 5.0),
    ("LS_Ne_3s_2S_9s_1S", 7.401730151506437, 1.0),
    ("LS_Ne_3s_2S_8d_3D", 7.423308824702978, 15.0),
    ("LS_Ne_3s_2S_9p_3Po", 7.425377072104245, 9.0),
    ("LS_Ne_3s_2S_8f", 7.430027216831269, 28.0),
    ("LS_Ne_3s_2S_9p_1Po", 7.43018313150239, 3.0),
    ("LS_Ne_3s_2S_8g", 7.4319486480302865, 30.0),
    ("LS_Ne_3s_2S_8h_Ho", 7.432401503640042, 44.0),
    ("LS_Ne_3s_2S_8i", 7.432580991616876, 52.0),
    ("LS_Ne_3s_2S_8k", 7.432633101029506, 60.0),
    ("LS_Ne_3s_2S_10s_3S", 7.450931776197764, 3.0),
    ("LS_Ne_3s_2S_9d_1D", 7.453812682295989, 5.0),
    ("LS_Ne_3s_2S_10s_1S", 7.45579490780974, 1.0),
    ("LS_Ne_3s_2S_9d_3D", 7.470714742492425, 15.0),
    ("LS_Ne_3s_2S_9f", 7.475388460525162, 28.0),
    ("LS_Ne_3s_2S_10p_1Po", 7.475514598389066, 3.0),
    ("LS_Ne_3s_2S_9g", 7.4767561258233, 30.0),
    ("LS_Ne_3s_2S_9h_Ho", 7.477076640067647, 44.0),
    ("LS_Ne_3s_2S_9i_I", 7.477178377492304, 52.0),
    ("LS_Ne_3s_2S_9k_Ko", 7.477218079901927, 60.0),
    ("LS_Ne_3s_2S_9l_L", 7.477234209005836, 68.0),
    ("LS_Ne_3s_2S_10d_Ne_3s_2S_15f", 7.546273804371822, 211.0),
    ("LS_Ne_3s_2S_16p_Ne_3s_2S_59p", 7.62456075264569, 189.0),
]

I_EV = 7.6451952529134

# Oscillator strengths: the upper terms j of every lower term i that has lines.
F_PAIRS = {
    0: [1, 2, 3, 10, 17, 24, 33, 42, 52, 62, 68],
    1: [7, 11, 13, 14, 18, 20, 21, 26, 27, 29, 30, 36, 39, 46, 49, 57, 60, 68],
    2: [7, 11, 13, 14, 18, 20, 21, 26, 27, 29, 30, 36, 39, 46, 49, 57, 60, 68],
    3: [7, 11, 13, 14, 18, 20, 21, 26, 29, 30, 36, 39, 46, 49, 57, 60, 68],
    4: [19, 28, 29, 37, 38, 47, 48, 58, 59, 68],
    5: [8, 15, 22, 31, 40, 50, 68],
    6: [10, 17, 24, 33, 42, 52, 62, 68],
    7: [10, 16, 17, 23, 24, 32, 33, 41, 42, 51, 52, 61, 62, 68],
    8: [9, 11, 14, 18, 21, 26, 27, 30, 36, 39, 46, 49, 57, 60, 68],
    9: [15, 16, 22, 23, 31, 32, 40, 41, 50, 51, 61, 68],
    10: [12, 13, 19, 20, 28, 29, 37, 38, 47, 48, 58, 59, 68],
    11: [15, 22, 31, 40, 50, 68],
    12: [17, 24, 33, 42, 52, 62, 68],
    13: [16, 17, 23, 24, 32, 33, 41, 42, 51, 52, 61, 62, 68],
    14: [15, 16, 22, 23, 31, 32, 40, 41, 50, 51, 61, 68],
    15: [18, 21, 26, 27, 30, 36, 39, 46, 49, 57, 60, 68],
    16: [20, 21, 25, 29, 30, 34, 37, 39, 43, 47, 49, 53, 58, 60, 63, 68],
    17: [19, 20, 28, 29, 37, 38, 47, 48, 58, 59, 68],
    18: [22, 31, 40, 50, 68],
    19: [24, 33, 42, 52, 62, 68],
    20: [23, 24, 32, 33, 41, 42, 51, 52, 61, 62, 68],
    21: [22, 23, 31, 32, 40, 41, 50, 51, 61, 68],
    22: [26, 27, 30, 36, 39, 46, 49, 57, 60, 68],
    23: [25, 29, 30, 34, 37, 39, 43, 47, 49, 53, 58, 60, 68],
    24: [28, 29, 37, 38, 47, 48, 58, 59, 68],
    25: [32, 35, 41, 44, 51, 61, 64, 68],
    26: [31, 40, 50, 68],
    27: [31, 40, 50, 68],
    28: [33, 42, 52, 62, 68],
    29: [32, 33, 41, 42, 51, 52, 61, 62, 68],
    30: [31, 32, 40, 41, 50, 51, 61, 68],
    31: [36, 39, 46, 49, 57, 60, 68],
    32: [34, 37, 39, 43, 47, 49, 53, 58, 60, 63, 68],
    33: [37, 38, 47, 48, 58, 59, 68],
    34: [35, 41, 44, 51, 61, 64, 68],
    35: [43, 45, 53, 63, 65],
    36: [40, 50, 68],
    37: [41, 42, 51, 52, 61, 62, 68],
    38: [42, 52, 62, 68],
    39: [40, 41, 50, 51, 61, 68],
    40: [46, 49, 57, 60, 68],
    41: [43, 47, 49, 53, 58, 60, 68],
    42: [47, 48, 58, 59, 68],
    43: [51, 54, 61, 64, 68],
    44: [53, 55, 63, 65],
    45: [54, 56, 64, 66],
    46: [50, 68],
    47: [51, 52, 61, 62, 68],
    48: [52, 62, 68],
    49: [50, 51, 61, 68],
    50: [57, 60, 68],
    51: [53, 58, 60, 68],
    52: [58, 59, 68],
    53: [54, 61, 64, 68],
    54: [63, 65],
    55: [66],
    56: [67],
    57: [68],
    58: [61, 62, 68],
    59: [62, 68],
    60: [61, 68],
    61: [63, 68],
    62: [68],
    63: [64, 68],
    64: [65, 68],
    65: [66, 68],
    66: [67, 68],
    67: [68],
}
# Stated oscillator strengths: row 0, rows 1 to 3 (row 1 in full; rows 2 and 3 share its
# values but for three columns, and row 3 has no line to term 27), row 4, lines into
# the merged term 68, and the two extremes.
F_ROW1 = {7: 0.0537, 11: 0.0154, 13: 0.014, 14: 0.133, 18: 0.00533, 20: 0.056, 21: 0.04856,
          26: 0.632, 27: 0.002478, 29: 0.0029, 30: 0.02367, 36: 0.001378, 39: 0.01344,
          46: 0.0008544, 49: 0.008479, 57: 0.0005689, 60: 0.0057, 68: 0.004033}
F_ROW_DIFFERS = {2: {11: 0.017, 18: 0.00533, 26: 0.622}, 3: {11: 0.017, 18: 0.00532, 26: 0.622}}
F_STATED = {
    (0, 1): 6.27e-06, (0, 2): 6.27e-06, (0, 3): 6.27e-06, (0, 10): 0.123, (0, 17): 0.0285,
    (0, 24): 0.0103, (0, 33): 0.004881, (0, 42): 0.00272, (0, 52): 0.00168, (0, 62): 0.00112,
    (0, 68): 0.0007809,
    (4, 19): 0.001523, (4, 28): 0.00054, (4, 29): 0.087, (4, 37): 0.05867, (4, 38): 0.000247,
    (4, 47): 0.125, (4, 48): 0.000132, (4, 58): 0.02877, (4, 59): 7.833e-05, (4, 68): 0.02103,
    (53, 68): 0.01544, (63, 68): 0.1156, (64, 68): 1.609, (65, 68): 0.0132, (66, 68): 3.402,
    (67, 68): 3.0,
    (6, 42): 2.24e-09, (59, 62): 3.9,
}
F_STATED.update({(i, j): F_ROW_DIFFERS.get(i, {}).get(j, f)
                 for i in (1, 2, 3) for j, f in F_ROW1.items() if (i, j) != (3, 27)})
F_COUNT = 461
F_MIN, F_MIN_AT, F_MAX, F_MAX_AT = 2.24e-09, (6, 42), 3.9, (59, 62)

# Collision tables: the upper terms j of every lower term i, on one grid (K).
C_PAIRS = {
    0: [4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30,
        31, 33, 36, 38],
    1: [4, 5, 6, 7, 10, 12, 13, 17, 19, 20, 24, 28, 29, 33, 38],
    2: [4, 5, 6, 7, 10, 12, 13, 17, 19, 20, 24, 28, 29, 33, 38],
    3: [4, 5, 6, 7, 10, 12, 13, 17, 19, 20, 24, 28, 29, 33, 38],
    4: [5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30, 31,
        33, 36, 38],
    5: [6, 7, 10, 12, 13, 17, 19, 20, 24, 28, 29, 33, 38],
    6: [7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30, 31, 33,
        36, 38],
    7: [8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30, 31, 32,
        33, 36, 38],
    8: [10, 12, 13, 16, 17, 19, 20, 23, 24, 28, 29, 33, 38],
    9: [10, 12, 13, 16, 17, 19, 20, 23, 24, 28, 29, 33, 38],
    10: [11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33,
         36, 38],
    11: [12, 13, 16, 17, 19, 20, 23, 24, 28, 29, 33, 38],
    12: [13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 36, 38],
    13: [14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 36, 38],
    14: [17, 19, 20, 23, 24, 28, 29, 33, 38],
    15: [16, 17, 19, 20, 23, 24, 28, 29, 33, 38],
    17: [18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 36, 38],
}
C_T = [500.0, 1000.0, 2000.0, 4000.0, 6000.0, 8000.0, 10000.0, 15000.0, 20000.0]
C_STATED = {
    (0, 4): [0.0163, 0.0374, 0.0964, 0.296, 0.598, 0.992, 1.47, 3.06, 5.21],
    (0, 5): [0.00204, 0.00655, 0.0205, 0.0569, 0.0956, 0.133, 0.17, 0.254, 0.33],
    (1, 4): [0.0378, 0.0845, 0.202, 0.543, 0.982, 1.47, 1.98, 3.26, 4.53],
    (4, 5): [0.0369, 0.0994, 0.263, 0.629, 0.979, 1.29, 1.58, 2.19, 2.7],
    (13, 16): [0.224, 1.03, 5.6, 30.8, 78.7, 148.0, 238.0, 539.0, 936.0],
    (17, 26): [3.1e-06, 1.66e-05, 9.34e-05, 0.000609, 0.00164, 0.00311, 0.00495, 0.0109, 0.0184],
    (17, 38): [0.0115, 0.0483, 0.175, 0.624, 1.36, 2.37, 3.63, 7.74, 13.0],
}
C_COUNT = 305
C_MIN, C_MIN_AT, C_MAX, C_MAX_AT = 3.1e-06, ((17, 26), 0), 936.0, ((13, 16), 8)

# Cross sections: k: (columns, first and lowest frequency in s-1, zero windows, whether
# the first window opens with a triple). The lowest frequency ends every table but those
# of terms 61 and 63, whose last column (S_LAST) returns above their first.
S_STATED = {
    0: (743, 3.706485e16, 1.836045e15, 0, False),
    1: (742, 2.167961e16, 1.185961e15, 0, False),
    2: (742, 2.167961e16, 1.185961e15, 0, False),
    3: (742, 2.167961e16, 1.185961e15, 0, False),
    4: (701, 3.303903e16, 7.706954e14, 0, False),
    5: (1026, 1.744924e16, 5.93011e14, 0, False),
    6: (944, 1.859169e16, 5.349248e14, 0, False),
    7: (740, 1.821402e16, 4.430057e14, 0, False),
    8: (1003, 1.650145e16, 3.898232e14, 0, False),
    9: (1062, 1.650434e16, 3.904381e14, 0, False),
    10: (803, 1.773086e16, 3.394263e14, 0, False),
    11: (1379, 1.593845e16, 2.800798e14, 0, False),
    12: (891, 1.583937e16, 2.6966e14, 0, False),
    13: (796, 1.57808e16, 2.353286e14, 0, False),
    14: (933, 1.562081e16, 2.010266e14, 0, False),
    15: (962, 1.562177e16, 2.01234e14, 0, False),
    16: (1190, 1.555915e16, 2.095868e14, 0, False),
    17: (796, 1.554852e16, 1.855324e14, 0, False),
    18: (1320, 1.685668e16, 1.737942e14, 0, False),
    19: (939, 1.5348e16, 1.643213e14, 0, False),
    20: (909, 1.533817e16, 1.404366e14, 0, False),
    21: (979, 1.52385e16, 1.408464e14, 0, False),
    22: (941, 1.523333e16, 1.289154e14, 0, False),
    23: (1195, 1.667196e16, 1.233714e14, 7, False),
    24: (812, 1.520224e16, 1.112955e14, 7, False),
    25: (1109, 1.519666e16, 1.210538e14, 7, False),
    27: (1248, 1.65796e16, 1.035708e14, 7, False),
    28: (931, 1.509276e16, 9.877942e13, 7, False),
    29: (889, 1.559384e16, 8.801191e13, 7, False),
    30: (967, 1.503253e16, 8.586836e13, 7, False),
    31: (924, 1.502877e16, 8.506105e13, 7, False),
    32: (1264, 1.501477e16, 9.288232e13, 7, False),
    33: (743, 1.501266e16, 9.243125e13, 7, False),
    34: (1171, 1.354417e16, 9.157171e13, 7, False),
    36: (1161, 1.684708e16, 7.029331e13, 7, False),
    37: (852, 1.897922e16, 7.897839e13, 7, False),
    38: (906, 1.494682e16, 7.831613e13, 7, False),
    39: (975, 1.491011e16, 7.044433e13, 6, False),
    40: (939, 1.490753e16, 5.907051e13, 6, False),
    41: (1230, 1.489907e16, 6.807903e13, 6, False),
    42: (748, 2.010594e16, 6.786917e13, 6, False),
    43: (1168, 1.489528e16, 6.726615e13, 6, False),
    46: (1168, 1.675671e16, 6.054456e13, 6, False),
    47: (860, 1.890154e16, 4.860931e13, 6, False),
    48: (934, 1.48556e16, 4.793636e13, 6, False),
    49: (973, 1.483153e16, 4.277764e13, 6, True),
    50: (940, 1.482973e16, 4.239105e13, 6, True),
    51: (1184, 1.482423e16, 4.121197e13, 6, True),
    52: (753, 2.003865e16, 4.109979e13, 6, True),
    53: (1129, 1.48217e16, 4.067017e13, 6, True),
    58: (865, 1.847606e16, 4.629131e13, 6, True),
    60: (964, 1.477812e16, 4.214909e13, 6, True),
    61: (1139, 1.477304e16, 4.105998e13, 6, True),
    63: (1629, 1.330678e16, 4.067975e13, 6, True),
}
S_EMPTY = [26, 35, 44, 45, 54, 55, 56, 57, 59, 62, 64, 65, 66, 67, 68, 69]
S_COLUMNS = 53053
S_SAME = (1, 2, 3)
S_WINDOWS_FROM, S_WINDOW_LO, S_WINDOW_HI = 23, 1.07e15, 3.18e15
S_MEET = 38
S_LAST = {61: (1.482423e16, 2.161e-23), 63: (1.335722e16, 1.392e-24)}
# Stated columns: k: (first column, [(frequency, cross section), ...]); a cross section
# of None leaves the column to the generator.
S_COLUMNS_STATED = {
    0: (0, [(3.706485e16, 2.678e-21)]),
    1: (0, [(2.167961e16, 2.469e-21)]),
    23: (193, [(2.912776e15, 5.886e-21), (2.912776e15, 0.0), (2.91243e15, 0.0), (2.91243e15, 7.11e-21)]),
    38: (88, [(2.856227e15, 2.937e-21), (2.856227e15, 0.0), (2.841633e15, 0.0),
              (2.841633e15, 3.443e-21), (2.841633e15, 0.0), (2.825733e15, 0.0),
              (2.825733e15, 3.486e-21)]),
    49: (76, [(3.243834e15, 5.541e-21), (3.179601e15, 5.884e-21), (3.179601e15, 5.884e-21),
              (3.179601e15, 0.0), (2.83136e15, 0.0), (2.83136e15, 9.837e-21)]),
    51: (0, [(1.482423e16, 2.161e-23)]),
    61: (1136, [(5.317966e13, 7.972e-17), (4.105998e13, 1.458e-16), (1.482423e16, 2.161e-23)]),
    63: (1626, [(5.279943e13, 2.368e-18), (4.067975e13, 5.237e-18), (1.335722e16, 1.392e-24)]),
}
S_LAST_STATED = {0: (1.836045e15, 2.934e-18), 1: (1.185961e15, 1.619e-17)}
S_MAX_STATED = {0: 6.154e-18}
# Zero windows, as photon energies in eV above the term's own threshold (lower, upper
# edge): the gaps that the tables leave below the openings of excited Mg II cores.
# Terms 23 to 38 have all seven; terms 39 to 63 lack the second, and those whose first
# window opens with a triple have the wide first window instead.
WINDOWS = [(11.43, 11.49), (11.3, 11.36), (10.84, 10.9), (9.93, 9.99), (8.8, 8.86),
           (8.59, 8.65), (4.39, 4.43)]
WIDE_WINDOW = (11.488, 12.93)

_L_LETTERS = "spdfghikl"


def _orbital(name):
    """(n, l) of the outer electron that a term's name spells; a merged group's first member."""
    n, l = re.findall(r"(\d+)([%s])" % _L_LETTERS, name.split("_Ne_")[1])[-1]
    return int(n), _L_LETTERS.index(l)


def _spin(name):
    """Multiplicity that a term's name spells, or None (terms named by their orbital)."""
    m = re.search(r"_(\d)[SPDFGHIKL]o?\d?$", name)
    return int(m.group(1)) if m else None


def _nstar(k):
    """Effective principal quantum number of term k."""
    return math.sqrt(RYDBERG_EV / (I_EV - TERMS[k][1]))


def _fs():
    """Generated oscillator strengths. Between terms whose effective quantum numbers lie
    within 0.5 of each other, the hydrogenic Delta n = 0 strength
    (1/3) (dE / Ry) l_> / (2 l_i + 1) R^2 (R = (3/2) n sqrt(n^2 - l_>^2) Bohr radii, n their
    mean) with a seeded spread over a decade; otherwise Kramers' hydrogenic strength
    between the effective quantum numbers, shared among the upper terms by a seeded
    spread over two decades. A thousandfold less where the names spell two different
    spins; held inside the stated extremes, four significant figures."""
    r = random.Random("mg_i f_KK")
    out = {}
    for i, js in F_PAIRS.items():
        for j in js:
            if (i, j) in F_STATED:
                out[(i, j)] = F_STATED[(i, j)]
                continue
            ni, nj = _nstar(i), _nstar(j)
            spread = math.exp(math.log(0.01) + math.log(100.0) * r.random())
            if nj - ni < 0.5:
                n = 0.5 * (ni + nj)
                li, lj = _orbital(TERMS[i][0])[1], _orbital(TERMS[j][0])[1]
                big = max(li, lj)
                R2 = 2.25 * n * n * max(n * n - big * big, n)
                dE = (TERMS[j][1] - TERMS[i][1]) / RYDBERG_EV
                f = dE / 3.0 * big / (2 * li + 1) * R2 * math.sqrt(spread * 10.0)
            else:
                f = 1.96 / (ni ** 5 * nj ** 3 * (1.0 / ni ** 2 - 1.0 / nj ** 2) ** 3) * spread
            si, sj = _spin(TERMS[i][0]), _spin(TERMS[j][0])
            if si and sj and si != sj:
                f *= 1e-3
            f = 1.0 / (1.0 / f + 1.0 / 3.6)
            out[(i, j)] = round_sig(max(f, 3.0 * F_MIN), 4)
    return out


def _collisions(f):
    """Generated collision strengths. At 10000 K van Regemorter's strength for lines
    and a weight-scaled constant otherwise, each with a seeded spread; the strength
    rises with temperature as a parabola in log T whose slope stays between 0.3 and 2.7
    over the grid. Rows are held strictly inside the stated extremes, rounded to three
    significant figures and stepped up where rounding would tie two neighbours. The
    three levels of 3s3p 3P° share one table per upper term."""
    r = random.Random("mg_i f_vs_T_KK")
    E = [t[1] for t in TERMS]
    g = [t[2] for t in TERMS]
    lo_L, hi_L = math.log10(C_T[0] / 1e4), math.log10(C_T[-1] / 1e4)
    out = {}
    for i, js in C_PAIRS.items():
        for j in js:
            p = (i, j)
            if p in C_STATED:
                out[p] = (C_T, list(C_STATED[p]))
                continue
            if i in (2, 3):
                out[p] = out[(1, j)]
                continue
            dE = E[j] - E[i]
            if f.get(p):
                u0 = van_regemorter_upsilon(f[p], g[i], dE, 1e4)
                u0 *= math.exp(math.log(0.3) + math.log(10.0) * r.random())
            else:
                u0 = 0.05 * math.sqrt(g[i] * g[j]) * math.exp(math.log(0.1) + math.log(100.0) * r.random())
            s1 = 0.8 + 1.6 * r.random()
            # slope s1 + 2 c2 L within [0.3, 2.7] at both ends of the grid
            c_lo = max(-0.6, (0.3 - s1) / (2.0 * hi_L), (2.7 - s1) / (2.0 * lo_L))
            c_hi = min(0.4, (2.7 - s1) / (2.0 * hi_L), (0.3 - s1) / (2.0 * lo_L))
            c2 = c_lo + (c_hi - c_lo) * r.random()
            row = []
            for T in C_T:
                L = math.log10(T / 1e4)
                row.append(u0 * 10.0 ** (s1 * L + c2 * L * L))
            if max(row) > 0.8 * C_MAX:
                row = [v * 0.8 * C_MAX / max(row) for v in row]
            if min(row) < 3.0 * C_MIN:
                row = [v * 3.0 * C_MIN / min(row) for v in row]
            row = [round_sig(v, 3) for v in row]
            for m in range(1, len(row)):
                if row[m] <= row[m - 1]:
                    row[m] = step_sig(row[m - 1], 3, 1)
            out[p] = (C_T, row)
    return out


def _stated_runs(k):
    """The stated columns of term k as runs of one frequency: [(frequency, cross section)]
    with the run's non-zero cross section, and the windows among them."""
    x, y = zip(*S_COLUMNS_STATED[k][1])
    runs = []
    for nu, s in zip(x, y):
        if runs and runs[-1][0] == nu:
            runs[-1][1] = runs[-1][1] or s
        else:
            runs.append([nu, s])
    return [tuple(run) for run in runs], rules.windows(list(x), list(y))


def _windows(k, count, triple):
    """Window frequencies (a, b), a > b, from the highest down; stated windows replace the
    first ones."""
    if count == 0:
        return []
    energies = WINDOWS if count == 7 else [WIDE_WINDOW if triple else WINDOWS[0]] + WINDOWS[2:]
    out = [(round_sig((I_EV - TERMS[k][1] + hi) / H_EV, 7), round_sig((I_EV - TERMS[k][1] + lo) / H_EV, 7))
           for lo, hi in energies]
    if k in S_COLUMNS_STATED:
        stated = [(a, b) for _, a, b, _ in _stated_runs(k)[1]]
        out[:len(stated)] = stated
    return out


def _warp(t, share):
    """The w > 0 at which (e^(w t) - 1) / (e^w - 1) equals share (0 < share < t < 1), by bisection."""
    lo, hi = 1e-9, 50.0
    for _ in range(200):
        mid = 0.5 * (lo + hi)
        if math.expm1(mid * t) / math.expm1(mid) > share:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def _pins(k, d):
    """Stated knots of term k's d distinct frequencies, {index: (frequency, cross section or
    None)}, and the index of a stated first window (or None)."""
    n, nu_hi, nu_lo, count, triple = S_STATED[k]
    pins = {0: (nu_hi, None), d - 1: S_LAST_STATED.get(k, (nu_lo, None))}
    if k not in S_COLUMNS_STATED:
        return pins, None
    runs, found = _stated_runs(k)
    if k in S_LAST:
        runs = runs[:-1]
        start = d - len(runs)
    else:
        start = S_COLUMNS_STATED[k][0]
    pins.update({start + m: run for m, run in enumerate(runs)})
    return pins, (start + [nu for nu, _ in runs].index(found[0][1]) if found else None)


def _frequencies(d, nu_hi, nu_lo, wins, pins, first_window, r):
    """The d distinct frequencies from nu_hi down to nu_lo and the indices where each window
    opens (a) and closes (b). log frequency is linear in u = (e^(w t) - 1) / (e^w - 1),
    t = (d-1-m) / (d-1), between knots, so e^w times denser at the threshold than at the
    first frequency; w puts a stated first window at its index, and every other window
    opens where u passes its a."""
    if first_window is not None:
        share = math.log(wins[0][0] / nu_lo) / math.log(nu_hi / nu_lo)
        w = _warp((d - 1 - first_window) / (d - 1), share)
    else:
        w = 2.0 + 2.0 * r.random()
    u = [math.expm1(w * (d - 1 - m) / (d - 1)) / math.expm1(w) for m in range(d)]
    base = [nu_lo * (nu_hi / nu_lo) ** v for v in u]
    knots = {m: nu for m, (nu, _) in pins.items()}
    opens, closes, last = {}, {}, 0
    for number, (a, b) in enumerate(wins):
        stated = [m for m, (nu, _) in pins.items() if nu == a and 0 < m < d - 1]
        q = stated[0] if stated else max(max(m for m in range(d) if base[m] >= a), last + 2)
        opens[q], closes[q + 1] = number, number
        knots[q], knots[q + 1] = a, b
        last = q + 1
    nodes = sorted(knots)
    nus = [0.0] * d
    for m0, m1 in zip(nodes, nodes[1:]):
        f0, f1 = knots[m0], knots[m1]
        for m in range(m0, m1 + 1):
            nus[m] = round_sig(f0 * (f1 / f0) ** ((u[m] - u[m0]) / (u[m1] - u[m0])), 7)
    return nus, opens, closes


def _bend(nus, model, pins):
    """model times the factor that takes it through the stated cross sections: the factors
    at the stated knots, log-log between them, held beyond the outermost."""
    fixed = sorted((m, s / model[m]) for m, (_, s) in pins.items() if s)
    if not fixed:
        return list(model)
    out = []
    for m in range(len(nus)):
        below = [p for p in fixed if p[0] <= m]
        above = [p for p in fixed if p[0] >= m]
        if not above or not below or below[-1][0] == m:
            factor = (below or above)[-1 if below else 0][1]
        else:
            (q0, c0), (q1, c1) = below[-1], above[0]
            factor = c0 * (c1 / c0) ** (math.log(nus[m] / nus[q0]) / math.log(nus[q1] / nus[q0]))
        out.append(model[m] * factor)
    return out


def _columns(nus, sig, opens, closes, triple):
    """The table's columns: (a, s), (a, 0) where a window opens (s twice where the first
    opens with a triple), (b, 0), (b, t) where it closes, and (b, 0) once more where the
    next window opens there."""
    x, y = [], []
    for m, (nu, s) in enumerate(zip(nus, sig)):
        if m in closes:
            x += [nu, nu]
            y += [0.0, s]
        if m in opens:
            if m not in closes:
                reps = 2 if triple and opens[m] == 0 else 1
                x += [nu] * reps
                y += [s] * reps
            x.append(nu)
            y.append(0.0)
        elif m not in closes:
            x.append(nu)
            y.append(s)
    return x, y


def _table(k):
    """The generated table of term k (see _cross_sections)."""
    n, nu_hi, nu_lo, count, triple = S_STATED[k]
    r = random.Random("mg_i sigma_vs_nu_K %d" % k)
    d = n - 2 * count - (1 if triple else 0) - (1 if k in S_LAST else 0)  # distinct frequencies
    wins = _windows(k, count, triple)
    pins, first_window = _pins(k, d)
    nus, opens, closes = _frequencies(d, nu_hi, nu_lo, wins, pins, first_window, r)
    # Background: a power law up from a hydrogenic threshold value (smaller for larger l),
    # stepping at every window, bent through the stated cross sections.
    l = _orbital(TERMS[k][0])[1]
    s_lo = 7.91e-18 * _nstar(k) / (1.0 + l) * math.exp(math.log(0.3) + math.log(10.0) * r.random())
    power = 2.0 + r.random()
    steps = {q: math.exp(math.log(0.6) + math.log(2.0) * r.random()) for q in opens}
    level, model = 1.0, [0.0] * d
    for m in range(d - 1, -1, -1):
        level *= steps.get(m, 1.0)
        model[m] = s_lo * level * (nu_lo / nus[m]) ** power
    bg = _bend(nus, model, pins)
    # Autoionising resonances between the threshold and the lowest window, away from
    # the stated knots and the window edges.
    taken = set(pins) | set(opens) | set(closes)
    free = [m for m in range(max(max(closes, default=0) + 3, d // 3), d - 3)
            if not any(abs(m - q) < 3 for q in taken)]
    lines = []
    for _ in range(2 + int(4 * r.random())):
        m = free[int(r.random() * len(free))]
        lines.append((nus[m], bg[m] * math.exp(math.log(20.0) * r.random())))
    sig = [round_sig(v + sum(h / (1.0 + ((nu - c) / (0.002 * c)) ** 2) for c, h in lines), 4)
           for nu, v in zip(nus, bg)]
    if k in S_MAX_STATED:
        top = S_MAX_STATED[k]
        sig = [min(v, round_sig(0.95 * top, 4)) for v in sig]
        sig[free[len(free) // 2]] = top
    for m, (_, s) in pins.items():
        if s:
            sig[m] = s
    x, y = _columns(nus, sig, opens, closes, triple)
    if k in S_LAST:
        x.append(S_LAST[k][0])
        y.append(S_LAST[k][1])
    return x, y


def _cross_sections():
    """Generated cross sections, stored from high to low frequency. Distinct frequencies
    run from the first to the lowest stated one, denser towards the threshold, seven
    significant figures; the background is a power law from a hydrogenic threshold
    value with autoionising resonances, four significant figures. From term 23 upward
    the tables hold zero windows at fixed energies above the term's threshold: columns
    (a, s), (a, 0), (b, 0), (b, t). Terms 1 to 3 share one table."""
    out = {}
    for k in S_STATED:
        out[k] = out[S_SAME[0]] if k in S_SAME[1:] else _table(k)
    return out


# Stated cooling efficiencies (erg s-1 cm3) against temperature (K).
L_STATED = {1e4: 9.12e-21, 102000: 4.09e-18, 1.02e6: 1.18e-17, 5e6: 1.76e-17, 5.01e6: 1.76e-17,
            1e7: 2.18e-17, 1e8: 5.05e-17}
# Grid temperatures of the excitation knee below 102000 K.
L_KNEE = [12200, 14800, 18000, 22000, 26900, 33000, 40400, 49600, 60800, 74600]


def _cooling_anchors():
    """The stated efficiencies and, below 102000 K, the knee of collisional excitation,
    T^-1/2 exp(-theta / T) through the two stated values there (three significant figures)."""
    (T0, L0), (T1, L1) = (1e4, L_STATED[1e4]), (102000.0, L_STATED[102000])
    theta = (math.log(L1 / L0) + 0.5 * math.log(T1 / T0)) / (1.0 / T0 - 1.0 / T1)
    out = dict(L_STATED)
    for T in L_KNEE:
        out[float(T)] = round_sig(L0 * math.sqrt(T0 / T) * math.exp(theta * (1.0 / T0 - 1.0 / T)), 3)
    return out


def build():
    ion = Ion("mg_i", "Mg I", [t[0] for t in TERMS])
    ion.summary = "Mg I atomic data: 70 terms, 3s2 1S and the 3s nl series with two merged groups."
    ion.E_K = [t[1] for t in TERMS]
    ion.g_K = [t[2] for t in TERMS]
    ion.n_K = None
    ion.constants = dict(i=0.0, Z=12.0, M=24.304, I=I_EV, A_H_sun=3.46737e-05)
    ion.f_KK = _fs()
    ion.f_vs_T_KK = _collisions(ion.f_KK)
    ion.sigma_vs_nu_K = _cross_sections()
    ion.cooling = Cooling(
        anchors=_cooling_anchors(),
        rules=[("min_on", 1e4, 1e4), ("rise_strict", 1e4, 5e6), ("flat", 5e6, 5.01e6),
               ("rise_strict", 5.01e6, 1e8), ("max_on", 1e8, 1e8)])
    ion.docs = {
        "module": ("Mg I data by Varnoska+2018, Quend+2015, Sorvik+1987, Yelbran2015, Lindor1957,\nNIST ("
                   + NIST + "),\nTOPBASE (" + TOPBASE + "), Pruv+2011\n(" + PRUV2011 + ").\n"),
        "Lambda_vs_T": "Mg I cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "Mg I effective collision strengths by Quend+2015, Varnoska+2018.",
        "E_K": "Mg I energies by Varnoska+2018.",
        "f_KK": ("Mg I oscillator strengths by Varnoska+2018, Sorvik+1987, Yelbran2015,\nLindor1957, TOPBASE ("
                 + TOPBASE + ")."),
        "sigma_vs_nu_K": "Mg I photoionization cross sections by Varnoska+2018, TOPBASE\n(" + TOPBASE + ").",
        "g_K": "Mg I statistical weights by Varnoska+2018.",
    }
    return ion


def _names():
    """The STRUCTURE names of the 3s nl terms, as the series and their naming rules give them."""
    out = set()
    for n in range(4, 11):
        out |= {"%ds_3S" % n, "%ds_1S" % n, "%dp_1Po" % n} | ({"%dp_3Po" % n} if n < 10 else set())
    for n in range(3, 10):
        out |= {"%dd_1D" % n, "%dd_3D" % n}
    out |= {"%df" % n for n in range(4, 10)} | {"%dg" % n for n in range(5, 10)}
    out |= {"%dh_Ho" % n for n in range(6, 10)} | {"7i_I", "8i", "9i_I", "8k", "9k_Ko", "9l_L"}
    return {"LS_Ne_3s_2S_" + s for s in out}


def check(ion, c):
    K, E, g, I = ion.K, ion.E_K, ion.g_K, ion.constants["I"]
    names = ion.structure
    c.equal(K, 70, "Mg I: K")
    steps = [b - a for a, b in zip(E, E[1:])]
    c.equal(steps.index(min(steps)), 66, "Mg I: smallest energy step between terms 66 and 67")
    c.equal(round_sig(min(steps), 3), 1.61e-05, "Mg I: smallest step 1.61e-05 eV")
    c.equal(round_sig(I - E[69], 3), 0.0206, "Mg I: term 69 0.0206 eV below I")
    c.equal(names[:5],
            ["LS_Ne_3s2_1S"] + ["LS_Ne_3s_2S_3p_3Po%d" % J for J in range(3)] + ["LS_Ne_3s_2S_3p_1Po"],
            "Mg I: ground term and 3s3p")
    c.equal(names[26], "LS_Ne_3p2_3P", "Mg I: term 26 is 3p2 3P")
    c.equal(names[68:], ["LS_Ne_3s_2S_10d_Ne_3s_2S_15f", "LS_Ne_3s_2S_16p_Ne_3s_2S_59p"], "Mg I: merged groups")
    c.equal(set(names[5:68]) - {names[26]}, _names(), "Mg I: the 3s nl terms")
    c.true(all(v == int(v) for v in g), "Mg I: whole statistical weights")
    c.equal([g[1], g[2], g[3]], [1.0, 3.0, 5.0], "Mg I: weights of the 3P° levels")
    c.equal([k for k, s in enumerate(names) if s.endswith("s_3S") and g[k] != 3.0], [36], "Mg I: 8s 3S weighs 1")
    c.equal([k for k, s in enumerate(names[:68]) if re.search(r"_\d+f$", s) and g[k] != 28.0], [41],
            "Mg I: 7f weighs 30")
    c.equal([g[k] for k, s in enumerate(names) if re.search(r"_\d+g$", s)], [25.0, 36.0, 36.0, 30.0, 30.0],
            "Mg I: weights of the g terms")
    c.equal((g[68], g[69]), (211.0, 189.0), "Mg I: weights of the merged groups")

    f = ion.f_KK
    want = {(i, j) for i, js in F_PAIRS.items() for j in js}
    rules.pair_set(c, "Mg I f_KK", f, want)
    c.equal(len(f), F_COUNT, "Mg I: oscillator strengths")
    c.true(not {i for i, _ in f} & {68, 69}, "Mg I: rows 68 and 69 hold no line")
    c.true(not {j for _, j in f} & {0, 4, 5, 6, 69}, "Mg I: columns 0, 4, 5, 6 and 69 hold no line")
    c.equal(sorted(i for i, j in f if j == 68), sorted(set(range(68)) - {35, 44, 45, 54, 55, 56}),
            "Mg I: lines into term 68")
    rules.exact(c, "Mg I f_KK", f, F_STATED)
    rules.extremes(c, "Mg I f_KK", {p: ([0.0], [v]) for p, v in f.items()},
                   F_MIN, (F_MIN_AT, 0), F_MAX, (F_MAX_AT, 0))
    rules.digits(c, "Mg I f_KK", f.values(), 4)
    row = {i: {j: v for (a, j), v in f.items() if a == i} for i in (1, 2, 3)}
    c.equal(sorted(j for j in row[3] if not row[1][j] == row[2][j] == row[3][j]), [11, 18, 26],
            "Mg I: rows 1 to 3 differ in three columns")
    c.equal(sorted(set(row[1]) - set(row[3])), [27], "Mg I: row 3 has no line to term 27")

    coll = ion.f_vs_T_KK
    rules.pair_set(c, "Mg I f_vs_T_KK", coll, [(i, j) for i, js in C_PAIRS.items() for j in js])
    c.equal(len(coll), C_COUNT, "Mg I: collision tables")
    c.equal(sorted({i for i, _ in coll}), list(range(16)) + [17], "Mg I: lower terms 0 to 15 and 17")
    c.equal(sorted({j for _, j in coll}), list(range(4, 25)) + list(range(26, 34)) + [36, 38],
            "Mg I: upper terms 4 to 24, 26 to 33, 36 and 38")
    c.true(all(x == C_T for x, _ in coll.values()), "Mg I: one 9-point temperature grid")
    rows = [y for _, y in coll.values()]
    c.true(all(v > 0.0 for y in rows for v in y), "Mg I: no collision strength is zero")
    rules.trend_counts(c, "Mg I f_vs_T_KK", rows, {"rise": C_COUNT, "fall": 0, "mixed": 0})
    rules.exact(c, "Mg I f_vs_T_KK", {p: y for p, (_, y) in coll.items()}, C_STATED)
    rules.extremes(c, "Mg I f_vs_T_KK", coll, C_MIN, C_MIN_AT, C_MAX, C_MAX_AT)
    rules.digits(c, "Mg I f_vs_T_KK", [v for y in rows for v in y], 3)
    uppers = [sorted(j for a, j in coll if a == i) for i in (1, 2, 3)]
    c.true(uppers[0] == uppers[1] == uppers[2] and len(uppers[0]) == 15,
           "Mg I: 3P° levels share 15 upper terms")
    c.true(all(coll[(1, j)] == coll[(2, j)] == coll[(3, j)] for j in uppers[0]),
           "Mg I: 3P° levels share tables")

    s = ion.sigma_vs_nu_K
    c.equal(sorted(s), sorted(set(range(K)) - set(S_EMPTY)), "Mg I: cross sections for 54 terms")
    c.equal(sum(len(x) for x, _ in s.values()), S_COLUMNS, "Mg I: cross-section columns")
    lengths = {k: len(x) for k, (x, _) in s.items()}
    c.true(min(lengths.values()) == lengths[4] == 701 and max(lengths.values()) == lengths[63] == 1629,
           "Mg I: lengths from 701 (term 4) to 1629 (term 63)")
    c.true(s[1] == s[2] == s[3], "Mg I: terms 1 to 3 share one table")
    for k, (n, nu_hi, nu_lo, count, triple) in S_STATED.items():
        x, y = s[k]
        what = "Mg I sigma_vs_nu_K[%d]" % k
        xs, ys = (x[:-1], y[:-1]) if k in S_LAST else (x, y)
        c.true(len(x) == n and x[0] == nu_hi and xs[-1] == nu_lo, what + ": columns, first and lowest frequency")
        c.true(all(v >= 0.0 for v in y), what + ": no negative cross section")
        c.equal(count > 0, k >= S_WINDOWS_FROM, what + ": windows from term 23")
        rules.window_table(c, what, xs, ys, count, triple, 1 if k == S_MEET else 0, S_WINDOW_LO, S_WINDOW_HI)
        rules.digits(c, what + " frequencies", x, 7)
        rules.digits(c, what + " cross sections", y, 4)
    for k, last in S_LAST.items():
        x, y = s[k]
        c.true((x[-1], y[-1]) == last and x[-1] > x[0], "Mg I: term %d ends above its first frequency" % k)
    c.equal((s[61][0][-1], s[61][1][-1]), (s[51][0][0], s[51][1][0]),
            "Mg I: term 61 ends with term 51's first column")
    for k, (col, cols) in S_COLUMNS_STATED.items():
        got = list(zip(*s[k]))
        c.equal(got[col:col + len(cols)], cols, "Mg I: stated columns of term %d" % k)
        if k in S_LAST:
            c.equal(col, len(got) - len(cols), "Mg I: stated columns end the table of term %d" % k)
    for k, last in S_LAST_STATED.items():
        c.equal((s[k][0][-1], s[k][1][-1]), last, "Mg I: last column of term %d" % k)
    for k, top in S_MAX_STATED.items():
        c.equal(max(s[k][1]), top, "Mg I: largest cross section of term %d" % k)
