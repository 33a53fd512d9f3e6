"""Registration of orvane.population: topics in tree order, docstrings, argument names."""
import re

import pytest
from helpers import docstring

T_PARAM = ":param T: Temperature in K.\n"
N_E = ":param N_e: Electron number density in cm-3.\n"
I_Z = ":param I_Z: Ionization energies in eV.\n"
G_ZK = ":param g_ZK: Statistical weights in 1.\n"
E_ZK = ":param E_ZK: Energies in eV.\n"
SAHA_HELPER = "Saha equation helper function.\n\n"
RATES = (
    ":param R_ij_ZKK: Excitation transitions rates in s-1.\n"
    ":param R_ji_ZKK: De-excitation transitions rates in s-1.\n"
    ":param R_ik_ZK: Ionization transitions rates in s-1.\n"
    ":param R_ki_ZK: Recombination transitions rates in s-1.\n"
)

TOPICS = {
    "balance_equation": (
        "NLTE electrons population calculation using balance equation.\n",
        [
            ("Q_KK", ["S_KK"],
             "Builds single transitions rates matrix Q from S.\n\n:param S_KK: Transitions rates matrix in s-1.\n"
             ":return: Single transitions rates matrix in s-1.\n"),
            ("P_KK", ["Q_KK", "Delta_t"],
             "Calculates single transition operator using transition rates matrix.\n\n"
             ":param Q_KK: Transition rates matrix in s-1.\n:param Delta_t: Time difference in s.\n"
             ":return: Transition operator in s-1.\n"),
            ("p_t_plus_Delta_t_K", ["p_K", "P_KK"],
             "Calculates current electrons populations single vector using previous\n"
             "electrons populations single vector and single transition operator P.\n\n"
             ":param p_K: Previous electrons population in 1.\n:param P_KK: Transition operator in s-1.\n"
             ":return: Single electrons population vector in 1.\n"),
            ("p_K", ["n_ZK"],
             "Builds single electrons population vector p_t from set of n_t vectors.\n\n"
             ":param n_ZK: Previous electrons population in 1.\n:return: Single electrons population vector in 1.\n"),
            ("S_KK", ["R_ij_ZKK", "R_ji_ZKK", "R_ik_ZK", "R_ki_ZK"],
             "Builds single transitions rates matrix S from set of R matrices.\n\n" + RATES
             + ":return: Single transitions rates matrix in s-1.\n"),
            ("n_t_plus_Delta_t_ZK", ["n_ZK", "R_ij_ZKK", "R_ji_ZKK", "R_ik_ZK", "R_ki_ZK", "Delta_t"],
             "Calculates NLTE electrons population using balance equation.\n\n"
             ":param n_ZK: Previous electrons population in 1.\n" + RATES
             + ":param Delta_t: Time difference in s.\n:return: Electrons population in 1.\n"),
            ("n_t_plus_Delta_t_XZK", ["x_X", "n_t_XZK", "R_ij_XZKK", "R_ji_XZKK", "R_ik_XZK", "R_ki_XZK", "Delta_t"],
             "Calculates NLTE electrons population using balance equation across all\nspatial points.\n\n"
             ":param x_X: Any vector with shape corresponding to spatial points.\n"
             ":param n_t_XZK: Previous electrons population.\n:param R_ij_XZKK: Excitation transitions rates.\n"
             ":param R_ji_XZKK: De-excitation transitions rates.\n:param R_ik_XZK: Ionization transitions rates.\n"
             ":param R_ki_XZK: Recombination transitions rates.\n:param Delta_t: Time difference in s.\n"
             ":return: Electrons population in 1.\n"),
        ],
    ),
    "boltzmann_distribution": (
        "LTE electrons population calculation.",
        [
            ("n_K", ["T", "g_K", "E_K"],
             "Calculates LTE electrons population using Boltzmann distribution.\n\n" + T_PARAM
             + ":param g_K: Statistical weights in 1.\n:param E_K: Energies in eV.\n"
             ":return: Electrons population in 1.\n"),
            ("n_ZK", ["T", "g_ZK", "E_ZK"],
             "Calculates LTE electrons population using Boltzmann distribution.\n\n"
             ":param T: Temperature at coordinate x in K.\n:param g: Statistical weights in 1.\n"
             ":param E: Energies in eV.\n:return: Electrons population at point x in 1.\n"),
            ("n_XZK", ["T_X", "g_ZK", "E_ZK"],
             "Calculates LTE electrons population using Boltzmann distribution.\n\n"
             ":param T_X: Temperatures in K.\n" + G_ZK + E_ZK + ":return: Electrons population in 1.\n"),
        ],
    ),
    "saha_ionization_equation": (
        "LTE elements population calculation.\n",
        [
            ("Sigma_Z", ["T", "g_ZK", "E_ZK"],
             SAHA_HELPER + T_PARAM + G_ZK + E_ZK + ":return: Helper quantities in 1.\n"),
            ("Phi_Z", ["T", "I_Z", "g_ZK", "E_ZK"],
             "Elements population relations N_z / N_{z + 1}.\n\n" + T_PARAM + I_Z + G_ZK + E_ZK
             + ":return: Relative elements populations in cm3.\n"),
            ("Pi_Z", ["T", "N_e", "I_Z", "g_ZK", "E_ZK"],
             SAHA_HELPER + T_PARAM + N_E + I_Z + G_ZK + E_ZK + ":return: Helper quantities in 1.\n"),
            ("Sigma_Pi", ["T", "N_e", "I_Z", "g_ZK", "E_ZK"],
             SAHA_HELPER + T_PARAM + N_E + I_Z + G_ZK + E_ZK + ":return: Helper quantity in 1.\n"),
            ("N_Z", ["T", "N_e", "I_Z", "g_ZK", "E_ZK"],
             "Calculates LTE elements population using Saha equation.\n\n" + T_PARAM + N_E + I_Z + G_ZK + E_ZK
             + ":return: Elements populations in 1.\n"),
            ("n_ZK", ["n_ZK", "T", "N_e", "I_Z", "g_ZK", "E_ZK"],
             "Calculates LTE electrons population using Saha equation.\n\n"
             ":param n_ZK: Per element electrons populations in 1.\n" + T_PARAM + N_E + I_Z + G_ZK + E_ZK
             + ":return: Electrons populations in 1.\n"),
            ("n_XZK", ["n_XZK", "T_X", "N_e_X", "I_Z", "g_ZK", "E_ZK"],
             "Calculates LTE electrons population using Saha equation.\n\n"
             ":param n_XZK: Per element electrons populations in 1.\n:param T_X: Temperature in K.\n"
             ":param N_e_X: Electron number density in cm-3.\n" + I_Z + G_ZK + E_ZK
             + ":return: Electrons populations in 1.\n"),
        ],
    ),
}


def public(module):
    return [name for name in vars(module) if not name.startswith("__")]


def test_topics_in_tree_order(orvane):
    assert orvane.population.__doc__ is None
    assert public(orvane.population) == list(TOPICS)


@pytest.mark.parametrize("topic", list(TOPICS))
def test_topic_functions_and_docstrings(orvane, topic):
    module = getattr(orvane.population, topic)
    doc, functions = TOPICS[topic]
    assert module.__doc__ == doc
    assert public(module) == [name for name, _, _ in functions]
    for name, args, text in functions:
        function = getattr(module, name)
        # One signature, no defaults, the arguments under their own names.
        signature = function.__doc__.split("\n", 1)[0]
        assert "=" not in signature
        assert re.findall(r"(?:\(|, )(\w+): ", signature) == args
        assert docstring(function) == text
