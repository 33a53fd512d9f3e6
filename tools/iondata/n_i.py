"""N I: 59 terms from the ground term 2s2 2p3 4S° up to 0.08 eV below the limit.

The stated values (terms, constants, telling rows and the extent of every table)
are literals here; the rest is generated from simple physics and a seeded
stream, then held to every stated count, bound and trend by `check`.
"""

import math
import random

from . import rules
from .model import Cooling, Ion
from .physics import K_B, RYDBERG_EV, round_sig, van_regemorter_upsilon
from .sources import NIST, PRUV2011, TOPBASE

# (STRUCTURE name, energy in eV, statistical weight, principal quantum number) per term.
TERMS = [
    ("LS_He_2s2_2p3_4So", 0.0, 4.0, 1.0),
    ("LS_He_2s2_2p3_2Do", 2.383961805281622, 10.0, 1.0),
    ("LS_He_2s2_2p3_2Po", 3.5756023424710524, 6.0, 1.0),
    ("LS_He_2s2_2p2_3P_3s_4P", 10.332297414556326, 12.0, 1.0),
    ("LS_He_2s2_2p2_3P_3s_2P", 10.686544069132044, 6.0, 1.0),
    ("LS_He_2s_2p4_4P", 10.927031077820594, 12.0, 1.0),
    ("LS_He_2s2_2p2_3P_3p_2So", 11.602633587212447, 2.0, 2.0),
    ("LS_He_2s2_2p2_3P_3p_4Do", 11.758386347961348, 20.0, 2.0),
    ("LS_He_2s2_2p2_3P_3p_4Po", 11.84171310411402, 12.0, 2.0),
    ("LS_He_2s2_2p2_3P_3p_4So", 11.99557545115908, 4.0, 2.0),
    ("LS_He_2s2_2p2_3P_3p_2Do", 12.005824214703246, 10.0, 2.0),
    ("LS_He_2s2_2p2_3P_3p_2Po", 12.124905017431468, 6.0, 2.0),
    ("LS_He_2s2_2p2_1D_3s_2D", 12.356714278663533, 10.0, 2.0),
    ("LS_He_2s2_2p2_3P_4s_4P", 12.856402481861776, 12.0, 2.0),
    ("LS_He_2s2_2p2_3P_4s_2P", 12.91866094742739, 6.0, 2.0),
    ("LS_He_2s2_2p2_3P_3d_2P", 12.98939653920956, 60.0, 2.0),
    ("LS_He_2s2_2p2_3P_3d_4D", 13.019245514022055, 20.0, 2.0),
    ("LS_He_2s2_2p2_3P_3d_2D", 13.03497689087413, 10.0, 3.0),
    ("LS_He_2s2_2p2_3P_4p_2So", 13.201564770133135, 2.0, 3.0),
    ("LS_He_2s2_2p2_3P_4p_4Do", 13.244405324662461, 20.0, 3.0),
    ("LS_He_2s2_2p2_3P_4p_4Po", 13.268039962481593, 12.0, 3.0),
    ("LS_He_2s2_2p2_3P_4p_2Do", 13.294203147530059, 10.0, 3.0),
    ("LS_He_2s2_2p2_3P_4p_4So", 13.321559431352144, 4.0, 3.0),
    ("LS_He_2s2_2p2_3P_4p_2Po", 13.34256105497594, 6.0, 3.0),
    ("LS_He_2s2_2p2_3P_5s_4P", 13.623905730960292, 12.0, 3.0),
    ("LS_He_2s2_2p2_3P_5s_2P", 13.648320686560306, 6.0, 3.0),
    ("LS_He_2s2_2p2_3P_4d_4F", 13.67881805135418, 90.0, 3.0),
    ("LS_He_2s2_2p2_3P_4f_D", 13.693833420058047, 136.0, 4.0),
    ("LS_He_2s2_2p2_1D_3p_2Fo", 13.726694980647016, 14.0, 4.0),
    ("LS_He_2s2_2p2_3P_5p_2So", 13.769797405654852, 2.0, 4.0),
    ("LS_He_2s2_2p2_3P_5p_4Do", 13.79212037510752, 38.0, 4.0),
    ("LS_He_2s2_2p2_3P_5p_4So", 13.82440782230693, 4.0, 4.0),
    ("LS_He_2s2_2p2_3P_5p_2Do", 13.871921267765966, 10.0, 4.0),
    ("LS_He_2s2_2p2_1D_3p_2Po", 13.924814927400758, 6.0, 4.0),
    ("LS_He_2s2_2p2_3P_6s_4P", 13.980186100125517, 52.0, 4.0),
    ("LS_He_2s2_2p2_3P_5d_2F", 13.999505375487256, 218.0, 5.0),
    ("LS_He_2s2_2p2_3P2_5f", 13.999879239846976, 138.0, 5.0),
    ("LS_He_2s2_2p2_3P_6p_4Do", 14.051211147289727, 42.0, 5.0),
    ("_k2o", 14.115605685220327, 14.0, 5.0),
    ("LS_He_2s2_2p2_3P_7s_4P", 14.150945189008702, 270.0, 5.0),
    ("LS_He_2s2_2p2_3Po_6f", 14.156096758660219, 330.0, 5.0),
    ("LS_He_2s2_2p2_3P_7p_4Do", 14.19810417052518, 46.0, 6.0),
    ("_k1e", 14.238618680793905, 176.0, 6.0),
    ("_k3o", 14.242124081004372, 164.0, 6.0),
    ("LS_He_2s2_2p2_3P_8s_4P", 14.254623516265376, 330.0, 6.0),
    ("_k4o", 14.257166381176274, 214.0, 7.0),
    ("_k5o", 14.288814458285552, 8.0, 7.0),
    ("_k6o", 14.308196790172653, 276.0, 7.0),
    ("LS_He_2s2_2p2_3P_9s_4P", 14.31678889622249, 548.0, 7.0),
    ("_k7o", 14.321557722235744, 374.0, 8.0),
    ("_k8o", 14.353019702570037, 280.0, 8.0),
    ("LS_He_2s2_2p2_3P_10s_4P", 14.357005187629325, 374.0, 8.0),
    ("_k9o", 14.366601611629461, 450.0, 9.0),
    ("LS_He_2s2_2p2_3P_10s_2P", 14.376678356211478, 86.0, 9.0),
    ("_k10o", 14.39771558379847, 252.0, 9.0),
    ("LS_He_2s2_2p2_3P_11s_2P", 14.408254915219288, 114.0, 10.0),
    ("_k11o", 14.431205583907852, 266.0, 11.0),
    ("LS_He_2s2_2p2_3P_12s_2P", 14.440842338939362, 212.0, 12.0),
    ("_k12o", 14.4543854678428, 76.0, 13.0),
]

