"""Size errors of the forms over many points name the argument the caller
passed, with the index of the point (and ion) at fault; the one-point forms
name their own arguments."""
import functools

import numpy as np
import pytest

V2, V3 = np.arange(2.0), np.arange(3.0)
M2, M3 = np.ones((2, 2)), np.ones((3, 3))
X2, X3 = np.zeros(2), np.zeros(3)

# Two stages of 3 and 1 terms at two points.
T2, NE2 = np.array([5.0e3, 6.0e3]), np.array([1.0e10, 1.0e10])
STAGES = dict(I_Z=np.array([13.6, 35.1]), g_ZK=[np.array([5.0, 3.0, 1.0]), np.array([4.0])],
              E_ZK=[np.array([0.0, 2.0, 4.2]), np.array([0.0])])
ONE_STAGE_OF_WEIGHTS = dict(STAGES, g_ZK=STAGES["g_ZK"][:1])
SHORT_ENERGIES = [STAGES["E_ZK"][0][:2], STAGES["E_ZK"][1]]


def saha(n_XZK, T_X, N_e_X, stages=STAGES):
    return (n_XZK, T_X, N_e_X, stages["I_Z"], stages["g_ZK"], stages["E_ZK"])


# Three points of two ions of 3 and 2 terms; each case spoils entries.
N_XZK = [[V3, V2] for _ in range(3)]
R_XZKK = [[M3, M2] for _ in range(3)]
E_ZK = [V3, V2]


def spoiled(nested, *changes):
    """A copy of a nested point list with entries [x][z] replaced: (x, z, value), ..."""
    copy = [list(p) for p in nested]
    for x, z, value in changes:
        copy[x][z] = value
    return copy


SIE = "population.saha_ionization_equation."
BD = "population.boltzmann_distribution.n_XZK"


@pytest.mark.parametrize(
    "function, args, message",
    [
        # Saha: the populations of each point; the sizes shared by all points
        # are checked after the first point's populations.
        (SIE + "n_XZK", saha([[V3, V2], [V3]], T2, NE2),
         "n_XZK[1]: needs at least as many entries as I_Z"),
        (SIE + "n_XZK", saha([[V3]], T2[:1], NE2[:1]),
         "n_XZK[0]: needs at least as many entries as I_Z"),
        (SIE + "n_XZK", saha([[V3], [V3]], T2, NE2, ONE_STAGE_OF_WEIGHTS),
         "n_XZK[0]: needs at least as many entries as I_Z"),
        (SIE + "n_XZK", saha([[V3, V2], [V3]], T2, NE2, ONE_STAGE_OF_WEIGHTS),
         "g_ZK: needs at least as many entries as I_Z"),
        (SIE + "n_XZK", saha([[V3, V2]] * 2, T2, NE2, dict(STAGES, E_ZK=SHORT_ENERGIES)),
         "E_ZK: each entry needs at least as many entries as that of g_ZK"),
        (SIE + "n_XZK", saha([[V3, V2]] * 2, T2, NE2[:1]),
         "N_e_X: needs at least as many entries as T_X"),
        (SIE + "n_ZK", saha([V3], 5.0e3, 1.0e10),
         "n_ZK: needs at least as many entries as I_Z"),
        # Boltzmann: only the weights and energies, shared by all points, can mismatch.
        (BD, (T2, STAGES["g_ZK"], SHORT_ENERGIES),
         "E_ZK: each entry needs at least as many entries as that of g_ZK"),
        (BD, (T2, STAGES["g_ZK"], SHORT_ENERGIES[:1]),
         "E_ZK: needs at least as many entries as g_ZK"),
        # One ion at many points.
        ("thermodynamics.cooling_rate.L_X", (X2, [V2, V3], [M3, M3], V2),
         "E_K: fewer energies than terms in n_XK[1]"),
        ("thermodynamics.heating_rate.H_X", (X2, [V2, V3], [M3, M2], V3),
         "R_XKK[1]: rate matrix smaller than the terms in n_XK[1]"),
        ("thermodynamics.cooling_function.Lambda_X", (X2, [V3, V2], [np.ones((3, 2)), M2], V3),
         "R_XKK[0]: rate matrix smaller than the terms in n_XK[0]"),
        ("thermodynamics.cooling_function.Lambda_X", (X3, [V3, V2], [M3, M2], V3),
         "n_XK: fewer points than x_X"),
        # Several ions at many points, checked ion by ion, each over all points.
        ("thermodynamics.cooling_function.Lambda_ZX", (X3, [N_XZK[0], [V3], N_XZK[2]], R_XZKK, E_ZK),
         "n_XZK[1]: fewer ions than E_ZK"),
        ("thermodynamics.cooling_rate.L_ZX", (X3, N_XZK, [[M3]] + R_XZKK[1:], E_ZK),
         "R_XZKK[0]: fewer ions than E_ZK"),
        ("thermodynamics.heating_rate.H_ZX", (X3, spoiled(N_XZK, (2, 1, V3)), R_XZKK, E_ZK),
         "E_ZK[1]: fewer energies than terms in n_XZK[2][1]"),
        ("thermodynamics.cooling_function.Lambda_ZX", (X3, N_XZK, spoiled(R_XZKK, (2, 1, np.ones((2, 1)))), E_ZK),
         "R_XZKK[2][1]: rate matrix smaller than the terms in n_XZK[2][1]"),
        ("thermodynamics.cooling_rate.L_ZX", (X3, spoiled(N_XZK, (0, 1, V3), (2, 0, np.ones(4))), R_XZKK, E_ZK),
         "E_ZK[0]: fewer energies than terms in n_XZK[2][0]"),
        ("thermodynamics.cooling_rate.L_ZX", (X3, N_XZK[:2], R_XZKK, E_ZK),
         "n_XZK: fewer points than x_X"),
        ("thermodynamics.cooling_rate_approximation.L_X", (np.ones((2, 4)), T2, NE2[:1], NE2),
         "N_e_X: length differs from T_X"),
        # The one-point forms keep the names of their own arguments.
        ("thermodynamics.cooling_rate.L", (V3, M3, V2),
         "E_K: fewer energies than terms in n_K"),
        ("thermodynamics.cooling_function.Lambda", (V3, M2, V3),
         "R_KK: rate matrix smaller than the terms in n_K"),
        # Optics: the coordinates against the points of the coefficients.
        ("optics.optical_depth.tau_E", (V2, np.ones((3, 2))),
         "x_X: fewer coordinates than rows of alpha_nu_XE"),
        ("optics.optical_depth.tau", (V2, V3),
         "x_X: fewer coordinates than alpha_nu_X"),
    ],
)
def test_size_errors_name_the_argument_and_entry(orvane, function, args, message):
    f = functools.reduce(getattr, function.split("."), orvane)
    with pytest.raises(ValueError) as error:
        f(*args)
    assert str(error.value) == message


def test_no_points_check_nothing_shared(orvane):
    # Without points nothing is computed, so the shared sizes are not read.
    pop = orvane.population
    empty = np.zeros(0)
    assert pop.saha_ionization_equation.n_XZK([], empty, empty, **ONE_STAGE_OF_WEIGHTS) == []
    assert pop.boltzmann_distribution.n_XZK(empty, STAGES["g_ZK"], SHORT_ENERGIES) == []
