"""NLTE oxygen and hydrogen in the irradiated upper atmosphere of a hot Jupiter.

Along a path of 300 points with given temperature, electron density and
optical depth, every rate process is computed with orvane.transition from the
built-in atomic data and a built-in stellar spectrum; the balance equation is
advanced over growing time steps to a steady state; and the level
populations, ionisation fractions and net collisional cooling are reported
and plotted.
"""
import os
import sys
import time

import numpy as np

import orvane

el, tr, pop = orvane.element, orvane.transition, orvane.population
HALF_M_E = 2.842815e-6  # m_e / 2 in eV per (km s-1)^2
K_B = 8.617333262e-05   # eV K-1
H_EV = 4.135667696e-15  # eV s


# --- the path: deep, dense and shaded at x = 0, thin and lit at the top -----
X = 300
x_X = np.linspace(0.0, 0.02, X)                       # au along the path
s = x_X / x_X[-1]
T_X = 3000.0 + 7000.0 * s**0.7                        # K
N_e_X = 10.0 ** (10.0 - 4.0 * s)                      # cm-3
tau_X = 8.0 * np.exp(-8.0 * s)                        # optical depth of the continuum

# The built-in spectra are irradiances at 1 au: scale to HD 209458 b's orbit.
A_ORBIT = 0.04747  # au
F_lambda = np.array(orvane.spectrum.hd_209458_ruvello.F_lambda_vs_lambda())  # nm, W m-2 nm-1
F_lambda[1] *= (1.0 / A_ORBIT) ** 2


# --- per-element data -------------------------------------------------------
def hydrogenic_cross_sections(ion, n_nu=200):
    """Kramers cross sections 7.91e-18 n (nu_n / nu)^3 cm2 from each term's edge
    (H I carries no tabulated cross sections)."""
    tables = []
    for E, n in zip(ion.E_K(), ion.n_K()):
        nu_n = (ion.I() - E) / H_EV
        nu = nu_n * np.geomspace(1.0, 50.0, n_nu)
        tables.append(np.vstack([nu, 7.91e-18 * n * (nu_n / nu) ** 3]))
    return tables


def lotz_cross_sections(I, E_K, n_v=120):
    """Lotz electron-impact ionisation cross sections against velocity in km s-1."""
    tables, v_K = [], []
    for E in E_K:
        chi = I - E
        v_th = np.sqrt(chi / HALF_M_E)
        v = v_th * np.geomspace(1.0 + 1e-3, 40.0, n_v)
        e = HALF_M_E * v**2
        tables.append(np.vstack([v, 4.5e-14 * np.log(e / chi) / (e * chi)]))
        v_K.append(v_th)
    return tables, np.array(v_K)


class Element:
    def __init__(self, name, neutral, ion, sigma_neutral, f_neutral):
        self.name = name
        self.ions = (neutral, ion)
        self.g_ZK = [neutral.g_K(), ion.g_K()]
        self.E_ZK = [neutral.E_K(), ion.E_K()]
        self.I_Z = np.array([neutral.I(), ion.I()])
        self.f_vs_T_ZKK = [neutral.f_vs_T_KK(), ion.f_vs_T_KK()]
        self.f_ZKK = [f_neutral, ion.f_KK()]
        # The last stage is never ionised further: its table is not read.
        self.sigma_vs_nu_ZK = [sigma_neutral, [np.zeros((2, 0))]]
        sigma_v, v_K = lotz_cross_sections(neutral.I(), neutral.E_K())
        self.sigma_vs_v_ZK = [sigma_v, []]
        self.v_ZK = [v_K, np.zeros(0)]


oxygen = Element("O", el.o_i, el.o_ii, el.o_i.sigma_vs_nu_K(), el.o_i.f_KK())
hydrogen = Element("H", el.h_i, el.h_ii, hydrogenic_cross_sections(el.h_i),
                   el.h_i.oscillator_strengths_doppler.f_KK())


def maxwellian(T, v=np.geomspace(1.0, 3.0e4, 400)):
    """Electron speed distribution 4 pi v^2 f(v) in km-1 s."""
    P = orvane.math.maxwell_boltzmann_distribution.P_v_X(v, np.full(v.size, T), 2 * HALF_M_E)
    return np.vstack([v, 4.0 * np.pi * v**2 * P])


