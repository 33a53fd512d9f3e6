"""One balance-equation step at many spatial points: orvane against numpy.

n_t_plus_Delta_t_XZK for 1000 points and two ions of 51 and 1 terms, against a
vectorised numpy implementation of the same step (block assembly, generator,
I - dt Q and a batched np.linalg.solve). The orvane time includes converting
the nested Python lists; numpy is timed both from the same lists (stacking
included) and from arrays stacked beforehand (its best case).
"""
import time

import numpy as np

import orvane

X = 1000
K = (51, 1)
DELTA_T = 1.0e3
REPEAT = 7


def inputs(rng, K=K, X=X):
    """Nested per-point lists of populations and rates, as a caller holds them:
    X points of ions of K terms."""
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


def stack(n_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK):
    """Per-ion arrays with the point axis first."""
    ions = range(len(K))
    n = [np.array([p[z] for p in n_XZK]) for z in ions]
    R_ij = [np.array([p[z] for p in R_ij_XZKK]) for z in ions]
    R_ji = [np.array([p[z] for p in R_ji_XZKK]) for z in ions]
    R_ik = np.array([p[0] for p in R_ik_XZK])
    R_ki = np.array([p[0] for p in R_ki_XZK])
    return n, R_ij, R_ji, R_ik, R_ki


def numpy_step(n, R_ij, R_ji, R_ik, R_ki, Delta_t):
    """The same implicit Euler step for all points at once."""
    offsets = np.concatenate([[0], np.cumsum(K)])
    N = offsets[-1]
    S = np.zeros((X, N, N))
    for z, (a, b) in enumerate(zip(offsets[:-1], offsets[1:])):
        S[:, a:b, a:b] = R_ij[z] + R_ji[z]
    S[:, : K[0], K[0]] = R_ik
    S[:, K[0], : K[0]] = R_ki
    d = np.arange(N)
    Q = np.ascontiguousarray(S.transpose(0, 2, 1))
    Q[:, d, d] = -(S.sum(axis=2) - S[:, d, d])
    A = np.eye(N) - Q * Delta_t
    p = np.concatenate(n, axis=1)
    q = np.linalg.solve(A, p[:, :, None])[:, :, 0]
    return [np.split(row, offsets[1:-1]) for row in q]


def best(f):
    times = []
    for _ in range(REPEAT):
        t0 = time.perf_counter()
        result = f()
        times.append(time.perf_counter() - t0)
    return min(times), result


def main():
    rng = np.random.default_rng(1)
    args = inputs(rng)
    x_X = np.zeros(X)
    step = orvane.population.balance_equation.n_t_plus_Delta_t_XZK
    stacked = stack(*args)

    t_orvane, r_orvane = best(lambda: step(x_X, *args, DELTA_T))
    t_lists, r_numpy = best(lambda: numpy_step(*stack(*args), DELTA_T))
    t_arrays, _ = best(lambda: numpy_step(*stacked, DELTA_T))

    deviation = max(np.max(np.abs(a - b)) for pa, pb in zip(r_orvane, r_numpy) for a, b in zip(pa, pb))
    print(f"n_t_plus_Delta_t_XZK, {X} points, ions of {K[0]} and {K[1]} terms, best of {REPEAT}")
    print(f"  orvane (lists in and out)     {t_orvane * 1e3:8.2f} ms")
    print(f"  numpy from the same lists     {t_lists * 1e3:8.2f} ms   ratio numpy/orvane {t_lists / t_orvane:5.2f}")
    print(f"  numpy from stacked arrays     {t_arrays * 1e3:8.2f} ms   ratio numpy/orvane {t_arrays / t_orvane:5.2f}")
    print(f"  largest difference of the results {deviation:.1e}")


if __name__ == "__main__":
    main()
