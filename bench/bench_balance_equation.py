"""Per-point cost of the balance-equation step against a batched numpy solve.

For H I + H II (20 levels), O I + O II (52) and Fe I + Fe II (328 levels),
n_t_plus_Delta_t_XZK is timed on X points and on none with the same lists:
the difference is the compute per point, without the conversion of the
nested lists. numpy runs the same step vectorised over the points from arrays
stacked beforehand (assembly, generator, I - dt Q, np.linalg.solve).
"""
import time

import numpy as np

import orvane

DELTA_T = 1.0e3
CASES = (("H I + H II", (19, 1), 1000), ("O I + O II", (51, 1), 1000), ("Fe I + Fe II", (239, 89), 100))


def inputs(rng, K, X):
    """Nested per-point lists of populations and rates, as a caller holds them."""
    n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK = [], [], [], [], []
    for _ in range(X):
        n = [rng.random(k) for k in K]
        total = sum(v.sum() for v in n)
        n_XZK.append([v / total for v in n])
        R_ij_XZKK.append([np.triu(rng.random((k, k)), 1) for k in K])
        R_ji_XZKK.append([np.tril(rng.random((k, k)), -1) for k in K])
        R_ik_XZK.append([rng.random(K[0]), np.empty(0)])
        R_ki_XZK.append([rng.random(K[0]), np.empty(0)])
    return n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK


def numpy_step(K, n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK, Delta_t):
    """The same implicit Euler step for all points at once, from stacked arrays."""
    X = len(n_XZK[0])
    offsets = np.concatenate([[0], np.cumsum(K)])
    N = offsets[-1]
    S = np.zeros((X, N, N))
    for z, (a, b) in enumerate(zip(offsets[:-1], offsets[1:])):
        S[:, a:b, a:b] = R_ij_XZKK[z] + R_ji_XZKK[z]
    S[:, : K[0], K[0]] = R_ik_XZK
    S[:, K[0], : K[0]] = R_ki_XZK
    d = np.arange(N)
    Q = np.ascontiguousarray(S.transpose(0, 2, 1))
    Q[:, d, d] = -(S.sum(axis=2) - S[:, d, d])
    A = np.eye(N) - Q * Delta_t
    p = np.concatenate(n_XZK, axis=1)
    return np.linalg.solve(A, p[:, :, None])[:, :, 0]


def stack(K, n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK):
    ions = range(len(K))
    return ([np.array([p[z] for p in n_XZK]) for z in ions], [np.array([p[z] for p in R_ij_XZKK]) for z in ions],
            [np.array([p[z] for p in R_ji_XZKK]) for z in ions], np.array([p[0] for p in R_ik_XZK]),
            np.array([p[0] for p in R_ki_XZK]))


def best(f, repeat):
    times = []
    for _ in range(repeat):
        t0 = time.perf_counter()
        f()
        times.append(time.perf_counter() - t0)
    return min(times)


def main():
    step = orvane.population.balance_equation.n_t_plus_Delta_t_XZK
    rng = np.random.default_rng(1)
    print(f"n_t_plus_Delta_t_XZK, per point in microseconds (best of repeats)")
    print(f"  {'case':14} {'N':>4} {'X':>5} {'calls':>8} {'compute':>8} {'numpy':>8} {'numpy/calls':>11}")
    for name, K, X in CASES:
        args = inputs(rng, K, X)
        repeat = 7 if X * sum(K) ** 3 < 1e9 else 3
        t_all = best(lambda: step(np.zeros(X), *args, DELTA_T), repeat)
        t_none = best(lambda: step(np.zeros(0), *args, DELTA_T), repeat)
        stacked = stack(K, *args)
        t_numpy = best(lambda: numpy_step(K, *stacked, DELTA_T), repeat)
        print(f"  {name:14} {sum(K):4} {X:5} {t_all / X * 1e6:8.2f} {(t_all - t_none) / X * 1e6:8.2f} "
              f"{t_numpy / X * 1e6:8.2f} {t_numpy / t_all:11.2f}")


if __name__ == "__main__":
    main()
