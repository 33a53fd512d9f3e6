// Area submodule orvane.math: twelve topics, none with a docstring of its own.
#include <pybind11/eigen.h>
#include <pybind11/pybind11.h>

#include <orvane/math/cauchy_lorentz_distribution.hpp>
#include <orvane/math/interp1d_linear.hpp>
#include <orvane/math/interp1d_log10x.hpp>
#include <orvane/math/interp1d_log10xy.hpp>
#include <orvane/math/interp1d_log10y.hpp>
#include <orvane/math/interp1d_nearest.hpp>
#include <orvane/math/maxwell_boltzmann_distribution.hpp>
#include <orvane/math/normal_distribution.hpp>
#include <orvane/math/trapezoid.hpp>
#include <orvane/math/voigt_function.hpp>
#include <orvane/math/voigt_function_tasitsiomi.hpp>
#include <orvane/math/voigt_profile.hpp>

#include "registration.hpp"

namespace orvane_python {
namespace {

namespace om = orvane::math;

// Docstring of f shared by all four linear topics: linear, log10x, log10xy and log10y get this
// same text, so the log-scaled ones show no mention of their scaling in Python help.
constexpr const char* kLinearF =
    "Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n"
    ":param x: x point to interpolate.\n:return: Interpolated y.\n";
// The f_X counterpart of kLinearF, differing only in naming the array argument x_X instead of the
// single point x.
constexpr const char* kLinearFX =
    "Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n"
    ":param x_X: x points to interpolate.\n:return: Interpolated y.\n";
// Used only by interp1d_nearest, paired with kNearestFX below.
constexpr const char* kNearestF =
    "Nearest-neighbor 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n"
    ":param x: x point to interpolate.\n:return: Interpolated y.\n";
constexpr const char* kNearestFX =
    "Nearest-neighbor 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n"
    ":param x_X: x points to interpolate.\n:return: Interpolated y.\n";

// Every interpolation topic defines f, then f_X.
template <class F, class FX>
void register_interp1d(py::module_& m, F f, FX f_X, const char* doc_f, const char* doc_fX) {
  // The py::arg names become Python keyword names. They are the same for every interpolation
  // topic, so keyword calls work alike across all five of them.
  m.def("f", f, doc_f, py::arg("x_Y"), py::arg("y_Y"), py::arg("x"));
  // Registering f and f_X on the same module is safe only because each topic passes its own
  // submodule. pybind11 would chain a second def of an existing name as an overload of the first.
  m.def("f_X", f_X, doc_fX, py::arg("x_Y"), py::arg("y_Y"), py::arg("x_X"));
}

// P_X here and P_X in register_normal_distribution coexist only because each is defined on a
// separate topic submodule.
void register_cauchy_lorentz_distribution(py::module_& m) {
  m.def("P_X", &om::cauchy_lorentz_distribution::P_X,
        "Cauchy-Lorentz distribution.\n\n:param x_X: x points.\n:param x_0: Center.\n"
        ":param gamma: Scale parameter.\n:return: Distribution.\n",
        py::arg("x_X"), py::arg("x_0"), py::arg("gamma"));
}

void register_interp1d_linear(py::module_& m) {
  register_interp1d(m, &om::interp1d_linear::f, &om::interp1d_linear::f_X, kLinearF, kLinearFX);
}

void register_interp1d_log10x(py::module_& m) {
  register_interp1d(m, &om::interp1d_log10x::f, &om::interp1d_log10x::f_X, kLinearF, kLinearFX);
}

void register_interp1d_log10xy(py::module_& m) {
  register_interp1d(m, &om::interp1d_log10xy::f, &om::interp1d_log10xy::f_X, kLinearF,
                    kLinearFX);
}

void register_interp1d_log10y(py::module_& m) {
  register_interp1d(m, &om::interp1d_log10y::f, &om::interp1d_log10y::f_X, kLinearF, kLinearFX);
}

void register_interp1d_nearest(py::module_& m) {
  register_interp1d(m, &om::interp1d_nearest::f, &om::interp1d_nearest::f_X, kNearestF,
                    kNearestFX);
}

// The keyword named "m" is the particle mass argument seen from Python. It has nothing to do with
// the module parameter m.
void register_maxwell_boltzmann_distribution(py::module_& m) {
  m.def("P_v_X", &om::maxwell_boltzmann_distribution::P_v_X,
        "Maxwell-Boltzmann velocity distribution.\n\n:param v_X: Velocities.\n"
        ":param T_X: Temperatures.\n:param m: Mass.\n:return: Distribution.\n",
        py::arg("v_X"), py::arg("T_X"), py::arg("m"));
}

void register_normal_distribution(py::module_& m) {
  m.def("P_X", &om::normal_distribution::P_X,
        "Normal distribution.\n\n:param x_X: x points.\n:param x_0: Center.\n"
        ":param sigma: Standard deviation.\n:return: Distribution.\n",
        py::arg("x_X"), py::arg("x_0"), py::arg("sigma"));
}

// Two entry points under different names: F_dx for uniform spacing given by one dx, F for explicit
// sample points x_X.
void register_trapezoid(py::module_& m) {
  m.def("F_dx", &om::trapezoid::F_dx,
        "Trapezoidal integration.\n\n:param y_X: Input array.\n"
        ":param dx: Spacing between sample points.\n:return: Definite integral.\n",
        py::arg("y_X"), py::arg("dx"));
  m.def("F", &om::trapezoid::F,
        "Trapezoidal integration.\n\n:param y_X: Input array.\n"
        ":param x_X: Sample points corresponding to y values.\n:return: Definite integral.\n",
        py::arg("y_X"), py::arg("x_X"));
}

void register_voigt_function_tasitsiomi(py::module_& m) {
  m.def("H_X", &om::voigt_function_tasitsiomi::H_X,
        "Voigt function Tasitsiomi approximation.\n\n:param u_X: u points.\n"
        ":param a: Normalized scaled parameter.\n:return: Distribution.\n",
        py::arg("u_X"), py::arg("a"));
}

// Y defaults to 1000, so Python callers may omit it. pybind11 converts and stores that default
// when the function is defined.
void register_voigt_function(py::module_& m) {
  m.def("H_X", &om::voigt_function::H_X,
        "Voigt function.\n\n:param u_X: u points.\n:param a: Normalized scaled parameter.\n"
        ":param Y: Number of integration points.\n:return: Distribution.\n",
        py::arg("u_X"), py::arg("a"), py::arg("Y") = 1000);
}

// Takes an already computed Voigt function H_E (the result of either H_X above) rather than
// computing it.
void register_voigt_profile(py::module_& m) {
  m.def("V_E", &om::voigt_profile::V_E,
        "Voigt profile.\n\n:param H_E: Voigt function.\n:param sigma: Standard deviation.\n"
        ":return: Distribution.\n",
        py::arg("H_E"), py::arg("sigma"));
}

}  // namespace

// Called with the parent module. Each function ends up at math.<topic>.<name>, for example
// math.trapezoid.F_dx.
void register_math(py::module_& m) {
  py::module_ area = m.def_submodule("math");
  using Routine = void (*)(py::module_&);
  // One entry per topic: the submodule name and the routine that fills it. Submodules are created
  // in this order, and a new topic needs both an entry here and its register function.
  const std::pair<const char*, Routine> topics[] = {
      {"cauchy_lorentz_distribution", register_cauchy_lorentz_distribution},
      {"interp1d_linear", register_interp1d_linear},
      {"interp1d_log10x", register_interp1d_log10x},
      {"interp1d_log10xy", register_interp1d_log10xy},
      {"interp1d_log10y", register_interp1d_log10y},
      {"interp1d_nearest", register_interp1d_nearest},
      {"maxwell_boltzmann_distribution", register_maxwell_boltzmann_distribution},
      {"normal_distribution", register_normal_distribution},
      {"trapezoid", register_trapezoid},
      {"voigt_function_tasitsiomi", register_voigt_function_tasitsiomi},
      {"voigt_function", register_voigt_function},
      {"voigt_profile", register_voigt_profile},
  };
  // Each routine receives its fresh topic submodule, never area itself. That keeps repeated names
  // such as P_X, H_X and f from merging into overloads of one function.
  for (const auto& topic : topics) {
    py::module_ sub = area.def_submodule(topic.first);
    topic.second(sub);
  }
}

}  // namespace orvane_python
