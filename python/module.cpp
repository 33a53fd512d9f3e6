// Module entry: pybind11's multi-phase module macro supplies PyInit_orvane,
// the interpreter version check and the "initialization failed" wrapping;
// the body is the module initialiser, which builds the whole submodule tree.
#include "registration.hpp"

PYBIND11_MODULE(orvane, m) {
  m.doc() = "Statistical equilibrium (LTE and NLTE) calculation header-only library.";
  orvane_python::register_element(m);
  orvane_python::register_math(m);
  orvane_python::register_optics(m);
  orvane_python::register_population(m);
  orvane_python::register_spectrum(m);
  orvane_python::register_thermodynamics(m);
  orvane_python::register_transition(m);
}
