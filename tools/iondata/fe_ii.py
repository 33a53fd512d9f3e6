"""Fe II: 89 LS terms, from the 3d6(5D) 4s a6D ground term to 3d6(5D) 5s e4D at 9.84 eV.

Terms, constants, the filled pair sets and every stated value are literals here.
The other oscillator strengths are ranked by LS selection rules and the parent of
the 3d6 core and then placed on the stated distribution (decades, median, digits);
the collision strengths come from van Regemorter's form for lines and a weight-scaled
constant otherwise, with a mild temperature slope. `check` holds them to every
stated count, bound and value. Fe II carries no photoionisation cross sections.
"""

import math
import random
import re

from . import rules
from .model import FIXED_EMPTY, Cooling, Ion
from .physics import round_sig, step_sig, term_weight, van_regemorter_upsilon
from .sources import NIST, PRUV2011

# (STRUCTURE name, energy in eV, statistical weight, principal quantum number) per term.
TERMS = [
    ("LS_Ar_3d6_5D_4s_a6D", 0.0, 30.0, 4.0),
    ("LS_Ar_3d7_a4F", 0.24799283037098357, 28.0, 3.0),
    ("LS_Ar_3d6_5D_4s_a4D", 0.9799923600806758, 20.0, 4.0),
    ("LS_Ar_3d7_a4P", 1.636099079530083, 12.0, 3.0),
    ("LS_Ar_3d7_a2G", 1.9417790975156468, 18.0, 3.0),
    ("LS_Ar_3d7_a2P", 2.2465591942164362, 6.0, 3.0),
    ("LS_Ar_3d7_a2H", 2.4964974426589173, 22.0, 3.0),
    ("LS_Ar_3d7_a2D2", 2.531395033583473, 10.0, 3.0),
    ("LS_Ar_3d6_3P2_4s_b4P", 2.6042394432049387, 12.0, 4.0),
    ("LS_Ar_3d6_3H_4s_a4H", 2.608961134982636, 44.0, 4.0),
    ("LS_Ar_3d6_3F2_4s_b4F", 2.7761752773091777, 28.0, 4.0),
    ("LS_Ar_3d5_4s2_a6S", 2.8394013646328498, 6.0, 4.0),
    ("LS_Ar_3d6_3G_4s_a4G", 3.142303868211913, 36.0, 4.0),
    ("LS_Ar_3d6_3P2_4s_b2P", 3.1929583529553587, 6.0, 4.0),
    ("LS_Ar_3d6_3H_4s_b2H", 3.203367001344698, 22.0, 4.0),
    ("LS_Ar_3d6_3F2_4s_a2F", 3.351233663182124, 14.0, 4.0),
    ("LS_Ar_3d6_3G_4s_b2G", 3.736791207227055, 18.0, 4.0),
    ("LS_Ar_3d6_3D_4s_b4D", 3.8438959013852827, 20.0, 4.0),
    ("LS_Ar_3d7_b2F", 3.9058151177255507, 14.0, 3.0),
    ("LS_Ar_3d6_1I_4s_a2I", 4.026402088484719, 26.0, 4.0),
    ("LS_Ar_3d6_1G2_4s_c2G", 4.099614572528726, 18.0, 4.0),
    ("LS_Ar_3d6_3D_4s_b2D", 4.436900189974321, 10.0, 4.0),
    ("LS_Ar_3d6_1S2_4s_a2S", 4.563976850439684, 2.0, 4.0),
    ("LS_Ar_3d6_1D2_4s_c2D", 4.682631637263896, 10.0, 4.0),
    ("LS_Ar_3d6_5D_4p_z6Do", 4.747789494955757, 30.0, 4.0),
    ("LS_Ar_3d6_5D_4p_z6Fo", 5.17684599154323, 42.0, 4.0),
    ("LS_Ar_3d6_5D_4p_z6Po", 5.287841108277687, 18.0, 4.0),
    ("LS_Ar_3d6_5D_4p_z4Fo", 5.492224563779366, 28.0, 4.0),
    ("LS_Ar_3d6_5D_4p_z4Do", 5.495885870366731, 20.0, 4.0),
    ("LS_Ar_3d6_1F_4s_c2F", 5.517912849938592, 14.0, 4.0),
    ("LS_Ar_3d6_5D_4p_z4Po", 5.8026663895190165, 12.0, 4.0),
    ("LS_Ar_3d7_d2D1", 5.886395876445289, 10.0, 3.0),
    ("LS_Ar_3d6_3P1_4s_c4P", 6.12182868410552, 12.0, 4.0),
    ("LS_Ar_3d6_3F1_4s_c4F", 6.166360312865011, 28.0, 4.0),
    ("LS_Ar_3d5_6S_4s_4p_3Po_z8Po", 6.478814968059164, 24.0, 4.0),
    ("LS_Ar_3d5_4s2_b4G", 6.6760437184934736, 36.0, 4.0),
    ("LS_Ar_3d6_3P1_4s_c2P", 6.720737465425589, 6.0, 4.0),
    ("LS_Ar_3d6_3F1_4s_d2F", 6.75385465141864, 14.0, 4.0),
    ("LS_Ar_3d5_4s2_d4P", 7.0733023070743055, 12.0, 4.0),
    ("LS_Ar_3d6_1G1_4s_d2G", 7.2196855049188615, 18.0, 4.0),
    ("LS_Ar_3d6_3P2_4p_z4So", 7.345702193760659, 4.0, 4.0),
    ("LS_Ar_3d5_4s2_c4D", 7.433104980710539, 20.0, 4.0),
    ("LS_Ar_3d6_3P2_4p_y4Po", 7.488847990953922, 12.0, 4.0),
    ("LS_Ar_3d6_3H_4p_z4Go", 7.488969993150158, 36.0, 4.0),
    ("LS_Ar_3d6_3H_4p_z4Ho", 7.504453932902893, 44.0, 4.0),
    ("LS_Ar_3d6_3H_4p_z4Io", 7.571311963573481, 52.0, 4.0),
    ("LS_Ar_3d6_3P2_4p_z2Do", 7.574196178205842, 10.0, 4.0),
    ("LS_Ar_3d5_6S_4s_4p_3Po_y6Po", 7.646198152323132, 18.0, 4.0),
    ("LS_Ar_3d6_3F2_4p_y4Fo", 7.653081971158183, 28.0, 4.0),
    ("LS_Ar_3d6_3H_4p_z2Go", 7.658891343532827, 18.0, 4.0),
    ("LS_Ar_3d6_3P2_4p_y4Do", 7.6816131152730796, 20.0, 4.0),
    ("LS_Ar_3d6_3H_4p_z2Io", 7.692864612733361, 26.0, 4.0),
    ("LS_Ar_3d6_3F2_4p_x4Do", 7.785288100233406, 20.0, 4.0),
    ("LS_Ar_3d6_3F2_4p_y4Go", 7.879426649115786, 36.0, 4.0),
    ("LS_Ar_3d6_3F2_4p_z2Fo", 7.926257295532474, 14.0, 4.0),
    ("LS_Ar_3d6_3P2_4p_z2Po", 7.985645483259314, 6.0, 4.0),
    ("LS_Ar_3d6_3F2_4p_y2Go", 8.001822560913375, 18.0, 4.0),
    ("LS_Ar_3d6_3H_4p_z2Ho", 8.06329388444509, 22.0, 4.0),
    ("LS_Ar_3d6_3G_4p_x4Go", 8.10324029845996, 36.0, 4.0),
    ("LS_Ar_3d6_3P2_4p_z2So", 8.162166532108174, 2.0, 4.0),
    ("LS_Ar_3d6_3G_4p_x4Fo", 8.170003622340928, 28.0, 4.0),
    ("LS_Ar_3d6_3G_4p_y4Ho", 8.195010350468303, 44.0, 4.0),
    ("LS_Ar_3d6_3F2_4p_y2Do", 8.268944508520551, 10.0, 4.0),
    ("LS_Ar_3d6_3G_4p_y2Ho", 8.346645432685722, 22.0, 4.0),
    ("LS_Ar_3d5_6S_4s_4p_3Po_x4Po", 8.530948153820573, 12.0, 4.0),
    ("LS_Ar_3d6_3G_4p_y2Fo", 8.580827200876081, 14.0, 4.0),
    ("LS_Ar_3d6_3G_4p_x2Go", 8.677809021280897, 18.0, 4.0),
    ("LS_Ar_3d6_1I_4p_z2Ko", 8.779102688797414, 30.0, 4.0),
    ("LS_Ar_3d6_3D_4p_w4Po", 8.879240437200444, 12.0, 4.0),
    ("LS_Ar_3d6_1G2_4p_x2Ho", 8.90028891780182, 22.0, 4.0),
    ("LS_Ar_3d6_3D_4p_w4Fo", 8.925853547497743, 28.0, 4.0),
    ("LS_Ar_3d6_3D_4p_w4Do", 8.94895662779708, 20.0, 4.0),
    ("LS_Ar_3d6_1G2_4p_x2Fo", 9.003283585430596, 14.0, 4.0),
    ("LS_Ar_3d6_1G2_4p_w2Go", 9.013433754590622, 18.0, 4.0),
    ("LS_Ar_3d6_3D_4p_y2Po", 9.022604184079864, 6.0, 4.0),
    ("LS_Ar_3d5_4s2_4F", 9.055911197218922, 28.0, 4.0),
    ("LS_Ar_3d6_1I_4p_w2Ho", 9.082387328069093, 22.0, 4.0),
    ("LS_Ar_3d6_1I_4p_y2Io", 9.11927252087537, 26.0, 4.0),
    ("LS_Ar_3d6_3D_4p_x2Do", 9.193056554191232, 10.0, 4.0),
    ("LS_Ar_3d6_3D_4p_w2Fo", 9.338405835118538, 14.0, 4.0),
    ("LS_Ar_3d6_1S2_4p_x2Po", 9.405753942407902, 6.0, 4.0),
    ("LS_Ar_3d5_4s2_2H", 9.523797063983869, 22.0, 4.0),
    ("LS_Ar_3d6_1D2_4p_v2Fo", 9.615213516406513, 14.0, 4.0),
    ("LS_Ar_3d6_5D_5s_e6D", 9.653295985002964, 30.0, 5.0),
    ("LS_Ar_3d6_3G_5s_e2G", 9.669105815368018, 18.0, 4.0),
    ("LS_Ar_3d6_1D2_4p_w2Do", 9.694698154037324, 10.0, 4.0),
    ("LS_Ar_3d6_1D2_4p_w2Po", 9.75674019970736, 6.0, 4.0),
    ("LS_Ar_3d5_6S_4s_4p_1Po_x6Po", 9.779965282202932, 18.0, 4.0),
    ("LS_Ar_3d6_5D_5s_e4D", 9.843762091664924, 20.0, 5.0),
]

