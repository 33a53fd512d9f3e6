"""Tables whose nodes are all equal against ascending tables of the same length.

math.interp1d_linear.f_X of 1e5 points on the nodes of a table of 1e5 nodes,
and transition.photoionization.R_ik of a cross section of 1e5 columns against
the solar spectrum, once with every abscissa equal and once ascending. The
searches once walked a run of equal nodes at every point (time quadratic in
the table length); the times measured before are quoted for comparison.
"""
import timeit

import numpy as np

import orvane

N = 100_000
REPEAT = 5
# Measured on the equal tables before the runs of equal nodes were found once
# per table (seconds).
BEFORE = {"interp1d_linear.f_X": 11.4, "photoionization.R_ik": 7.6}

y_Y = np.linspace(1.0, 2.0, N)
x_equal = np.full(N, 1.0e15)
x_ascending = np.linspace(1.0e15, 2.0e15, N)
F = orvane.spectrum.sun_mireth.F_lambda_vs_lambda()
nu_0 = 2.99792458e17 / 50.0  # 50 nm, inside the spectrum
sigma_equal = np.vstack([np.full(N, nu_0), np.full(N, 1e-18)])
sigma_ascending = np.vstack([np.linspace(nu_0, 2.0 * nu_0, N), np.full(N, 1e-18)])

lin = orvane.math.interp1d_linear.f_X
R_ik = orvane.transition.photoionization.R_ik
cases = [
    ("interp1d_linear.f_X", lambda: lin(x_equal, y_Y, x_equal),
     lambda: lin(x_ascending, y_Y, x_ascending)),
    ("photoionization.R_ik", lambda: R_ik(sigma_equal, F, 0.0),
     lambda: R_ik(sigma_ascending, F, 0.0)),
]


def best(f):
    return min(timeit.repeat(f, number=1, repeat=REPEAT))


print(f"{N} nodes, best of {REPEAT}")
for name, equal, ascending in cases:
    t_eq, t_asc = best(equal), best(ascending)
    print(f"{name}: equal nodes {t_eq * 1e3:.2f} ms (before: {BEFORE[name]:.1f} s), "
          f"ascending {t_asc * 1e3:.2f} ms, equal / ascending {t_eq / t_asc:.2f}")
