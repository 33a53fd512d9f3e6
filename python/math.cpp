// Area submodule orvane.math and its topics, in tree order.
#include "registration.hpp"

namespace orvane_python {

void register_math(py::module_& m) {
  py::module_ area = m.def_submodule("math");
  (void)area;
}

}  // namespace orvane_python