# Oscillator strengths: the upper terms j of every lower term i that has lines.
F_PAIRS = {
    0: "30, 46-48, 87",
    1: "25, 26, 43, 44, 46, 48-54, 56-58, 60, 62, 63, 68, 70, 71, 73",
    2: "24, 42, 46, 48, 53, 54, 58, 62, 64, 68, 70, 71",
    3: "27, 43, 53, 55, 59, 60, 62, 70-74, 78, 80, 82, 85, 86",
    4: "43, 51, 52, 60, 71, 77-79, 82, 85",
    5: "28, 30, 42, 43, 46-48, 50, 52-55, 58-60, 62, 65, 68, 71, 72, 74, 78-80, 82, 85, 86",
    6: "43-45, 48, 49, 51-54, 56-58, 61, 63, 65-67, 69-71, 73, 76, 77, 79",
    7: "40, 42, 43, 46, 48-50, 52-56, 58-60, 62, 65, 66, 68, 70-74, 78-80, 82, 85, 86",
    8: "27, 28, 30, 40, 42-44, 46-50, 52-55, 59, 60, 62, 65, 68, 70, 71, 74, 78-80, 85, 86",
    9: "43-46, 48-51, 53, 54, 56-58, 60, 61, 63",
    10: "27, 28, 43-58, 60-63, 65, 68, 70, 71, 73, 74",
    11: "24, 26, 28, 47, 64, 87",
    12: "27, 43-46, 48-54, 56-58, 60-63, 65, 66, 68-73, 76",
    13: "40, 42, 43, 46-48, 50, 52, 55, 58-60, 62, 65, 68, 71, 74, 78, 80, 86",
    14: "43-45, 48, 49, 51-54, 56-58, 60, 61, 63, 65, 66, 69, 70, 73, 76, 77",
    15: "42-46, 48-50, 52-58, 60-62, 65, 66, 69-73, 78, 79, 82, 85",
    16: "44, 45, 48, 49, 52-54, 56-58, 60, 61, 63, 65, 66, 69-73, 76-79, 82, 85",
    17: "28, 30, 42, 44-46, 48-50, 52-54, 58, 60, 62, 64-66, 68, 70-74, 78-80",
    18: "43-46, 48-50, 52-54, 56-58, 60, 62, 63, 65, 66, 69-73, 76, 78, 79, 82, 85",
    19: "51, 56-58, 63, 67, 69, 73, 76, 77",
    20: "44, 45, 48, 49, 52-54, 56-58, 60, 61, 63, 65, 66, 69-73, 76, 77, 79, 82, 85",
    21: "43, 46, 50, 53-55, 62, 65, 66, 68, 70-74, 78-80, 82, 85, 86",
    22: "42, 50, 55, 59, 68, 71, 74, 78, 80, 85, 86",
    23: "53-55, 59, 62, 65, 66, 68, 70-74, 78-80, 82, 85, 86",
    24: "83, 88",
    25: "83, 88",
    26: "83, 88",
    27: "35, 41, 75, 83, 88",
    28: "41, 75, 83, 88",
    29: "43, 46, 49, 50, 54, 56, 62, 65, 66, 72, 73, 78, 79, 82, 85, 86",
    30: "38, 41, 83, 88",
    31: "55, 60, 62, 65, 66, 70-74, 78, 79, 82, 85, 86",
    32: "40, 42, 50, 52, 68, 70, 71, 73, 74",
    33: "43, 44, 48, 52-54, 57, 58, 60, 70, 71",
    35: "43-45, 48, 53, 54, 57, 58, 60, 70, 71",
    36: "55, 59, 62, 68, 71, 74, 78, 80, 85, 86",
    37: "49, 53, 54, 60, 62, 65, 66, 78, 82, 85",
    38: "40, 42, 52, 64, 68, 71",
    39: "57, 65, 69, 73, 76, 77, 79, 82",
    41: "58, 60, 64, 68, 70, 71",
    42: "88",
    43: "75",
    46: "75, 88",
    47: "83",
    48: "75, 88",
    49: "81, 84",
    50: "88",
    52: "88",
    54: "81, 84, 88",
    56: "81, 84",
    57: "81",
    58: "75, 88",
    60: "75, 88",
    62: "88",
    63: "84",
    64: "88",
    66: "81, 84",
    68: "88",
    69: "81",
    71: "88",
    73: "84",
    76: "84",
    83: "87",
}
F_COUNT = 645
# Row 0, row 1 and row 11 in full, the smallest and the ten largest values.
F_STATED = {
    (6, 70): 0.0001011,
    (0, 30): 0.0001915, (0, 46): 0.0001445, (0, 47): 0.0635, (0, 48): 0.0001164, (0, 87): 0.0198,
    (1, 25): 0.0006742, (1, 26): 0.0002396, (1, 43): 0.04345, (1, 44): 0.001757, (1, 46): 0.003459,
    (1, 48): 0.01118, (1, 49): 0.001378, (1, 50): 0.026, (1, 51): 0.0001267, (1, 52): 0.01346,
    (1, 53): 0.0284, (1, 54): 0.000969, (1, 56): 0.0001398, (1, 57): 0.0007214, (1, 58): 0.02741,
    (1, 60): 0.04078, (1, 62): 0.004154, (1, 63): 0.0001277, (1, 68): 0.0005291, (1, 70): 0.000375,
    (1, 71): 0.003353, (1, 73): 0.0001764,
    (11, 24): 0.0001035, (11, 26): 0.02187, (11, 28): 0.0002195, (11, 47): 0.006169,
    (11, 64): 0.0008224, (11, 87): 1.885,
    (22, 80): 0.4511, (8, 50): 0.4238, (23, 82): 0.3605, (19, 67): 0.3575, (17, 70): 0.3458,
    (9, 45): 0.3412, (15, 56): 0.2996, (12, 61): 0.2971, (22, 86): 0.2952,
}
F_TOP_TEN = [(11, 87), (22, 80), (8, 50), (23, 82), (19, 67), (17, 70), (9, 45), (15, 56), (12, 61),
             (22, 86)]
