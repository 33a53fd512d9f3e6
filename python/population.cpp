// Area submodule orvane.population and its topics, in tree order.
#include "registration.hpp"

namespace orvane_python {

void register_population(py::module_& m) {
  py::module_ area = m.def_submodule("population");
  (void)area;
}

}  // namespace orvane_python
