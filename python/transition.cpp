// Area submodule orvane.transition and its eight rate-process topics, in
// tree order.
#include <pybind11/eigen.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <utility>

#include <orvane/transition/collisional_deexcitation.hpp>
#include <orvane/transition/collisional_excitation.hpp>
#include <orvane/transition/collisional_ionization.hpp>
#include <orvane/transition/photoexcitation_lorentz.hpp>
#include <orvane/transition/photoionization.hpp>
#include <orvane/transition/radiative_recombination.hpp>
#include <orvane/transition/spontaneous_emission.hpp>
#include <orvane/transition/three_body_recombination.hpp>

#include "in_place.hpp"
#include "point_buffers.hpp"
#include "registration.hpp"

namespace orvane_python {
namespace {

namespace ot = orvane::transition;

// Fills the collisional_deexcitation submodule that register_transition hands in. Each of the four
// bindings adds one axis to the one before it: a single pair (R_x_z_ji), the term-by-term matrix
// of one ion (R_KK), one matrix per element (R_ZKK), and one result per spatial point (R_XZKK).
// Every binding takes collisional excitation rates as input, so results from the
// collisional_excitation topic can be passed straight in.
void register_collisional_deexcitation(py::module_& m) {
  // Assigning m.doc() sets the __doc__ Python shows for this submodule. It replaces any earlier
  // docstring rather than appending to it, and each topic function sets its own.
  m.doc() = "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
            "distribution).\n";
  // The library function is bound by pointer, so pybind11 reads the parameter types from its
  // signature. The five py::arg names follow that parameter order and become the Python keyword
  // names. No unit conversion happens here: the caller supplies K and eV as the docstring lists.
  m.def("R_x_z_ji", &ot::collisional_deexcitation::R_x_z_ji,
        "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
        "distribution).\n\n:param T: Temperature in K.\n"
        ":param R_ij: Collisional excitation rate in s-1.\n"
        ":param g_i: Statistical weight of term i in 1.\n"
        ":param g_j: Statistical weight of term j in 1.\n"
        ":param E_ij: Energy differenece between terms i and j in eV.\n"
        ":return: Transition rate in s-1.\n",
        py::arg("T"), py::arg("R_ij"), py::arg("g_i"), py::arg("g_j"), py::arg("E_ij"));
  // The binding passes the arrays through unchanged. Keeping g_K, E_K and both axes of R_KK in the
  // ascending-energy term order the docstring asks for is therefore the caller's duty.
  m.def("R_KK", &ot::collisional_deexcitation::R_KK,
        "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
        "distribution).\n\n:param T: Temperature in K.\n"
        ":param R_KK: Collisional excitation rate in s-1.\n"
        ":param g_K: Statistical weights in 1.\n"
        "Must be sorted in ascending order over energies!\n:param E_K: Energies in eV.\n"
        "Must be sorted in ascending order!\n:return: Transitions rates in s-1.\n",
        py::arg("T"), py::arg("R_KK"), py::arg("g_K"), py::arg("E_K"));
  // R_ZKK, g_ZK and E_ZK are element lists indexed alike, so entry z of each must describe the
  // same ion. T stays a single scalar shared by every element.
  m.def("R_ZKK", &ot::collisional_deexcitation::R_ZKK,
        "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
        "distribution).\n\n:param T: Temperature in K.\n"
        ":param R_ZKK: Collisional excitation rates in s-1.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        "Must be sorted in ascending order over energies per element!\n"
        ":param E_ZK: Energies in eV.\nMust be sorted in ascending order per element!\n"
        ":return: Transitions rates in s-1.\n",
        py::arg("T"), py::arg("R_ZKK"), py::arg("g_ZK"), py::arg("E_ZK"));
  // The excitation rates are read in place (in_place.hpp).
  m.def("R_XZKK",
        [](const Eigen::VectorXd& T_X, const in_place::Points<Eigen::MatrixXd>& R_XZKK,
           const orvane::ElementList<Eigen::VectorXd>& g_ZK, const orvane::ElementList<Eigen::VectorXd>& E_ZK) {
          // The lambda forwards its references to detail::R_XZKK and returns whatever that routine
          // returns, so the Python call adds no work beyond argument conversion. Writing it as a
          // lambda lets the excitation rates be received as in_place::Points. T_X gives one
          // temperature per spatial point, while g_ZK and E_ZK are shared by all points.
          return ot::collisional_deexcitation::detail::R_XZKK(T_X, R_XZKK, g_ZK, E_ZK);
        },
        "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
        "distribution).\n\n:param T_X: Temperatures in K.\n"
        ":param R_XZKK: Collisional excitation rates in s-1.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        "Must be sorted in ascending order over energies per element!\n"
        ":param E_ZK: Energies in eV.\nMust be sorted in ascending order per element!\n"
        ":return: Transitions rates in s-1.\n",
        py::arg("T_X"), py::arg("R_XZKK"), py::arg("g_ZK"), py::arg("E_ZK"));
}

// Fills the collisional_excitation submodule with the same four scales as deexcitation. Each call
// also needs electron density N_e and effective collision strength tables: two-row tables whose
// row 0 is temperature in K and row 1 the strength, with one column per sample. Here R_XZKK is
// bound as a bare pointer, so all its inputs go through the Eigen and STL casters pulled in by the
// pybind11 includes.
void register_collisional_excitation(py::module_& m) {
  m.doc() = "Collisional excitation transitions rates using Regemorter formula.\n";
  // Single pair i to j: only the weight of term i is taken, with no g_j, unlike the deexcitation
  // pair form. f_vs_T is one two-row table for this one pair.
  m.def("R_ij", &ot::collisional_excitation::R_ij,
        "Collisional excitation transitions rate using Regemorter formula.\n\n"
        ":param T: Temperature in K.\n:param N_e: Electron number density in cm-3.\n"
        ":param g_i: Statistical weight of term i in 1.\n"
        ":param E_ij: Energy differenece between terms i and j in eV.\n"
        ":param f_vs_T: Effective collision strengths.\n"
        "Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:\n"
        "Effective collision strength in 1.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over energies!\n"
        ":return: Transitions rate in s-1.\n",
        py::arg("T"), py::arg("N_e"), py::arg("g_i"), py::arg("E_ij"), py::arg("f_vs_T"));
  // f_vs_T_KK is indexed by term pair, so for index k to mean the same term in all three inputs,
  // it must follow the same ascending energy order as g_K and E_K.
  m.def("R_KK", &ot::collisional_excitation::R_KK,
        "Collisional excitation transitions rates using Regemorter formula.\n\n"
        ":param T: Temperature in K.\n:param N_e: Electron number density in cm-3.\n"
        ":param g_K: Statistical weights in 1.\nAxis 0: Term.\n"
        "Must be sorted in ascending order over energies!\n:param E_K: Energies in eV.\n"
        "Axis 0: Term.\nMust be sorted in ascending order!\n"
        ":param f_vs_T_KK: Effective collision strengths.\n"
        "Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:\n"
        "Effective collision strength in 1.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over energies!\n"
        ":return: Transitions rates in s-1.\n",
        py::arg("T"), py::arg("N_e"), py::arg("g_K"), py::arg("E_K"), py::arg("f_vs_T_KK"));
  // One T and one N_e serve every element; within each element, the weights, energies and
  // collision-strength tables must line up term for term.
  m.def("R_ZKK", &ot::collisional_excitation::R_ZKK,
        "Collisional excitation transitions rates using Regemorter formula.\n\n"
        ":param T: Temperature in K.\n:param N_e: Electron number density in cm-3.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        "Must be sorted in ascending order over energies per element!\n"
        ":param E_ZK: Energies in eV.\nMust be sorted in ascending order per element!\n"
        ":param f_vs_T_ZKK: Effective collision strengths.\n"
        "Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:\n"
        "Effective collision strength in 1.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over energies!\n"
        ":return: Transitions rates in s-1.\n",
        py::arg("T"), py::arg("N_e"), py::arg("g_ZK"), py::arg("E_ZK"), py::arg("f_vs_T_ZKK"));
  // T_X and N_e_X carry one value per spatial point, while the per-element atomic data and
  // collision-strength tables are a single copy shared by every point.
  m.def("R_XZKK", &ot::collisional_excitation::R_XZKK,
        "Collisional excitation transitions rates using Regemorter formula.\n\n"
        ":param T_X: Temperature in K.\n:param N_e_X: Electron number densities in cm-3.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        "Must be sorted in ascending order over energies per element!\n"
        ":param E_ZK: Energies in eV.\nMust be sorted in ascending order per element!\n"
        ":param f_vs_T_ZKK: Effective collision strengths.\n"
        "Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:\n"
        "Effective collision strength in 1.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over energies!\n"
        ":return: Transitions rates in s-1.\n",
        py::arg("T_X"), py::arg("N_e_X"), py::arg("g_ZK"), py::arg("E_ZK"), py::arg("f_vs_T_ZKK"));
}

// Fills the collisional_ionization submodule. Results carry a single term axis (K) instead of a
// pair axis. Inputs are tabulated against velocity in km s-1 rather than temperature. One velocity
// distribution f_vs_v is shared by every term, element and point, while the cross-section tables
// vary per term.
void register_collisional_ionization(py::module_& m) {
  m.doc() = "Collisional ionization transition.\n";
  // One term: sigma_vs_v and f_vs_v are separate velocity grids, and each must be sorted by
  // ascending velocity on its own. v_ij is the single line-center velocity for this term.
  m.def("R_ik", &ot::collisional_ionization::R_ik,
        "Collisional ionization transition rate.\n\n"
        ":param sigma_vs_v: Collisional ionization cross section.\n"
        "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross\n"
        "section in cm2.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over velocities.\n"
        ":param f_vs_v: Velocities distribution.\n"
        "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities\n"
        "distribution in km-1 s.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over velocities.\n"
        ":param v_ij: Velocity corresponding to line center in km s-1.\n"
        ":param N_e: Electrons number density in cm-3.\n:return: Transition rates in s-1.\n",
        py::arg("sigma_vs_v"), py::arg("f_vs_v"), py::arg("v_ij"), py::arg("N_e"));
  // sigma_vs_v_K holds one cross-section table per term and v_K one velocity per term; both are
  // indexed by the same term order.
  m.def("R_K", &ot::collisional_ionization::R_K,
        "Collisional ionization transition rates.\n\n"
        ":param sigma_vs_v_K: Collisional ionization cross section.\n"
        "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross\n"
        "section in cm2.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over velocities.\n"
        ":param f_vs_v: Velocities distribution.\n"
        "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities\n"
        "distribution in km-1 s.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over velocities.\n"
        ":param v_K: Velocities corresponding to line centers in km s-1.\n"
        ":param N_e: Electrons number density in cm-3.\n:return: Transition rates in s-1.\n",
        py::arg("sigma_vs_v_K"), py::arg("f_vs_v"), py::arg("v_K"), py::arg("N_e"));
  // Same as R_K, but the cross sections and line-center velocities are grouped per element, while
  // f_vs_v and N_e stay shared.
  m.def("R_ZK", &ot::collisional_ionization::R_ZK,
        "Collisional ionization transition rate.\n\n"
        ":param sigma_vs_v_ZK: Collisional ionization cross section.\n"
        "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross\n"
        "section in cm2.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over velocities.\n"
        ":param f_vs_v: Velocities distribution.\n"
        "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities\n"
        "distribution in km-1 s.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over velocities.\n"
        ":param v_ZK: Velocities corresponding to line centers in km s-1.\n"
        ":param N_e: Electrons number density in cm-3.\n:return: Transition rates in s-1.\n",
        py::arg("sigma_vs_v_ZK"), py::arg("f_vs_v"), py::arg("v_ZK"), py::arg("N_e"));
  // Only the electron density varies per point (N_e_X). Cross sections, the velocity distribution
  // and v_ZK are the same for every point, and no temperature is passed.
  m.def("R_XZK", &ot::collisional_ionization::R_XZK,
        "Collisional ionization transition rate.\n\n"
        ":param sigma_vs_v_ZK: Collisional ionization cross section.\n"
        "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross\n"
        "section in cm2.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over velocities.\n"
        ":param f_vs_v: Velocities distribution.\n"
        "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities\n"
        "distribution in km-1 s.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over velocities.\n"
        ":param v_ZK: Velocities corresponding to line centers in km s-1.\n"
        ":param N_e_X: Electrons number densities in cm-3.\n"
        ":return: Transition rates in s-1.\n",
        py::arg("sigma_vs_v_ZK"), py::arg("f_vs_v"), py::arg("v_ZK"), py::arg("N_e_X"));
}

// Fills the photoexcitation_lorentz submodule: rates driven by an external spectrum
// F_lambda_vs_lambda (wavelength in nm against irradiance), with a Lorentz line shape and
// attenuation given as optical depth tau. The spontaneous emission rates A enter as input, so
// results from the spontaneous_emission topic can be passed in. The per-point form is a lambda
// that returns PointBuffers.
void register_photoexcitation_lorentz(py::module_& m) {
  m.doc() = "Photoexcitation transitions rates using Lorentz line\nshape.\n";
  // One pair needs both weights, the gap E_ij, and A_ji for the reverse j to i emission. tau is a
  // single optical depth.
  m.def("R_ij", &ot::photoexcitation_lorentz::R_ij,
        "Photoexcitation transition rate using Lorentz line shape.\n\n"
        ":param g_i: Statistical weight term i in 1.\n"
        ":param g_j: Statistical weight of term j in 1.\n"
        ":param E_ij: Energies differenece between terms i and j in eV.\n"
        ":param A_ji: Spontaneous emission rate for j->i transition in s-1.\n"
        ":param F_lambda_vs_lambda: Spectrum.\n"
        "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
        "irradiance in W m-2 nm-1.\nAxis 1: Bivariate pair index (column).\n"
        ":param tau: Optical depth in 1.\n:return: Transition rate in s-1.\n",
        py::arg("g_i"), py::arg("g_j"), py::arg("E_ij"), py::arg("A_ji"),
        py::arg("F_lambda_vs_lambda"), py::arg("tau"));
  // A_KK is ordered on both axes by the same ascending energies as g_K and E_K, so a row or column
  // index names the same term in all three.
  m.def("R_KK", &ot::photoexcitation_lorentz::R_KK,
        "Photoexcitation transition rates using Lorentz line shape.\n\n"
        ":param g_K: Statistical weights in 1.\n"
        "Must be sorted in ascending order over energies!\n:param E_K: Energies in eV.\n"
        "Must be sorted in ascending order!\n"
        ":param A_KK: Spontaneous emission rates in s-1.\n"
        "Must be sorted in ascending order over energies for both axes.\n"
        ":param F_lambda_vs_lambda: Spectrum.\nAxis 0: Bivariate data (row).\n"
        "Row 0: Wavelength in nm. Row 1: Spectral irradiance in W m-2 nm-1.\n"
        "Axis 1: Bivariate pair index (column).\n:param tau: Optical depth in 1.\n"
        ":return: Transition rate in s-1.\n",
        py::arg("g_K"), py::arg("E_K"), py::arg("A_KK"), py::arg("F_lambda_vs_lambda"),
        py::arg("tau"));
  // Per element: each element brings its own g, E and A, while the spectrum and tau are shared by
  // all elements.
  m.def("R_ZKK", &ot::photoexcitation_lorentz::R_ZKK,
        "Photoexcitation transition rates using Lorentz line shape.\n\n"
        ":param g_ZK: Statistical weights in 1.\n"
        "Must be sorted in ascending order over energies per element!\n"
        ":param E_ZK: Energies in eV.\nMust be sorted in ascending order per element!\n"
        ":param A_ZKK: Spontaneous emission rates in s-1.\n"
        "Must be sorted in ascending order over energies for both axes for each\nelement.\n"
        ":param F_lambda_vs_lambda: Spectrum.\n"
        "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
        "irradiance in W m-2 nm-1.\nAxis 1: Bivariate pair index (column).\n"
        ":param tau: Optical depth in 1.\n:return: Transition rate in s-1.\n",
        py::arg("g_ZK"), py::arg("E_ZK"), py::arg("A_ZKK"), py::arg("F_lambda_vs_lambda"),
        py::arg("tau"));
  // The points go into one buffer per ion (point_buffers.hpp).
  m.def("R_XZKK",
        [](const Eigen::VectorXd& x_X, const orvane::ElementList<Eigen::VectorXd>& g_ZK,
           const orvane::ElementList<Eigen::VectorXd>& E_ZK,
           const orvane::ElementList<Eigen::MatrixXd>& A_ZKK, const orvane::Bivariate& F_lambda_vs_lambda,
           const Eigen::VectorXd& tau_X) {
          // R starts empty. The detail routine receives it by reference and writes the results
          // into it, one buffer per ion as the comment above states.
          PointBuffers<Eigen::MatrixXd> R;
          // Going by its docstring, x_X carries only the spatial-point shape. tau_X gives each
          // point its own optical depth, while the atomic data and spectrum are shared.
          ot::photoexcitation_lorentz::detail::R_XZKK(x_X, g_ZK, E_ZK, A_ZKK, F_lambda_vs_lambda, tau_X, R);
          // The filled local is returned by value, and pybind11 converts
          // PointBuffers<Eigen::MatrixXd> to a Python object with whatever caster it finds for
          // that type.
          return R;
        },
        "Photoexcitation transition rates using Lorentz line shape.\n\n"
        ":param x_X: Any vector with shape corresponding to spatial points.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        "Must be sorted in ascending order over energies per element!\n"
        ":param E_ZK: Energies in eV.\nMust be sorted in ascending order per element!\n"
        ":param A_ZKK: Spontaneous emission rates in s-1.\n"
        "Must be sorted in ascending order over energies for both axes for each\nelement.\n"
        ":param F_lambda_vs_lambda: Spectrum.\n"
        "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
        "irradiance in W m-2 nm-1.\nAxis 1: Bivariate pair index (column).\n"
        ":param tau_X: Optical depth in 1.\n:return: Transition rate in s-1.\n",
        py::arg("x_X"), py::arg("g_ZK"), py::arg("E_ZK"), py::arg("A_ZKK"),
        py::arg("F_lambda_vs_lambda"), py::arg("tau_X"));
}

// Fills the photoionization submodule, which uses the same spectrum input as photoexcitation. Each
// term's cross section is tabulated against frequency in s-1, while the spectrum uses wavelength
// in nm, so the two tables use different grid variables. Results carry one term axis, not a pair
// axis.
void register_photoionization(py::module_& m) {
  m.doc() = "Photoionization transition.\n";
  // One term: a single cross-section table, the spectrum and one optical depth.
  m.def("R_ik", &ot::photoionization::R_ik,
        "Photoionization transition rate.\n\n"
        ":param sigma_vs_nu: Photoionization cross section.\n"
        "Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section\n"
        "in cm2.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over energies of the source element.\n"
        ":param F_lambda_vs_lambda: Spectrum.\n"
        "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
        "irradiance in W m-2 nm-1.\nAxis 1: Bivariate pair index (column).\n"
        ":param tau: Optical depth in 1.\n:return: Transition rate in s-1.\n",
        py::arg("sigma_vs_nu"), py::arg("F_lambda_vs_lambda"), py::arg("tau"));
  // sigma_vs_nu_K is a list of tables, one per term, ordered by the source ion's ascending
  // energies.
  m.def("R_K", &ot::photoionization::R_K,
        "Photoionization transition rates.\n\n"
        ":param sigma_vs_nu_K: Photoionization cross sections.\n"
        "Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section\n"
        "in cm2.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over energies of the source element.\n"
        ":param F_lambda_vs_lambda: Spectrum.\n"
        "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
        "irradiance in W m-2 nm-1.\nAxis 1: Bivariate pair index (column).\n"
        ":param tau: Optical depth in 1.\n:return: Transition rate in s-1.\n",
        py::arg("sigma_vs_nu_K"), py::arg("F_lambda_vs_lambda"), py::arg("tau"));
  m.def("R_ZK", &ot::photoionization::R_ZK,
        "Photoionization transition rates.\n\n"
        ":param sigma_vs_nu_ZK: Photoionization cross sections.\n"
        "Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section\n"
        "in cm2.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over energies of the source element.\n"
        ":param F_lambda_vs_lambda: Spectrum.\n"
        "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
        "irradiance in W m-2 nm-1.\nAxis 1: Bivariate pair index (column).\n"
        ":param tau: Optical depth in 1.\n:return: Transition rate in s-1.\n",
        py::arg("sigma_vs_nu_ZK"), py::arg("F_lambda_vs_lambda"), py::arg("tau"));
  // The points go into one buffer per ion (point_buffers.hpp).
  m.def("R_XZK",
        [](const Eigen::VectorXd& x_X, const orvane::ElementList<std::vector<orvane::Bivariate>>& sigma_vs_nu_ZK,
           const orvane::Bivariate& F_lambda_vs_lambda, const Eigen::VectorXd& tau_X) {
          // The buffer holds VectorXd rather than MatrixXd, since photoionization gives one rate
          // per term rather than per pair.
          PointBuffers<Eigen::VectorXd> R;
          // sigma_vs_nu_ZK is an element list of per-term table vectors, so each element has its
          // own term count. tau_X supplies one optical depth per point.
          ot::photoionization::detail::R_XZK(x_X, sigma_vs_nu_ZK, F_lambda_vs_lambda, tau_X, R);
          return R;
        },
        "Photoionization transition rates.\n\n"
        ":param x_X: Any vector with shape corresponding to spatial points.\n"
        ":param sigma_vs_nu_ZK: Photoionization cross sections in cm2.\n"
        "Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section\n"
        "in cm2.\nAxis 1: Bivariate pair index (column).\n"
        "Must be sorted in ascending order over energies of the source element.\n"
        ":param F_lambda_vs_lambda: Spectrum.\n"
        "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
        "irradiance in W m-2 nm-1.\nAxis 1: Bivariate pair index (column).\n"
        ":param tau_X: Optical depth in 1.\n:return: Transition rate in s-1.\n",
        py::arg("x_X"), py::arg("sigma_vs_nu_ZK"), py::arg("F_lambda_vs_lambda"), py::arg("tau_X"));
}

// Fills the radiative_recombination submodule. Rates are not built from cross sections: both forms
// take photoionization rates and apply an LTE relation with temperature, ionization energies I_Z
// (one per element), and the term weights and energies. Photoionization output is therefore the
// input here. Only per-element and per-point forms are bound, with no single-term one.
void register_radiative_recombination(py::module_& m) {
  m.doc() = "Radiative recombination transition.\n";
  // T is one temperature shared by all elements, and R_ZK carries the photoionization rates
  // grouped per element.
  m.def("R_ZK", &ot::radiative_recombination::R_ZK,
        "Radiative recombination transition rates calculation using LTE.\n\n"
        ":param R_ZK: Photoionization rates in s-1.\n:param T: Temperature in K.\n"
        ":param I_Z: Ionization energies in eV.\n:param g_ZK: Statistical weights in 1.\n"
        ":param E_ZK: Energies in eV.\n:return: Transition rates in s-1.\n",
        py::arg("R_ZK"), py::arg("T"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
  // Per point, both the photoionization rates R_XZK and the temperatures T_X vary, while I_Z, g_ZK
  // and E_ZK are shared by every point.
  m.def("R_XZK", &ot::radiative_recombination::R_XZK,
        "Radiative recombination transition rates calculation using LTE.\n\n"
        ":param R_XZK: Photoionization rates in s-1.\n:param T_X: Temperatures in K.\n"
        ":param I_Z: Ionization energies in eV.\n:param g_ZK: Statistical weights in 1.\n"
        ":param E_ZK: Energies in eV.\n:return: Transition rates in s-1.\n",
        py::arg("R_XZK"), py::arg("T_X"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
}

// Fills the spontaneous_emission submodule: rates from oscillator strengths, weights and energies.
// No temperature, density or spectrum enters. These rates are the A values that
// photoexcitation_lorentz takes as input.
void register_spontaneous_emission(py::module_& m) {
  m.doc() = "Spontaneous emission transitions rates using oscillator strengths.\n";
  // f_ij is indexed i to j, while the result is named R_ji for the reverse j to i direction.
  m.def("R_ji", &ot::spontaneous_emission::R_ji,
        "Spontaneous emission transitions rates using oscillator strengths.\n\n"
        ":param f_ij: Oscillator strengths in 1.\n"
        ":param g_i: Statistical weight of term i in 1.\n"
        ":param g_j: Statistical weight of term j in 1.\n"
        ":param E_ij: Energy differenece between terms i and j in eV.\n"
        ":return: Transitions rate in s-1.\n",
        py::arg("f_ij"), py::arg("g_i"), py::arg("g_j"), py::arg("E_ij"));
  // f_KK, g_K and E_K share one ascending-energy term order; for a pair, the row and column of
  // f_KK refer to positions in g_K and E_K.
  m.def("R_KK", &ot::spontaneous_emission::R_KK,
        "Spontaneous emission transitions rates using oscillator strengths.\n\n"
        ":param f_KK: Oscillator strengths in 1.\n"
        "Must be sorted in ascending order over energies!\n"
        ":param g_K: Statistical weights in 1.\n"
        "Must be sorted in ascending order over energies!\n:param E_K: Energies in eV.\n"
        "Must be sorted in ascending order!\n:return: Transitions rates in s-1.\n",
        py::arg("f_KK"), py::arg("g_K"), py::arg("E_K"));
  m.def("R_ZKK", &ot::spontaneous_emission::R_ZKK,
        "Spontaneous emission transitions rates using oscillator strengths.\n\n"
        ":param f_ZKK: Oscillator strengths in 1.\n"
        "Must be sorted in ascending order over energies per element!\n"
        ":param g_ZK: Statistical weights in 1.\n"
        "Must be sorted in ascending order over energies per element!\n"
        ":param E_ZK: Energies in eV.\nMust be sorted in ascending order per element!\n"
        ":return: Transitions rates in s-1.\n",
        py::arg("f_ZKK"), py::arg("g_ZK"), py::arg("E_ZK"));
  // The points go into one buffer per ion (point_buffers.hpp).
  m.def("R_XZKK",
        [](const Eigen::VectorXd& x_X, const orvane::ElementList<Eigen::MatrixXd>& f_ZKK,
           const orvane::ElementList<Eigen::VectorXd>& g_ZK, const orvane::ElementList<Eigen::VectorXd>& E_ZK) {
          // Same buffer pattern as photoexcitation. None of the other inputs varies per point, so,
          // going by its docstring, x_X only sets how many points the result spans.
          PointBuffers<Eigen::MatrixXd> R;
          ot::spontaneous_emission::detail::R_XZKK(x_X, f_ZKK, g_ZK, E_ZK, R);
          return R;
        },
        "Spontaneous emission transitions rates using oscillator strengths.\n\n"
        ":param x_X: Any vector with shape corresponding to spatial points.\n"
        ":param f_ZKK: Oscillator strengths in 1.\n"
        "Must be sorted in ascending order over energies per element!\n"
        ":param g_ZK: Statistical weights in 1.\n"
        "Must be sorted in ascending order over energies per element!\n"
        ":param E_ZK: Energies in eV.\nMust be sorted in ascending order per element!\n"
        ":return: Transitions rates in s-1.\n",
        py::arg("x_X"), py::arg("f_ZKK"), py::arg("g_ZK"), py::arg("E_ZK"));
}

// Fills the three_body_recombination submodule with the same call pattern as
// radiative_recombination: photoionization rates, temperature, ionization energies, weights and
// energies go in, and LTE rates come out per element or per point.
void register_three_body_recombination(py::module_& m) {
  m.doc() = "Three-body recombination transition.\n";
  m.def("R_ZK", &ot::three_body_recombination::R_ZK,
        "Three-body recombination transition rates calculation using LTE.\n\n"
        ":param R_ZK: Photoionization rates in s-1.\n:param T: Temperature in K.\n"
        ":param I_Z: Ionization energies in eV.\n:param g_ZK: Statistical weights in 1.\n"
        ":param E_ZK: Energies in eV.\n:return: Transition rates in s-1.\n",
        py::arg("R_ZK"), py::arg("T"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
  // T_X and R_XZK vary per point; I_Z, g_ZK and E_ZK are shared by every point.
  m.def("R_XZK", &ot::three_body_recombination::R_XZK,
        "Three-body recombination transition rates calculation using LTE.\n\n"
        ":param R_XZK: Photoionization rates in s-1.\n:param T_X: Temperatures in K.\n"
        ":param I_Z: Ionization energies in eV.\n:param g_ZK: Statistical weights in 1.\n"
        ":param E_ZK: Energies in eV.\n:return: Transition rates in s-1.\n",
        py::arg("R_XZK"), py::arg("T_X"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
}

}  // namespace

// Entry point for the whole area: creates the transition submodule under m, then one nested
// submodule per rate process, each filled by its register function. pybind11 builds each
// submodule's full name from its parent's name plus a dot and the given name.
void register_transition(py::module_& m) {
  py::module_ area = m.def_submodule("transition");
  using Routine = void (*)(py::module_&);
  // Keeping name and routine pairs in one table puts each submodule name next to the function that
  // fills it. All eight register functions take py::module_& and return void, so they convert to
  // Routine. Adding a topic needs one include, one register function and one row here.
  const std::pair<const char*, Routine> topics[] = {
      {"collisional_deexcitation", register_collisional_deexcitation},
      {"collisional_excitation", register_collisional_excitation},
      {"collisional_ionization", register_collisional_ionization},
      {"photoexcitation_lorentz", register_photoexcitation_lorentz},
      {"photoionization", register_photoionization},
      {"radiative_recombination", register_radiative_recombination},
      {"spontaneous_emission", register_spontaneous_emission},
      {"three_body_recombination", register_three_body_recombination},
  };
  // Topics are created in table order, so they are added to transition one after another in that
  // sequence.
  for (const auto& topic : topics) {
    // The submodule must exist before its routine runs, because each routine writes its docstring
    // and functions into the module it receives.
    py::module_ sub = area.def_submodule(topic.first);
    topic.second(sub);
  }
}

}  // namespace orvane_python