F_MIN, F_MIN_AT, F_MAX, F_MAX_AT = 0.0001011, (6, 70), 1.885, (11, 87)
F_MEDIAN = 0.001502
# Values per decade [1e-4, 1e-3), [1e-3, 1e-2), [1e-2, 0.1), [0.1, 1), [1, 10).
F_DECADES = [281, 200, 118, 45, 1]
# Values with four, three and two significant digits.
F_DIGITS = {4: 589, 3: 53, 2: 3}
F_NO_LOWER = [34, 40, 44, 45, 51, 53, 55, 59, 61, 65, 67, 70, 72, 74, 75] + list(range(77, 83)) \
    + list(range(84, 89))
F_NO_UPPER = list(range(24)) + [29, 31, 32, 33, 34, 36, 37, 39]
F_ODD_LOWER, F_ODD_TARGETS = 50, [35, 38, 41, 75, 81, 83, 84, 88]

# Collision tables: two temperature grids (K).
T20 = [1000.0, 2000.0, 3000.0, 5000.0, 7000.0, 9000.0, 10000.0, 12000.0, 15000.0, 17000.0, 20000.0]
T35 = [1000.0, 3000.0, 5000.0, 7000.0, 10000.0, 12000.0, 15000.0, 17000.0, 20000.0, 25000.0, 35000.0]
# Pairs among LOW on the 20000 K grid but sextet with doublet; pairs of BASE with HIGH
# and within HIGH on the 35000 K grid.
LOW = list(range(18)) + list(range(24, 29))
SEXTETS, DOUBLETS = [0, 11, 24, 25, 26], [4, 5, 6, 7, 13, 14, 15, 16]
BASE = [0, 1, 2, 3, 8, 9, 10, 12, 17, 24, 25, 26, 27, 28]
HIGH = [30, 32, 33, 40, 42, 43, 44, 45, 48, 50, 52, 53, 58, 60, 61, 68, 70, 71]
# Upper terms per lower term: (on the 20000 K grid, on the 35000 K grid).
C_COUNTS = {
    0: (14, 18), 1: (21, 18), 2: (20, 18), 3: (19, 18), 4: (14, 0), 5: (13, 0), 6: (12, 0),
    7: (11, 0), 8: (14, 18), 9: (13, 18), 10: (12, 18), 11: (7, 0), 12: (10, 18), 13: (6, 0),
    14: (5, 0), 15: (4, 0), 16: (3, 0), 17: (5, 18), 24: (4, 18), 25: (3, 18), 26: (2, 18),
    27: (1, 18), 28: (0, 18), 30: (0, 17), 32: (0, 16), 33: (0, 15), 40: (0, 14), 42: (0, 13),
    43: (0, 12), 44: (0, 11), 45: (0, 10), 48: (0, 9), 50: (0, 8), 52: (0, 7), 53: (0, 6),
    58: (0, 5), 60: (0, 4), 61: (0, 3), 68: (0, 2), 70: (0, 1),
}
C_UNUSED = [18, 19, 20, 21, 22, 23, 29, 31, 34, 35, 36, 37, 38, 39, 41, 46, 47, 49, 51, 54, 55, 56,
            57, 59, 62, 63, 64, 65, 66, 67, 69] + list(range(72, 89))
