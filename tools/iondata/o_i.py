"""O I: 51 terms, the ground configuration 2s2 2p4 and the 4S° Rydberg series to 9s.

The stated values (terms, constants, every oscillator strength, telling rows and
columns and the extent of every table) are literals here; the rest is generated
from simple physics and a seeded stream, then held to every stated count, bound,
trend and plateau by `check`.
"""

import math
import random

from . import rules
from .model import Cooling, Ion
from .physics import H_EV, K_B, RYDBERG_EV, round_sig, van_regemorter_upsilon
from .sources import NIST, PRUV2011, TOPBASE

# (STRUCTURE name, energy in eV, statistical weight, principal quantum number) per term.
TERMS = [
    ("LS_He_2s2_2p4_3P", 0.0, 9.0, 2.0),
    ("LS_He_2s2_2p4_1D", 1.957696455240094, 5.0, 2.0),
    ("LS_He_2s2_2p4_1S", 4.180078536263556, 1.0, 2.0),
    ("LS_He_2s2_2p3_4So_3s_5So", 9.136423134698713, 5.0, 3.0),
    ("LS_He_2s2_2p3_4So_3s_3So", 9.511695728174285, 3.0, 3.0),
    ("LS_He_2s2_2p3_4So_3p_5P", 10.730970127241436, 15.0, 3.0),
    ("LS_He_2s2_2p3_4So_3p_3P", 10.979172553249883, 9.0, 3.0),
    ("LS_He_2s2_2p3_4So_4s_5So", 11.827937490009205, 5.0, 4.0),
    ("LS_He_2s2_2p3_4So_4s_3So", 11.920717472062318, 3.0, 4.0),
    ("LS_He_2s2_2p3_4So_3d_5Do", 12.068965235675442, 25.0, 3.0),
    ("LS_He_2s2_2p3_4So_3d_3Do", 12.077362460737287, 15.0, 3.0),
    ("LS_He_2s2_2p3_4So_4p_5P", 12.276430053087264, 15.0, 4.0),
    ("LS_He_2s2_2p3_4So_4p_3P", 12.3492070926824, 9.0, 4.0),
    ("LS_He_2s2_2p3_2Do_3s_3Do", 12.530521421716308, 15.0, 3.0),
    ("LS_He_2s2_2p3_4So_5s_5So", 12.651188831211638, 5.0, 5.0),
    ("LS_He_2s2_2p3_4So_5s_3So", 12.687801028595084, 3.0, 5.0),
    ("LS_He_2s2_2p3_4So_4d_5Do", 12.74403618329108, 25.0, 4.0),
    ("LS_He_2s2_2p3_4So_4d_3Do", 12.749349854538917, 15.0, 4.0),
    ("LS_He_2s2_2p3_4So_4f_5F", 12.756767712140066, 35.0, 4.0),
    ("LS_He_2s2_2p3_4So_4f_3F", 12.756779374722893, 21.0, 4.0),
    ("LS_He_2s2_2p3_4So_5p_5P", 12.83835227638649, 15.0, 5.0),
    ("LS_He_2s2_2p3_4So_5p_3P", 12.868573006170879, 9.0, 5.0),
    ("LS_He_2s2_2p3_4So_6s_5So", 13.01106648450271, 5.0, 6.0),
    ("LS_He_2s2_2p3_4So_6s_3So", 13.029158872567638, 3.0, 6.0),
    ("LS_He_2s2_2p3_4So_5d_5Do", 13.056454403253069, 25.0, 5.0),
    ("LS_He_2s2_2p3_4So_5d_3Do", 13.059383241739576, 15.0, 5.0),
    ("LS_He_2s2_2p3_4So_5f_5F", 13.063429744413634, 35.0, 5.0),
    ("LS_He_2s2_2p3_4So_5f_3F", 13.063439545946009, 21.0, 5.0),
    ("LS_He_2s2_2p3_4So_6p_5P", 13.106457065415203, 15.0, 6.0),
    ("LS_He_2s2_2p3_4So_6p_3P", 13.121750144105015, 9.0, 6.0),
    ("LS_He_2s2_2p3_4So_7s_5So", 13.200272188543195, 5.0, 7.0),
    ("LS_He_2s2_2p3_4So_7s_3So", 13.21051080722766, 3.0, 7.0),
    ("LS_He_2s2_2p3_4So_6d_5Do", 13.22582635086425, 25.0, 6.0),
    ("LS_He_2s2_2p3_4So_6d_3Do", 13.22760438192251, 15.0, 6.0),
    ("LS_He_2s2_2p3_4So_6f_5F", 13.230004342956173, 35.0, 6.0),
    ("LS_He_2s2_2p3_4So_6f_3F", 13.230009429827406, 21.0, 6.0),
    ("LS_He_2s2_2p3_4So_7p_5P", 13.25690653856094, 15.0, 7.0),
    ("LS_He_2s2_2p3_4So_7p_3P", 13.266159453941839, 9.0, 7.0),
    ("LS_He_2s2_2p3_4So_8s_5So", 13.311942523330966, 5.0, 8.0),
    ("LS_He_2s2_2p3_4So_8s_3So", 13.318289027951126, 3.0, 8.0),
    ("LS_He_2s2_2p3_4So_7d_5Do", 13.327744396671426, 25.0, 7.0),
    ("LS_He_2s2_2p3_4So_7d_3Do", 13.328896250423591, 15.0, 7.0),
    ("LS_He_2s2_2p3_4So_7f_5F", 13.330429065338755, 35.0, 7.0),
    ("LS_He_2s2_2p3_4So_7f_3F", 13.330429933828967, 21.0, 7.0),
    ("LS_He_2s2_2p3_4So_8p_5P", 13.34758130861516, 15.0, 8.0),
    ("LS_He_2s2_2p3_4So_8p_3P", 13.353373054774199, 9.0, 8.0),
    ("LS_He_2s2_2p3_4So_9s_3So", 13.387568421735562, 3.0, 9.0),
    ("LS_He_2s2_2p3_4So_8d_5Do", 13.393777452626736, 25.0, 8.0),
    ("LS_He_2s2_2p3_4So_8d_3Do", 13.394759504135749, 15.0, 8.0),
    ("LS_He_2s2_2p3_4So_8f_5F", 13.395773735274894, 35.0, 8.0),
    ("LS_He_2s2_2p3_4So_8f_3F", 13.395783276260207, 21.0, 8.0),
]

