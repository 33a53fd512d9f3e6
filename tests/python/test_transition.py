"""orvane.transition: tree, docstrings and the rejection of mismatched shapes."""
import re

import numpy as np
import pytest
from helpers import docstring

TOPICS = {
    "collisional_deexcitation": (
        "Collisional deexcitation transitions rates from LTE (using Boltzmann\ndistribution).\n",
        ["R_x_z_ji", "R_KK", "R_ZKK", "R_XZKK"]),
    "collisional_excitation": (
        "Collisional excitation transitions rates using Regemorter formula.\n",
        ["R_ij", "R_KK", "R_ZKK", "R_XZKK"]),
    "collisional_ionization": ("Collisional ionization transition.\n",
                               ["R_ik", "R_K", "R_ZK", "R_XZK"]),
    "photoexcitation_lorentz": ("Photoexcitation transitions rates using Lorentz line\nshape.\n",
                                ["R_ij", "R_KK", "R_ZKK", "R_XZKK"]),
    "photoionization": ("Photoionization transition.\n", ["R_ik", "R_K", "R_ZK", "R_XZK"]),
    "radiative_recombination": ("Radiative recombination transition.\n", ["R_ZK", "R_XZK"]),
    "spontaneous_emission": (
        "Spontaneous emission transitions rates using oscillator strengths.\n",
        ["R_ji", "R_KK", "R_ZKK", "R_XZKK"]),
    "three_body_recombination": ("Three-body recombination transition.\n", ["R_ZK", "R_XZK"]),
}


def public(module):
    return [name for name in vars(module) if not name.startswith("__")]


def test_topics_in_tree_order(orvane):
    assert public(orvane.transition) == list(TOPICS)
    assert orvane.transition.__doc__ is None


@pytest.mark.parametrize("topic", list(TOPICS))
def test_topic_docstring_and_function_order(orvane, topic):
    module = getattr(orvane.transition, topic)
    doc, functions = TOPICS[topic]
    assert module.__doc__ == doc
    assert public(module) == functions


def all_functions():
    return [(topic, name) for topic, (_, names) in TOPICS.items() for name in names]


@pytest.mark.parametrize("topic,name", all_functions())
def test_docstring_lists_the_arguments_in_order(orvane, topic, name):
    function = getattr(getattr(orvane.transition, topic), name)
    body = docstring(function)
    arguments = re.findall(r"[(,] ?(\w+): ", function.__doc__.split("\n", 1)[0])
    assert re.findall(r"^:param (\w+):", body, re.M) == arguments
    assert body.split("\n\n", 1)[0].endswith(".")
    assert re.search(r"\n:return: [^\n]*\n$", body)


def test_full_docstring(orvane):
    assert docstring(orvane.transition.collisional_excitation.R_ij) == (
        "Collisional excitation transitions rate using Regemorter formula.\n\n"
        ":param T: Temperature in K.\n:param N_e: Electron number density in cm-3.\n"
        ":param g_i: Statistical weight of term i in 1.\n"
        ":param E_ij: Energy differenece between terms i and j in eV.\n"
        ":param f_vs_T: Effective collision strengths.\n"
        "Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:\n"
        "Effective collision strength in 1.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over energies!\n:return: Transitions rate in s-1.\n")


def test_keyword_arguments(orvane):
    t = orvane.transition
    assert t.spontaneous_emission.R_ji(f_ij=0.5, g_i=2.0, g_j=6.0, E_ij=1.0) > 0.0
    R = t.photoionization.R_XZK(x_X=np.zeros(2), sigma_vs_nu_ZK=[[np.zeros((2, 0))], []],
                                F_lambda_vs_lambda=np.ones((2, 1)), tau_X=np.zeros(2))
    assert len(R) == 2 and len(R[0]) == 2


E3, G3 = np.array([0.0, 1.0, 2.0]), np.array([2.0, 4.0, 6.0])
EMPTY = np.zeros((2, 0))
PAIRS3 = [[EMPTY] * 3 for _ in range(3)]
SPECTRUM = np.array([[100.0, 200.0], [1.0, 1.0]])


