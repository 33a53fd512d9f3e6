"""Point forms of the transition rates: orvane against numpy.

Each rate of O I + O II (51 + 1 terms) from the built-in data along 1000
points of the demo's path (temperatures, electron densities, optical depths,
the HD 209458 spectrum at the planet's orbit), against numpy implementations
of the same formulas vectorised over points and term pairs.
"""
import functools
import os
import sys

import numpy as np

import common
from orvane import transition as tr

X = 1000
k_B = common.K_B
ZERO = 0.1  # largest share of the call the zero-point call may take


def o():
    return common.rates("O", X)


# --- collisional excitation: Regemorter formula with tabulated Upsilon -------
C_R = 8.62913210858377e-6


def excitation_stack(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK):
    """Per ion: the pairs, and their tables grouped by temperature grid, each
    group (pair positions, grid (n,), Upsilon (pairs, n)); pairs without a
    table take Upsilon = 1."""
    ions = []
    for g, E, f in zip(g_ZK, E_ZK, f_vs_T_ZKK):
        i, j, _, _ = common.pairs(len(g))
        groups = {}
        for p, (a, b) in enumerate(zip(i, j)):
            t = f[a][b]
            if t.shape[1]:
                _, pos, U = groups.setdefault(t[0].tobytes(), (t[0], [], []))
                pos.append(p)
                U.append(t[1])
        ions.append((np.asarray(g, float), np.asarray(E, float),
                     [(np.array(pos), grid, np.array(U)) for grid, pos, U in groups.values()]))
    return T_X, N_e_X, ions


def upsilon(T_X, grid, U):
    """Upsilon of every pair of a group at every point, (pairs, X): linear in
    log T and log Upsilon inside the grid (weighted two-node form, a node of
    zero weight left out), the end values outside."""
    lx, lg = np.log10(T_X), np.log10(grid)
    with np.errstate(divide="ignore"):
        ly = np.log10(U)  # (pairs, n)
    n = len(grid)
    k = np.clip(np.searchsorted(lg, lx, side="right") - 1, 0, n - 2)
    w_lo, w_hi = lg[k + 1] - lx, lx - lg[k]
    width = lg[k + 1] - lg[k]
    lo, hi = ly[:, k], ly[:, k + 1]
    with np.errstate(invalid="ignore"):
        v = lo * w_lo + hi * w_hi
    on_node = w_hi == 0.0
    v[:, on_node] = lo[:, on_node] * w_lo[on_node]
    at_last = w_lo == 0.0
    v[:, at_last] = hi[:, at_last] * w_hi[at_last]
    out = 10.0 ** (v / width)
    below, above = T_X < grid[0], T_X > grid[-1]
    out[:, below] = U[:, :1]
    out[:, above] = U[:, -1:]
    return out


def excitation_core(T_X, N_e_X, ions):
    """The rates of the pairs as (pairs, X), the pair axis first: the
    tabulated pairs' rows are scaled in place and each row of the triangle
    is one block of rows. With the point axis first, (X, pairs), the
    tabulated pairs are columns: 14.6 ms against 13.3 for O I + O II at 1000
    points. (Leaving the result point axis last, (K, K, X) viewed as
    (X, K, K), would save the transposing copy into the triangle, 10.8 ms,
    but scatter every point's matrix over the whole array.)"""
    a = N_e_X * C_R * T_X**-0.5
    kT = T_X * k_B
    out = []
    for g, E, groups in ions:
        K = len(g)
        i, j, _, _ = common.pairs(K)
        R = np.divide.outer(-(E[j] - E[i]), kT)
        np.exp(R, out=R)
        R *= a
        R /= g[i][:, None]
        # Upsilon = 1 without a table: only the tabulated pairs are scaled.
        for pos, grid, table in groups:
            R[pos] *= upsilon(T_X, grid, table)
        out.append(common.triangle(R, K))
    return out


def excitation():
    r = o()
    p, e = r.p, r.e
    args = (p.T_X, p.N_e_X, e.g_ZK, e.E_ZK, e.f_vs_T_ZKK)
    f = tr.collisional_excitation.R_XZKK
    return common.point_row("collisional_excitation.R_XZKK", f, args, (0, 1),
                            excitation_stack, excitation_core, 1.3)


# --- collisional de-excitation by detailed balance ---------------------------

def deexcitation_stack(T_X, R_XZKK, g_ZK, E_ZK):
    """The rates of every ion kept column-major within each point, as the
    module returns them (common.per_ion_columns): column j of the upper
    triangle, read for row j of the lower one, is then contiguous. Against
    C-ordered stacks (np.array of the matrices): 15.4 ms against 19.3 for the
    core from arrays, 4.1 against 5.9 for the stacking. (Stacking a block of
    points at a time costs more than it saves: the loop over the rows runs
    once per block.)"""
    return T_X, [common.per_ion_columns(R_XZKK, z) for z in range(len(g_ZK))], g_ZK, E_ZK


