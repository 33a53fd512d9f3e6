// Registration routines of the seven area submodules, called in tree order
// by the module initialiser.
#pragma once

// First: the container casters must precede every binding of their types.
#include "casters.hpp"

#include <pybind11/pybind11.h>

namespace orvane_python {

namespace py = pybind11;

void register_element(py::module_& m);
void register_math(py::module_& m);
void register_optics(py::module_& m);
void register_population(py::module_& m);
void register_spectrum(py::module_& m);
void register_thermodynamics(py::module_& m);
void register_transition(py::module_& m);

}  // namespace orvane_python
