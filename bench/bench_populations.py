"""LTE populations and the cooling function: orvane against numpy.

saha_ionization_equation.n_XZK, boltzmann_distribution.n_XZK and
thermodynamics.cooling_function.Lambda_ZX for O I + O II (51 + 1 terms) from
the built-in data along 1000 points of the demo's path, against numpy
implementations of the same formulas vectorised over points. The cooling
function is taken of the populations one balance step (100 s) off LTE with
the demo's collisional rates.
"""
import os
import sys

import numpy as np

import common
from orvane import population as pop
from orvane.thermodynamics import cooling_function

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
    out = []
    for g, E in zip(g_ZK, E_ZK):
        f = common.boltzmann_factors(T_X, g, E)
        f /= f.sum(axis=1)[:, None]
        out.append(f)
    return out


def boltzmann():
    r = o()
    e = r.e
    args = (r.p.T_X, e.g_ZK, e.E_ZK)
    f = pop.boltzmann_distribution.n_XZK
    return common.point_row("boltzmann_distribution.n_XZK", f, args, (0,),
                            boltzmann_stack, boltzmann_core, 1.0)


# --- cooling function: net bound-bound cooling ------------------------------
ERG_PER_EV = 1.602176634e-12


def cooling_stack(x_X, n_XZK, R_XZKK, E_ZK):
    Z = len(E_ZK)
    return (len(x_X), [common.per_ion(n_XZK, z) for z in range(Z)],
            [common.per_ion(R_XZKK, z) for z in range(Z)], E_ZK)


def weights(E):
    """W_ab = (E_b - E_a) erg per eV: the energy of a -> b, up (a < b) gained as
    cooling, down (a > b) as heating, so that Lambda = sum_ab W_ab R_ab n_a."""
    return (E[None, :] - E[:, None]) * ERG_PER_EV


def cooling_core(X, n_ZXK, R_ZXKK, E_ZK):
    """sum_b W_ab R_ab first (one pass over the rates), then over a with n_a."""
    return [np.einsum("ax,xa->x", np.einsum("ab,xab->ax", weights(E[:n.shape[1]]), R[:X]), n[:X])
            for n, R, E in zip(n_ZXK, R_ZXKK, E_ZK)]


def cooling():
    r = o()
    p, e = r.p, r.e
    n = pop.balance_equation.n_t_plus_Delta_t_XZK(
        p.x_X, r["n_lte"], r["R_ij"], r["R_ji"], r["R_ik"], r["R_ki"], 100.0)
    args = (p.x_X, n, r["R_coll"], e.E_ZK)

    def compare(a, b):
        """|difference| over the sum of the magnitudes of cooling and heating
        (the net cooling is their small difference)."""
        _, n_ZXK, R_ZXKK, E_ZK = cooling_stack(*args)
        worst = 0.0
        for u, v, n, R, E in zip(a, b, n_ZXK, R_ZXKK, E_ZK):
            scale = np.einsum("xab,ab,xa->x", R, np.abs(weights(E)), n)
            d = np.abs(np.asarray(u) - v)
            if d.any():
                worst = max(worst, float(np.max(d[d > 0] / scale[d > 0])))
        return worst

    f = cooling_function.Lambda_ZX
    return common.point_row("thermodynamics.cooling_function.Lambda_ZX", f, args, (0,),
                            cooling_stack, cooling_core, 1.2, unstack=list, compare=compare)


ROWS = [saha, boltzmann, cooling]

if __name__ == "__main__":
    sys.exit(common.main(os.path.abspath(__file__),
                         f"LTE populations and cooling of O I + O II at {X} points: "
                         "orvane against numpy", ROWS))