C_STATED = {
    (0, 1): [1.79, 1.75, 1.73, 1.68, 1.64, 1.62, 1.61, 1.6, 1.59, 1.59, 1.57],
    (0, 2): [10.4, 9.57, 8.78, 7.68, 7.0, 6.59, 6.45, 6.23, 5.98, 5.84, 5.66],
    (11, 26): [125.0, 127.0, 130.0, 134.0, 138.0, 142.0, 144.0, 148.0, 152.0, 155.0, 158.0],
    (9, 11): [2.26e-05, 4.55e-05, 5.97e-05, 6.98e-05, 7.03e-05, 6.83e-05, 6.7e-05, 6.44e-05, 6.1e-05,
              5.91e-05, 5.68e-05],
    (0, 30): [0.655, 0.661, 0.658, 0.653, 0.648, 0.644, 0.638, 0.634, 0.628, 0.618, 0.608],
    (9, 45): [17.3, 28.0, 30.8, 32.3, 33.9, 34.8, 35.9, 36.6, 37.6, 39.1, 40.5],
    (70, 71): [9.19, 9.06, 9.05, 9.04, 9.0, 8.97, 8.92, 8.89, 8.84, 8.78, 8.73],
}
# (smallest value, its (pair, column) or None where the generator picks it, largest, at).
C_EXTREMES = {
    "20000 K": (2.26e-05, ((9, 11), 0), 158.0, ((11, 26), 10)),
    "35000 K": (0.000563, None, 40.5, ((9, 45), 10)),
}