def deexcitation_core(T_X, R_ZXKK, g_ZK, E_ZK):
    """Row j of the lower triangle from column j of the upper one:
    R_ji = R_ij exp(E_ij / kT) g_i / g_j for every i < j. (The Boltzmann
    factor as exp(E_j / kT) / exp(E_i / kT), K exponentials per point
    instead of K (K - 1) / 2, gains a few per cent but overflows from
    E / kT > 709 on, where the factor of each pair would not.)"""
    kT = (T_X * k_B)[:, None]
    out = []
    for R, g, E in zip(R_ZXKK, g_ZK, E_ZK):
        K = len(g)
        D = np.zeros((len(T_X), K, K))
        for j in range(1, K):
            R_ij = R[:, :j, j]
            x = np.divide(E[j] - E[:j], kT)
            b = np.exp(x)
            if np.isfinite(b).all():
                b *= R_ij
                b *= g[:j]
                b /= g[j]
                D[:, j, :j] = b
            else:
                # exp overflowing: the Boltzmann factor in two halves; no
                # excitation, no de-excitation (and no 0 * inf)
                h = np.exp(x / 2)
                big = np.isinf(b) & np.isfinite(x)
                R_ji = np.where(big, R_ij * h * h * g[:j] / g[j], R_ij * b * g[:j] / g[j])
                D[:, j, :j] = np.where(R_ij == 0.0, 0.0, R_ji)
        out.append(D)
    return out


def deexcitation():
    r = o()
    args = (r.p.T_X, r["C_up"], r.e.g_ZK, r.e.E_ZK)
    f = tr.collisional_deexcitation.R_XZKK
    return common.point_row("collisional_deexcitation.R_XZKK", f, args, (0,),
                            deexcitation_stack, deexcitation_core, {"lists": 1.5, "zero": ZERO})


# --- photoionisation by the attenuated spectrum -----------------------------
c = 2.99792458e17
PHOTONS = 1.5091901796421518e29


def photoionization_stack(x_X, sigma_vs_nu_ZK, F_lambda_vs_lambda, tau_X):
    """The cross sections of every ion but the last, each table (2, n) as an array."""
    tables = [[np.asarray(t, float) for t in sigma_vs_nu_ZK[z]]
              for z in range(len(sigma_vs_nu_ZK) - 1)]
    return len(x_X), tables, np.asarray(F_lambda_vs_lambda, float), tau_X


def ascending(t):
    """Columns in ascending frequency: as stored, reversed, or stably sorted."""
    if np.all(np.diff(t[0]) >= 0):
        return t
    t = t[:, ::-1]
    return t if np.all(np.diff(t[0]) >= 0) else t[:, np.argsort(t[0], kind="stable")]


def photoionization_core(X, tables, F, tau_X):
    """Rates of every term: the integral on an even grid of as many points as
    its table has columns over the overlap with the spectrum (all grids read
    from the spectrum at once), times exp(-tau) at each point."""
    lam_min, lam_max = F[0].min(), F[0].max()
    nu_min, nu_max = (c / F[0]).min(), (c / F[0]).max()
    out = []
    t = np.exp(-tau_X[:X])
    for ion in tables:
        grids, terms = [], []
        for k, s in enumerate(ion):
            N = s.shape[1]
            if N < 2:
                continue
            lo, hi = max(s[0].min(), nu_min), min(s[0].max(), nu_max)
            if lo > hi:
                continue
            grids.append(np.linspace(lo, hi, N))
            terms.append(k)
        I = np.zeros(len(ion))
        if grids:
            nu = np.concatenate(grids)
            lam = np.minimum(np.maximum(c / nu, lam_min), lam_max)
            F_nu = c / (nu * nu) * common.loglog(lam, F[0], F[1])
            sigma = np.concatenate([common.loglog(g, *ascending(ion[k]))
                                    for g, k in zip(grids, terms)])
            y = PHOTONS * sigma * F_nu / nu
            ends = np.cumsum([len(g) for g in grids])
            pair = (y[:-1] + y[1:]) / 2
            for (g, k, e) in zip(grids, terms, ends):
                I[k] = np.sum(pair[e - len(g):e - 1] * ((g[-1] - g[0]) / (len(g) - 1)))
        out.append(I * t[:, None])
    out.append(np.zeros((X, 0)))
    return out


