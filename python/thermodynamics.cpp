// Area submodule orvane.thermodynamics and its topics, in tree order.
#include <pybind11/eigen.h>
#include <pybind11/stl.h>

#include <orvane/thermodynamics/cooling_function.hpp>
#include <orvane/thermodynamics/cooling_rate.hpp>
#include <orvane/thermodynamics/cooling_rate_approximation.hpp>
#include <orvane/thermodynamics/heating_rate.hpp>

#include "in_place.hpp"
#include "registration.hpp"

namespace orvane_python {

namespace {

namespace te = orvane::detail::transition_energy;
// Per-point, per-ion lists read in place (see in_place.hpp).
template <class T>
using Points = in_place::Points<T>;
// Per-point lists for a single element, read in place.
template <class T>
using List = in_place::List<T>;

// The point forms of a flow, their point lists read in place (in_place.hpp).
template <te::Flow F>
Eigen::VectorXd sum_X(const Eigen::VectorXd& x_X, const List<Eigen::VectorXd>& n_XK,
                      const List<Eigen::MatrixXd>& R_XKK, const Eigen::VectorXd& E_K) {
  // This wrapper exists so the Python parameters take the in_place types. F picks which energy
  // flow te::sum_X totals: Net is bound as Lambda_X, Up as L_X and Down as H_X.
  return te::sum_X<F>(x_X, n_XK, R_XKK, E_K);
}

// The per-ion counterpart of sum_X. The rates and populations come in as in-place point lists,
// while E_ZK is an ordinary ElementList.
template <te::Flow F>
orvane::ElementList<Eigen::VectorXd> sum_ZX(const Eigen::VectorXd& x_X, const Points<Eigen::VectorXd>& n_XZK,
                                            const Points<Eigen::MatrixXd>& R_XZKK,
                                            const orvane::ElementList<Eigen::VectorXd>& E_ZK) {
  // Returns one vector per ion, converted by the stl.h and eigen.h casters.
  return te::sum_ZX<F>(x_X, n_XZK, R_XZKK, E_ZK);
}

// In each topic the single-point function is bound by address, and its point forms go through
// sum_X and sum_ZX with that topic's flow.
void register_cooling_function(py::module_& m) {
  namespace f = orvane::thermodynamics::cooling_function;
  m.doc() = "Cooling function.\n";
  // The sorted-energies requirement is stated only in the docstring; nothing in this binding
  // checks it.
  m.def("Lambda", &f::Lambda,
        "Cooling function.\n\n:param n_K: Electrons population in 1.\nMust be sorted over "
        "energies!\n:param R_KK: Transitions rates in s-1.\nMust be sorted over "
        "energies!\n:param E_K: Energies of element z in eV.\nMust be sorted!\n:return: "
        "Cooling rate in erg s-1 cm-3.\n",
        py::arg("n_K"), py::arg("R_KK"), py::arg("E_K"));
  // Net flow is the one paired with the cooling function.
  m.def("Lambda_X", &sum_X<te::Flow::Net>,
        "Cooling function.\n\n:param x_X: Any array with coordinates shape.\n:param n_XK: "
        "Electrons population in 1.\nMust be sorted over energies!\n:param R_XKK: Transitions "
        "rates in s-1.\nMust be sorted over energies!\n:param E_K: Energies of element z in "
        "eV.\nMust be sorted!\n:return: Cooling rates in erg s-1 cm-3.\n",
        py::arg("x_X"), py::arg("n_XK"), py::arg("R_XKK"), py::arg("E_K"));
  // The per-ion form uses the same Net flow as Lambda_X.
  m.def("Lambda_ZX", &sum_ZX<te::Flow::Net>,
        "Cooling function.\n\n:param x_X: Any array with coordinates shape.\n:param n_XZK: "
        "Electrons population in 1.\nMust be sorted over energies!\n:param R_XZKK: "
        "Transitions rates in s-1.\nMust be sorted over energies!\n:param E_ZK: Energies of "
        "elements in eV.\nMust be sorted!\n:return: Cooling rates in erg s-1 cm-3.\n",
        py::arg("x_X"), py::arg("n_XZK"), py::arg("R_XZKK"), py::arg("E_ZK"));
}

// This L_X is a separate function from cooling_rate.L_X. Names are scoped per submodule, so the
// two do not clash.
void register_cooling_rate_approximation(py::module_& m) {
  namespace f = orvane::thermodynamics::cooling_rate_approximation;
  m.doc() = "Cooling rate approximation.\n";
  // Bound by address. Lambda_vs_T is a 2 x N table, with temperatures in row 0 and efficiencies in
  // row 1.
  m.def("L_X", &f::L_X,
        "Cooling rate approximation.\n\n:param Lambda_vs_T: Cooling efficiency.\nAxis 0: "
        "Bivariate data (row).\n  0: Temperature in K.\n  1: Cooling efficiency in erg s-1 "
        "cm3.\nAxis 1: Bivariate pair index (column).\n:param T_X: Temperatures in K.\n:param "
        "N_e_X: Electron number densities in cm-3.\n:param N_A_X: Element number densities in "
        "cm-3.\n:return: Cooling rates in erg s-1 cm-3.\n",
        py::arg("Lambda_vs_T"), py::arg("T_X"), py::arg("N_e_X"), py::arg("N_A_X"));
}

// Registered after cooling_rate_approximation, following the order of calls in
// register_thermodynamics.
void register_cooling_rate(py::module_& m) {
  namespace f = orvane::thermodynamics::cooling_rate;
  m.doc() = "Cooling rate.\n";
  m.def("L", &f::L,
        "Cooling rate.\n\n:param n_K: Electrons population in 1.\nMust be sorted over "
        "energies!\n:param R_KK: Transitions rates in s-1.\nMust be sorted over "
        "energies!\n:param E_K: Energies of element z in eV.\nMust be sorted!\n:return: "
        "Cooling rate in erg s-1 cm-3.\n",
        py::arg("n_K"), py::arg("R_KK"), py::arg("E_K"));
  // Up flow is paired with the cooling rate.
  m.def("L_X", &sum_X<te::Flow::Up>,
        "Cooling rate.\n\n:param x_X: Any array with coordinates shape.\n:param n_XK: "
        "Electrons population in 1.\nMust be sorted over energies!\n:param R_XKK: Transitions "
        "rates in s-1.\nMust be sorted over energies!\n:param E_K: Energies of element z in "
        "eV.\nMust be sorted!\n:return: Cooling rates in erg s-1 cm-3.\n",
        py::arg("x_X"), py::arg("n_XK"), py::arg("R_XKK"), py::arg("E_K"));
  // The per-ion cooling rate, with the same Up flow.
  m.def("L_ZX", &sum_ZX<te::Flow::Up>,
        "Cooling rate.\n\n:param x_X: Any array with coordinates shape.\n:param n_XZK: "
        "Electrons population in 1.\nMust be sorted over energies!\n:param R_XZKK: "
        "Transitions rates in s-1.\nMust be sorted over energies!\n:param E_ZK: Energies of "
        "elements in eV.\nMust be sorted!\n:return: Cooling rates in erg s-1 cm-3.\n",
        py::arg("x_X"), py::arg("n_XZK"), py::arg("R_XZKK"), py::arg("E_ZK"));
}

// Mirrors register_cooling_rate, with the Down flow in place of Up.
void register_heating_rate(py::module_& m) {
  namespace f = orvane::thermodynamics::heating_rate;
  m.doc() = "Heating rate.\n";
  m.def("H", &f::H,
        "Heating rate.\n\n:param n_K: Electrons population in 1.\nMust be sorted over "
        "energies!\n:param R_KK: Transitions rates in s-1.\nMust be sorted over "
        "energies!\n:param E_K: Energies of element z in eV.\nMust be sorted!\n:return: "
        "Heating rate in erg s-1 cm-3.\n",
        py::arg("n_K"), py::arg("R_KK"), py::arg("E_K"));
  // Down flow is paired with the heating rate.
  m.def("H_X", &sum_X<te::Flow::Down>,
        "Heating rate.\n\n:param x_X: Any array with coordinates shape.\n:param n_XK: "
        "Electrons population in 1.\nMust be sorted over energies!\n:param R_XKK: Transitions "
        "rates in s-1.\nMust be sorted over energies!\n:param E_K: Energies of element z in "
        "eV.\nMust be sorted!\n:return: Heating rates in erg s-1 cm-3.\n",
        py::arg("x_X"), py::arg("n_XK"), py::arg("R_XKK"), py::arg("E_K"));
  // The per-ion heating rate, with the same Down flow.
  m.def("H_ZX", &sum_ZX<te::Flow::Down>,
        "Heating rate.\n\n:param x_X: Any array with coordinates shape.\n:param n_XZK: "
        "Electrons population in 1.\nMust be sorted over energies!\n:param R_XZKK: "
        "Transitions rates in s-1.\nMust be sorted over energies!\n:param E_ZK: Energies of "
        "elements in eV.\nMust be sorted!\n:return: Cooling rates in erg s-1 cm-3.\n",
        py::arg("x_X"), py::arg("n_XZK"), py::arg("R_XZKK"), py::arg("E_ZK"));
}

}  // namespace

// Builds orvane.thermodynamics and reuses one topic handle, as register_optics does. Each
// submodule stays reachable as an attribute of area.
void register_thermodynamics(py::module_& m) {
  py::module_ area = m.def_submodule("thermodynamics");
  py::module_ topic = area.def_submodule("cooling_function");
  register_cooling_function(topic);
  topic = area.def_submodule("cooling_rate_approximation");
  register_cooling_rate_approximation(topic);
  topic = area.def_submodule("cooling_rate");
  register_cooling_rate(topic);
  topic = area.def_submodule("heating_rate");
  register_heating_rate(topic);
}

}  // namespace orvane_python