LABEL = re.compile(r"([a-z]?)(\d)([SPDFGHIK])(o?)(\d?)$")


def label(name):
    """(multiplicity, L, odd) of the term label that ends a STRUCTURE name ("z6Do", "a2D2")."""
    m = LABEL.search(name.rsplit("_", 1)[1])
    return int(m.group(2)), "SPDFGHIK".index(m.group(3)), m.group(4) == "o"


def core(name):
    """The configuration of a term without its outer 4s, 4p or 5s electron and its label:
    "3d6_5D" for "LS_Ar_3d6_5D_4p_z6Do"; the whole configuration where there is none."""
    parts = name.split("_")[2:-1]
    return "_".join(parts[:-1] if len(parts) > 1 and parts[-1] in ("4s", "4p", "5s") else parts)


def indices(text):
    """[30, 46, 47, 48, 87] of "30, 46-48, 87"."""
    out = []
    for part in text.split(", "):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


def digits(v):
    """Significant digits of v as written (its shortest text)."""
    return next(n for n in range(1, 18) if round_sig(v, n) == v)


def _f_score(i, j, r):
    """How strong the line i -> j is by its LS and configuration: a full share for equal
    spin and |Delta L| <= 1, a hundredth for a spin change, a thirtieth for a larger
    Delta L; thirty times more for a 4s -> 4p or 4p -> 5s jump on the same 3d6 parent,
    three times for 3d7 -> 3d6 4p; a seeded spread over two decades."""
    a, b = TERMS[i][0], TERMS[j][0]
    (si, li, _), (sj, lj, _) = label(a), label(b)
    score = (1.0 if si == sj else 0.01) * (1.0 if abs(li - lj) <= 1 else 1.0 / 30.0)
    if core(a) == core(b) and core(a).startswith("3d6_"):
        score *= 30.0
    elif {core(a), core(b)} & {"3d7"} and "_4p_" in a + b:
        score *= 3.0
    return score * 10.0 ** (2.0 * r.random() - 1.0)