I_EV = 14.534134552992018

# Odd terms; every oscillator strength joins an odd and an even term.
ODD = set(list(range(0, 3)) + list(range(6, 12)) + list(range(18, 24)) + list(range(27, 34))
          + [36, 37, 38, 40, 41, 43, 45, 46, 47, 49, 50, 52, 54, 56, 58])

# Even-odd pairs without a line.
F_NONE = [
    (0, 12), (0, 42), (1, 42), (2, 42), (3, 18), (3, 28), (3, 29), (3, 32), (3, 33), (4, 28),
    (5, 6), (5, 28), (5, 32), (6, 12), (6, 42), (7, 12), (7, 42), (8, 12), (8, 42), (9, 12),
    (9, 42), (10, 42), (11, 42), (13, 28), (13, 29), (14, 31), (16, 29), (18, 42), (19, 42),
    (20, 42), (21, 42), (22, 42), (23, 42), (25, 27), (26, 27), (26, 28), (28, 42), (28, 51),
    (29, 42), (30, 42), (31, 42), (33, 42), (34, 36), (35, 36), (37, 42), (39, 40), (39, 41),
    (41, 42), (42, 43), (42, 45), (42, 46), (42, 58), (43, 44), (44, 45), (44, 46), (44, 47),
    (46, 48), (47, 48), (48, 49), (48, 50), (49, 51), (50, 51), (50, 53), (51, 52), (51, 54),
    (52, 53), (53, 54), (54, 55), (55, 56), (56, 57), (57, 58),
]
F_COUNT = 743