def bad_calls(t):
    """(call, name of the argument the message names), one per mismatch."""
    return [
        (lambda: t.collisional_excitation.R_KK(1e4, 1e9, G3, E3[:2], PAIRS3), "E_K"),
        (lambda: t.collisional_excitation.R_KK(1e4, 1e9, G3, E3, PAIRS3[:2]), "f_vs_T_KK"),
        (lambda: t.collisional_excitation.R_KK(1e4, 1e9, G3, E3, [[EMPTY] * 2] * 3), "f_vs_T_KK"),
        (lambda: t.collisional_excitation.R_ZKK(1e4, 1e9, [G3, G3], [E3, E3], [PAIRS3]),
         "f_vs_T_ZKK"),
        (lambda: t.collisional_excitation.R_XZKK(np.ones(3), np.ones(2), [G3], [E3], [PAIRS3]),
         "N_e_X"),
        (lambda: t.collisional_deexcitation.R_KK(1e4, np.zeros((2, 2)), G3, E3), "R_KK"),
        (lambda: t.collisional_deexcitation.R_ZKK(1e4, [], [G3], [E3]), "R_ZKK"),
        (lambda: t.collisional_deexcitation.R_XZKK(np.ones(2), [[np.zeros((3, 3))]], [G3], [E3]),
         "R_XZKK"),
        (lambda: t.collisional_ionization.R_K([EMPTY] * 3, SPECTRUM, np.ones(2), 1e9), "v_K"),
        (lambda: t.collisional_ionization.R_ZK([[EMPTY]] * 3, SPECTRUM, [np.ones(1)], 1e9),
         "v_ZK"),
        (lambda: t.photoexcitation_lorentz.R_KK(G3, E3, np.zeros((2, 2)), SPECTRUM, 0.0), "A_KK"),
        (lambda: t.photoexcitation_lorentz.R_ZKK([G3], [E3[:1]], [np.zeros((3, 3))], SPECTRUM,
                                                 0.0), "E_ZK"),
        (lambda: t.photoexcitation_lorentz.R_XZKK(np.ones(3), [G3], [E3], [np.zeros((3, 3))],
                                                  SPECTRUM, np.ones(2)), "tau_X"),
        (lambda: t.photoionization.R_XZK(np.ones(3), [[EMPTY]], SPECTRUM, np.ones(2)), "tau_X"),
        (lambda: t.spontaneous_emission.R_KK(np.zeros((2, 2)), G3, E3), "f_KK"),
        (lambda: t.spontaneous_emission.R_ZKK([np.zeros((3, 3))], [G3], []), "E_ZK"),
        (lambda: t.radiative_recombination.R_ZK([], 1e4, np.ones(2), [G3, G3], [E3, E3]), "R_ZK"),
        (lambda: t.three_body_recombination.R_XZK([], np.ones(1), np.ones(2), [G3, G3],
                                                  [E3, E3]), "R_XZK"),
        (lambda: t.radiative_recombination.R_ZK([np.ones(3)], 1e4, np.ones(2), [G3], [E3, E3]),
         "g_ZK"),
    ]


@pytest.mark.parametrize("case", range(19))
def test_mismatched_shapes_raise_value_error(orvane, case):
    calls = bad_calls(orvane.transition)
    assert len(calls) == 19
    call, name = calls[case]
    with pytest.raises(ValueError, match=r"^%s: " % name):
        call()


X4 = np.ones(4)
G13, E13 = [G3, np.ones(1)], [E3, np.zeros(1)]
SQUARES = [np.zeros((3, 3)), np.zeros((1, 1))]
BAD_E = [E3, np.zeros(0)]  # ion 1 without energies
PAIRS13 = [PAIRS3, [[EMPTY]]]
SIGMA = [[EMPTY] * 3, [EMPTY]]
R_ION = [np.ones(3), np.zeros(0)]


def points_with(entry, at, others):
    """Four points, point `at` replaced by `entry`."""
    return [entry if x == at else others for x in range(4)]


