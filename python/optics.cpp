// Area submodule orvane.optics and its topics, in tree order.
#include <pybind11/eigen.h>
#include <pybind11/stl.h>

#include <orvane/optics/absorption_coefficient.hpp>
#include <orvane/optics/doppler_line_width.hpp>
#include <orvane/optics/natural_line_width.hpp>
#include <orvane/optics/optical_depth.hpp>

#include "registration.hpp"

namespace orvane_python {

namespace {

// Each topic routine fills the submodule that register_optics hands it: the docstring first, then
// the library functions bound by address. pybind11 converts their Eigen and standard-library
// arguments with the casters from eigen.h and stl.h. The py::arg names become the Python keyword
// names, and pybind11 rejects at compile time a count of py::arg that differs from the function's
// parameter count.
void register_absorption_coefficient(py::module_& m) {
  namespace f = orvane::optics::absorption_coefficient;
  m.doc() = "Absorption coefficient.\n";
  // Single-density form: n is one element number density, and the other five arguments follow in
  // the same order as in alpha_nu_XE below.
  m.def("alpha_nu_E", &f::alpha_nu_E,
        "Absorption coefficients.\n\n:param n: Element number density in cm-3.\n:param g_j: "
        "Statistical weight of level j in 1.\n:param g_i: Statistical weight of level i in "
        "1.\n:param nu_ij: Frequency in s-1.\n:param A_ji: Spontaneous emission rate in "
        "s-1.\n:param H_E: Voigt function in s.\n:return: Absorption coefficients in au-1.\n",
        py::arg("n"), py::arg("g_j"), py::arg("g_i"), py::arg("nu_ij"), py::arg("A_ji"),
        py::arg("H_E"));
  // Point form: n_X holds one density per point, and the remaining arguments match alpha_nu_E.
  m.def("alpha_nu_XE", &f::alpha_nu_XE,
        "Absorption coefficients.\n\n:param n_X: Element number densities in cm-3.\n:param "
        "g_j: Statistical weight of level j in 1.\n:param g_i: Statistical weight of level i "
        "in 1.\n:param nu_ij: Frequency in s-1.\n:param A_ji: Spontaneous emission rate in "
        "s-1.\n:param H_E: Voigt function in s.\n:return: Absorption coefficients in au-1.\n",
        py::arg("n_X"), py::arg("g_j"), py::arg("g_i"), py::arg("nu_ij"), py::arg("A_ji"),
        py::arg("H_E"));
}

void register_doppler_line_width(py::module_& m) {
  namespace f = orvane::optics::doppler_line_width;
  m.doc() = "Doppler line width.\n";
  // Temperatures vary per point, while the mass and line-centre frequency are shared by all
  // points.
  m.def("Delta_nu_D_X", &f::Delta_nu_D_X,
        "Doppler line widths.\n\n:param T_X: Temperatures in K.\n:param m_i: Mass in "
        "Da.\n:param nu_ij: Line center frequency in s-1.\n:return: Line width in s-1.\n",
        py::arg("T_X"), py::arg("m_i"), py::arg("nu_ij"));
}

void register_natural_line_width(py::module_& m) {
  namespace f = orvane::optics::natural_line_width;
  m.doc() = "Natural line width.\n";
  m.def("Delta_nu_L", &f::Delta_nu_L,
        "Natural (Lorentz) line width.\n\n:param A_ji: Spontaneous emission rate in "
        "s-1.\n:return: Line width in s-1.\n",
        py::arg("A_ji"));
}

void register_optical_depth(py::module_& m) {
  namespace f = orvane::optics::optical_depth;
  m.doc() = "Optical depth.\n";
  // The ascending, positive coordinate order is stated only in the docstring; this binding passes
  // x_X through unchecked.
  m.def("tau", &f::tau,
        "Optical depth.\n\n:param x_X: Coordinates (positive, over single axis in ascending "
        "order) in au.\n:param alpha_nu_X: Absorption coefficients in au-1.\n:return: Optical "
        "depth in 1.\n",
        py::arg("x_X"), py::arg("alpha_nu_X"));
  // Same coordinates as tau, with alpha_nu_XE in place of alpha_nu_X.
  m.def("tau_E", &f::tau_E,
        "Optical depth.\n\n:param x_X: Coordinates (positive, over single axis in ascending "
        "order) in au.\n:param alpha_nu_XE: Absorption coefficients in au-1.\n:return: Optical "
        "depth in 1.\n",
        py::arg("x_X"), py::arg("alpha_nu_XE"));
}

}  // namespace

// Builds orvane.optics, then one topic submodule per call. Reusing the topic handle is harmless
// because each def_submodule also stores the submodule as an attribute of area. The call order
// here is the order in which the attributes are created.
void register_optics(py::module_& m) {
  py::module_ area = m.def_submodule("optics");
  py::module_ topic = area.def_submodule("absorption_coefficient");
  register_absorption_coefficient(topic);
  topic = area.def_submodule("doppler_line_width");
  register_doppler_line_width(topic);
  topic = area.def_submodule("natural_line_width");
  register_natural_line_width(topic);
  topic = area.def_submodule("optical_depth");
  register_optical_depth(topic);
}

}  // namespace orvane_python