I_EV = 13.618055

# Every oscillator strength, by lower term: {upper term: f}.
F_ROWS = {
    0: {1: 2.478e-11, 2: 1.161e-11, 3: 9.599e-07, 4: 0.05111, 8: 0.009089, 10: 0.01889,
        13: 0.05422, 15: 0.003278, 17: 0.01544, 23: 0.001567, 25: 0.006267, 31: 0.0008689,
        33: 0.003611, 39: 0.0005333, 41: 0.002278, 46: 0.0003511, 48: 0.001533},
    1: {2: 1.175e-09, 3: 7.78e-10, 4: 4.44e-07, 13: 2.845e-06},
    2: {4: 1.12e-08, 13: 8.97e-06},
    3: {5: 0.978, 11: 0.00314, 20: 7.14e-05, 28: 1.718e-07, 36: 6.82e-06, 44: 9.58e-06},
    4: {6: 1.05, 12: 0.007667, 21: 0.0005433, 29: 6.1e-05, 37: 5.9e-06, 45: 5.2e-08},
    5: {7: 0.1633, 9: 0.9267, 14: 0.0168, 16: 0.07267, 22: 0.005587, 24: 0.01893, 30: 0.002633,
        32: 0.007733, 38: 0.00148, 40: 0.00394, 47: 0.002307},
    6: {8: 0.1833, 10: 0.9644, 13: 0.001091, 15: 0.01722, 17: 0.04, 23: 0.005611, 25: 0.007956,
        31: 0.002622, 33: 0.0027, 39: 0.001467, 41: 0.001222, 46: 0.0009133, 48: 0.0006567},
    7: {11: 1.454, 20: 0.01532, 28: 0.001822, 36: 0.000444, 44: 0.0001554},
    8: {12: 1.503, 21: 0.0214, 29: 0.00283, 37: 0.0007167, 45: 0.000251},
    9: {11: 0.1584, 18: 0.992, 20: 0.000892, 26: 0.16, 28: 0.0002524, 34: 0.056, 36: 0.000118,
        42: 0.02696, 44: 6.68e-05, 49: 0.01528},
    10: {12: 0.182, 19: 1.007, 21: 0.003927, 27: 0.158, 29: 0.001047, 35: 0.0546, 37: 0.00045,
        43: 0.026, 45: 0.0002407, 50: 0.01467},
    11: {14: 0.2967, 16: 1.113, 22: 0.028, 24: 0.1207, 30: 0.009267, 32: 0.0366, 38: 0.004387,
        40: 0.01627, 47: 0.0088},
    12: {13: 0.01589, 15: 0.3167, 17: 1.211, 23: 0.02789, 25: 0.08889, 31: 0.009056, 33: 0.023,
        39: 0.004278, 41: 0.009333, 46: 0.002422, 48: 0.004756},
    13: {19: 0.004407, 21: 0.001987, 27: 0.003667, 29: 7.867e-06, 35: 0.001327, 37: 1.473e-05,
        43: 0.0006413, 45: 3.28e-05, 50: 0.0003667},
    14: {20: 1.894, 28: 0.0288, 36: 0.00448, 44: 0.001346},
    15: {21: 1.937, 29: 0.035, 37: 0.005633, 45: 0.00169},
    16: {18: 0.0324, 20: 0.3128, 26: 0.836, 28: 0.00134, 34: 0.1844, 36: 0.0003496, 42: 0.0732,
        44: 0.0001628, 49: 0.03756},
    17: {21: 0.3527, 27: 0.8733, 29: 0.00656, 35: 0.184, 37: 0.00178, 43: 0.072, 45: 0.0008,
        50: 0.03647},
    18: {24: 0.01186, 32: 0.002103, 40: 0.0007543, 47: 0.0003657},
    19: {25: 0.009619, 33: 0.001719, 41: 0.0006143, 48: 0.0002967},
    20: {22: 0.4287, 24: 1.3, 30: 0.03867, 32: 0.1567, 38: 0.01267, 40: 0.0508, 47: 0.02347},
    21: {23: 0.4478, 25: 1.456, 31: 0.03833, 33: 0.1278, 39: 0.01233, 41: 0.03689, 46: 0.005867,
        48: 0.016},
    22: {28: 2.32, 36: 0.0424, 44: 0.00742},
    23: {29: 2.363, 37: 0.04833, 45: 0.008567},
    24: {28: 0.46, 34: 0.772, 36: 0.001444, 42: 0.1904, 44: 0.0003392, 49: 0.08},
    25: {29: 0.5207, 35: 0.8267, 37: 0.008267, 43: 0.1953, 45: 0.00214, 50: 0.08067},
    26: {32: 0.03086, 40: 0.005771, 47: 0.00212},
    27: {33: 0.02524, 41: 0.00481, 48: 0.001762},
    28: {30: 0.5587, 32: 1.473, 38: 0.049, 40: 0.188, 47: 0.06307},
    29: {31: 0.5767, 33: 1.678, 39: 0.04856, 41: 0.1622, 46: 0.01567, 48: 0.04922},
    30: {36: 2.74, 44: 0.056},
    31: {37: 2.783, 45: 0.061},
    32: {36: 0.604, 42: 0.744, 44: 0.001376, 49: 0.1936},
    33: {37: 0.68, 43: 0.8067, 45: 0.0094, 50: 0.2013},
    34: {40: 0.05429, 47: 0.01049},
    35: {41: 0.04471, 48: 0.00881},
    36: {38: 0.6867, 40: 1.653, 47: 0.2173},
    37: {39: 0.7044, 41: 1.889, 46: 0.05878, 48: 0.1933},
    38: {44: 3.18},
    39: {45: 3.203},
    40: {44: 0.744, 49: 0.74},
    41: {45: 0.84, 50: 0.8133},
    42: {47: 0.08057},
    43: {48: 0.06667},
    44: {47: 1.827},
    45: {46: 0.8333, 48: 2.089},
}
# The lines are the dipole pairs (equal spin, opposite parity, |dL| <= 1, not S-S) but
# these same-n d-f pairs, and these pairs among the lowest terms besides.
F_ABSENT = [(17, 19), (24, 26), (25, 27), (32, 34), (33, 35), (40, 42), (41, 43), (47, 49), (48, 50)]
F_ADDED = [(0, 1), (0, 2), (0, 3), (1, 2), (1, 3), (1, 4), (1, 13), (2, 4), (2, 13)]
F_COUNT = 235

