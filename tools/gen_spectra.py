#!/usr/bin/env python3
"""Writes the 13 built-in stellar spectra, include/orvane/spectrum/<name>.hpp.

Every table is a photon irradiance at 1 au, E_q(lambda) in s-1 cm-2 A-1, on a
wavelength grid in A. The grids follow fixed rules (each wavelength written as
an exact decimal, stored as the nearest double); the telling cells (first,
last, largest and a few named columns) are fixed values. Between them each
spectrum is a representative model built from physical pieces:

- an XUV part below the Lyman edge: a coronal continuum (log-log between
  anchors), the strong coronal and transition-region lines and the hydrogen
  recombination continuum just below 912 A; scaled to the band energies that
  the submodule docstrings quote;
- a far-UV part: a weak continuum, the chromospheric lines and H Lyman alpha
  (a Lorentz profile where the grid resolves it), scaled to the quoted
  Lyman-alpha energy where one is given;
- a photosphere: a Planck photon spectrum through the telling cells of the
  optical, joined to a line-blanketed (cooler) Planck shape in the near UV
  whose temperature is solved for the quoted UV band energy.

A seeded pseudo-random texture (a few per cent in the optical, tens of per
cent in the UV) stands for the absorption and emission structure. Values are
rounded to six significant digits.

Band energy (erg cm-2 s-1): the trapezoid of E_q hc / lambda over the table
read in stored order as a piecewise-linear function, each wavelength counted
once (a repeated wavelength is a jump, a step back adds nothing until the
wavelength passes the largest one met before), clipped to the band.

    python tools/gen_spectra.py          write the headers
    python tools/gen_spectra.py --check  rebuild in memory, verify every rule,
                                         print the band energies, compare with
                                         the committed headers
"""

import bisect
import math
import os
import random
import sys
import zlib
from decimal import Decimal

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "include", "orvane", "spectrum")

HC = 1.98644586e-8     # h c, erg A
C2 = 1.438776877e8     # h c / k, A K
LYA = 1215.67          # H Lyman alpha, A
EDGE = 912.0           # Lyman edge, A
LYA_BAND = (1195.0, 1235.0)
TOL = 0.10             # allowed relative miss of a docstring figure


# ---------------------------------------------------------------- grids

def drange(start, stop, step):
    """Decimal strings start, start+step, ..., stop (exact decimal steps)."""
    a, b, s = Decimal(start), Decimal(stop), Decimal(step)
    n = int((b - a) / s)
    out = [a + k * s for k in range(n + 1)]
    assert out[-1] == b, (start, stop, step)
    return [str(d) for d in out]


def dstr(x, places):
    """Shortest decimal with at most `places` decimals and at least one."""
    s = "%.*f" % (places, x)
    s = s.rstrip("0")
    return s + "0" if s.endswith(".") else s


def fill(rng, lo, hi, count, places, fixed=(), forbid=()):
    """`count` distinct decimals in the open range (lo, hi), sorted, holding
    `fixed` and avoiding `forbid`."""
    q = 10 ** places
    have = set(round(x * q) for x in fixed)
    ban = set(round(x * q) for x in forbid) | {round(lo * q), round(hi * q)}
    assert not have & ban and len(have) <= count
    ilo, ihi = round(lo * q) + 1, round(hi * q) - 1
    while len(have) < count:
        # log-uniform draws: denser at short wavelengths, as line lists are
        k = round(math.exp(rng.uniform(math.log(ilo), math.log(ihi))))
        if k not in ban:
            have.add(k)
    return [dstr(k / q, places) for k in sorted(have)]


# the row-0 rules as stated: (first, last, step) runs and single wavelengths
GJ_436 = [("5.49944", "99.49944", "1"), ("100.4994", "127.4994", "1"),
          ("128.4995", "912.4995", "1")]
RULES = {
    "gj_436_ruvello_2": GJ_436 + [("908.0", "2988.0", "10"), "3008.0"],
    "gj_436_ruvello": GJ_436,
    "gj_3470_pelandre": [("10.0", "910.0", "10"), "915.0", ("920.0", "2800.0", "10")],
    "hd_73583_tesk": [("5.0", "1200.0", "5"), ("1203.0", "1230.0", "1"),
                      ("1240.0", "4000.0", "10"), ("4050.0", "11950.0", "100")],
    "hd_85512_muscles": [("5.0", "904.0", "1"), ("904.0", "915.0", "1"),
                         ("921.0", "929.0", "1"), ("921.0", "3040.0", "1")],
    "hd_189733_ruvello": [("4.0", "912.0", "1"), ("930.0", "3000.0", "10")],
    "kelt_9_ruvello": [("306.0", "916.0", "10"), "923.4", ("926.0", "10286.0", "10")],
    "sun_mireth": ["0.999", ("1.0", "2400.0", "1")],
}


def rule_grid(name):
    """Row 0 of a table given wholly by rules, as decimal strings."""
    return [w for part in RULES[name]
            for w in (drange(*part) if isinstance(part, tuple) else [part])]


HAT_XUV_LINES = [171.1, 174.5, 180.4, 195.1, 202.0, 211.3, 256.3, 284.2, 303.8, 335.4,
                 368.1, 465.2, 499.4, 554.4, 584.3, 609.8, 625.0, 629.7, 703.4, 770.4,
                 780.3, 790.2, 835.3]
HAT_FUV_LINES = [977.0, 1025.7, 1031.9, 1037.6, 1085.7, 1175.7, 1190.4, 1206.5, 1215.7,
                 1238.8, 1242.8, 1260.4, 1302.2, 1304.9, 1306.0, 1334.5, 1335.7, 1393.8,
                 1402.8, 1526.7, 1533.4, 1548.2, 1550.8, 1640.4, 1657.0, 1670.8, 1808.0,
                 1817.0, 1854.7, 2796.4, 2803.5, 2852.1, 2881.6]


def grid_hat_p_11_dor_mekkal():
    rng = random.Random(11)
    # X-ray to 112.8 A: 89 distinct values, one decimal
    xs = []
    for k in range(89):
        t = k / 88.0
        xs.append(round(1.5 + 111.3 * (0.3 * t + 0.7 * t ** 1.5), 1))
    assert len(set(xs)) == 89 and xs[-1] == 112.8
    # EUV: 200 distinct values above 112.8 up to 840.9
    euv = fill(rng, 112.8, 840.9, 199, 1, fixed=HAT_XUV_LINES) + ["840.9"]
    # FUV to the optical: 168 distinct values up to 9909.2, holding 7537.5
    fuv = fill(rng, 840.9, 2000.0, 60, 1, fixed=[x for x in HAT_FUV_LINES if x < 2000.0])
    opt = fill(rng, 2000.0, 9909.2, 107, 1,
               fixed=[x for x in HAT_FUV_LINES if x > 2000.0] + [7537.5]) + ["9909.2"]
    red = fuv + opt
    # repeated wavelengths: lines tabulated on top of the continuum point
    euv_rep = set(dstr(x, 1) for x in HAT_XUV_LINES)
    others = [x for x in euv[:-1] if x not in euv_rep]
    euv_rep |= set(rng.sample(others, 76 - len(euv_rep)))
    fuv_rep = set(dstr(x, 1) for x in HAT_FUV_LINES)
    out = [dstr(x, 1) for x in xs] + ["112.8"]
    for x in euv:
        out.append(x)
        if x in euv_rep:
            out.append(x)
    out += ["840.9"] * 3   # four equal 840.9 with the one above
    for x in red:
        out.append(x)
        if x in fuv_rep:
            out.append(x)
    return out