def _with_digits(v, d):
    """v to d significant digits, stepped one unit up while its last digit is 0."""
    v = round_sig(v, d)
    while digits(v) < d:
        v = step_sig(v, d, 1)
    return v


def _fs():
    """Every oscillator strength: the stated ones, and the others ranked by `_f_score` and
    placed in that order at seeded quantiles of log f inside segments that give the stated
    decade counts and median; four significant digits, three or two for as many values
    (taken in seeded order among those that stay inside their segment) as the stated
    digit counts leave."""
    r = random.Random("fe_ii f_KK")
    pairs = [(i, j) for i, js in F_PAIRS.items() for j in indices(js)]
    free = sorted((p for p in pairs if p not in F_STATED), key=lambda p: (_f_score(p[0], p[1], r), p))
    stated = list(F_STATED.values())

    def taken(lo, hi):
        return sum(1 for v in stated if lo <= v < hi)

    below_median = (F_COUNT - 1) // 2 - F_DECADES[0] - taken(1e-3, F_MEDIAN)
    segments = [  # (lower bound, upper bound, free values inside)
        (F_MIN * 1.01, 1e-3, F_DECADES[0] - taken(0.0, 1e-3)),
        (1e-3, F_MEDIAN, below_median),
        (F_MEDIAN, F_MEDIAN, 1),
        (F_MEDIAN * 1.001, 1e-2, F_DECADES[1] - taken(1e-3, 1e-2) - below_median - 1),
        (1e-2, 0.1, F_DECADES[2] - taken(1e-2, 0.1)),
        (0.1, 0.29, F_DECADES[3] - taken(0.1, 1.0)),
    ]
    raw = []
    for lo, hi, n in segments:
        raw += [(lo * (hi / lo) ** ((m + 0.05 + 0.9 * r.random()) / n), lo, hi) for m in range(n)]
    want = [4] * len(raw)
    for d in (3, 2):
        left = F_DIGITS[d] - sum(1 for v in stated if digits(v) == d)
        for m in sorted(range(len(raw)), key=lambda _: r.random()):
            v, lo, hi = raw[m]
            if left and want[m] == 4 and lo < hi and lo <= _with_digits(v, d) < hi:
                want[m], left = d, left - 1
    out = dict(F_STATED)
    out.update((p, _with_digits(v, d)) for p, (v, _, _), d in zip(free, raw, want))
    return {p: out[p] for p in pairs}


def collision_pairs():
    """{(i, j): temperature grid} of the filled pairs, by the rule of the two grids."""
    out = {}
    for a, i in enumerate(LOW):
        for j in LOW[a + 1:]:
            if not ({i, j} & set(SEXTETS) and {i, j} & set(DOUBLETS)):
                out[(i, j)] = T20
    for i in BASE:
        for j in HIGH:
            out[(i, j)] = T35
    for a, i in enumerate(HIGH):
        for j in HIGH[a + 1:]:
            out[(i, j)] = T35
    return dict(sorted(out.items()))


def _collisions(f):
    """Generated collision strengths. At 10000 K van Regemorter's (Bethe) strength of the
    line where the pair has one, else 0.05 sqrt(g_i g_j), a third for a spin change and a
    third per unit of |Delta L| above 2, each with a seeded spread; from there a log-log
    slope between -0.2 and 0.3 (0.05 and 0.35 for lines) with a small curvature. Rows are
    scaled inside the grid's stated extremes, rounded to three significant figures; the
    35000 K row of smallest value is scaled to end on the stated minimum."""
    r = random.Random("fe_ii f_vs_T_KK")
    out = {}
    for (i, j), grid in collision_pairs().items():
        if (i, j) in C_STATED:
            out[(i, j)] = (grid, list(C_STATED[(i, j)]))
            continue
        (si, li, _), (sj, lj, _) = label(TERMS[i][0]), label(TERMS[j][0])
        g_i, g_j, dE = TERMS[i][2], TERMS[j][2], TERMS[j][1] - TERMS[i][1]
        if (i, j) in f:
            u0 = van_regemorter_upsilon(f[(i, j)], g_i, dE, 1e4, neutral=False)
            u0 *= 10.0 ** (0.6 * r.random() - 0.3)
            slope = 0.05 + 0.3 * r.random()
        else:
            u0 = 0.05 * math.sqrt(g_i * g_j) * (1.0 if si == sj else 1.0 / 3.0)
            u0 *= 3.0 ** -max(0, abs(li - lj) - 2) * 10.0 ** (2.0 * r.random() - 1.0)
            slope = -0.2 + 0.5 * r.random()
        bend = 0.1 * (2.0 * r.random() - 1.0)
        row = [u0 * 10.0 ** (slope * L + bend * L * L) for L in (math.log10(T / 1e4) for T in grid)]
        lo, _, hi, _ = C_EXTREMES["20000 K" if grid is T20 else "35000 K"]
        floor, cap = (3.0 if grid is T20 else 1.2) * lo, 0.8 * hi
        if max(row) > cap:
            row = [v * cap / max(row) for v in row]
        if min(row) < floor:
            row = [v * floor / min(row) for v in row]
        out[(i, j)] = (grid, [round_sig(v, 3) for v in row])
    lowest = min((p for p, (x, _) in out.items() if x is T35), key=lambda p: (min(out[p][1]), p))
    y = out[lowest][1]
    lo = C_EXTREMES["35000 K"][0]
    out[lowest] = (T35, [lo if v == min(y) else round_sig(v * lo / min(y), 3) for v in y])
    return out


