"""LTE populations, cooling and heating: orvane against numpy.

saha_ionization_equation.n_XZK, boltzmann_distribution.n_XZK and the point
forms of the cooling function, the cooling rate and the heating rate
(thermodynamics.cooling_function.Lambda_ZX and Lambda_X, cooling_rate.L_ZX
and L_X, heating_rate.H_ZX and H_X) for O I + O II (51 + 1 terms; the _X
forms O I alone) from the built-in data along 1000 points of the demo's
path, against numpy implementations of the same formulas vectorised over
points. Cooling and heating are taken of the populations one balance step
(100 s) off LTE with the demo's collisional rates.
"""
import functools
import os
import sys

import numpy as np

import common
from orvane import population as pop
from orvane import thermodynamics as th

X = 1000


def o():
    return common.rates("O", X)


# --- Saha ionisation balance ------------------------------------------------

def saha_stack(n_XZK, T_X, N_e_X, I_Z, g_ZK, E_ZK):
    return ([common.per_ion(n_XZK, z) for z in range(len(I_Z))], T_X, N_e_X, I_Z, g_ZK, E_ZK)


def saha_core(n_ZXK, T_X, N_e_X, I_Z, g_ZK, E_ZK):
    """Stage shares N_z = Pi_z / sum Pi, Pi_z = prod_{j >= z} N_e Phi_j, times
    the populations within each stage."""
    Phi = common.Phi_XZ(T_X, I_Z, g_ZK, E_ZK)
    Z = len(I_Z)
    Pi = np.ones((len(T_X), Z))
    for z in range(Z):
        for j in range(z, Z - 1):
            Pi[:, z] = (N_e_X * Phi[:, j]) * Pi[:, z]
    S = Pi[:, 0].copy()
    for z in range(1, Z):
        S += Pi[:, z]
    return [n * (Pi[:, z] / S)[:, None] for z, n in enumerate(n_ZXK)]


def saha():
    r = o()
    p, e = r.p, r.e
    args = (r["share"], p.T_X, p.N_e_X, e.I_Z, e.g_ZK, e.E_ZK)
    f = pop.saha_ionization_equation.n_XZK
    return common.point_row("saha_ionization_equation.n_XZK", f, args, (1, 2),
                            saha_stack, saha_core, 1.1)


# --- Boltzmann distribution -------------------------------------------------

def boltzmann_stack(T_X, g_ZK, E_ZK):
    return T_X, g_ZK, E_ZK


def boltzmann_core(T_X, g_ZK, E_ZK):
    """(X, K) per ion, C order: the shares of every point a row. The sums of
    the rows by einsum (0.22 ms for O I at 1000 points against 0.27 by
    f.sum(axis=1)); the terms along the points, (K, X), would sum faster
    still (0.18) but leave each point's shares strided over the array."""
    out = []
    for g, E in zip(g_ZK, E_ZK):
        f = common.boltzmann_factors(T_X, g, E)
        f /= np.einsum("xk->x", f)[:, None]
        out.append(f)
    return out


def boltzmann():
    r = o()
    e = r.e
    args = (r.p.T_X, e.g_ZK, e.E_ZK)
    f = pop.boltzmann_distribution.n_XZK
    return common.point_row("boltzmann_distribution.n_XZK", f, args, (0,),
                            boltzmann_stack, boltzmann_core, 1.0)


# --- cooling and heating: bound-bound transitions ---------------------------
ERG_PER_EV = 1.602176634e-12
ZERO = 0.1  # largest share of the call the zero-point call may take
GOALS = {"lists": 2.0, "arrays": 1.0, "zero": ZERO}


def weights(E):
    """W_ab = (E_b - E_a) erg per eV: the energy of a -> b, up (a < b) gained as
    cooling, down (a > b) as heating, so that Lambda = sum_ab W_ab R_ab n_a."""
    return (E[None, :] - E[:, None]) * ERG_PER_EV


def rows_dot(R, n, rows, W):
    """sum_a n_a sum_b R_ab W_ab over the entries rows(a, K) of each row a, one
    matrix-vector product per row: (x, len) rows of C-ordered matrices are
    BLAS operands as they stand."""
    K = R.shape[1]
    M = np.zeros((K, len(R)))
    for a in range(K):
        b = rows(a, K)
        if b.stop > b.start:
            np.matmul(R[:, a, b], W[a, b], out=M[a])
    return np.einsum("ax,xa->x", M, n)


def weighted(R, n, W):
    """sum_a n_a sum_b W_ab R_ab by two einsums: over b first, then over a."""
    return np.einsum("xa,xa->x", np.einsum("xab,ab->xa", R, W), n)


# Lambda = sum_ab W_ab R_ab n_a = L - H, L = sum_{a < b} W_ab R_ab n_a, H =
# sum_{i < j} (E_j - E_i) R_ji n_j: the weights of every pair, of the upper
# triangle, of the lower one, and the entries of each row they take. From
# arrays two sums are timed in the same rounds and the faster kept: the
# rows' matrix-vector products of rows_dot(), which read only those entries,
# and the two einsums of weighted(), which read every entry (the other
# triangle's weights zero for L and H); which is faster depends on the
# machine and its BLAS. The one einsum of three operands, slower than both
# where timed, is left out. On a block of points still in cache the two
# einsums take less than the products row by row (L from lists 6.0 ms
# against 6.9).
FORMS = {"cooling_function.Lambda": (th.cooling_function, "Lambda", weights,
                                     lambda a, K: slice(0, K)),
         "cooling_rate.L": (th.cooling_rate, "L", lambda E: np.triu(weights(E), 1),
                            lambda a, K: slice(a + 1, K)),
         "heating_rate.H": (th.heating_rate, "H", lambda E: np.tril(-weights(E), -1),
                            lambda a, K: slice(0, a))}


