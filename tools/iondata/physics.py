"""Physics that shapes generated values: rounding, monotone log-log interpolation,
statistical weights from term names, hydrogenic weights, van Regemorter collision
strengths and Kramers photoionisation cross sections.

Standard library only; every function is deterministic.
"""

import math
import re

K_B = 8.617333262e-05        # Boltzmann constant, eV K-1
H_EV = 4.135667696e-15       # Planck constant, eV s
RYDBERG_EV = 13.605693122994  # Rydberg energy, eV

_L_LETTERS = "SPDFGHIKLMNOQRTUV"


def round_sig(x, digits):
    """x rounded to `digits` significant figures, as the shortest double of that text."""
    if x == 0.0:
        return 0.0
    return float("%.*e" % (digits - 1, x))


def step_sig(x, digits, direction):
    """The nearest value of `digits` significant figures above (direction +1) or below (-1) x."""
    e = math.floor(math.log10(abs(x)))
    for ulp in (10.0 ** (e - digits), 10.0 ** (e - digits + 1)):  # finer side of a decade first
        y = round_sig(x + direction * ulp, digits)
        if y != x:
            return y
    raise ValueError("step_sig: no step from %r" % x)


def loglog_interp(x, xs, ys):
    """Piecewise linear interpolation of log10 y in log10 x through the nodes (xs, ys).

    xs ascending, ys positive; monotone between consecutive nodes, so the result
    rises, falls or stays flat exactly as the nodes do. x outside [xs[0], xs[-1]]
    is an error.
    """
    if not xs[0] <= x <= xs[-1]:
        raise ValueError("loglog_interp: %r outside [%r, %r]" % (x, xs[0], xs[-1]))
    for a in range(len(xs) - 1):
        if xs[a] <= x <= xs[a + 1]:
            if x == xs[a]:
                return ys[a]
            if x == xs[a + 1]:
                return ys[a + 1]
            t = math.log10(x / xs[a]) / math.log10(xs[a + 1] / xs[a])
            return 10.0 ** (math.log10(ys[a]) + t * math.log10(ys[a + 1] / ys[a]))
    return ys[-1]


def hydrogen_weight(n):
    """Statistical weight 2 n^2 of the hydrogen level n."""
    return 2.0 * n * n


def term_weight(term):
    """Weight (2S+1)(2L+1) of an LS term written like "3P", "4So" or "2Do" (parity mark ignored)."""
    m = re.fullmatch(r"(\d+)([A-Z])o?", term)
    if not m:
        raise ValueError("term_weight: not an LS term: %r" % term)
    return float(int(m.group(1)) * (2 * _L_LETTERS.index(m.group(2)) + 1))


def expint_e1(y):
    """Exponential integral E1(y) for y > 0 (series below 1, continued fraction above)."""
    if y <= 0.0:
        raise ValueError("expint_e1: y must be positive")
    if y < 1.0:
        s, term, k = 0.0, 1.0, 1
        while True:
            term *= -y / k
            add = -term / k
            s += add
            if abs(add) < 1e-17 * abs(s):
                break
            k += 1
        return -0.5772156649015329 - math.log(y) + s
    # Lentz continued fraction for e^y E1(y).
    b, c, d = y + 1.0, 1e300, 1.0 / (y + 1.0)
    h = d
    for i in range(1, 200):
        a = -float(i * i)
        b += 2.0
        d = 1.0 / (a * d + b)
        c = b + a / c
        delta = c * d
        h *= delta
        if abs(delta - 1.0) < 1e-16:
            break
    return h * math.exp(-y)


def van_regemorter_upsilon(f_ij, g_i, dE, T, neutral=True):
    """Effective collision strength of a dipole transition in the van Regemorter (Bethe) form.

    Upsilon = (8 pi / sqrt 3) (Ry / dE) g_i f_ij P(y), y = dE / (k_B T), with the
    Gaunt factor P(y) = max(g_min, (sqrt 3 / 2 pi) e^y E1(y)). g_min is 0.2 with
    neutral=True and 0.0 otherwise: the generated neutral-atom tables use the floor
    to keep their strengths from falling away at low temperature (the physical
    convention puts the 0.2 floor on ions); the values are representative, not a
    fit. dE in eV, T in K.
    """
    y = dE / (K_B * T)
    p = math.sqrt(3.0) / (2.0 * math.pi) * math.exp(y) * expint_e1(y)
    p = max(0.2 if neutral else 0.0, p)
    return 8.0 * math.pi / math.sqrt(3.0) * (RYDBERG_EV / dE) * g_i * f_ij * p


def kramers_sigma(nu, nu0, sigma0):
    """Kramers cross section sigma0 (nu0 / nu)^3 above the threshold nu0 (cm2)."""
    return sigma0 * (nu0 / nu) ** 3


def threshold_frequency(I, E):
    """Photoionisation threshold (I - E) / h in s-1 for a term at E below the limit I (eV)."""
    return (I - E) / H_EV