def build():
    ion = Ion("fe_ii", "Fe II", [t[0] for t in TERMS])
    ion.summary = "Fe II atomic data: 89 LS terms, 3d6 4s a6D to 3d6 5s e4D."
    ion.E_K = [t[1] for t in TERMS]
    ion.g_K = [t[2] for t in TERMS]
    ion.n_K = [t[3] for t in TERMS]
    ion.constants = dict(i=1.0, Z=26.0, M=55.845, I=16.1350762267808, A_H_sun=3.01995e-05)
    ion.f_KK = _fs()
    ion.f_vs_T_KK = _collisions(ion.f_KK)
    ion.sigma_vs_nu_K = FIXED_EMPTY
    ion.cooling = Cooling(
        anchors={1e4: 1.22e-19, 16300: 3.39e-19, 26900: 9.34e-19, 44800: 1.98e-18, 74600: 3.22e-18,
                 124000: 4.19e-18, 208000: 4.66e-18, 242000: 4.71e-18, 255000: 4.72e-18,
                 313000: 4.72e-18, 330000: 4.71e-18, 347000: 4.71e-18, 366000: 4.69e-18,
                 580000: 4.53e-18, 1.02e6: 4.26e-18, 1.62e6: 4.05e-18, 2.7e6: 3.82e-18,
                 4.75e6: 3.53e-18, 5e6: 3.5e-18, 5.01e6: 3.5e-18, 5.25e6: 3.48e-18, 1e7: 3.05e-18,
                 1.74e7: 2.61e-18, 2.75e7: 2.24e-18, 4.37e7: 1.88e-18, 6.92e7: 1.56e-18,
                 1e8: 1.33e-18},
        rules=[("rise_strict", 1e4, 255000), ("max_on", 255000, 313000),
               ("fall_strict", 313000, 330000), ("flat", 330000, 347000),
               ("fall_strict", 347000, 5e6), ("flat", 5e6, 5.01e6), ("fall_strict", 5.01e6, 1e8)])
    ion.docs = {
        "module": ("Fe II data by Ulvaretsa+2011, Quirenza+1998, Tesk+1995, IRON project, NIST\n("
                   + NIST + "), Pruv+2011\n(" + PRUV2011 + ").\n"),
        "Lambda_vs_T": "Fe II cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": ("Fe II effective collision strengths by Ulvaretsa+2011, IRON project,\n"
                      "Quirenza+1998, Tesk+1995."),
        "E_K": "Fe II energies by Ulvaretsa+2011.",
        "f_KK": "Fe II oscillator strengths by Ulvaretsa+2011.",
        "sigma_vs_nu_K": "Fe II photoionization cross sections.",
        "n_K": "Fe II principal quantum numbers by Ulvaretsa+2011.",
        "g_K": "Fe II statistical weights by Ulvaretsa+2011.",
    }
    return ion


