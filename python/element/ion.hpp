// One registration path for every ion submodule orvane.element.<ion>, and the
// registration routines of the ions, one per source python/element/<ion>.cpp.
#pragma once

#include <cstddef>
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

}  // namespace ion_detail

// Registers the ion described by `Ion` on its submodule `m`: the docstring, the
// data functions in their fixed order, then the term enumeration STRUCTURE.
// `Ion` holds a pointer and a complete docstring (`<name>_doc`) per function,
// nullptr for f_KK (H I: f_KK_doppler and f_KK_stark instead), sigma_vs_nu_K
// or n_K where the ion lacks them, the constants and the enumerator names.
template <class Ion>
void register_ion(py::module_& m) {
  m.doc() = Ion::doc;
  m.def("Lambda_vs_T", Ion::Lambda_vs_T, Ion::Lambda_vs_T_doc);
  m.def("f_vs_T_KK", Ion::f_vs_T_KK, Ion::f_vs_T_KK_doc);
  m.def("E_K", Ion::E_K, Ion::E_K_doc);
  m.def("i", Ion::i, "State of ionization in 1.");
  m.def("Z", Ion::Z, "Atomic number in 1.");
  m.def("M", Ion::M, "Mass number in 1 (mass in Da).");
  m.def("I", Ion::I, "Ionization energy in eV.");
  m.def("A_H_sun", Ion::A_H_sun, "Element solar abundance relative to H.");
  if constexpr (ion_detail::has<decltype(Ion::f_KK)>) {
    m.def("f_KK", Ion::f_KK, Ion::f_KK_doc);
  } else {
    py::module_ doppler = m.def_submodule("oscillator_strengths_doppler");
    doppler.def("f_KK", Ion::f_KK_doppler, Ion::f_KK_doppler_doc);
    py::module_ stark = m.def_submodule("oscillator_strengths_stark");
    stark.def("f_KK", Ion::f_KK_stark, Ion::f_KK_stark_doc);
  }
  if constexpr (ion_detail::has<decltype(Ion::sigma_vs_nu_K)>) {
    m.def("sigma_vs_nu_K", Ion::sigma_vs_nu_K, Ion::sigma_vs_nu_K_doc);
  }
  if constexpr (ion_detail::has<decltype(Ion::n_K)>) {
    m.def("n_K", Ion::n_K, Ion::n_K_doc);
  }
  m.def("g_K", Ion::g_K, Ion::g_K_doc);
  py::enum_<typename Ion::STRUCTURE> structure(m, "STRUCTURE");
  constexpr std::size_t K = sizeof(Ion::names) / sizeof(Ion::names[0]);
  for (std::size_t k = 0; k < K; ++k) {
    structure.value(Ion::names[k], static_cast<typename Ion::STRUCTURE>(k));
  }
}

}  // namespace orvane_python