# Stated oscillator strengths: row 0, every line of term 42, the last two rows, the extremes.
F_STATED = {
    (0, 3): 0.369, (0, 4): 2.46e-05, (0, 5): 0.263, (0, 13): 0.0267, (0, 14): 6.35e-05,
    (0, 15): 0.124, (0, 16): 0.00803, (0, 17): 0.000305, (0, 24): 0.011, (0, 25): 0.0002,
    (0, 26): 0.0665, (0, 34): 0.00723, (0, 35): 0.0355, (0, 39): 0.026, (0, 44): 0.0171,
    (0, 48): 0.012, (0, 51): 0.00102, (0, 53): 0.00783, (0, 55): 0.00695, (0, 57): 0.0114,
    (27, 42): 0.0232, (32, 42): 1.1e-05, (36, 42): 0.0853, (38, 42): 1.33e-05,
    (40, 42): 0.657, (42, 47): 2.12, (42, 49): 5.6e-05, (42, 50): 0.269, (42, 52): 0.000268,
    (42, 54): 0.00125, (42, 56): 0.000443,
    (54, 57): 1.54, (55, 58): 0.000746,
    (3, 36): 1.22e-06, (52, 57): 2.49,
}
F_MIN, F_MIN_AT, F_MAX, F_MAX_AT = 1.22e-06, (3, 36), 2.49, (52, 57)

# Collision tables: every pair among terms 0 ... 23, on one grid (K).
C_TERMS = 24
C_T = [5000.0 + 3000.0 * m for m in range(15)]
C_STATED = {
    (0, 1): [4.142e-11, 3.902e-10, 1.081e-09, 1.925e-09, 2.78e-09, 3.577e-09, 4.289e-09,
             4.91e-09, 5.447e-09, 5.906e-09, 6.298e-09, 6.631e-09, 6.914e-09, 7.152e-09,
             7.353e-09],
    (0, 17): [4.274e-24, 2.77e-19, 3.988e-17, 6.574e-16, 3.932e-15, 1.352e-14, 3.323e-14,
              6.568e-14, 1.118e-13, 1.71e-13, 2.418e-13, 3.221e-13, 4.096e-13, 5.022e-13,
              5.979e-13],
    (14, 15): [1.798e-06, 2.134e-06, 2.422e-06, 2.688e-06, 2.939e-06, 3.17e-06, 3.378e-06,
               3.561e-06, 3.722e-06, 3.862e-06, 3.983e-06, 4.088e-06, 4.18e-06, 4.259e-06,
               4.328e-06],
    (22, 23): [3.273e-08, 2.259e-08, 1.705e-08, 1.373e-08, 1.162e-08, 1.02e-08, 9.184e-09,
               8.423e-09, 7.824e-09, 7.332e-09, 6.914e-09, 6.549e-09, 6.224e-09, 5.931e-09,
               5.664e-09],
}
# (17, 19) starts with one value at 5000 K and 8000 K.
C_START = {(17, 19): 2.362e-08}
C_MIN, C_MIN_AT, C_MAX, C_MAX_AT = 4.274e-24, ((0, 17), 0), 4.328e-06, ((14, 15), 14)
C_TRENDS = {"rise": 143, "fall": 16, "mixed": 117}