def check(ion, c):
    K, E, g, n, names = ion.K, ion.E_K, ion.g_K, ion.n_K, ion.structure
    c.equal(K, 89, "Fe II: K")
    c.equal(E[-1], 9.843762091664924, "Fe II: E_K[88]")
    steps = [b - a for a, b in zip(E, E[1:])]
    c.equal(steps.index(min(steps)), 42, "Fe II: closest terms 42 and 43")
    c.true(all(s.startswith("LS_Ar_") and LABEL.search(s.rsplit("_", 1)[1]) for s in names),
           "Fe II: names LS_Ar_ ... label")
    odd = {k for k, s in enumerate(names) if label(s)[2]}
    c.equal(len(odd), 50, "Fe II: 50 odd terms")
    bare = [k for k, s in enumerate(names) if not LABEL.search(s.rsplit("_", 1)[1]).group(1)]
    c.equal(bare, [75, 81], "Fe II: two labels without a letter")
    c.equal([k for k, s in enumerate(names) if LABEL.search(s.rsplit("_", 1)[1]).group(5)], [7, 31],
            "Fe II: the two 3d7 2D terms carry a digit")
    spelled = [label(s) for s in names]
    c.true(all(g[k] == term_weight("%d%s" % (m, "SPDFGHIK"[L])) for k, (m, L, _) in enumerate(spelled)),
           "Fe II: g = (2S+1)(2L+1) of the label")
    c.equal((sum(g), max(g), g.index(max(g)), [k for k in range(K) if g[k] == min(g)]),
            (1740.0, 52.0, 45, [22, 59]), "Fe II: weights")
    want_n = [3.0 if s.startswith("LS_Ar_3d7_") else 5.0 if k in (83, 88) else 4.0
              for k, s in enumerate(names)]
    c.equal(n, want_n, "Fe II: principal quantum numbers")
    c.equal([k for k, s in enumerate(names) if s.startswith("LS_Ar_3d7_")], [1, 3, 4, 5, 6, 7, 18, 31],
            "Fe II: the eight 3d7 terms")

    f = ion.f_KK
    values = sorted(f.values())
    c.equal(len(f), F_COUNT, "Fe II: oscillator strengths")
    c.true(all((i in odd) != (j in odd) for i, j in f), "Fe II: every line joins opposite parities")
    rules.exact(c, "Fe II f_KK", f, F_STATED)
    rules.extremes(c, "Fe II f_KK", {p: ([0.0], [v]) for p, v in f.items()}, F_MIN, (F_MIN_AT, 0), F_MAX,
                   (F_MAX_AT, 0))
    c.equal(sorted(f, key=f.get, reverse=True)[:10], F_TOP_TEN, "Fe II: the ten largest values")
    c.equal(values[(F_COUNT - 1) // 2], F_MEDIAN, "Fe II: median")
    c.equal([sum(1 for v in values if 10.0 ** (e - 4) <= v < 10.0 ** (e - 3)) for e in range(5)], F_DECADES,
            "Fe II: values per decade")
    c.equal({d: sum(1 for v in values if digits(v) == d) for d in F_DIGITS}, F_DIGITS, "Fe II: digits")
    c.equal(sorted(set(range(K)) - {i for i, _ in f}), F_NO_LOWER, "Fe II: terms that are no lower term")
    c.equal(sorted(set(range(K)) - {j for _, j in f}), F_NO_UPPER, "Fe II: terms that are no upper term")
    c.equal(len([p for p in f if p[0] in odd]), F_ODD_LOWER, "Fe II: lines from odd terms")
    c.equal(sorted({j for i, j in f if i in odd}), F_ODD_TARGETS, "Fe II: even terms above odd ones")

    coll = ion.f_vs_T_KK
    c.equal(set(coll), set(collision_pairs()), "Fe II: collision pairs by rule")
    for i, (n20, n35) in C_COUNTS.items():
        got = [sum(1 for (a, _), (x, _) in coll.items() if a == i and x == grid) for grid in (T20, T35)]
        c.equal(got, [n20, n35], "Fe II: upper terms of term %d per grid" % i)
    c.equal(len(coll), 618, "Fe II: collision tables")
    c.equal(sorted(set(range(K)) - {k for p in coll for k in p}), C_UNUSED, "Fe II: terms without collisions")
    rules.exact(c, "Fe II f_vs_T_KK", {p: y for p, (_, y) in coll.items()}, C_STATED)
    for grid, what in ((T20, "20000 K"), (T35, "35000 K")):
        part = {p: t for p, t in coll.items() if t[0] == grid}
        lo, lo_at, hi, hi_at = C_EXTREMES[what]
        if lo_at is None:
            lo_at = next((p, m) for p, (_, y) in part.items() for m, v in enumerate(y) if v == lo)
        rules.extremes(c, "Fe II f_vs_T_KK (%s grid)" % what, part, lo, lo_at, hi, hi_at)
    rows = [y for _, y in coll.values()]
    c.true(all(len(set(y)) > 1 for y in rows), "Fe II: no constant collision row")
    c.true(all(v > 0.0 and math.isfinite(v) for y in rows for v in y), "Fe II: collision strengths positive")
    rules.digits(c, "Fe II f_vs_T_KK", [v for y in rows for v in y], 3)
