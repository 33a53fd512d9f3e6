// Area submodule orvane.transition and its topics, in tree order.
#include "registration.hpp"

namespace orvane_python {

void register_transition(py::module_& m) {
  py::module_ area = m.def_submodule("transition");
  (void)area;
}

}  // namespace orvane_python