# Collision tables: every pair among these 18 terms, on one grid (K).
C_TERMS = list(range(0, 14)) + list(range(16, 20))
C_T = [1000.0, 3000.0, 5000.0, 8000.0, 12000.0, 20000.0, 50000.0, 100000.0]
C_STATED = {
    (0, 1): [0.001387, 0.0331, 0.0957, 0.1979, 0.327, 0.542, 0.9955, 1.308],
    (0, 2): [0.01973, 0.02573, 0.037, 0.05374, 0.07158, 0.0974, 0.1446, 0.18],
    (1, 2): [0.05551, 0.07164, 0.0883, 0.1068, 0.1247, 0.1494, 0.2135, 0.2798],
    (2, 13): [4.219e-05, 0.001117, 0.003231, 0.005175, 0.006202, 0.007188, 0.009233, 0.009117],
    (12, 13): [12.12, 11.98, 10.95, 9.999, 9.108, 7.947, 6.105, 5.154],
    (16, 18): [154.0, 164.7, 160.6, 153.4, 145.2, 132.9, 107.9, 89.18],
    (18, 19): [5.49, 10.93, 13.85, 15.96, 16.8, 16.18, 11.79, 7.952],
}
# Singlet-quintet pairs and two singlet-triplet pairs hold zero at every temperature.
C_ZERO = [(1, 3), (1, 5), (1, 7), (1, 9), (1, 11), (1, 16), (1, 18), (2, 3), (2, 4), (2, 5),
          (2, 7), (2, 8), (2, 9), (2, 11), (2, 16), (2, 18)]