def photoionization():
    r = o()
    p = r.p
    args = (p.x_X, r.e.sigma_vs_nu_ZK, p.F_lambda, p.tau_X)
    f = tr.photoionization.R_XZK
    return common.point_row("photoionization.R_XZK", f, args, (0,),
                            photoionization_stack, photoionization_core, 1.3)


# --- photoexcitation of narrow lines ----------------------------------------
HC = 1239.84197596064
C_P = 6.681326651529935e-22


def photoexcitation_stack(x_X, g_ZK, E_ZK, A_ZKK, F_lambda_vs_lambda, tau_X):
    return (len(x_X), g_ZK, E_ZK, [np.asarray(A, float) for A in A_ZKK],
            np.asarray(F_lambda_vs_lambda, float), tau_X)


def photoexcitation_core(X, g_ZK, E_ZK, A_ZKK, F, tau_X):
    def rate(g, E, A, i, j):
        """Unattenuated, read at the line centre; no line or no flux: 0."""
        A_ji = A[j, i]
        with np.errstate(divide="ignore", invalid="ignore"):
            lam = HC / (E[j] - E[i])
            F_lam = common.loglog(lam, F[0], F[1])
            R = A_ji * C_P * g[j] / g[i] * lam**5 * F_lam
        return np.where((A_ji == 0.0) | (F_lam == 0.0), 0.0, R)

    # The outer product by einsum: 1.9 ms against 2.4 for the broadcast
    # product P * t[:, None, None] (both write the (X, K, K) result once).
    t = np.exp(-tau_X[:X])
    return [np.einsum("x,ab->xab", t, common.pair_matrix(len(g), functools.partial(rate, g, E, A)))
            for g, E, A in zip(g_ZK, E_ZK, A_ZKK)]


def photoexcitation():
    r = o()
    p, e = r.p, r.e
    args = (p.x_X, e.g_ZK, e.E_ZK, r["A_ZKK"], p.F_lambda, p.tau_X)
    f = tr.photoexcitation_lorentz.R_XZKK
    return common.point_row("photoexcitation_lorentz.R_XZKK", f, args, (0,),
                            photoexcitation_stack, photoexcitation_core, 1.3)


# --- spontaneous emission from oscillator strengths -------------------------
C_A = 43391988.531763464


def spontaneous_stack(x_X, f_ZKK, g_ZK, E_ZK):
    return len(x_X), [np.asarray(f, float) for f in f_ZKK], g_ZK, E_ZK


def spontaneous_core(X, f_ZKK, g_ZK, E_ZK):
    """The same matrices at every point, (X, K, K) each."""
    def rate(f, g, E, i, j):
        """A_ji; no line, no emission whatever its energy."""
        f_ij, dE = f[i, j], E[j] - E[i]
        return np.where(f_ij == 0.0, 0.0, f_ij * C_A * g[i] / g[j] * (dE * dE))

    out = []
    for f, g, E in zip(f_ZKK, g_ZK, E_ZK):
        R = np.empty((X, len(g), len(g)))
        R[:] = common.pair_matrix(len(g), functools.partial(rate, f, g, E), lower=True)
        out.append(R)
    return out


def spontaneous():
    r = o()
    p, e = r.p, r.e
    args = (p.x_X, e.f_ZKK, e.g_ZK, e.E_ZK)
    f = tr.spontaneous_emission.R_XZKK
    return common.point_row("spontaneous_emission.R_XZKK", f, args, (0,),
                            spontaneous_stack, spontaneous_core, 1.3)


# --- radiative recombination by the LTE relation ----------------------------

def recombination_stack(R_XZK, T_X, I_Z, g_ZK, E_ZK):
    Z = len(I_Z)
    return [common.per_ion(R_XZK, z) for z in range(Z - 1)], T_X, I_Z, g_ZK, E_ZK


def recombination_core(R_ZXK, T_X, I_Z, g_ZK, E_ZK):
    Phi = common.Phi_XZ(T_X, I_Z, g_ZK, E_ZK)
    out = [np.where(R == 0.0, 0.0, Phi[:, z, None] * R) for z, R in enumerate(R_ZXK)]
    out.append(np.zeros((len(T_X), 0)))
    return out


def recombination():
    r = o()
    e = r.e
    args = (r["P_ion"], r.p.T_X, e.I_Z, e.g_ZK, e.E_ZK)
    f = tr.radiative_recombination.R_XZK
    return common.point_row("radiative_recombination.R_XZK", f, args, (1,),
                            recombination_stack, recombination_core, 1.1)


ROWS = [excitation, deexcitation, photoionization, photoexcitation, spontaneous, recombination]

if __name__ == "__main__":
    sys.exit(common.main(os.path.abspath(__file__),
                         f"Transition rates of O I + O II at {X} points: orvane against numpy",
                         ROWS))
