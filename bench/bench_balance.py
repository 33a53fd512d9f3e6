"""One step of the balance equation: orvane against numpy.

balance_equation.n_t_plus_Delta_t_XZK from the LTE populations with the
demo's rates (built-in data of O I + O II, H I + H II, Fe I + Fe II, the
HD 209458 spectrum at the planet's orbit) along the demo's path, against the
same implicit Euler step in numpy: stacked (X, N, N) generators formed by
array operations block by block of points, one batched np.linalg.solve each.
"""
import functools
import os
import sys

import numpy as np

import common
import orvane

DELTA_T = 1.0  # s: populations move off LTE, the solves stay well conditioned
ZERO = 0.1  # largest share of the call the zero-point call may take
CASES = (  # element, its stages, points, goals
    ("O", "O I + O II", 1000, {"arrays": 1.5, "lists": 2.5, "zero": ZERO}),
    ("H", "H I + H II", 1000, {"arrays": 1.2, "zero": ZERO}),
    ("Fe", "Fe I + Fe II", 100, {"arrays": 1.2, "zero": ZERO}),
)
# The generator is formed and solved a block of points at a time (common.
# BLOCK_BYTES of matrices), so that it is written, summed and factorised in
# cache. One block of every point writes and reads the whole stack through
# memory: from arrays 28 ms against 20 for O I + O II (blocks of 48
# points), 4.2 against 3.9 for H I + H II (327), 149 against 123 for
# Fe I + Fe II (one point); 16 to 128 points for O, 64 to 500 for H, 1 to 4
# for Fe come within a few per cent.


def stack(n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK):
    """Per-ion arrays with the point axis first; populations as (X, N), rate
    matrices column-major within each point as the module returns them
    (common.per_ion_columns: one contiguous copy per matrix)."""
    Z = len(n_XZK[0])
    p = np.concatenate([common.per_ion(n_XZK, z) for z in range(Z)], axis=1)
    R_ij = [common.per_ion_columns(R_ij_XZKK, z) for z in range(Z)]
    R_ji = [common.per_ion_columns(R_ji_XZKK, z) for z in range(Z)]
    # Ions 0 ... Z-2 are coupled to the first term of the next ion.
    R_ik = [common.per_ion(R_ik_XZK, z) for z in range(Z - 1)]
    R_ki = [common.per_ion(R_ki_XZK, z) for z in range(Z - 1)]
    return p, R_ij, R_ji, R_ik, R_ki


def per_block(n_XZK):
    N = sum(len(n) for n in n_XZK[0])
    return common.block_points(len(n_XZK), 8 * N * N)


def from_lists(x_X, n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK, Delta_t):
    """numpy fed the lists: each block stacked when it is solved (29 ms
    against 31 with every point stacked first for O I + O II, 133 against
    141 for Fe I + Fe II, H the same)."""
    lists = (n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK)
    X = len(x_X)
    return X, common.stacked_blocks(X, per_block(n_XZK), stack, lists), Delta_t


def from_arrays(x_X, n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK, Delta_t):
    """numpy from arrays: every point stacked before, the blocks are slices."""
    X = len(x_X)
    stacked = stack(n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK)
    return X, common.sliced_blocks(X, per_block(n_XZK), stacked), Delta_t


def step(X, blocks, Delta_t):
    """The step at every point, a block of points at a time. With S_ij the
    rate i -> j (the blocks R_ij + R_ji of every ion and the couplings R_ik,
    R_ki) and Q = S^T, Q_ii = -(sum_j S_ij - S_ii), the step (I - dt Q) p' = p
    is solved as (Q - I / dt) p' = -p / dt: the rates go in unscaled, only the
    diagonal and p take dt (scaling the matrices by -dt in place took 26.1
    ms against 23.4 for O I + O II, every point one block). Sums and the
    diagonal by einsum: half the time of ndarray.sum over the (1000, 52, 52)
    stack, and the diagonal a view written in place.

    Q is written in C order: the rate matrices being column-major, Q's
    blocks are their transposes read contiguously, the out-rates are column
    sums, and the C array goes to np.linalg.solve, which copies each matrix
    into LAPACK's column-major order itself. The other orientation (stacks
    of S in C order by np.array, S - I / dt written row by row and its
    transposed view solved) takes the same time from arrays (O I + O II
    18.6 ms against 19.0 for this one, H I + H II 3.40 against 3.44, Fe I +
    Fe II 122 against 124) but more from lists, np.array of the matrices
    making a transposing copy of each (6.3 ms for the 1000 O I matrices
    against 3.9): 32 ms against 28 for O, 144 against 127 for Fe, H even.

    One buffer of zeros serves every block: each block writes the same
    entries (the ions' blocks with their diagonals, the couplings) and no
    other."""
    q = None
    for points, (p, R_ij, R_ji, R_ik, R_ki) in blocks:
        if q is None:
            o = np.concatenate([[0], np.cumsum([R.shape[1] for R in R_ij])])
            N = o[-1]
            q = np.empty((X, N))
            buffer = np.zeros((len(p), N, N))
        M = buffer[:len(p)]
        for z in range(len(R_ij)):
            a, b = o[z], o[z + 1]
            np.add(R_ij[z].transpose(0, 2, 1), R_ji[z].transpose(0, 2, 1), out=M[:, a:b, a:b])
        for z in range(len(R_ik)):
            a, b = o[z], o[z + 1]
            M[:, b, a:b] = R_ik[z]
            M[:, a:b, b] = R_ki[z]
        diagonal = np.einsum("xii->xi", M)
        s = np.einsum("xij->xj", M)
        s -= diagonal
        s += 1.0 / Delta_t
        np.negative(s, out=diagonal)
        q[points] = np.linalg.solve(M, p / -Delta_t)
    return q, o


def unstack(result):
    q, o = result
    return common.nested([q[:, o[z]:o[z + 1]] for z in range(len(o) - 1)], q.shape[0])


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
        lists=args, stack=from_lists, prestack=from_arrays, core=step, unstack=unstack,
        goals=goals, tol=1e-12, flop=2.0 / 3.0 * N**3 + 2.0 * N**2, points=X,
        compare=normwise)


if __name__ == "__main__":
    sys.exit(common.main(os.path.abspath(__file__),
                         "One balance-equation step: orvane against numpy",
                         [functools.partial(row, *case) for case in CASES], blas=True))
