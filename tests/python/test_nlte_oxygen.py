"""End to end on the built-in O I / O II data: rates of the transition
submodule, time steps of the balance equation, steady state."""
import numpy as np
import pytest

T_X = np.array([4000.0, 8000.0, 15000.0])
N_E_X = np.array([1e12, 1e10, 1e8])


def relax(pop, x_X, n, R, steps=60, dt0=1e-6, dt_max=1e9, renormalise=False):
    dt = dt0
    for _ in range(steps):
        new = pop.balance_equation.n_t_plus_Delta_t_XZK(x_X, n, *R, dt)
        if renormalise:
            new = [[a / sum(b.sum() for b in p) for a in p] for p in new]
        change = max(np.max(np.abs(a - b)) for p, q in zip(new, n) for a, b in zip(p, q))
        n, dt = new, min(dt * 4.0, dt_max)
    return n, change


def test_collisions_alone_give_boltzmann_populations(orvane):
    o_i, tr, pop = orvane.element.o_i, orvane.transition, orvane.population
    g_ZK, E_ZK = [o_i.g_K()], [o_i.E_K()]
    up = tr.collisional_excitation.R_XZKK(T_X, N_E_X, g_ZK, E_ZK, [o_i.f_vs_T_KK()])
    down = tr.collisional_deexcitation.R_XZKK(T_X, up, g_ZK, E_ZK)
    empty = [[np.zeros(0)] for _ in T_X]
    x_X = np.zeros(len(T_X))
    start = [[np.eye(len(g_ZK[0]))[0]] for _ in T_X]  # everything in the ground term
    n, change = relax(pop, x_X, start, (up, down, empty, empty), dt_max=10.0)
    lte = pop.boltzmann_distribution.n_XZK(T_X, g_ZK, E_ZK)
    for got, want in zip(n, lte):
        assert got[0].sum() == pytest.approx(1.0, abs=1e-9)
        # Excited shares span many decades: compare where they are resolvable.
        big = want[0] > 1e-30
        np.testing.assert_allclose(got[0][big], want[0][big], rtol=1e-6, atol=1e-300)
    assert change < 1e-12


def test_irradiated_oxygen_stays_finite_conserved_and_converges(orvane):
    el, tr, pop = orvane.element, orvane.transition, orvane.population
    F = orvane.spectrum.hd_209458_ruvello.F_lambda_vs_lambda()
    g_ZK = [el.o_i.g_K(), el.o_ii.g_K()]
    E_ZK = [el.o_i.E_K(), el.o_ii.E_K()]
    I_Z = np.array([el.o_i.I(), el.o_ii.I()])
    f_ZKK = [el.o_i.f_KK(), el.o_ii.f_KK()]
    x_X, tau_X = np.zeros(len(T_X)), np.array([3.0, 0.5, 0.0])
    up = tr.collisional_excitation.R_XZKK(T_X, N_E_X, g_ZK, E_ZK,
                                          [el.o_i.f_vs_T_KK(), el.o_ii.f_vs_T_KK()])
    down = tr.collisional_deexcitation.R_XZKK(T_X, up, g_ZK, E_ZK)
    A = tr.spontaneous_emission.R_ZKK(f_ZKK, g_ZK, E_ZK)
    B = tr.photoexcitation_lorentz.R_XZKK(x_X, g_ZK, E_ZK, A, F, tau_X)
    ion = tr.photoionization.R_XZK(x_X, [el.o_i.sigma_vs_nu_K(), el.o_ii.sigma_vs_nu_K()], F, tau_X)
    rec = tr.radiative_recombination.R_XZK(ion, T_X, I_Z, g_ZK, E_ZK)
    R_ij = [[u + b for u, b in zip(up[x], B[x])] for x in range(len(T_X))]
    R_ji = [[d + A[z] for z, d in enumerate(down[x])] for x in range(len(T_X))]
    R_ki = [[r * N_E_X[x] for r in rec[x]] for x in range(len(T_X))]
    for R in (R_ij, R_ji):
        assert all(np.all(np.isfinite(m)) and np.all(m >= 0) for p in R for m in p)
    assert all(np.all(np.isfinite(v)) and np.all(v >= 0) for p in ion + R_ki for v in p)

    start = pop.saha_ionization_equation.n_XZK(
        pop.boltzmann_distribution.n_XZK(T_X, g_ZK, E_ZK), T_X, N_E_X, I_Z, g_ZK, E_ZK)
    n, change = relax(pop, x_X, start, (R_ij, R_ji, ion, R_ki), renormalise=True)
    for p in n:
        assert all(np.all(np.isfinite(v)) and np.all(v >= -1e-15) for v in p)
        assert sum(v.sum() for v in p) == pytest.approx(1.0, abs=1e-12)
    assert change < 1e-9
    # One more unrenormalised step loses no more than rounding.
    step = pop.balance_equation.n_t_plus_Delta_t_XZK(x_X, n, R_ij, R_ji, ion, R_ki, 1e3)
    for p in step:
        assert sum(v.sum() for v in p) == pytest.approx(1.0, abs=1e-9)