def grid_hd_209458_ruvello():
    rng = random.Random(209458)
    fixed = [8, 1216, 171, 195, 284, 304, 368, 584, 630, 770, 977, 1026, 1032, 1206]
    xs = set(fixed)
    while len(xs) < 141:
        k = round(math.exp(rng.uniform(math.log(9), math.log(1215))))
        if k < 1200:
            xs.add(k)
    return ["%d.0" % k for k in sorted(xs)] + drange("1225.0", "9995.0", "10")


def grid_hd_209458_ferl():
    rng = random.Random(2094582)

    def whole(lo, hi, n, fixed=()):
        xs = set(fixed)
        while len(xs) < n:
            k = round(math.exp(rng.uniform(math.log(lo + 1), math.log(hi - 1))))
            if lo < k < hi:
                xs.add(k)
        return sorted(xs)

    xs = ([7] + whole(7, 30, 5) + [30, 30]
          + whole(30, 943, 103, fixed=[171, 195, 284, 304, 368, 584, 630, 770, 912])
          + [943, 943] + whole(943, 1162, 10, fixed=[977, 1026, 1032])
          + [1162, 1162] + [1175, 1206, 1216, 1220] + [1224, 1224]
          + whole(1224, 1463, 7, fixed=[1239, 1335, 1400]) + [1463])
    ws = ["%d.0" % k for k in xs]
    # 1471 to 5007: 701 whole steps, 670 of 5 A and 31 of 6 A; four of the
    # 6-A steps fall before 4795 A (664 steps), the other 27 after it.
    steps = []
    for n, six in ((664, 4), (37, 27)):
        steps += [6 if (i + 1) * six // n > i * six // n else 5 for i in range(n)]
    x = 1471
    ws.append("1471.0")
    for s in steps:
        x += s
        ws.append("%d.0" % x)
    return ws


WELMARA_LINES = [23.0, 28.47, 30.02, 33.74, 40.95, 43.76, 44.02, 46.4, 49.22, 50.52,
                 55.37, 57.88, 58.96, 62.3, 63.3, 65.61, 68.35, 70.0, 72.31, 77.74,
                 79.49, 80.21, 83.91, 90.14, 93.61, 94.07, 97.12, 98.12, 103.58,
                 107.98, 110.76, 114.24, 115.82, 121.15, 129.87, 131.21, 136.28,
                 141.2, 144.27, 148.4, 150.1, 154.18, 157.73, 160.0, 164.15, 167.5,
                 171.08, 174.53, 177.24, 180.41, 184.53, 186.6, 188.23, 192.82,
                 195.13, 196.65, 202.05, 203.81, 211.32, 217.0, 221.44, 225.0,
                 227.47, 230.65, 234.38, 240.71, 243.03, 245.94, 249.18, 251.95,
                 256.32, 258.36, 261.05, 264.24, 270.51, 275.35, 277.0, 281.41,
                 284.15, 292.78, 296.19, 299.5, 303.31, 303.78, 315.02, 319.01,
                 320.56, 335.41, 345.13, 347.39, 349.87, 356.01, 360.8, 364.48,
                 368.07, 380.0, 390.0, 399.82, 401.14, 403.26, 417.24, 430.47,
                 436.7]
WELMARA_MID = [465.22, 469.37, 499.37]
WELMARA_LONG = [520.66, 537.02, 554.37, 584.33, 609.76, 624.93, 629.73, 649.93, 657.3,
                671.02, 681.72, 685.71, 697.16]
WELMARA_RED = [703.36, 718.5, 721.22, 730.65, 749.55, 760.3, 765.15, 770.41, 779.91,
               787.71, 790.15, 804.26, 832.93, 835.29, 858.56, 865.49, 872.16]


def grid_sun_welmara():
    rng = random.Random(1993)
    short = fill(rng, 18.62, 436.7, 328, 2, fixed=WELMARA_LINES[:-1])
    ws = ["18.62"] + short + ["436.7"]
    mid = []
    irr = set(dstr(x, 2) for x in WELMARA_MID)
    for k in range(453, 504):
        mid.append("%d.0" % k)
    mid = sorted(mid + sorted(irr), key=float)
    long_ = fill(rng, 504.0, 700.0, 33, 2, fixed=WELMARA_LONG,
                 forbid=[float(k) for k in range(504, 701)])
    ws += mid + ["504.0"] + long_ + ["700.0"]
    red = ["%d.0" % k for k in range(701, 880)]
    red = sorted(red + [dstr(x, 2) for x in WELMARA_RED], key=float)
    ws += red
    # 886 recorded before 881 to 886, so 880 is absent and 886 stands twice
    ws += ["886.0"] + ["%d.0" % k for k in range(881, 905)] + ["904.1"]
    ws += ["%d.0" % k for k in range(905, 913)]
    return ws


def grid_wasp_80_ferl_ruvello():
    rng = random.Random(80)
    xs = (["8.0"] + fill(rng, 8.0, 8.714, 1, 3) + ["8.714", "8.714"]
          + fill(rng, 8.714, 100.346, 21, 3, fixed=[13.45, 15.01, 16.78, 18.97, 21.6, 33.74, 94.01])
          + ["100.346", "100.346"] + fill(rng, 100.346, 141.579, 8, 3, fixed=[131.21])
          + ["141.579", "141.579"] + fill(rng, 141.579, 171.672, 3, 3)
          + ["171.672", "171.672"]
          + fill(rng, 171.672, 1664.179, 73, 3,
                 fixed=[195.119, 284.16, 303.786, 368.07, 584.334, 629.73, 911.753, 977.02,
                        1025.722, 1031.912, 1206.5, 1215.67, 1238.821, 1334.532, 1393.755,
                        1548.187, 1640.4])
          + ["1664.179"])
    return xs + drange("3970.0", "13390.0", "20")


# ---------------------------------------------------------------- model pieces

# Coronal and transition-region lines below the Lyman edge: (A, share of the
# XUV continuum energy).
XUV_LINES = [
    (13.45, .004), (15.01, .006), (16.78, .004), (17.05, .006), (18.97, .005),
    (21.60, .004), (33.74, .004), (94.01, .004), (131.21, .005), (171.07, .03),
    (174.53, .02), (180.40, .015), (195.12, .02), (202.04, .01), (211.32, .008),
    (256.32, .01), (284.15, .012), (303.78, .12), (335.41, .01), (368.07, .012),
    (465.22, .006), (499.37, .005), (554.37, .008), (584.33, .04), (609.79, .008),
    (624.94, .006), (629.73, .03), (703.36, .01), (770.41, .01), (790.20, .01),
    (835.30, .008)]

# Chromospheric and transition-region lines redward of the Lyman edge:
# (A, energy relative to Lyman alpha).
FUV_LINES = [
    (977.02, .08), (1025.72, .05), (1031.91, .05), (1037.61, .025), (1175.7, .02),
    (1206.5, .02), (1238.82, .02), (1242.80, .01), (1302.17, .02), (1304.86, .02),
    (1306.03, .02), (1334.53, .04), (1335.71, .05), (1393.76, .03), (1402.77, .015),
    (1548.20, .06), (1550.77, .03), (1640.4, .02), (1657.0, .01), (1670.79, .01),
    (1808.0, .01), (1816.9, .01), (2796.35, .30), (2803.53, .22), (2852.13, .05)]


def planck_q(lam, T):
    """Planck photon radiance per unit wavelength, arbitrary scale."""
    x = C2 / (lam * T)
    return 0.0 if x > 700.0 else lam ** -4 / math.expm1(x)


def loglog(lam, anchors):
    """log-log interpolation between (lambda, value) anchors, flat outside."""
    xs = [math.log(a) for a, _ in anchors]
    ys = [math.log(v) for _, v in anchors]
    x = math.log(lam)
    if x <= xs[0]:
        return anchors[0][1]
    if x >= xs[-1]:
        return anchors[-1][1]
    i = bisect.bisect_right(xs, x) - 1
    t = (x - xs[i]) / (xs[i + 1] - xs[i])
    return math.exp(ys[i] + t * (ys[i + 1] - ys[i]))


def band_energy(lam, val, lo, hi, weight=lambda l: HC / l):
    """Energy (erg cm-2 s-1) in [lo, hi]; see the module docstring. Another
    `weight` (per photon) gives other integrals over the same table."""
    e = [v * weight(l) for l, v in zip(lam, val)]
    total = 0.0
    top = lam[0]
    for j in range(len(lam) - 1):
        x0, x1 = lam[j], lam[j + 1]
        a, b = max(top, lo), min(x1, hi)
        if b > a:
            y0, y1 = e[j], e[j + 1]
            ya = y0 + (y1 - y0) * (a - x0) / (x1 - x0)
            yb = y0 + (y1 - y0) * (b - x0) / (x1 - x0)
            total += 0.5 * (ya + yb) * (b - a)
        top = max(top, x1)
    return total


class Grid:
    """Columns of one table, with the sorted distinct wavelengths that the
    line deposits and profiles work on."""

    def __init__(self, strs):
        self.strs = strs
        self.lam = [float(s) for s in strs]
        self.n = len(strs)
        self.nodes = sorted(set(self.lam))
        self.cols = {}
        for j, x in enumerate(self.lam):
            self.cols.setdefault(x, []).append(j)
        # a column that repeats the wavelength of the column before
        self.repeat = [j > 0 and self.lam[j] == self.lam[j - 1] for j in range(self.n)]

    def weight(self, i):
        """Trapezoid weight (A) of distinct node i."""
        nd = self.nodes
        left = nd[i] - nd[i - 1] if i > 0 else 0.0
        right = nd[i + 1] - nd[i] if i + 1 < len(nd) else 0.0
        return 0.5 * (left + right)

    def deposit(self, out, lam0, phi):
        """Adds a line of phi photons cm-2 s-1 at lam0, shared between the two
        nearest nodes so that its trapezoid integral is phi."""
        nd = self.nodes
        if not nd[0] < lam0 < nd[-1]:
            return
        i = bisect.bisect_right(nd, lam0) - 1
        if nd[i] == lam0:
            parts = [(i, 1.0)]
        else:
            t = (lam0 - nd[i]) / (nd[i + 1] - nd[i])
            parts = [(i, 1.0 - t), (i + 1, t)]
        for k, w in parts:
            for j in self.cols[nd[k]]:
                out[j] += phi * w / self.weight(k)

    def profile(self, out, lam0, phi, gamma, half):
        """Adds a Lorentz line (half width gamma, cut at lam0 +- half) of phi
        photons cm-2 s-1 where the grid resolves it, else deposits it."""
        nd = self.nodes
        i = bisect.bisect_right(nd, lam0)
        step = nd[min(i, len(nd) - 1)] - nd[max(i - 1, 0)]
        if step > 2.0 * gamma:
            self.deposit(out, lam0, phi)
            return
        shape = {}
        for k, x in enumerate(nd):
            if abs(x - lam0) <= half:
                shape[k] = 1.0 / (1.0 + ((x - lam0) / gamma) ** 2)
        norm = sum(s * self.weight(k) for k, s in shape.items())
        for k, s in shape.items():
            for j in self.cols[nd[k]]:
                out[j] += phi * s / norm


# ---------------------------------------------------------------- one spectrum

class Spectrum:
    """Row 1 of one table from the model pieces, with free parameters solved
    for the docstring band energies.

    Free parameters: xuv (scale of the XUV part), T_x (temperature of a
    Wien-shaped Lyman continuum, for a star without a corona), f1 (scale of
    the far UV below 1100 A), lya (Lyman-alpha energy, erg cm-2 s-1), T_uv
    (temperature of the near-UV Planck shape, K)."""

    def __init__(self, name, strs, pins, xuv=None, wien=None, lines=1.0, lyc=0.15,
                 extra_lines=(), fuv=None, fuv_lines=1.0, lya=0.0, lya_gamma=0.6,
                 lya_half=15.0, phot=None, tex=1.0, cap=0.98, floor=None,
                 repeat_lines=False, solve=(), **p):
        self.name = name
        self.g = g = Grid(strs)
        self.pins = pins
        self.wien = wien
        self.fuv_lines = fuv_lines
        self.phot = phot
        self.cap = cap
        self.floor = floor
        self.solve = solve
        self.p = dict({"xuv": 1.0, "f1": 1.0, "lya": lya, "T_x": 1e4, "T_uv": None}, **p)
        self.lya_shape = (lya_gamma, lya_half)
        self.top = max(float(v) for v in pins.values())
        rng = random.Random(zlib.crc32(name.encode()))
        lam, n = g.lam, g.n
        self.noise = []
        for x in lam:
            sig = 0.12 if x < EDGE else (0.25 if x < 3200.0 else 0.03)
            z = max(-2.5, min(2.5, rng.gauss(0.0, 1.0)))
            self.noise.append(math.exp(tex * sig * z))
        # a repeated wavelength carries a line on top of the continuum point
        self.boost = [1.0 + rng.uniform(0.2, 2.5) if (r and repeat_lines) else 1.0
                      for r in g.repeat]
        blue = [x <= EDGE for x in lam]
        self.cont_x = [0.0] * n
        self.lines_x = [0.0] * n
        if xuv:
            for j in range(n):
                if blue[j]:
                    self.cont_x[j] = loglog(lam[j], xuv) * self.noise[j]
            e_ref = band_energy(lam, self.cont_x, 0.0, EDGE)
            # hydrogen recombination continuum below the edge (T = 9000 K)
            rc = [math.exp(-C2 / 9000.0 * (1.0 / x - 1.0 / EDGE)) if b else 0.0
                  for x, b in zip(lam, blue)]
            e_rc = band_energy(lam, rc, 0.0, EDGE)
            for j in range(n):
                self.cont_x[j] += lyc * e_ref / e_rc * rc[j] * self.noise[j]
            for lam0, share in list(XUV_LINES) + list(extra_lines):
                g.deposit(self.lines_x, lam0, lines * share * e_ref / (HC / lam0))
        self.cont_f = [loglog(x, fuv) * z if (fuv and x > EDGE) else 0.0
                       for x, z in zip(lam, self.noise)]
        if phot:
            self._fit_photosphere()

    def _fit_photosphere(self):
        """Planck photon spectrum through the anchor column (times f); with
        T = "fit" its temperature makes it pass through a second column."""
        ph, lam = self.phot, self.g.lam
        ja = ph["anchor"]
        va = float(self.pins[ja]) * ph.get("f", 1.0)
        T = ph["T"]
        if T == "fit":
            jb = ph["through"]
            r = float(self.pins[jb]) / va
            lo, hi = 1500.0, 50000.0
            for _ in range(80):
                T = math.sqrt(lo * hi)
                q = planck_q(lam[jb], T) / planck_q(lam[ja], T)
                if (q > r) == (lam[jb] > lam[ja]):
                    lo = T
                else:
                    hi = T
        self.T_opt = T
        self.A_opt = va / planck_q(lam[ja], T)

    def _photosphere(self, x, T_uv):
        ph = self.phot
        if x < ph.get("from", EDGE):
            return 0.0
        join, T = ph["join"], self.T_opt
        if x >= join:
            return self.A_opt * planck_q(x, T)
        T_uv = T if T_uv is None else T_uv
        v = (self.A_opt * planck_q(join, T) * ph.get("jump", 1.0)
             * planck_q(x, T_uv) / planck_q(join, T_uv))
        if "lyman" in ph:
            # the converging Lyman series darkens the continuum towards the edge
            top, f0 = ph["lyman"]
            if x < top:
                v *= f0 ** ((top - x) / (top - EDGE))
        return v

    def values(self, change=None):
        p = dict(self.p, **(change or {}))
        g, lam, n = self.g, self.g.lam, self.g.n
        v = [0.0] * n
        for j in range(n):
            x = lam[j]
            c = p["xuv"] * (self.cont_x[j] + self.lines_x[j])
            if self.wien and x <= EDGE:
                x0, v0 = self.wien
                c += v0 * planck_q(x, p["T_x"]) / planck_q(x0, p["T_x"]) * self.noise[j]
            if x > EDGE:
                c += self.cont_f[j] * (p["f1"] if x < 1100.0 else 1.0)
            if self.phot:
                c += self._photosphere(x, p["T_uv"]) * self.noise[j]
            v[j] = c
        if p["lya"] > 0.0:
            # Lyman alpha, and the far-UV lines in proportion to it
            g.profile(v, LYA, p["lya"] / (HC / LYA), *self.lya_shape)
            for lam0, rel in FUV_LINES:
                k = p["f1"] if lam0 < 1100.0 else 1.0
                g.deposit(v, lam0, k * self.fuv_lines * rel * p["lya"] / (HC / lam0))
        # values above the knee saturate smoothly below cap x the largest
        # telling value, which so stays the unique maximum
        cap, knee = self.cap * self.top, 0.8 * self.top
        for j in range(n):
            v[j] *= self.boost[j]
            if v[j] > knee:
                v[j] = knee + (cap - knee) * -math.expm1(-(v[j] - knee) / (cap - knee))
            if self.floor is not None:
                v[j] = max(v[j], self.floor)
        for j, s in self.pins.items():
            v[j] = float(s)
        return v

    def energy(self, lo, hi, change=None):
        return band_energy(self.g.lam, self.values(change), lo, hi)

    def fit(self):
        """Bisection (in the log of the parameter) for each band in turn, a
        few sweeps since the bands share columns."""
        for _ in range(4):
            for key, lo, hi, target, a, b in self.solve:
                f = lambda x: self.energy(lo, hi, {key: x}) - target
                sa = f(a) < 0.0
                assert sa != (f(b) < 0.0), (self.name, key, f(a), f(b))
                la, lb = math.log(a), math.log(b)
                for _ in range(50):
                    m = 0.5 * (la + lb)
                    la, lb = (m, lb) if (f(math.exp(m)) < 0.0) == sa else (la, m)
                self.p[key] = math.exp(0.5 * (la + lb))
        return self

    def row1(self):
        out = []
        for j, x in enumerate(self.values()):
            s = self.pins.get(j)
            if s is None:
                s = "%.6g" % x
                if "e" not in s and "." not in s:
                    s += ".0"
            out.append(s)
        return out


# ---------------------------------------------------------------- the tables

def col(strs, x):
    return strs.index(x)


def build():
    """The 13 tables in registration order as dicts: name, rows (strings),
    pins {column: (wavelength, value)}, band checks, notes and the model."""
    out = {}

    def table(name, strs, pins, checks, model, notes=(), **kw):
        out[name] = dict(name=name, lam=strs, pins=pins, checks=checks, notes=notes,
                         model=model, **kw)

    def spectrum(name, strs, pins, **kw):
        return Spectrum(name, strs, {j: v for j, (_, v) in pins.items()}, **kw).fit()

    # GJ 436 (M2.5 V) to 912.5 A; gj_436_ruvello_2 adds the far and near UV
    g = rule_grid("gj_436_ruvello")
    pins = {0: ("5.49944", "85151.36068"), 907: ("912.4995", "1.54e7"),
            394: ("399.4995", "4.43e7"), 39: ("44.49944", "1.23e6"),
            95: ("100.4994", "1.44e7")}
    # no line reaches the largest value (a continuum point at 399.5 A): weak lines
    # a trough before the edge keeps the hydrogen ionisation rate near 9.5e-6
    xuv = spectrum("gj_436_ruvello", g, pins, lines=0.02, lyc=0.0,
                   xuv=[(5.5, 8.5e4), (20.0, 3.0e5), (44.5, 1.2e6), (70.0, 5.0e6),
                        (100.5, 1.4e7), (200.0, 2.5e7), (400.0, 2.5e7), (550.0, 8.0e6),
                        (700.0, 3.0e6), (880.0, 2.0e6), (912.5, 1.5e7)],
                   solve=[("xuv", 0.0, 1e9, 0.86, 0.1, 10.0)])
    t = rule_grid("gj_436_ruvello_2")[908:]
    tpins = {0: ("908.0", "5.28415e6"), 189: ("2798.0", "2.38925e9"),
             208: ("2988.0", "7.60884e8"), 209: ("3008.0", "7.06932e8")}
    uv = spectrum("gj_436_ruvello_2", t, tpins,
                  fuv=[(908.0, 5.3e6), (1200.0, 5.0e6), (1500.0, 8.0e6), (1800.0, 2.0e7)],
                  lya=0.9,
                  phot={"anchor": 208, "T": 3500.0, "join": 3100.0, "from": 1100.0},
                  solve=[("T_uv", 1000.0, 3000.0, 2.72, 1500.0, 8000.0)])
    pins2 = dict(pins)
    pins2.update({908 + j: v for j, v in tpins.items()})
    del pins2[394]
    pins2[1097] = tpins[189]
    table("gj_436_ruvello_2", g + t, pins2,
          [("Total energy at <912 A", 0.0, 912.0, 0.86),
           ("Total energy at 1000-3000 A", 1000.0, 3000.0, 2.72)],
          (xuv, uv), rate=(0.0291, 9.5e-6))
    table("gj_436_ruvello", g, pins, [("Total energy", 0.0, 1e9, 0.86)], (xuv,),
          rate=(0.0291, 9.5e-6))

    # GJ 3470 (M1.5 V)
    g = rule_grid("gj_3470_pelandre")
    pins = {0: ("10.0", "4.28394e6"), 280: ("2800.0", "2.82236e8"),
            122: ("1220.0", "7.99334e9"), 91: ("915.0", "3.29044e8")}
    m = spectrum("gj_3470_pelandre", g, pins,
                 xuv=[(10.0, 4.3e6), (50.0, 3.0e7), (100.0, 6.0e7), (300.0, 1.2e8),
                      (600.0, 1.0e8), (910.0, 1.2e8)],
                 fuv=[(915.0, 2.0e8), (1000.0, 1.5e8), (1190.0, 1.0e8), (1210.0, 2.0e7),
                      (1700.0, 3.0e7), (2200.0, 8.0e7)],
                 lya=1.0, phot={"anchor": 280, "T": 3600.0, "join": 2900.0, "from": 1500.0},
                 solve=[("xuv", 0.0, EDGE, 4.91, 0.1, 10.0)])
    table("gj_3470_pelandre", g, pins, [("Total energy below 912 A", 0.0, EDGE, 4.91)], (m,))

    # HAT-P-11 (K4 V)
    g = grid_hat_p_11_dor_mekkal()
    pins = {0: ("1.5", "17000.0"), 569: ("9909.2", "9.83026e12"),
            col(g, "7537.5"): ("7537.5", "1.16695e13"), 88: ("112.8", "7.53e6"),
            89: ("112.8", "9.51e6")}
    m = spectrum("hat_p_11_dor_mekkal", g, pins, repeat_lines=True,
                 xuv=[(1.5, 1.7e4), (10.0, 5.0e5), (50.0, 4.0e6), (112.8, 8.0e6),
                      (200.0, 5.0e7), (400.0, 2.5e8), (700.0, 5.0e8), (912.0, 6.0e8)],
                 fuv=[(912.0, 2.0e7), (1200.0, 1.0e7), (1500.0, 3.0e7), (1800.0, 2.0e8)],
                 lya=6.5, phot={"anchor": col(g, "7537.5"), "f": 0.93, "T": "fit",
                                "through": 569, "join": 4000.0, "from": 1400.0},
                 solve=[("xuv", 0.0, EDGE, 15.0, 0.1, 10.0),
                        ("lya", LYA_BAND[0], LYA_BAND[1], 6.5, 0.5, 50.0),
                        ("T_uv", 1000.0, 3000.0, 950.0, 1500.0, 8000.0)])
    table("hat_p_11_dor_mekkal", g, pins,
          [("Total energy below 912 A", 0.0, EDGE, 15.0),
           ("Flya", LYA_BAND[0], LYA_BAND[1], 6.5),
           ("Total energy between 1000 and 3000 A", 1000.0, 3000.0, 950.0),
           ("Flux at 10830", 10830.0, None, 20.0,
            "10830 A lies beyond the table, which ends at 9909.2 A")], (m,))

    # HD 73583 (K4 V)
    g = rule_grid("hd_73583_tesk")
    pins = {0: ("5.0", "7.47613e6"), 624: ("11950.0", "7.36442e12"),
            580: ("7550.0", "8.79371e12"), 266: ("1229.0", "4.21915e8"),
            267: ("1230.0", "0.78899")}
    m = spectrum("hd_73583_tesk", g, pins, floor=1.0,
                 xuv=[(5.0, 7.5e6), (20.0, 3.0e7), (60.0, 1.0e8), (200.0, 2.0e8),
                      (500.0, 2.0e8), (912.0, 2.0e8)],
                 fuv=[(912.0, 5.0e6), (1200.0, 1.0e7), (1240.0, 5.0e6), (1500.0, 2.0e7),
                      (1800.0, 2.0e8)],
                 lya=18.3, lya_gamma=1.0, lya_half=13.5,
                 phot={"anchor": 580, "f": 0.93, "T": "fit", "through": 624,
                       "join": 4000.0, "from": 1400.0},
                 solve=[("xuv", 0.0, EDGE, 16.0, 0.1, 10.0),
                        ("lya", LYA_BAND[0], LYA_BAND[1], 18.3, 1.0, 100.0),
                        ("T_uv", EDGE, 3000.0, 332.0, 1500.0, 8000.0)])
    table("hd_73583_tesk", g, pins,
          [("Total energy below 912 A", 0.0, EDGE, 16.0),
           ("Flya", LYA_BAND[0], LYA_BAND[1], 18.3),
           ("Total energy between 912 and 3000 A", EDGE, 3000.0, 332.0),
           ("Flux at 10830", 10830.0, None, 14.0)], (m,))

    # HD 85512 (K6 V), rescaled to Fxuv = 3.05
    g = rule_grid("hd_85512_muscles")
    pins = {0: ("5.0", "13350.0"), 3040: ("3040.0", "2.399539e7"),
            1216: ("1216.0", "1.1618827e8"), 897: ("902.0", "57129.0"),
            1690: ("1690.0", "0.0")}
    m = spectrum("hd_85512_muscles", g, pins, tex=0.7, lyc=0.0, lines=0.02,
                 xuv=[(5.0, 1.3e4), (10.0, 2.0e5), (20.0, 3.0e6), (40.0, 3.0e7),
                      (100.0, 5.0e7), (300.0, 5.0e7), (600.0, 2.5e7), (850.0, 2.0e6),
                      (904.0, 6.0e4)],
                 fuv=[(912.0, 5.0e4), (1100.0, 1.0e5), (1400.0, 5.0e5), (1800.0, 2.0e6),
                      (2500.0, 1.0e7), (3040.0, 2.4e7)],
                 lya=0.004, lya_gamma=0.8, lya_half=10.0,
                 solve=[("xuv", 0.0, EDGE, 3.05, 0.1, 10.0)])
    table("hd_85512_muscles", g, pins,
          [("Fxuv below 912 A (rescaled from 107)", 0.0, EDGE, 3.05),
           ("Fvuv", EDGE, 3040.0, 61.0),
           ("Flya", LYA_BAND[0], LYA_BAND[1], 6.4)], (m,))

    # HD 189733 (K1 V)
    g = rule_grid("hd_189733_ruvello")
    pins = {0: ("4.0", "1.40703e6"), 1116: ("3000.0", "9.027e11"),
            1108: ("2920.0", "2.1185e12"), 909: ("930.0", "6.0e8")}
    m = spectrum("hd_189733_ruvello", g, pins,
                 xuv=[(4.0, 1.4e6), (10.0, 1.0e7), (30.0, 8.0e7), (100.0, 2.0e8),
                      (300.0, 3.0e8), (912.0, 3.0e8)],
                 fuv=[(930.0, 3.0e8), (1100.0, 5.0e7), (1500.0, 1.0e8), (2000.0, 1.0e9)],
                 lya=20.0, phot={"anchor": 1116, "T": 5050.0, "join": 3100.0, "from": 1200.0},
                 solve=[("xuv", 0.0, EDGE, 25.2, 0.1, 10.0),
                        ("T_uv", EDGE, 3000.0, 1072.0, 1500.0, 8000.0)])
    table("hd_189733_ruvello", g, pins,
          [("Total energy in XUV", 0.0, EDGE, 25.2),
           ("In VUV", EDGE, 3000.0, 1072.0)], (m,))

    # HD 209458 (G0 V), two sources
    hd209 = [("Total energy below 912 A", 0.0, EDGE, 3.0),
             ("Flya", LYA_BAND[0], LYA_BAND[1], 21.0),
             ("Total energy between 912 and 3000 A", EDGE, 3000.0, 50000.0)]
    solve209 = [("xuv", 0.0, EDGE, 3.0, 0.05, 20.0),
                ("lya", LYA_BAND[0], LYA_BAND[1], 21.0, 1.0, 100.0),
                ("T_uv", EDGE, 3000.0, 50000.0, 2000.0, 12000.0)]
    fuv209 = [(912.0, 1.0e7), (1200.0, 2.0e7), (1500.0, 2.0e8), (1700.0, 1.0e9)]
    g = grid_hd_209458_ruvello()
    pins = {0: ("8.0", "1111.11"), 1018: ("9995.0", "5.87539e13"),
            554: ("5355.0", "9.66507e13")}
    m = spectrum("hd_209458_ruvello", g, pins,
                 xuv=[(8.0, 1.1e3), (20.0, 1.0e5), (50.0, 3.0e6), (100.0, 1.5e7),
                      (300.0, 5.0e7), (912.0, 5.0e7)],
                 fuv=fuv209, lya=21.0,
                 phot={"anchor": 554, "f": 0.93, "T": "fit", "through": 1018,
                       "join": 4000.0, "from": 1400.0},
                 solve=solve209)
    table("hd_209458_ruvello", g, pins, hd209, (m,))
    g = grid_hd_209458_ferl()
    pins = {0: ("7.0", "12.5"), 840: ("5007.0", "8.77e13"), 803: ("4795.0", "9.84e13"),
            6: ("30.0", "370000.0"), 7: ("30.0", "500000.0")}
    m = spectrum("hd_209458_ferl", g, pins,
                 xuv=[(7.0, 12.5), (15.0, 1.0e4), (30.0, 4.0e5), (100.0, 1.0e7),
                      (300.0, 6.0e7), (912.0, 6.0e7)],
                 fuv=fuv209, lya=21.0,
                 phot={"anchor": 840, "T": 6065.0, "join": 4000.0, "from": 1400.0},
                 solve=solve209)
    table("hd_209458_ferl", g, pins, hd209, (m,))

    # KELT-9 (B9.5-A0): no corona, a Wien-shaped Lyman continuum
    g = rule_grid("kelt_9_ruvello")
    pins = {0: ("306.0", "2.76525e-08"), 999: ("10286.0", "7.41808e14"),
            374: ("4036.0", "4.10906e15"), 62: ("923.4", "1.80592e10")}
    m = spectrum("kelt_9_ruvello", g, pins, wien=(306.0, 2.76525e-08), tex=0.5,
                 phot={"anchor": 374, "f": 0.9, "T": "fit", "through": 999,
                       "join": 3646.0, "jump": 0.5, "lyman": (1100.0, 1e-3)},
                 T_uv=6000.0,
                 solve=[("T_uv", 1000.0, 3000.0, 1.6e7, 3000.0, 40000.0),
                        ("T_x", 0.0, EDGE, 4.47, 2000.0, 30000.0)])
    table("kelt_9_ruvello", g, pins,
          [("Total energy below 912 A", 0.0, EDGE, 4.47),
           ("Total energy at 1000-3000 A", 1000.0, 3000.0, 1.6e7)], (m,))

    # the Sun at very low activity
    g = rule_grid("sun_mireth")
    pins = {0: ("0.999", "100.0"), 1: ("1.0", "100.0"), 2400: ("2400.0", "4.0584e11"),
            2324: ("2324.0", "9.56597e11")}
    m = spectrum("sun_mireth", g, pins, lyc=0.25,
                 xuv=[(0.999, 100.0), (2.0, 2.0e3), (5.0, 6.0e4), (10.0, 1.0e6),
                      (20.0, 6.0e6), (50.0, 2.0e7), (100.0, 2.0e7), (300.0, 1.5e7),
                      (600.0, 1.5e7), (912.0, 3.0e7)],
                 fuv=[(912.0, 3.0e7), (1000.0, 2.0e7), (1100.0, 1.5e7), (1300.0, 2.0e7),
                      (1550.0, 1.0e8)],
                 lya=5.7, lya_gamma=0.5, lya_half=5.0,
                 phot={"anchor": 2400, "T": 4300.0, "join": 2500.0, "from": 1300.0},
                 solve=[("xuv", 4.0, EDGE, 2.164, 0.1, 10.0),
                        ("f1", EDGE, 1100.0, 0.4, 0.01, 10.0),
                        ("lya", EDGE, 1550.0, 8.6, 0.5, 50.0)])
    table("sun_mireth", g, pins,
          [("Total energy from 4 A to 912 A", 4.0, EDGE, 2.164),
           ("Total energy from 912 A to 1100 A", EDGE, 1100.0, 0.4),
           ("Total energy from 912 A to 1550 A", EDGE, 1550.0, 8.6)], (m,),
          time=(0.05, 5.78))

    # the Sun at F10.7 = 148, a line list on an irregular grid
    g = grid_sun_welmara()
    rng = random.Random(148)
    extra = [(x, rng.uniform(0.001, 0.008))
             for x in WELMARA_LINES + WELMARA_MID + WELMARA_LONG + WELMARA_RED]
    pins = {0: ("18.62", "722000.0"), 648: ("912.0", "3.93e8"),
            col(g, "303.78"): ("303.78", "8.74e9"), 615: ("886.0", "1.95e8")}
    m = spectrum("sun_welmara", g, pins, lyc=0.13, extra_lines=extra,
                 xuv=[(18.62, 7.0e5), (50.0, 1.3e7), (100.0, 2.2e7), (200.0, 3.5e7),
                      (400.0, 4.5e7), (700.0, 3.5e7), (860.0, 3.5e7), (912.0, 1.5e8)],
                 solve=[("xuv", 0.0, 1e9, 4.466, 0.1, 10.0)])
    table("sun_welmara", g, pins, [("Total energy", 0.0, 1e9, 4.466)], (m,),
          time=(0.05, 3.7))

    # WASP-80 (K7-M0 V)
    g = grid_wasp_80_ferl_ruvello()
    pins = {0: ("8.0", "140500.0"), 587: ("13390.0", "3.871e12"),
            512: ("11890.0", "3.978e12"), 2: ("8.714", "249800.0"),
            3: ("8.714", "1.526e7")}
    m = spectrum("wasp_80_ferl_ruvello", g, pins,
                 xuv=[(8.0, 1.4e5), (9.0, 1.0e6), (20.0, 1.0e7), (50.0, 3.0e7),
                      (100.0, 4.0e7), (300.0, 4.0e7), (912.0, 3.0e7)],
                 fuv=[(912.0, 1.0e6), (1300.0, 2.0e6), (1664.0, 2.0e7)], lya=21.0,
                 phot={"anchor": 512, "f": 0.93, "T": 3300.0, "join": 3900.0,
                       "from": 1600.0},
                 solve=[("xuv", 0.0, EDGE, 3.0, 0.1, 10.0),
                        ("lya", LYA_BAND[0], LYA_BAND[1], 21.0, 1.0, 100.0)])
    table("wasp_80_ferl_ruvello", g, pins, hd209[:2] + [hd209[2] + (
        "the figure repeats HD 209458's; with no column between 1664.179 and "
        "3970 A a K7 photosphere through the telling cells gives far less, "
        "and 50000 would need the far UV near the largest (infrared) value",)], (m,))
    return out


# ---------------------------------------------------------------- checks

SIZES = [("gj_436_ruvello_2", 1118), ("gj_436_ruvello", 908), ("gj_3470_pelandre", 281),
         ("hat_p_11_dor_mekkal", 570), ("hd_73583_tesk", 625), ("hd_85512_muscles", 3041),
         ("hd_189733_ruvello", 1117), ("hd_209458_ruvello", 1019), ("hd_209458_ferl", 841),
         ("kelt_9_ruvello", 1000), ("sun_mireth", 2401), ("sun_welmara", 649),
         ("wasp_80_ferl_ruvello", 588)]

# the largest value of each table (wavelength, value), the smallest where
# one is named, and the only zero
LARGEST = {
    "gj_436_ruvello_2": ("2798.0", "2.38925e9"), "gj_436_ruvello": ("399.4995", "4.43e7"),
    "gj_3470_pelandre": ("1220.0", "7.99334e9"), "hat_p_11_dor_mekkal": ("7537.5", "1.16695e13"),
    "hd_73583_tesk": ("7550.0", "8.79371e12"), "hd_85512_muscles": ("1216.0", "1.1618827e8"),
    "hd_189733_ruvello": ("2920.0", "2.1185e12"), "hd_209458_ruvello": ("5355.0", "9.66507e13"),
    "hd_209458_ferl": ("4795.0", "9.84e13"), "kelt_9_ruvello": ("4036.0", "4.10906e15"),
    "sun_mireth": ("2324.0", "9.56597e11"), "sun_welmara": ("303.78", "8.74e9"),
    "wasp_80_ferl_ruvello": ("11890.0", "3.978e12")}
SMALLEST = {"hd_73583_tesk": 267}
ZERO = {"hd_85512_muscles": 1690}


def places(s):
    return len(s.split(".")[1]) if "." in s else 0


def rule_checks(name, lam, fails):
    """The stated layout of row 0 of each table."""
    x = [float(s) for s in lam]
    rep = [j for j in range(1, len(x)) if x[j] == x[j - 1]]
    back = [j for j in range(1, len(x)) if x[j] < x[j - 1]]

    def need(ok, what):
        if not ok:
            fails.append("%s: %s" % (name, what))

    if name == "gj_436_ruvello_2":
        need(back == [908] and not rep, "step back only at column 908")
    elif name == "hat_p_11_dor_mekkal":
        need(all(places(s) == 1 for s in lam), "one decimal")
        need(not back and len(rep) == 113 and rep[0] == 89, "113 repeats from column 89")
        need(x[88] == 112.8 and lam[365:369] == ["840.9"] * 4 and x[364] != 840.9
             and x[369] != 840.9, "112.8 at 88, 89; 840.9 at 365 to 368")
        need(lam[0] == "1.5" and lam[-1] == "9909.2", "ends")
    elif name == "hd_85512_muscles":
        need(rep == [900] and back == [921], "904.0 twice, 921.0 steps back")
        need(lam[912:921] == lam[921:930] == drange("921.0", "929.0", "1"), "921-929 twice")
        need(not set(range(916, 921)) & set(round(v) for v in x), "916 to 920 absent")
    elif name == "hd_209458_ruvello":
        head = x[:141]
        need(all(v == int(v) for v in head) and head == sorted(set(head)), "141 whole numbers")
        need(head[0] == 8.0 and head[-1] == 1216.0, "8 to 1216")
        need(lam[141:] == drange("1225.0", "9995.0", "10"), "tail rule")
    elif name == "hd_209458_ferl":
        head = x[:139]
        need(all(v == int(v) for v in head) and not back, "139 whole numbers")
        need(rep == [7, 112, 124, 130] and [x[j] for j in rep] == [30.0, 943.0, 1162.0, 1224.0],
             "repeated wavelengths")
        need(head[0] == 7.0 and head[-1] == 1463.0 and x[139] == 1471.0 and x[-1] == 5007.0,
             "ends")
        steps = [round(x[j + 1] - x[j]) for j in range(139, len(x) - 1)]
        need(steps.count(5) == 670 and steps.count(6) == 31 and len(steps) == 701, "steps")
    elif name == "sun_welmara":
        need(all(places(s) <= 2 for s in lam), "two decimals")
        need(lam[0] == "18.62" and lam[329] == "436.7" and lam[330] == "453.0"
             and lam[384] == "504.0" and lam[418] == "700.0" and lam[-1] == "912.0", "marks")
        need(x[:330] == sorted(set(x[:330])), "irregular head increasing")
        need(all(v != int(v) for v in x[385:418]), "irregular values alone 504 to 700")
        need(lam[614:617] == ["879.0", "886.0", "881.0"] and lam[621] == "886.0"
             and 880.0 not in x, "886 out of order, 880 absent")
        need(lam[639:642] == ["904.0", "904.1", "905.0"], "904.1")
        need(back == [616] and not rep, "only 886 out of order")
    elif name == "wasp_80_ferl_ruvello":
        head = lam[:116]
        need(all(places(s) <= 3 for s in head), "three decimals")
        need(rep == [3, 26, 36, 41] and [lam[j] for j in rep]
             == ["8.714", "100.346", "141.579", "171.672"], "repeated wavelengths")
        need(not back and head[0] == "8.0" and head[-1] == "1664.179", "ends")
        need(lam[116:] == drange("3970.0", "13390.0", "20"), "tail rule")
    else:
        need(not back and not rep, "increasing")
    if name in RULES:
        need(lam == rule_grid(name), "rule")


def value_checks(name, t, rows, fails):
    lam, val = [float(s) for s in t["lam"]], [float(s) for s in rows]

    def need(ok, what):
        if not ok:
            fails.append("%s: %s" % (name, what))

    need(len(lam) == len(val) == dict(SIZES)[name], "N")
    for j, (ls, vs) in t["pins"].items():
        need(t["lam"][j] == ls and rows[j] == vs, "telling column %d" % j)
    need(all(math.isfinite(v) and v >= 0.0 for v in val), "finite, non-negative values")
    need(all(l > 0.0 for l in lam), "positive wavelengths")
    zeros = [j for j, v in enumerate(val) if v == 0.0]
    need(zeros == ([ZERO[name]] if name in ZERO else []), "zeros %s" % zeros)
    at = [j for j, v in enumerate(val) if v == max(val)]
    need(len(at) == 1 and (t["lam"][at[0]], rows[at[0]]) == LARGEST[name], "unique largest")
    if name in SMALLEST:
        low = min(val)
        need([j for j, v in enumerate(val) if v == low] == [SMALLEST[name]], "unique smallest")


def sigma_h(l):
    """Hydrogen photoionisation cross section (cm2) below the edge: the
    threshold value falling as lambda^3 (Kramers, no Gaunt factor)."""
    return 6.304e-18 * (l / EDGE) ** 3 if l <= EDGE else 0.0


def energy_report(name, t, rows, fails, out):
    lam, val = [float(s) for s in t["lam"]], [float(s) for s in rows]
    top = max(val)
    for chk in t["checks"]:
        label, lo, hi, fig = chk[:4]
        note = chk[4] if len(chk) > 4 else None
        if hi is None:   # spectral energy flux at one wavelength
            if lo > max(lam):
                got = float("nan")
            else:
                nd = sorted(set(lam))
                i = bisect.bisect_right(nd, lo) - 1
                vv = {}
                for l, v in zip(lam, val):
                    vv.setdefault(l, v)
                a, b = nd[i], nd[i + 1]
                q = vv[a] + (vv[b] - vv[a]) * (lo - a) / (b - a)
                got = q * HC / lo
            unit = "erg/cm^2/s/A"
        else:
            got = band_energy(lam, val, lo, hi)
            bound = top * HC * math.log(min(hi, max(lam)) / max(lo, min(lam)))
            if note is None and bound < (1.0 - TOL) * fig:
                note = "at most %.3g under the largest value %.8g" % (bound, top)
            unit = "erg/cm^2/s"
        rel = got / fig - 1.0
        status = "ok" if abs(rel) <= TOL else ("not reached: " + note if note else "FAIL")
        if status == "FAIL":
            fails.append("%s: %s %.4g against %.4g" % (name, label, got, fig))
        out.append("%-21s %-42s %11.4g %9.4g %-14s %+7.1f%%  %s"
                   % (name, label, got, fig, unit, 100.0 * rel, status))
    for key, what in (("rate", "H ionisation rate (s^-1)"), ("time", "H ionisation time (h)")):
        if key in t:
            d, fig = t[key]
            rate = band_energy(lam, val, 0.0, EDGE, weight=sigma_h) / d ** 2
            got = rate if key == "rate" else 1.0 / rate / 3600.0
            rel = got / fig - 1.0
            if abs(rel) > TOL:
                fails.append("%s: %s %.4g against %.4g" % (name, what, got, fig))
            out.append("%-21s %-42s %11.4g %9.4g at %-10.4g %+7.1f%%  %s"
                       % (name, what, got, fig, d, 100.0 * rel,
                          "ok" if abs(rel) <= TOL else "FAIL"))


# ---------------------------------------------------------------- headers

def c_array(name, values, size):
    lines = ["  static constexpr double %s[%s] = {" % (name, size)]
    for k in range(0, len(values), 6):
        lines.append("      " + ", ".join(values[k:k + 6]) + ",")
    lines[-1] = lines[-1][:-1] + "};"
    return "\n".join(lines) + "\n"


def header(name, lam, rows):
    fn = "Eigen::Matrix<double, 2, Table::N>"
    if name == "gj_436_ruvello_2":
        # the first 908 columns are those of gj_436_ruvello, from its arrays
        include = '#include "orvane/spectrum/gj_436_ruvello.hpp"\n'
        arrays = ("  // columns 908 to 1117; columns 0 to 907 are gj_436_ruvello's\n"
                  + c_array("lambda", lam[908:], "N - gj_436_ruvello::Table::N")
                  + c_array("E_q", rows[908:], "N - gj_436_ruvello::Table::N"))
        body = ("  using xuv = gj_436_ruvello::Table;\n"
                "  %s E;\n"
                "  detail::copy_columns(E, 0, xuv::lambda, xuv::E_q, xuv::N);\n"
                "  detail::copy_columns(E, xuv::N, Table::lambda, Table::E_q, Table::N - xuv::N);\n"
                "  return E;\n" % fn)
    else:
        include = ""
        arrays = c_array("lambda", lam, "N") + c_array("E_q", rows, "N")
        body = "  return detail::table<Table>();\n"
    return """\
// Built-in stellar spectrum {name}: photon irradiance at 1 au.
// Written by tools/gen_spectra.py: do not edit.
#pragma once

#include <Eigen/Dense>

#include "orvane/spectrum/detail/table.hpp"
{include}
namespace orvane {{
namespace spectrum {{
namespace {name} {{

// Row 0 wavelength in A, row 1 spectral photon irradiance in s-1 cm-2 A-1.
struct Table {{
  static constexpr int N = {n};
{arrays}}};

// The stored table.
inline {fn} E_q_lambda_vs_lambda() {{
{body}}}

// Wavelength in nm and spectral irradiance in W m-2 nm-1.
inline {fn} F_lambda_vs_lambda() {{
  return detail::to_F_lambda(E_q_lambda_vs_lambda());
}}

}}  // namespace {name}
}}  // namespace spectrum
}}  // namespace orvane
""".format(include=include, name=name, n=len(lam), arrays=arrays,
           fn=fn, body=body)


def main(argv):
    check = "--check" in argv
    T = build()
    fails, report, files = [], [], {}
    for name, _ in SIZES:
        t = T[name]
        rows = []
        for m in t["model"]:
            rows += m.row1()
        rule_checks(name, t["lam"], fails)
        value_checks(name, t, rows, fails)
        energy_report(name, t, rows, fails, report)
        files[os.path.join(OUT, name + ".hpp")] = header(name, t["lam"], rows)
    print("%-21s %-42s %11s %9s" % ("spectrum", "docstring figure", "table", "docstring"))
    print("\n".join(report))
    for path, text in files.items():
        if check:
            try:
                with open(path) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                fails.append("%s differs from the generator" % os.path.relpath(path, ROOT))
        else:
            with open(path, "w") as f:
                f.write(text)
    for f in fails:
        print("FAILED:", f)
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