def rates(elem):
    """Every rate process of the transition submodule along the path."""
    C_up = tr.collisional_excitation.R_XZKK(T_X, N_e_X, elem.g_ZK, elem.E_ZK, elem.f_vs_T_ZKK)
    C_down = tr.collisional_deexcitation.R_XZKK(T_X, C_up, elem.g_ZK, elem.E_ZK)
    A_ZKK = tr.spontaneous_emission.R_ZKK(elem.f_ZKK, elem.g_ZK, elem.E_ZK)
    A_XZKK = tr.spontaneous_emission.R_XZKK(x_X, elem.f_ZKK, elem.g_ZK, elem.E_ZK)
    B_up = tr.photoexcitation_lorentz.R_XZKK(x_X, elem.g_ZK, elem.E_ZK, A_ZKK, F_lambda, tau_X)
    P_ion = tr.photoionization.R_XZK(x_X, elem.sigma_vs_nu_ZK, F_lambda, tau_X)
    C_ion = [tr.collisional_ionization.R_ZK(elem.sigma_vs_v_ZK, maxwellian(T), elem.v_ZK, Ne)
             for T, Ne in zip(T_X, N_e_X)]
    # Recombination from the LTE relation: Phi (the Saha ratio of the stages,
    # cm3) times the ionisation rate, per unit electron density. Phi relates
    # whole stages, so each term's share of its stage in LTE (the Boltzmann
    # distribution) turns it into the term-by-term detailed balance.
    P_rec = tr.radiative_recombination.R_XZK(P_ion, T_X, elem.I_Z, elem.g_ZK, elem.E_ZK)
    C_rec = tr.three_body_recombination.R_XZK(C_ion, T_X, elem.I_Z, elem.g_ZK, elem.E_ZK)
    share = pop.boltzmann_distribution.n_XZK(T_X, elem.g_ZK, elem.E_ZK)
    R_ij, R_ji, R_ik, R_ki, R_coll = [], [], [], [], []
    for x in range(X):
        R_ij.append([C_up[x][z] + B_up[x][z] for z in range(2)])
        R_ji.append([C_down[x][z] + A_XZKK[x][z] for z in range(2)])
        R_ik.append([P_ion[x][0] + C_ion[x][0], P_ion[x][1]])
        R_ki.append([(P_rec[x][0] + C_rec[x][0]) * share[x][0] * N_e_X[x], P_rec[x][1]])
        R_coll.append([C_up[x][z] + C_down[x][z] for z in range(2)])
    return R_ij, R_ji, R_ik, R_ki, R_coll


def lte(elem):
    n = pop.boltzmann_distribution.n_XZK(T_X, elem.g_ZK, elem.E_ZK)
    return pop.saha_ionization_equation.n_XZK(n, T_X, N_e_X, elem.I_Z, elem.g_ZK, elem.E_ZK)


def steady_state(elem, R):
    """Implicit Euler steps of growing length until the populations settle.

    One step conserves the total population only to rounding, an error that
    grows with the step times the fastest rate (A values of 1e8 s-1 against
    steps of 1e8 s), so each step is renormalised to one element."""
    R_ij, R_ji, R_ik, R_ki, _ = R
    n = lte(elem)
    dt = 1e-4
    for steps in range(1, 200):
        new = pop.balance_equation.n_t_plus_Delta_t_XZK(x_X, n, R_ij, R_ji, R_ik, R_ki, dt)
        new = [[a / sum(b.sum() for b in p) for a in p] for p in new]
        change = max(np.max(np.abs(a - b)) for p, q in zip(new, n) for a, b in zip(p, q))
        n = new
        if change < 1e-9:
            return n, steps
        dt = min(dt * 3.0, 1e9)
    raise RuntimeError("no steady state within 200 steps")


def main(plot_path):
    start = time.perf_counter()
    results = {}
    for elem in (oxygen, hydrogen):
        R = rates(elem)
        n, steps = steady_state(elem, R)
        net = orvane.thermodynamics.cooling_function.Lambda_ZX(x_X, n, R[4], elem.E_ZK)
        total = np.array([[a.sum() for a in p] for p in n]).sum(axis=1)
        assert np.all(np.isfinite(total)) and np.allclose(total, 1.0, atol=1e-8)
        results[elem.name] = (n, net, steps)
    elapsed = time.perf_counter() - start

    n_O, net_O, steps_O = results["O"]
    n_H, net_H, steps_H = results["H"]
    print(f"NLTE O I/O II and H I/H II along {X} points, spectrum hd_209458_ruvello"
          f" at {A_ORBIT} au")
    print(f"steady state after {steps_O} (O) and {steps_H} (H) implicit steps, {elapsed:.1f} s")
    print(f"{'x/au':>7} {'T/K':>6} {'N_e/cm-3':>9} {'tau':>6} {'x(O II)':>9} {'x(H II)':>9}"
          f" {'O I 1D':>9} {'H I n=2':>9} {'Lambda_O':>10} {'Lambda_H':>10}")
    for x in range(0, X, 30):
        print(f"{x_X[x]:7.4f} {T_X[x]:6.0f} {N_e_X[x]:9.2e} {tau_X[x]:6.3f}"
              f" {n_O[x][1][0]:9.3e} {n_H[x][1][0]:9.3e} {n_O[x][0][1]:9.3e} {n_H[x][0][1]:9.3e}"
              f" {net_O[0][x]:10.2e} {net_H[0][x]:10.2e}")
    print("x(.) ionisation fraction; O I 1D and H I n=2 shares of the element;")
    print("Lambda: net collisional cooling (cooling - heating) of the neutral, erg s-1 per atom")

    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("matplotlib not installed: no plot")
        return
    fig, (ax0, ax1) = plt.subplots(2, 1, figsize=(7, 7), sharex=True)
    names_O = list(el.o_i.STRUCTURE.__members__)
    for k in range(4):
        ax0.semilogy(x_X, [n_O[x][0][k] for x in range(X)], label="O I " + names_O[k])
    for k in range(3):
        ax0.semilogy(x_X, [n_H[x][0][k] for x in range(X)], "--", label=f"H I n={k + 1}")
    ax0.set_ylabel("share of the element")
    ax0.legend(fontsize=7, ncol=2)
    ax1.semilogy(x_X, [n_O[x][1][0] for x in range(X)], label="O II")
    ax1.semilogy(x_X, [n_H[x][1][0] for x in range(X)], "--", label="H II")
    ax1.set_ylabel("ionisation fraction")
    ax1.set_xlabel("x along the path (au); temperature and irradiation rise with x")
    ax1.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(plot_path, dpi=110)
    print("plot written to", plot_path)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "nlte_upper_atmosphere.png"))
