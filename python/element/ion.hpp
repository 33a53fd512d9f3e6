// One registration path for every ion submodule orvane.element.<ion>, and the
// registration routines of the ions, one per source python/element/<ion>.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include <pybind11/eigen.h>
#include <pybind11/stl.h>

#include "registration.hpp"

namespace orvane_python {

void register_c_i(py::module_& m);
void register_c_ii(py::module_& m);
void register_c_iii(py::module_& m);
void register_fe_i(py::module_& m);
void register_fe_ii(py::module_& m);
void register_fe_iii(py::module_& m);
void register_h_i(py::module_& m);
void register_h_ii(py::module_& m);
void register_mg_i(py::module_& m);
void register_mg_ii(py::module_& m);
void register_mg_iii(py::module_& m);
void register_n_i(py::module_& m);
void register_n_ii(py::module_& m);
void register_o_i(py::module_& m);
void register_o_ii(py::module_& m);

namespace ion_detail {

// An ion lacks a function when its description holds nullptr in its place.
template <class T>
constexpr bool has = !std::is_null_pointer<std::remove_cv_t<T>>::value;

// Fixed tails of the data docstrings, which depend only on the function.
constexpr const char* Lambda_vs_T_tail =
    "\n\n- Axis 0: Bivariate data (row).\n  - 0: Temperature in K.\n"
    "  - 1: Cooling efficiency in erg s-1 cm3.\n- Axis 1: Bivariate pair index (column).\n";
constexpr const char* f_vs_T_KK_tail =
    "\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n"
    "- Axis 2: Bivariate data (row).\n  - Row 0: Temperature in K.\n"
    "  - Row 1: Effective collision strength in 1.\n- Axis 3: Bivariate pair index (column).\n";
constexpr const char* E_K_tail = "\n\n- Axis 0: Term.\n  - Energy in eV.\n";
constexpr const char* f_KK_tail =
    "\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n"
    "  - Oscillator strength in 1.\n";
constexpr const char* sigma_vs_nu_K_tail =
    "\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n"
    "  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n"
    "- Axis 2: Bivariate pair index (column).\n";
constexpr const char* n_K_tail = "\n\n- Axis 0: Term.\n  - Principal quantum number in 1.\n";
constexpr const char* g_K_tail = "\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n";

// Defines `name` on `m` with the docstring `summary` + `tail` (pybind11 copies it).
template <class F>
void def(py::module_& m, const char* name, F function, const char* summary, const char* tail) {
  m.def(name, function, (std::string(summary) + tail).c_str());
}

}  // namespace ion_detail

// Registers the ion described by `Ion` on its submodule `m`: the docstring, the
// data functions in their fixed order, then the term enumeration STRUCTURE.
// `Ion` holds a pointer and a summary (`<name>_doc`) per data function, nullptr
// for f_KK (H I: f_KK_doppler and f_KK_stark instead), sigma_vs_nu_K or n_K
// where the ion lacks them, the constants and the enumerator names.
template <class Ion>
void register_ion(py::module_& m) {
  using ion_detail::def;
  m.doc() = Ion::doc;
  def(m, "Lambda_vs_T", Ion::Lambda_vs_T, Ion::Lambda_vs_T_doc, ion_detail::Lambda_vs_T_tail);
  def(m, "f_vs_T_KK", Ion::f_vs_T_KK, Ion::f_vs_T_KK_doc, ion_detail::f_vs_T_KK_tail);
  def(m, "E_K", Ion::E_K, Ion::E_K_doc, ion_detail::E_K_tail);
  m.def("i", Ion::i, "State of ionization in 1.");
  m.def("Z", Ion::Z, "Atomic number in 1.");
  m.def("M", Ion::M, "Mass number in 1 (mass in Da).");
  m.def("I", Ion::I, "Ionization energy in eV.");
  m.def("A_H_sun", Ion::A_H_sun, "Element solar abundance relative to H.");
  if constexpr (ion_detail::has<decltype(Ion::f_KK)>) {
    def(m, "f_KK", Ion::f_KK, Ion::f_KK_doc, ion_detail::f_KK_tail);
  } else {
    py::module_ doppler = m.def_submodule("oscillator_strengths_doppler");
    def(doppler, "f_KK", Ion::f_KK_doppler, Ion::f_KK_doppler_doc, ion_detail::f_KK_tail);
    py::module_ stark = m.def_submodule("oscillator_strengths_stark");
    def(stark, "f_KK", Ion::f_KK_stark, Ion::f_KK_stark_doc, ion_detail::f_KK_tail);
  }
  if constexpr (ion_detail::has<decltype(Ion::sigma_vs_nu_K)>) {
    def(m, "sigma_vs_nu_K", Ion::sigma_vs_nu_K, Ion::sigma_vs_nu_K_doc, ion_detail::sigma_vs_nu_K_tail);
  }
  if constexpr (ion_detail::has<decltype(Ion::n_K)>) {
    def(m, "n_K", Ion::n_K, Ion::n_K_doc, ion_detail::n_K_tail);
  }
  def(m, "g_K", Ion::g_K, Ion::g_K_doc, ion_detail::g_K_tail);
  py::enum_<typename Ion::STRUCTURE> structure(m, "STRUCTURE");
  constexpr std::size_t K = sizeof(Ion::names) / sizeof(Ion::names[0]);
  for (std::size_t k = 0; k < K; ++k) {
    structure.value(Ion::names[k], static_cast<typename Ion::STRUCTURE>(k));
  }
}

}  // namespace orvane_python
