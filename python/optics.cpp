// Area submodule orvane.optics and its topics, in tree order.
#include "registration.hpp"

namespace orvane_python {

void register_optics(py::module_& m) {
  py::module_ area = m.def_submodule("optics");
  (void)area;
}

}  // namespace orvane_python