def ions_ZX(n_XZK, R_XZKK):
    """(n (X, K), R (X, K, K)) of every ion, C order."""
    return [(common.per_ion(n_XZK, z), common.per_ion(R_XZKK, z)) for z in range(len(n_XZK[0]))]


def ions_X(n_XK, R_XKK):
    return [(np.array(n_XK), np.array(R_XKK))]


def thermo_core(X, blocks, E_ZK, kernel):
    """kernel(R, n, E) of every ion over the blocks of points: (X,) per ion."""
    out = None
    for points, ions in blocks:
        if out is None:
            out = [np.empty(X) for _ in ions]
        for result, (n, R), E in zip(out, ions, E_ZK):
            result[points] = kernel(R, n, E)
    return out


@functools.lru_cache(maxsize=None)
def thermo_inputs():
    """x_X, the populations one balance step (100 s) off LTE, the collisional
    rates and the energies of O I + O II."""
    r = o()
    p, e = r.p, r.e
    n = pop.balance_equation.n_t_plus_Delta_t_XZK(
        p.x_X, r["n_lte"], r["R_ij"], r["R_ji"], r["R_ik"], r["R_ki"], 100.0)
    return p.x_X, n, r["R_coll"], [np.asarray(E, float) for E in e.E_ZK]


def net_compare(E_ZK, ions):
    """|difference| over the sum of the magnitudes of cooling and heating (the
    net cooling is their small difference)."""
    scale = [np.einsum("xab,ab,xa->x", R, np.abs(weights(E)), n) for (n, R), E in zip(ions, E_ZK)]

    def compare(a, b):
        worst = 0.0
        for u, v, s in zip(common.leaves(a), common.leaves(b), scale):
            d = np.abs(np.asarray(u) - v)
            if d.shape != s.shape or not np.isfinite(d).all():
                return float("inf")
            if d.any():
                worst = max(worst, float(np.max(d[d > 0] / s[d > 0])))
        return worst

    return compare


# Each form of every ion (_ZX, nested by ion then point) and of O I alone (_X).
THERMO = [(form, Z) for form in FORMS for Z in (True, False)]


def thermo(form, Z):
    """Row of one point form of every ion (Z) or of O I. From lists the rates
    are stacked a block of points at a time (for O I at 1000 points 6.0 ms
    for L and 6.1 for Lambda against 8.5 and 7.5 with every point stacked
    first) and summed by weighted(); from arrays every point is one block,
    summed by rows_dot() and by weighted(), each checked against orvane and
    timed, the faster kept. L and H, sums of non-negative terms, are
    compared entry by entry, Lambda against the magnitudes of cooling and
    heating."""
    module, symbol, W, rows = FORMS[form]
    x_X, n, R, E_ZK = thermo_inputs()
    if Z:
        name, f = f"thermodynamics.{form}_ZX", getattr(module, symbol + "_ZX")
        args, ions, unstack = (x_X, n, R, E_ZK), ions_ZX, list
    else:
        name, f = f"thermodynamics.{form}_X (O I)", getattr(module, symbol + "_X")
        args, ions, unstack = (x_X, [q[0] for q in n], [q[0] for q in R], E_ZK[0]), ions_X, \
            (lambda out: out[0])
        E_ZK = E_ZK[:1]
    X = len(x_X)
    per_block = common.block_points(X, 8 * sum(len(E) ** 2 for E in E_ZK))

    def from_lists(x_X, n, R, E):
        return (X, common.stacked_blocks(X, per_block, ions, (n, R)), E_ZK,
                lambda R, n, E: weighted(R, n, W(E)))

    def from_arrays(kernel, about):
        """Every point one block, each ion summed by kernel(R, n, E)."""
        def stack(x_X, n, R, E):
            return X, [(slice(None), ions(n, R))], E_ZK, kernel
        return common.ArraysForm(stack, thermo_core, about)

    arrays = {"rows_dot": from_arrays(lambda R, n, E: rows_dot(R, n, rows, W(E)),
                                      "matrix-vector products by row"),
              "weighted": from_arrays(lambda R, n, E: weighted(R, n, W(E)), "two einsums")}

    if symbol == "Lambda":
        compare, tol = net_compare(E_ZK, ions(*args[1:3])), 1e-10
    else:
        compare, tol = common.elementwise, 1e-12
    return common.point_row(name, f, args, (0,), from_lists, thermo_core, GOALS,
                            unstack=unstack, arrays=arrays, compare=compare, tol=tol)


ROWS = [saha, boltzmann] + [functools.partial(thermo, *form) for form in THERMO]
BLAS = range(2, len(ROWS))  # the cooling and heating rows' products

if __name__ == "__main__":
    sys.exit(common.main(os.path.abspath(__file__),
                         f"LTE populations, cooling and heating of O I + O II at {X} points: "
                         "orvane against numpy", ROWS, blas=BLAS))
