"""Per-point cost of the balance-equation step for three sizes.

For H I + H II (20 levels), O I + O II (52) and Fe I + Fe II (328 levels),
n_t_plus_Delta_t_XZK is timed on X points and on none with the same lists:
the difference is the cost per point without the conversion of the nested
argument lists (assembly of I - dt Q, LU and solve, and the results).
bench_population.py compares the whole call with numpy.
"""
import time

import numpy as np

import orvane
from bench_population import inputs

DELTA_T = 1.0e3
CASES = (("H I + H II", (19, 1), 1000), ("O I + O II", (51, 1), 1000), ("Fe I + Fe II", (239, 89), 100))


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
    print("n_t_plus_Delta_t_XZK per point in microseconds, best of 7")
    print(f"  {'case':14} {'N':>4} {'X':>5} {'whole call':>11} {'step':>8}")
    for name, K, X in CASES:
        args = inputs(rng, K, X)
        t_all = best(lambda: step(np.zeros(X), *args, DELTA_T), 7)
        t_none = best(lambda: step(np.zeros(0), *args, DELTA_T), 7)
        print(f"  {name:14} {sum(K):4} {X:5} {t_all / X * 1e6:11.2f} {(t_all - t_none) / X * 1e6:8.2f}")


if __name__ == "__main__":
    main()