C_MIN, C_MIN_AT, C_MAX, C_MAX_AT = 4.219e-05, ((2, 13), 0), 164.7, ((16, 18), 1)
C_FALLING = 97

# Cross sections: k: (columns, first and last frequency in s-1, plateaus, whether the
# last plateau ends in a triple).
S_STATED = {
    0: (650, 3.275323e15, 6.022235e16, 0, False),
    1: (392, 3.572598e15, 5.793609e16, 0, False),
    2: (728, 3.000271e15, 5.531929e16, 0, False),
    3: (305, 1.03194e15, 4.009793e16, 0, False),
    4: (862, 9.407321e14, 4.954809e16, 0, False),
    5: (178, 6.587893e14, 3.170841e16, 0, False),
    6: (727, 5.988237e14, 4.79848e16, 0, False),
    7: (411, 3.992165e14, 1.919591e16, 0, False),
    8: (945, 3.763836e14, 4.696774e16, 0, False),
    9: (298, 3.431192e14, 1.828752e16, 0, False),
    10: (897, 3.406014e14, 4.680414e16, 0, False),
    11: (244, 2.93039e14, 3.592074e16, 0, False),
    12: (826, 2.749058e14, 4.650377e16, 0, False),
    13: (948, 2.044129e14, 4.618145e16, 0, False),
    14: (389, 2.03329e14, 1.688005e16, 0, False),
    15: (956, 1.942709e14, 4.613509e16, 0, False),
    16: (294, 1.815748e14, 1.333397e16, 0, False),
    17: (811, 1.79867e14, 4.606923e16, 0, False),
    18: (260, 1.794849e14, 7.15522e15, 0, False),
    19: (458, 1.794772e14, 4.515525e16, 0, False),
    20: (295, 1.58847e14, 3.02065e16, 0, False),
    21: (878, 1.511949e14, 4.593815e16, 0, False),
    22: (328, 1.173138e14, 1.108435e16, 0, False),
    23: (962, 1.128246e14, 4.57627e16, 0, False),
    24: (299, 1.066465e14, 1.06212e16, 1, False),
    25: (913, 1.057642e14, 4.573043e16, 7, False),
    26: (260, 1.054541e14, 5.188547e15, 1, False),
    27: (492, 1.054476e14, 4.572898e16, 7, True),
    28: (322, 9.457578e13, 2.770587e16, 1, False),
    29: (898, 9.068193e13, 4.566147e16, 7, True),
    30: (296, 7.863342e13, 7.432473e15, 1, False),
    31: (955, 7.608779e13, 4.556432e16, 7, True),
    32: (299, 7.261662e13, 8.649427e15, 1, False),
    33: (938, 7.20826e13, 4.554603e16, 7, True),
    34: (261, 7.188826e13, 4.425758e15, 1, False),
    35: (505, 7.188366e13, 4.464323e16, 7, True),
    36: (329, 6.547864e13, 2.448499e16, 1, False),
    37: (910, 6.324101e13, 4.55056e16, 7, True),
    38: (274, 5.840909e13, 5.71317e15, 1, False),
    39: (951, 5.68282e13, 4.544621e16, 7, True),
    40: (302, 5.468315e13, 9.930947e15, 1, False),
    41: (950, 5.433741e13, 4.453512e16, 7, True),
    42: (261, 5.421002e13, 4.384134e15, 1, False),
    43: (507, 5.420677e13, 4.453453e16, 7, True),
    44: (317, 5.012419e13, 2.123935e16, 1, True),
    45: (928, 4.872366e13, 4.540916e16, 7, True),
    46: (948, 4.021235e13, 4.537024e16, 7, True),
    47: (304, 4.52876e13, 8.609034e15, 1, True),
    48: (947, 4.505184e13, 4.446442e16, 7, True),
    49: (266, 4.496439e13, 4.374264e15, 1, True),
    50: (512, 4.496206e13, 4.35836e16, 7, True),
}
S_COLUMNS = 29186
S_PLATEAUS_FROM = 24
# Stated columns: k: (first column, [(frequency, cross section), ...]).
S_COLUMNS_STATED = {
    0: (0, [(3.275323e15, 3.849e-18)]),
    24: (269, [(3.694227e15, 1.87e-20), (3.694227e15, 1.87e-20), (3.69497e15, 1.87e-20),
               (3.69497e15, 6.062e-21)]),
    27: (410, [(9.529243e15, 2.919e-24), (9.529243e15, 2.919e-24), (9.981849e15, 2.919e-24),
               (9.981849e15, 1.518e-24), (9.981849e15, 1.518e-24)]),
}
S_LAST_STATED = {0: (6.022235e16, 5.562e-20)}
# Excitation energies (eV) of the O II core terms whose channels open above the first
# threshold, and the spins of the O I terms that reach them: 2s2 2p3 2D° and 2P°,
# 2s 2p4 4P, 2D, 2S and 2P, 2p5 2P° (4P and 2p5 2P° as the tables place them).
O_II_CORE = [(3.33, (3,)), (5.02, (3,)), (14.84, (3, 5)), (20.58, (3,)), (24.4, (3,)),
             (28.1, (3,)), (40.845, (3,))]


