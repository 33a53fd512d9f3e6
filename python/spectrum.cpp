// Area submodule orvane.spectrum and its topics, in tree order.
#include "registration.hpp"

namespace orvane_python {

void register_spectrum(py::module_& m) {
  py::module_ area = m.def_submodule("spectrum");
  (void)area;
}

}  // namespace orvane_python
