// Area submodule orvane.thermodynamics and its topics, in tree order.
#include "registration.hpp"

namespace orvane_python {

void register_thermodynamics(py::module_& m) {
  py::module_ area = m.def_submodule("thermodynamics");
  (void)area;
}

}  // namespace orvane_python
