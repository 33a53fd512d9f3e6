// Area submodule orvane.element and its ion submodules, in tree order.
#include "element/ion.hpp"
#include "registration.hpp"

namespace orvane_python {

namespace {

// Creates the ion submodule `name` of `area` and hands it to its routine.
void add_ion(py::module_& area, const char* name, void (*register_routine)(py::module_&)) {
  py::module_ ion = area.def_submodule(name);
  register_routine(ion);
}

}  // namespace

void register_element(py::module_& m) {
  py::module_ area = m.def_submodule("element");
  add_ion(area, "c_i", register_c_i);
  add_ion(area, "c_ii", register_c_ii);
  add_ion(area, "c_iii", register_c_iii);
  add_ion(area, "fe_i", register_fe_i);
  add_ion(area, "fe_ii", register_fe_ii);
  add_ion(area, "fe_iii", register_fe_iii);
  add_ion(area, "h_i", register_h_i);
  add_ion(area, "h_ii", register_h_ii);
  add_ion(area, "mg_i", register_mg_i);
  add_ion(area, "mg_ii", register_mg_ii);
  add_ion(area, "mg_iii", register_mg_iii);
  add_ion(area, "n_i", register_n_i);
  add_ion(area, "n_ii", register_n_ii);
  add_ion(area, "o_i", register_o_i);
  add_ion(area, "o_ii", register_o_ii);
}

}  // namespace orvane_python
