"""One step of the balance equation: orvane against numpy.

balance_equation.n_t_plus_Delta_t_XZK from the LTE populations with the
demo's rates (built-in data of O I + O II, H I + H II, Fe I + Fe II, the
HD 209458 spectrum at the planet's orbit) along the demo's path, against the
same implicit Euler step in numpy: stacked (X, N, N) block rate matrices,
generator and I - dt Q by array operations, one batched np.linalg.solve.
"""
import functools
import os
import sys

import numpy as np

import common
import orvane

DELTA_T = 1.0  # s: populations move off LTE, the solves stay well conditioned
CASES = (  # element, its stages, points, goals
    ("O", "O I + O II", 1000, {"arrays": 1.5, "lists": 2.5}),
    ("H", "H I + H II", 1000, {"arrays": 1.2}),
    ("Fe", "Fe I + Fe II", 100, {"arrays": 1.2}),
)


def stack(x_X, n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK, Delta_t):
    """Per-ion arrays with the point axis first; populations as (X, N)."""
    Z = len(n_XZK[0])
    p = np.concatenate([common.per_ion(n_XZK, z) for z in range(Z)], axis=1)
    R_ij = [common.per_ion(R_ij_XZKK, z) for z in range(Z)]
    R_ji = [common.per_ion(R_ji_XZKK, z) for z in range(Z)]
    # Ions 0 ... Z-2 are coupled to the first term of the next ion.
    R_ik = [common.per_ion(R_ik_XZK, z) for z in range(Z - 1)]
    R_ki = [common.per_ion(R_ki_XZK, z) for z in range(Z - 1)]
    return p, R_ij, R_ji, R_ik, R_ki, Delta_t


def step(p, R_ij, R_ji, R_ik, R_ki, Delta_t):
    """The step at every point: S block by block, Q = S^T with
    Q_ii = -(sum_j S_ij - S_ii), A = I - dt Q, A p' = p. A is formed
    transposed in S's storage (B = -dt S off the diagonal, 1 + dt (s - S_ii)
    on it), its transposed view handed to one batched solve. Each block is
    written, summed and scaled in place; the zeros between blocks are left alone."""
    X, N = p.shape
    K = [R.shape[1] for R in R_ij]
    o = np.concatenate([[0], np.cumsum(K)])
    d = np.arange(N)
    B = np.zeros((X, N, N))
    s = np.empty((X, N))
    for z in range(len(K)):
        a, b = o[z], o[z + 1]
        block = B[:, a:b, a:b]
        np.add(R_ij[z], R_ji[z], out=block)
        s[:, a:b] = block.sum(axis=2)
    s -= B[:, d, d]
    for z in range(len(K)):
        B[:, o[z]:o[z + 1], o[z]:o[z + 1]] *= -Delta_t
    for z in range(len(R_ik)):
        a, b = o[z], o[z + 1]
        s[:, a:b] += R_ik[z]
        s[:, b] += R_ki[z].sum(axis=1)
        B[:, a:b, b] = R_ik[z] * -Delta_t
        B[:, b, a:b] = R_ki[z] * -Delta_t
    s *= Delta_t
    s += 1.0
    B[:, d, d] = s
    return np.linalg.solve(B.transpose(0, 2, 1), p[:, :, None])[:, :, 0], o


def unstack(result):
    q, o = result
    return [[q[x, o[z]:o[z + 1]] for z in range(len(o) - 1)] for x in range(q.shape[0])]


def normwise(a, b):
    """Largest over points of max_k |a_k - b_k| / max_k |b_k|."""
    worst = 0.0
    for u, v in zip(a, b):
        u, v = np.concatenate(u), np.concatenate(v)
        if u.shape != v.shape or not np.isfinite(u).all():
            return float("inf")
        worst = max(worst, float(np.max(np.abs(u - v)) / np.max(np.abs(v))))
    return worst


def row(name, stages, X, goals):
    n_t = orvane.population.balance_equation.n_t_plus_Delta_t_XZK
    r = common.rates(name, X)
    args = (r.p.x_X, r["n_lte"], r["R_ij"], r["R_ji"], r["R_ik"], r["R_ki"], DELTA_T)
    r.forget()
    N = sum(len(n) for n in args[1][0])
    return common.Row(
        f"balance_equation.n_t_plus_Delta_t_XZK, {stages} (N = {N}), {X} points",
        orvane=lambda: n_t(*args), orvane_zero=lambda: n_t(np.zeros(0), *args[1:]),
        lists=args, stack=stack, core=step, unstack=unstack, goals=goals, tol=1e-12,
        flop=2.0 / 3.0 * N**3 + 2.0 * N**2, points=X, compare=normwise)


if __name__ == "__main__":
    sys.exit(common.main(os.path.abspath(__file__),
                         "One balance-equation step: orvane against numpy",
                         [functools.partial(row, *case) for case in CASES], blas=True))