# Cross sections of terms 0 ... 32: k: (columns, first and last frequency in s-1,
# cross section at the first frequency and largest cross section in cm2).
S_STATED = {
    0: (114, 3.52137e15, 6.53495e15, 1.27e-17, 4.78e-17),
    1: (236, 2.9379e15, 6.1662e15, 5.3e-18, 6.87e-16),
    2: (282, 2.64976e15, 6.33661e15, 6.03e-18, 2.13e-16),
    3: (397, 1.016e15, 5.63315e15, 1.31e-19, 5.22e-16),
    4: (582, 9.30343e14, 5.88252e15, 5.73e-19, 1.95e-16),
    5: (329, 8.72194e14, 5.51673e15, 1.09e-18, 2.54e-16),
    6: (441, 7.08834e14, 5.66888e15, 4.34e-18, 5.21e-16),
    7: (240, 6.71173e14, 5.86212e15, 2.87e-18, 5.48e-16),
    8: (220, 6.51025e14, 5.90654e15, 2.35e-18, 1.56e-15),
    9: (368, 6.13821e14, 6.54808e15, 1.98e-18, 1.46e-15),
    10: (483, 6.11343e14, 5.5664e15, 1.67e-18, 5.5e-16),
    11: (543, 5.82549e14, 5.53624e15, 1.43e-18, 6.24e-16),
    12: (491, 5.26498e14, 5.41668e15, 1.56e-18, 4.26e-16),
    13: (404, 4.05674e14, 6.56295e15, 7.01e-19, 4.6e-15),
    14: (550, 3.9062e14, 6.56078e15, 3.9e-18, 4.46e-16),
    15: (461, 3.73516e14, 6.55847e15, 1.99e-17, 1.65e-15),
    16: (300, 3.66299e14, 6.55357e15, 1.87e-17, 1.84e-15),
    17: (429, 3.62495e14, 6.55515e15, 1.72e-17, 1.95e-15),
    18: (578, 3.22214e14, 6.50455e15, 1.27e-17, 6.54e-16),
    19: (278, 3.11855e14, 6.53163e15, 9.16e-18, 2.86e-15),
    20: (284, 3.0614e14, 6.53597e15, 8.03e-18, 3.02e-16),
    21: (567, 2.99814e14, 6.45781e15, 5.95e-18, 6.71e-16),
    22: (367, 2.93199e14, 6.28397e15, 4.88e-18, 2.81e-15),
    23: (620, 2.88121e14, 6.48044e15, 3.17e-18, 3.88e-16),
    24: (427, 2.20092e14, 6.4456e15, 1.33e-18, 6.67e-16),
    25: (568, 2.14189e14, 6.41412e15, 1.05e-17, 9.37e-16),
    26: (308, 2.06815e14, 6.40846e15, 4.08e-17, 3.01e-15),
    27: (513, 2.03184e14, 6.39938e15, 2.14e-17, 9.21e-16),
    28: (422, 1.95238e14, 6.10623e15, 2.26e-17, 1.14e-16),
    29: (614, 1.84816e14, 6.47551e15, 2.39e-17, 1.38e-15),
    30: (376, 1.79418e14, 6.52801e15, 3.4e-17, 8.28e-16),
    31: (420, 1.71611e14, 6.53502e15, 1.01e-17, 1.33e-15),
    32: (666, 1.61228e14, 6.50406e15, 2.9e-17, 7.83e-16),
}
# Terms whose first frequency is their threshold (I - E_k)/h, to this relative precision.
S_AT_THRESHOLD = range(1, 32)
S_THRESHOLD_REL = 2e-6
# Terms whose first frequency lies above the threshold: (k, relative excess, to within).
S_ABOVE_THRESHOLD = [(0, 0.002, 5e-5), (32, 0.007, 5e-4)]
S_COLUMNS = 13878


def _fs():
    """Generated oscillator strengths: Kramers' hydrogenic strength between the effective
    quantum numbers of the two terms, shared among the LS terms of the upper shell (a
    seeded spread over two decades) and reduced a thousandfold where the names spell two
    different spins; held below the strongest stated line."""
    r = random.Random("n_i f_KK")
    E = [t[1] for t in TERMS]
    out = {}
    none = set(F_NONE)
    for i in range(len(TERMS)):
        for j in range(i + 1, len(TERMS)):
            if (i in ODD) == (j in ODD) or (i, j) in none:
                continue
            if (i, j) in F_STATED:
                out[(i, j)] = F_STATED[(i, j)]
                continue
            ni = math.sqrt(RYDBERG_EV / (I_EV - E[i]))
            nj = math.sqrt(RYDBERG_EV / (I_EV - E[j]))
            f = 1.96 / (ni ** 5 * nj ** 3 * (1.0 / ni ** 2 - 1.0 / nj ** 2) ** 3)
            f *= math.exp(math.log(0.003) + math.log(100.0) * r.random())
            si, sj = rules.ls_term(TERMS[i][0]), rules.ls_term(TERMS[j][0])
            if si and sj and si[0] != sj[0]:
                f *= 1e-3
            f = 1.0 / (1.0 / f + 1.0 / 2.3)
            out[(i, j)] = round_sig(max(f, 1.5e-06), 3)
    return out


