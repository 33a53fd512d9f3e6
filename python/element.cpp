// Area submodule orvane.element and its topics, in tree order.
#include "registration.hpp"

namespace orvane_python {

void register_element(py::module_& m) {
  py::module_ area = m.def_submodule("element");
  (void)area;
}

}  // namespace orvane_python
