"""Point forms of the transition rates against vectorised numpy.

collisional_excitation.R_XZKK and photoionization.R_XZK over 1000 spatial
points for an ion of 50 terms (and its one-term next stage) with tables of
300 columns, each against a numpy implementation of the same formulas in
this process. Prints the times and numpy time / orvane time (above 1:
orvane is faster).
"""
import timeit

import numpy as np

import orvane

k_B = 8.617333262e-5
C_R = 8.62913210858377e-6
c = 2.99792458e17
PHOTONS = 1.5091901796421518e29

X, K, COLUMNS = 1000, 50, 300
rng = np.random.default_rng(7)

g_K = rng.integers(1, 10, K).astype(float)
E_K = np.sort(rng.uniform(0.0, 12.0, K))
E_K[0] = 0.0
T_grid = np.logspace(2.0, 6.0, COLUMNS)
f_vs_T_KK = [[np.vstack([T_grid, rng.uniform(0.05, 5.0, COLUMNS)]) for _ in range(K)]
             for _ in range(K)]
T_X = 10 ** rng.uniform(np.log10(500.0), np.log10(2e4), X)
N_e_X = 10 ** rng.uniform(6.0, 12.0, X)


def excitation_numpy(T_X, N_e_X, g_K, E_K, f_vs_T_KK):
    i, j = np.triu_indices(len(g_K), 1)
    U = np.empty((len(i), len(T_X)))
    for p, (a, b) in enumerate(zip(i, j)):
        table = f_vs_T_KK[a][b]
        T = np.clip(T_X, table[0, 0], table[0, -1])
        U[p] = 10 ** np.interp(np.log10(T), np.log10(table[0]), np.log10(table[1]))
    a = N_e_X * C_R * T_X ** -0.5
    R = U * (a / g_K[i][:, None] * np.exp(-(E_K[j] - E_K[i])[:, None] / (T_X * k_B)))
    out = np.zeros((len(T_X), len(g_K), len(g_K)))
    out[:, i, j] = R.T
    return out


def excitation_orvane():
    return orvane.transition.collisional_excitation.R_XZKK(
        T_X, N_e_X, [g_K, np.ones(1)], [E_K, np.zeros(1)], [f_vs_T_KK, [[np.zeros((2, 0))]]])


lambda_F = np.logspace(0.0, 3.0, 2000)
F_lambda_vs_lambda = np.vstack([lambda_F, 10 ** rng.uniform(-6.0, -3.0, lambda_F.size)])
sigma_vs_nu_K = []
for E in np.linspace(5.0, 14.0, K):
    nu = np.logspace(np.log10(E / 4.135667696e-15), 17.5, COLUMNS)
    sigma_vs_nu_K.append(np.vstack([nu, 6e-18 * (nu[0] / nu) ** 3]))
sigma_vs_nu_ZK = [sigma_vs_nu_K, [np.zeros((2, 0))]]
tau_X = rng.uniform(0.0, 5.0, X)
x_X = np.zeros(X)


def photoionization_numpy(tau_X, sigma_vs_nu_K, F):
    nu_F = c / F[0]
    lx, ly = np.log10(F[0]), np.log10(F[1])
    base = np.empty(len(sigma_vs_nu_K))
    for k, sigma in enumerate(sigma_vs_nu_K):
        lo, hi = max(sigma[0].min(), nu_F.min()), min(sigma[0].max(), nu_F.max())
        nu = np.linspace(lo, hi, sigma.shape[1])
        F_nu = c / nu ** 2 * 10 ** np.interp(np.log10(c / nu), lx, ly, left=-np.inf, right=-np.inf)
        s = 10 ** np.interp(np.log10(nu), np.log10(sigma[0]), np.log10(sigma[1]),
                            left=-np.inf, right=-np.inf)
        base[k] = np.trapz(PHOTONS * s * F_nu / nu, dx=(hi - lo) / (sigma.shape[1] - 1))
    return np.exp(-tau_X)[:, None] * base


def photoionization_orvane():
    return orvane.transition.photoionization.R_XZK(x_X, sigma_vs_nu_ZK, F_lambda_vs_lambda, tau_X)


def report(name, f_orvane, f_numpy, number, repeat=9):
    # interleaved, so that both see the same load; the best of each
    t_o = t_n = float("inf")
    for _ in range(repeat):
        t_o = min(t_o, timeit.timeit(f_orvane, number=number) / number)
        t_n = min(t_n, timeit.timeit(f_numpy, number=number) / number)
    print(f"{name}: orvane {t_o * 1e3:.2f} ms, numpy {t_n * 1e3:.2f} ms, ratio {t_n / t_o:.2f}")


R = excitation_orvane()
R_np = excitation_numpy(T_X, N_e_X, g_K, E_K, f_vs_T_KK)
assert np.allclose(np.array([r[0] for r in R]), R_np, rtol=1e-10, atol=0.0)
report("collisional_excitation.R_XZKK", excitation_orvane,
       lambda: excitation_numpy(T_X, N_e_X, g_K, E_K, f_vs_T_KK), 1)

R = photoionization_orvane()
R_np = photoionization_numpy(tau_X, sigma_vs_nu_K, F_lambda_vs_lambda)
assert np.allclose(np.array([r[0] for r in R]), R_np, rtol=1e-10, atol=0.0)
report("photoionization.R_XZK", photoionization_orvane,
       lambda: photoionization_numpy(tau_X, sigma_vs_nu_K, F_lambda_vs_lambda), 3)