def _rate(i, j, T, upsilon):
    """Maxwellian excitation rate coefficient (cm3 s-1) of the pair at strength upsilon."""
    Ei, gi, Ej = TERMS[i][1], TERMS[i][2], TERMS[j][1]
    return 8.629e-6 / (gi * math.sqrt(T)) * upsilon * math.exp(-(Ej - Ei) / (K_B * T))


def _collisions(f):
    """Generated collision tables, stored (as the sources give them) as excitation rate
    coefficients q = 8.629e-6 / (g_i sqrt T) Upsilon exp(-dE / k T), Upsilon a power of T
    whose amplitude at 20000 K is van Regemorter's for lines and a weight-scaled constant
    otherwise. The closest pairs fall with temperature, the farthest rise and the others
    peak inside the grid, in the stated numbers; (17, 19) peaks between its first two
    temperatures, which it therefore holds with one value."""
    r = random.Random("n_i f_vs_T_KK")
    E = [t[1] for t in TERMS]
    g = [t[2] for t in TERMS]
    pairs = [(i, j) for i in range(C_TERMS) for j in range(i + 1, C_TERMS)]
    free = sorted((p for p in pairs if p not in C_STATED and p not in C_START),
                  key=lambda p: (E[p[1]] - E[p[0]], p))
    stated = [rules.trend(row) for row in C_STATED.values()]
    n_fall = C_TRENDS["fall"] - stated.count("fall")
    n_rise = C_TRENDS["rise"] - stated.count("rise")
    trend = dict.fromkeys(free[:n_fall], "fall")
    trend.update(dict.fromkeys(free[len(free) - n_rise:], "rise"))
    out = {}
    for p in pairs:
        if p in C_STATED:
            out[p] = list(C_STATED[p])
            continue
        i, j = p
        dE = E[j] - E[i]
        theta = dE / K_B
        if f.get(p):
            u0 = van_regemorter_upsilon(f[p], g[i], dE, 20000.0)
        else:
            u0 = 0.05 * math.sqrt(g[i] * g[j])
        u0 *= math.exp(math.log(0.5) + math.log(4.0) * r.random())
        # d ln q / d ln T = alpha - 1/2 + theta / T
        if p in C_START:
            alpha = 0.5 - theta * (1.0 / C_T[0] - 1.0 / C_T[1]) / math.log(C_T[1] / C_T[0])
        elif trend.get(p) == "rise":
            alpha = max(0.0, 0.5 - theta / C_T[-1]) + 0.1 + 0.3 * r.random()
        elif trend.get(p) == "fall":
            alpha = 0.5 - theta / C_T[0] - 0.1 - 0.3 * r.random()
        else:
            alpha = 0.5 - theta / (11000.0 + 30000.0 * r.random())
        row = [_rate(i, j, T, u0 * (T / 20000.0) ** alpha) for T in C_T]
        top, low = max(row), min(row)
        if top > 0.8 * C_MAX:
            row = [v * 0.8 * C_MAX / top for v in row]
        elif low < 3.0 * C_MIN:
            row = [v * 3.0 * C_MIN / low for v in row]
        if p in C_START:
            row = [v * C_START[p] / row[0] for v in row]
        row = [round_sig(v, 4) for v in row]
        if p in C_START:
            row[0] = row[1] = C_START[p]
        out[p] = row
    return {p: (C_T, row) for p, row in out.items()}