# (call, message): the point forms name the entry at fault with its point and
# ion index; the ion forms name the argument alone.
ENTRY_MESSAGES = [
    (lambda t: t.collisional_deexcitation.R_XZKK(X4, points_with(SQUARES[:1], 2, SQUARES), G13,
                                                 E13),
     "R_XZKK[2]: needs at least as many entries as g_ZK"),
    (lambda t: t.collisional_deexcitation.R_XZKK(
        X4, points_with([np.zeros((3, 3)), np.zeros((1, 1))], 3,
                        [np.zeros((3, 3)), np.zeros((2, 2))]), [G3, np.ones(2)],
        [E3, np.zeros(2)]), "R_XZKK[3][1]: each matrix needs K by K entries"),
    (lambda t: t.collisional_deexcitation.R_XZKK(
        X4, points_with([np.zeros((2, 2)), np.zeros((1, 1))], 0, SQUARES), G13, E13),
     "R_XZKK[0][0]: each matrix needs K by K entries"),
    (lambda t: t.collisional_deexcitation.R_XZKK(X4, [SQUARES] * 4, G13, BAD_E),
     "E_ZK[1]: each entry needs at least as many entries as that of g_ZK"),
    (lambda t: t.collisional_deexcitation.R_ZKK(1e4, [np.zeros((3, 3)), np.zeros((1, 1))],
                                                [G3, np.ones(2)], [E3, np.zeros(2)]),
     "R_ZKK: each matrix needs K by K entries"),
    (lambda t: t.collisional_deexcitation.R_ZKK(1e4, SQUARES, G13, BAD_E),
     "E_ZK: each entry needs at least as many entries as that of g_ZK"),
    (lambda t: t.collisional_excitation.R_XZKK(X4, X4, G13, BAD_E, PAIRS13),
     "E_ZK[1]: needs at least as many entries as g_ZK"),
    (lambda t: t.collisional_excitation.R_XZKK(X4, X4, G13[::-1], E13[::-1], PAIRS13),
     "f_vs_T_ZKK[1]: needs K lists of K tables"),
    (lambda t: t.collisional_excitation.R_ZKK(1e4, 1e9, G13[::-1], E13[::-1], PAIRS13),
     "f_vs_T_ZKK: needs K lists of K tables"),
    (lambda t: t.collisional_ionization.R_XZK(SIGMA, SPECTRUM, [np.ones(2)], X4),
     "v_ZK[0]: each entry needs a velocity for every cross section"),
    (lambda t: t.collisional_ionization.R_XZK(SIGMA, SPECTRUM, [], X4),
     "v_ZK: needs an entry for every ion but the last"),
    (lambda t: t.collisional_ionization.R_ZK(SIGMA, SPECTRUM, [np.ones(2)], 1e9),
     "v_ZK: each entry needs a velocity for every cross section"),
    (lambda t: t.photoexcitation_lorentz.R_XZKK(X4, G13[::-1], E13[::-1], SQUARES, SPECTRUM, X4),
     "A_ZKK[1]: needs K by K entries"),
    (lambda t: t.photoexcitation_lorentz.R_XZKK(X4, G13, BAD_E, SQUARES, SPECTRUM, X4),
     "E_ZK[1]: needs at least as many entries as g_ZK"),
    (lambda t: t.photoexcitation_lorentz.R_ZKK(G13[::-1], E13[::-1], SQUARES, SPECTRUM, 0.0),
     "A_ZKK: needs K by K entries"),
    (lambda t: t.photoionization.R_XZK(X4, SIGMA, SPECTRUM, np.ones(3)),
     "tau_X: needs at least as many entries as x_X"),
    (lambda t: t.spontaneous_emission.R_XZKK(X4, SQUARES, G13[::-1], E13[::-1]),
     "f_ZKK[1]: needs K by K entries"),
    (lambda t: t.spontaneous_emission.R_XZKK(X4, SQUARES, G13, BAD_E),
     "E_ZK[1]: needs at least as many entries as g_ZK"),
    (lambda t: t.spontaneous_emission.R_ZKK(SQUARES, G13, BAD_E),
     "E_ZK: needs at least as many entries as g_ZK"),
] + [
    case
    for name in ["radiative_recombination", "three_body_recombination"]
    for case in [
        (lambda t, name=name: getattr(t, name).R_XZK(points_with([], 2, R_ION), X4, np.ones(2),
                                                     G13, E13),
         "R_XZK[2]: needs an entry for every ion but the last"),
        (lambda t, name=name: getattr(t, name).R_XZK([R_ION] * 4, X4, np.ones(2), G13, BAD_E),
         "E_ZK[1]: each entry needs at least as many entries as that of g_ZK"),
        (lambda t, name=name: getattr(t, name).R_ZK([], 1e4, np.ones(2), G13, E13),
         "R_ZK: needs an entry for every ion but the last"),
        (lambda t, name=name: getattr(t, name).R_ZK(R_ION, 1e4, np.ones(2), G13, BAD_E),
         "E_ZK: each entry needs at least as many entries as that of g_ZK"),
    ]
]


@pytest.mark.parametrize("call,message", ENTRY_MESSAGES,
                         ids=[m.split(":")[0] for _, m in ENTRY_MESSAGES])
def test_messages_name_the_entry_at_fault(orvane, call, message):
    with pytest.raises(ValueError) as error:
        call(orvane.transition)
    assert str(error.value) == message


def test_one_term_ions_need_no_pair_data(orvane):
    t = orvane.transition
    one = np.ones(1), np.zeros(1)
    assert t.spontaneous_emission.R_KK(np.zeros((0, 0)), *one).tolist() == [[0.0]]
    assert t.collisional_excitation.R_KK(1e4, 1e9, *one, []).tolist() == [[0.0]]
    assert t.photoexcitation_lorentz.R_KK(*one, np.zeros((0, 0)), SPECTRUM, 0.0).tolist() == [[0.0]]
    assert t.collisional_deexcitation.R_KK(1e4, np.zeros((0, 0)), *one).tolist() == [[0.0]]