def _fs():
    return {(i, j): f for i, row in F_ROWS.items() for j, f in row.items()}


def _spin(k):
    return rules.ls_term(TERMS[k][0])[0]


def _collisions(f):
    """Generated collision strengths. Exchange (spin-changing) strengths peak at low
    temperature and fall, as do the closest spin-keeping pairs, in the stated number;
    the other spin-keeping pairs rise: van Regemorter's form for lines, a slow power of
    T otherwise. Amplitudes saturate below the strongest stated pair; four significant
    figures."""
    r = random.Random("o_i f_vs_T_KK")
    E = [t[1] for t in TERMS]
    g = [t[2] for t in TERMS]
    pairs = [(i, j) for a, i in enumerate(C_TERMS) for j in C_TERMS[a + 1:]]
    zero = set(C_ZERO)
    free = [p for p in pairs if p not in C_STATED and p not in zero]
    exchange = [p for p in free if _spin(p[0]) != _spin(p[1])]
    keep = sorted((p for p in free if _spin(p[0]) == _spin(p[1])), key=lambda p: (E[p[1]] - E[p[0]], p))
    n_keep = C_FALLING - sum(1 for y in C_STATED.values() if rules.falls_somewhere(y)) - len(exchange)
    falling = set(exchange) | set(keep[:n_keep])
    out = {}
    for p in pairs:
        i, j = p
        if p in C_STATED:
            out[p] = (C_T, list(C_STATED[p]))
            continue
        if p in zero:
            out[p] = (C_T, [0.0] * len(C_T))
            continue
        dE = E[j] - E[i]
        spread = math.exp(math.log(0.2) + math.log(25.0) * r.random())
        if p in falling:
            if _spin(i) != _spin(j):
                a = 0.03 * math.sqrt(g[i] * g[j]) * spread
            elif f.get(p):
                a = van_regemorter_upsilon(f[p], g[i], dE, 10000.0) * math.sqrt(spread)
            else:
                a = 0.3 * math.sqrt(g[i] * g[j]) * math.sqrt(spread)
            a = 130.0 * math.tanh(a / 130.0)
            peak = math.exp(math.log(1500.0) + math.log(10.0) * r.random())
            width = 0.04 + 0.12 * r.random()
            ups = [a * math.exp(-width * math.log(T / peak) ** 2) for T in C_T]
        elif f.get(p):
            ups = [van_regemorter_upsilon(f[p], g[i], dE, T) * (T / 10000.0) ** 0.1 for T in C_T]
        else:
            a = 0.2 * math.sqrt(g[i] * g[j]) * spread
            power = 0.05 + 0.3 * r.random()
            ups = [a * (T / 10000.0) ** power for T in C_T]
        ups = [round_sig(max(130.0 * math.tanh(u / 130.0), 3.0 * C_MIN), 4) for u in ups]
        out[p] = (C_T, ups)
    return out