def _cross_sections():
    """Generated cross sections: a frequency grid from the first to the last stated
    frequency, denser towards the threshold, six significant figures; a power-law
    background from the stated threshold value with Lorentzian autoionising resonances,
    the strongest of which reaches the stated largest value, three significant figures."""
    out = {}
    for k, (n, nu0, nu1, s0, smax) in S_STATED.items():
        r = random.Random("n_i sigma_vs_nu_K %d" % k)
        nus = [round_sig(nu0 * (nu1 / nu0) ** ((m / (n - 1)) ** 1.15), 6) for m in range(n)]
        nus[0], nus[-1] = nu0, nu1
        p = 2.0 + r.random()
        peak = 1 + int(r.random() * (n // 4))
        lines = [(nus[peak], smax)]
        for _ in range(3 + int(4 * r.random())):
            m = 1 + int(r.random() * (n // 2))
            lines.append((nus[m], smax * math.exp(math.log(0.01) + math.log(50.0) * r.random())))
        sig = []
        for nu in nus:
            v = s0 * (nu0 / nu) ** p
            for centre, height in lines:
                v += height / (1.0 + ((nu - centre) / (0.0015 * centre)) ** 2)
            sig.append(min(round_sig(v, 3), round_sig(0.95 * smax, 3)))
        sig[0], sig[peak] = s0, smax
        out[k] = (nus, sig)
    return out


def build():
    ion = Ion("n_i", "N I", [t[0] for t in TERMS])
    ion.summary = "N I atomic data: 59 terms from 2s2 2p3 4S° up to 0.08 eV below the limit."
    ion.E_K = [t[1] for t in TERMS]
    ion.g_K = [t[2] for t in TERMS]
    ion.n_K = [t[3] for t in TERMS]
    ion.constants = dict(i=0.0, Z=7.0, M=14.0, I=I_EV, A_H_sun=7.24436e-05)
    ion.f_KK = _fs()
    ion.f_vs_T_KK = _collisions(ion.f_KK)
    ion.sigma_vs_nu_K = _cross_sections()
    ion.cooling = Cooling(
        anchors={1e4: 2.88e-21, 14100: 6.0e-20, 20900: 4.0e-19, 31400: 9.5e-19,
                 49600: 1.45e-18, 102000: 1.95e-18, 298000: 2.55e-18, 1.02e6: 3.1e-18,
                 2.99e6: 3.5e-18, 4.75e6: 3.63e-18, 6.61e6: 3.63e-18, 1.2e7: 3.5e-18,
                 3.16e7: 3.32e-18, 4.79e7: 3.32e-18, 1e8: 3.51e-18},
        rules=[("rise", 1e4, 4.75e6), ("max_on", 4.75e6, 6.61e6), ("fall", 6.61e6, 3.16e7),
               ("within", 6.92e6, 3.02e7, 3.33e-18, 3.62e-18), ("flat", 3.16e7, 4.79e7),
               ("rise", 4.79e7, 1e8), ("within", 5.01e7, 9.55e7, 3.33e-18, 3.5e-18)])
    ion.docs = {
        "module": ("N I data by Ulvaretsa+2024, Wexl+2014, Tamveri+2014, Regemorter1962,\nNIST ("
                   + NIST + "),\nTOPBASE (" + TOPBASE + "), Pruv+2011\n(" + PRUV2011 + ").\n"),
        "Lambda_vs_T": "N I cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": ("N I effective collision strengths by Wexl+2014, Ulvaretsa+2024 (transformed\n"
                      "from collision rate coefficients)."),
        "E_K": "N I energies by Tamveri2014, Ulvaretsa2024.",
        "f_KK": "N I oscillator strengths by Ulvaretsa+2024.",
        "sigma_vs_nu_K": ("N I photoionization cross sections by Ulvaretsa+2024, TOPBASE\n("
                          + TOPBASE + ")."),
        "n_K": "N I principal quantum numbers by Ulvaretsa+2024.",
        "g_K": "N I statistical weights by Ulvaretsa+2024.",
    }
    return ion


def check(ion, c):
    K, E, I = ion.K, ion.E_K, ion.constants["I"]
    c.equal(K, 59, "N I: K")
    steps = [b - a for a, b in zip(E, E[1:])]
    c.equal(steps.index(min(steps)), 35, "N I: smallest energy step between terms 35 and 36")
    c.true(abs(min(steps) - 0.000374) < 5e-7, "N I: smallest step 0.000374 eV")
    c.true(E[-1] < I and abs(I - E[-1] - 0.0797) < 5e-5, "N I: term 58 0.0797 eV below I")
    c.equal(ion.structure.index("_k1e"), 42, "N I: _k1e is term 42")
    c.equal(ion.structure.index("_k2o"), 38, "N I: _k2o is term 38")

    f = ion.f_KK
    evenodd = {(i, j) for i in range(K) for j in range(i + 1, K) if (i in ODD) != (j in ODD)}
    c.equal(len(evenodd), 814, "N I: even-odd pairs")
    rules.pair_set(c, "N I f_KK", f, evenodd - set(F_NONE))
    c.equal(len(f), F_COUNT, "N I: oscillator strengths")
    rules.exact(c, "N I f_KK", f, F_STATED)
    rules.extremes(c, "N I f_KK", {p: ([0.0], [v]) for p, v in f.items()},
                   F_MIN, (F_MIN_AT, 0), F_MAX, (F_MAX_AT, 0))
    rules.digits(c, "N I f_KK", f.values(), 3)
    c.equal(sorted({i for i, _ in f}), list(range(56)), "N I: f_KK rows 0 to 55")
    c.equal(sorted({j for _, j in f}), list(range(3, 59)), "N I: f_KK columns 3 to 58")
    c.equal(sorted(j for i, j in f if i == 0), [j for i, j in F_STATED if i == 0],
            "N I: row 0 holds exactly its stated entries")
    c.equal(sorted(p for p in f if 42 in p), sorted(p for p in F_STATED if 42 in p and p != (0, 42)),
            "N I: term 42 holds exactly its stated entries")

    coll = ion.f_vs_T_KK
    rules.pair_set(c, "N I f_vs_T_KK", coll, [(i, j) for i in range(C_TERMS) for j in range(i + 1, C_TERMS)])
    c.true(all(x == C_T for x, _ in coll.values()), "N I: one 15-point temperature grid")
    rows = [y for _, y in coll.values()]
    c.true(all(v > 0.0 for y in rows for v in y), "N I: no collision value is zero")
    c.equal(len({tuple(y) for y in rows}), len(rows), "N I: every collision row differs")
    rules.exact(c, "N I f_vs_T_KK", {p: y for p, (_, y) in coll.items()}, C_STATED)
    c.equal(coll[(17, 19)][1][:2], [C_START[(17, 19)]] * 2, "N I: (17, 19) starts with one value twice")
    rules.extremes(c, "N I f_vs_T_KK", coll, C_MIN, C_MIN_AT, C_MAX, C_MAX_AT)
    rules.trend_counts(c, "N I f_vs_T_KK", rows, C_TRENDS)
    rules.digits(c, "N I f_vs_T_KK", [v for y in rows for v in y], 4)

    s = ion.sigma_vs_nu_K
    c.equal(sorted(s), sorted(S_STATED), "N I: cross sections for terms 0 to 32")
    c.equal(sum(len(x) for x, _ in s.values()), S_COLUMNS, "N I: cross-section columns")
    for k, (n, nu0, nu1, s0, smax) in S_STATED.items():
        x, y = s[k]
        what = "N I sigma_vs_nu_K[%d]" % k
        c.true(len(x) == n and x[0] == nu0 and x[-1] == nu1, what + ": columns and end frequencies")
        c.true(all(a < b for a, b in zip(x, x[1:])), what + ": frequencies rise strictly")
        c.true(all(v > 0.0 for v in y), what + ": cross sections positive")
        c.true(y[0] == s0 and max(y) == smax, what + ": first and largest cross section")
        rules.digits(c, what + " frequencies", x, 6)
        rules.digits(c, what + " cross sections", y, 3)
    for k in S_AT_THRESHOLD:
        rules.threshold(c, "N I sigma_vs_nu_K", I, E, k, s[k][0][0], S_THRESHOLD_REL)
    for k, above, rel in S_ABOVE_THRESHOLD:
        rules.threshold(c, "N I sigma_vs_nu_K", I, E, k, s[k][0][0], rel, above)