def _cross_sections():
    """Generated cross sections. A plateau sits where a channel to an excited term of the
    O II core opens, at the table's first frequency plus the core's excitation energy:
    the quintets reach only 2s 2p4 4P, the triplets seven terms. There the table has a
    gap (a, b): it holds the cross section s from the last point a below the threshold to
    the threshold b, where the background steps to t: columns (a, s), (a, s), (b, s),
    (b, t), and (b, t) once more where the table ends its last plateau so. Distinct
    frequencies run from the first to the last stated one, denser towards the threshold,
    seven significant figures; the background is a power law from a hydrogenic threshold
    value, with a few autoionising resonances below the first plateau, four significant
    figures."""
    E = [t[1] for t in TERMS]
    out = {}
    for k, (n, nu0, nu1, count, triple) in S_STATED.items():
        r = random.Random("o_i sigma_vs_nu_K %d" % k)
        d = n - 2 * count - (1 if triple else 0)
        cores = [e for e, spins in O_II_CORE if _spin(k) in spins][:count] if count else []
        stated = S_COLUMNS_STATED.get(k) if count else None
        u_last = 1.0
        if stated:
            col, cols = stated
            # the warp that puts the stated a at its distinct index
            q_last = col - 2 * (count - 1)
            warp = math.log(math.log(cols[0][0] / nu0) / math.log(nu1 / nu0)) / math.log(q_last / (d - 1))
        else:
            warp = 1.5 + r.random()
        base = [nu0 * (nu1 / nu0) ** ((m / (d - 1)) ** warp) for m in range(d)]
        knots = {0: nu0, d - 1: nu1}
        qs = []
        for e in cores:
            b = round_sig(nu0 + e / H_EV, 7)
            q = next(m for m in range(d) if base[m] >= b) - 1
            if qs and q < qs[-1] + 2:
                q = qs[-1] + 2
            qs.append(q)
            knots[q], knots[q + 1] = round_sig(base[q], 7), b
        if stated:
            del knots[qs[-1]], knots[qs[-1] + 1]
            qs[-1] = q_last
            knots[q_last], knots[q_last + 1] = cols[0][0], cols[2][0]
        u = [(m / (d - 1)) ** warp for m in range(d)]
        nodes = sorted(knots)
        nus = [0.0] * d
        for m0, m1 in zip(nodes, nodes[1:]):
            f0, f1 = knots[m0], knots[m1]
            for m in range(m0, m1 + 1):
                nus[m] = round_sig(f0 * (f1 / f0) ** ((u[m] - u[m0]) / (u[m1] - u[m0])), 7)
        nstar = math.sqrt(RYDBERG_EV / (I_EV - E[k]))
        s0 = 7.91e-18 * nstar * math.exp(math.log(0.2) + math.log(3.0) * r.random())
        power = 2.0 + r.random()
        steps = {q + 1: math.exp(math.log(0.3) + math.log(5.0) * r.random()) for q in qs}
        if k in S_LAST_STATED:
            s0 = S_COLUMNS_STATED[k][1][0][1]
            power = math.log(s0 / S_LAST_STATED[k][1]) / math.log(nu1 / nu0)
        if stated:
            a, s, t = cols[0][0], cols[0][1], cols[3][1]
            drop = 1.0
            for q in qs[:-1]:
                drop *= steps[q + 1]
            power = math.log(s0 * drop / s) / math.log(a / nu0)
            steps[qs[-1] + 1] = t / s
        level, bg = 1.0, []
        for m in range(d):
            level *= steps.get(m, 1.0)
            bg.append(s0 * level * (nu0 / nus[m]) ** power)
        below = qs[0] if qs else d // 2
        lines = []
        for _ in range(2 + int(3 * r.random())):
            m = 1 + int(r.random() * (below // 2))
            lines.append((nus[m], bg[m] * math.exp(math.log(20.0) * r.random())))
        sig = []
        for m in range(d):
            v = bg[m]
            if m < below:
                for centre, height in lines:
                    v += height / (1.0 + ((nus[m] - centre) / (0.002 * centre)) ** 2)
            sig.append(round_sig(v, 4))
        if k in S_LAST_STATED:
            sig[0], sig[-1] = s0, S_LAST_STATED[k][1]
        x, y = [], []
        for m in range(d):
            if m in qs:
                x += [nus[m]] * 2
                y += [sig[m]] * 2
            elif m - 1 in qs:
                s = y[-1]
                t = sig[m] if sig[m] != s else round_sig(0.9 * s, 4)
                reps = 3 if triple and m - 1 == qs[-1] else 2
                x += [nus[m]] * reps
                y += [s] + [t] * (reps - 1)
            else:
                x.append(nus[m])
                y.append(sig[m])
        if stated:
            for o, (a, b) in enumerate(cols):
                x[col + o], y[col + o] = a, b
        out[k] = (x, y)
    return out


def build():
    ion = Ion("o_i", "O I", [t[0] for t in TERMS])
    ion.summary = "O I atomic data: 51 terms, 2s2 2p4 and the 4S° Rydberg series up to 9s."
    ion.E_K = [t[1] for t in TERMS]
    ion.g_K = [t[2] for t in TERMS]
    ion.n_K = [t[3] for t in TERMS]
    ion.constants = dict(i=0.0, Z=8.0, M=16.0, I=I_EV, A_H_sun=0.000537032)
    ion.f_KK = _fs()
    ion.f_vs_T_KK = _collisions(ion.f_KK)
    ion.sigma_vs_nu_K = _cross_sections()
    ion.cooling = Cooling(
        anchors={1e4: 1.12e-21, 11600: 1.0e-20, 14100: 8.0e-20, 19900: 4.0e-19, 31400: 1.0e-18,
                 60800: 1.6e-18, 153000: 2.2e-18, 497000: 2.7e-18, 1.62e6: 2.97e-18,
                 5e6: 3.08e-18, 1e7: 3.13e-18, 2.51e7: 3.12e-18, 5.01e7: 3.35e-18,
                 1e8: 3.79e-18},
        rules=[("min_on", 1e4, 1e4), ("rise", 1e4, 5e6), ("within", 5e6, 2.51e7, 3.08e-18, 3.14e-18),
               ("rise", 2.51e7, 1e8), ("max_on", 1e8, 1e8)])
    ion.docs = {
        "module": ("O I data by Tolvend2007, Kavontar2000, Dervana2012, Dervana+2013,\nDervana2017, NIST ("
                   + NIST + "), TOPBASE\n(" + TOPBASE + "), Ulvaretsa\n(private communication), Pruv+2011\n("
                   + PRUV2011 + ").\n"),
        "Lambda_vs_T": "O I cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": ("O I effective collision strengths by Tolvend2007, Dervana+2013 (transformed\n"
                      "from collision rate coefficients)."),
        "E_K": "O I energies by Kavontar2000, Dervana2012, Dervana2017.",
        "f_KK": "O I oscillator strengths by Dervana2012, Dervana2017.",
        "sigma_vs_nu_K": ("O I photoionization cross sections by Dervana2012, Dervana2017, TOPBASE\n("
                          + TOPBASE + ")."),
        "n_K": "O I principal quantum numbers by Kavontar2000, Dervana2012, Dervana2017.",
        "g_K": "O I statistical weights by Kavontar2000, Dervana2012, Dervana2017.",
    }
    return ion


def check(ion, c):
    K, E = ion.K, ion.E_K
    c.equal(K, 51, "O I: K")
    c.true(E[-1] < ion.constants["I"], "O I: every term below the limit")
    c.true(all(rules.ls_term(s) for s in ion.structure), "O I: every name spells its LS term")
    odd = {k for k, s in enumerate(ion.structure) if rules.ls_term(s)[2]}
    shells = ["%d%s" % (n, l) for l in "spdf" for n in range(3 if l != "f" else 4, 9)]
    rydberg = {"LS_He_2s2_2p3_4So_%s_%d%s" % (sh, spin, "SPDF"["spdf".index(sh[-1])] + ("o" if sh[-1] in "sd" else ""))
               for sh in shells for spin in (5, 3)} | {"LS_He_2s2_2p3_4So_9s_3So"}
    c.equal(len(rydberg), 47, "O I: 47 terms of the 4S° parent")
    c.equal(set(ion.structure[:3]), {"LS_He_2s2_2p4_" + t for t in ("3P", "1D", "1S")}, "O I: ground terms")
    c.equal(set(ion.structure[3:]), rydberg | {"LS_He_2s2_2p3_2Do_3s_3Do"}, "O I: excited terms")

    f = ion.f_KK
    c.equal(len(f), F_COUNT, "O I: oscillator strengths")
    want = (rules.dipole_pairs(ion.structure, odd) - set(F_ABSENT)) | set(F_ADDED)
    rules.pair_set(c, "O I f_KK", f, want)
    c.true(set(F_ABSENT) <= rules.dipole_pairs(ion.structure, odd), "O I: the absent pairs are dipole pairs")
    c.true(not set(F_ADDED) & rules.dipole_pairs(ion.structure, odd), "O I: the added pairs are not")
    c.true((16, 18) in f, "O I: (16, 18) is a line")
    c.true(not any(i >= 46 for i, _ in f), "O I: rows 46 to 50 hold no line")

    coll = ion.f_vs_T_KK
    rules.pair_set(c, "O I f_vs_T_KK", coll, [(i, j) for a, i in enumerate(C_TERMS) for j in C_TERMS[a + 1:]])
    c.equal(len(coll), 153, "O I: collision tables")
    c.true(all(x == C_T for x, _ in coll.values()), "O I: one 8-point temperature grid")
    zero = {p for p, (_, y) in coll.items() if not any(y)}
    c.equal(zero, set(C_ZERO), "O I: the all-zero tables")
    c.true(all(all(v == 0.0 for v in coll[p][1]) for p in C_ZERO), "O I: zero at every temperature")
    filled = {p: t for p, t in coll.items() if p not in zero}
    c.true(all(v > 0.0 for _, y in filled.values() for v in y), "O I: other strengths positive")
    rules.exact(c, "O I f_vs_T_KK", {p: y for p, (_, y) in coll.items()}, C_STATED)
    rules.extremes(c, "O I f_vs_T_KK", filled, C_MIN, C_MIN_AT, C_MAX, C_MAX_AT)
    rules.fall_count(c, "O I f_vs_T_KK", [y for _, y in filled.values()], C_FALLING)
    rules.digits(c, "O I f_vs_T_KK", [v for _, y in filled.values() for v in y], 4)

    s = ion.sigma_vs_nu_K
    c.equal(sorted(s), list(range(K)), "O I: a cross section for every term")
    c.equal(sum(len(x) for x, _ in s.values()), S_COLUMNS, "O I: cross-section columns")
    for k, (n, nu0, nu1, count, triple) in S_STATED.items():
        x, y = s[k]
        what = "O I sigma_vs_nu_K[%d]" % k
        c.true(len(x) == n and x[0] == nu0 and x[-1] == nu1, what + ": columns and end frequencies")
        c.true(all(v > 0.0 for v in y), what + ": cross sections positive")
        c.true(count == 0 or k >= S_PLATEAUS_FROM, what + ": plateaus only from term 24")
        rules.plateau_table(c, what, x, y, count, triple)
        rules.digits(c, what + " frequencies", x, 7)
        rules.digits(c, what + " cross sections", y, 4)
    for k, (col, cols) in S_COLUMNS_STATED.items():
        c.equal(list(zip(*s[k]))[col:col + len(cols)], cols, "O I: stated columns of term %d" % k)
    for k, last in S_LAST_STATED.items():
        c.equal((s[k][0][-1], s[k][1][-1]), last, "O I: last column of term %d" % k)
