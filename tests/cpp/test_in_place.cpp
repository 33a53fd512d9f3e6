// Point lists read in place by the binding, on an embedded interpreter with
// numpy: views of the arrays until Python code may run, copies after it, and
// an argument refused where a view can no longer be copied.
#include <gtest/gtest.h>
#include <pybind11/embed.h>

#include <functional>
#include <string>
#include <vector>

#include "in_place.hpp"

namespace py = pybind11;
namespace pd = pybind11::detail;
using orvane_python::Pending;
using Points = orvane_python::in_place::Points<Eigen::VectorXd>;

namespace {

class Interpreter : public ::testing::Environment {
 public:
  void SetUp() override { py::initialize_interpreter(); }
  void TearDown() override { py::finalize_interpreter(); }
};
[[maybe_unused]] ::testing::Environment* const interpreter = ::testing::AddGlobalTestEnvironment(new Interpreter);

py::object numpy() { return py::module_::import("numpy"); }

const double* buffer(const py::object& a) {
  return reinterpret_cast<const double*>(pd::array_proxy(a.ptr())->data);
}

// [[a, b]]: one point of two ions, both float64 arrays that are read in place.
struct OnePoint {
  py::object a = numpy().attr("array")(std::vector<double>{1.0, 2.0, 3.0});
  py::object b = numpy().attr("array")(std::vector<double>{4.0, 5.0});
  py::list points;
  OnePoint() {
    py::list point;
    point.append(a);
    point.append(b);
    points.append(point);
  }
};

std::vector<double> values(const Points& p, std::size_t z) {
  std::vector<double> v;
  for (Eigen::Index k = 0; k < p[0][z].size(); ++k) v.push_back(p[0][z](k));
  return v;
}

TEST(InPlace, ViewsUntilPythonCodeMayRunThenCopies) {
  OnePoint in;
  pd::make_caster<Points> caster;
  ASSERT_TRUE(caster.load(in.points, true));
  Points& p = pd::cast_op<Points&>(caster);
  EXPECT_EQ(p[0][0].data, buffer(in.a));
  EXPECT_EQ(p[0][1].data, buffer(in.b));
  // Handed to the call: no longer copied.
  Pending::copy_all();
  EXPECT_EQ(p[0][0].data, buffer(in.a));

  pd::make_caster<Points> pending;
  ASSERT_TRUE(pending.load(in.points, true));
  Pending::copy_all();
  in.a.attr("fill")(9.0);
  Points& q = pd::cast_op<Points&>(pending);
  EXPECT_NE(q[0][0].data, buffer(in.a));
  EXPECT_EQ(values(q, 0), (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(values(q, 1), (std::vector<double>{4.0, 5.0}));
}

// Changes after which the array no longer holds what was viewed.
const std::vector<std::pair<std::string, std::function<void(py::object&)>>> changes = {
    {"shape", [](py::object& a) { a.attr("shape") = py::make_tuple(1, 3); }},
    {"buffer", [](py::object& a) { a.attr("resize")(300, py::arg("refcheck") = false); }},
    {"dtype", [](py::object& a) { a.attr("dtype") = numpy().attr("int64"); }},
    {"strides", [](py::object& a) { a.attr("strides") = py::make_tuple(0); }},
};

TEST(InPlace, ACopyThatCannotBeMadeRefusesTheArgument) {
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    OnePoint in;
    pd::make_caster<Points> caster;
    ASSERT_TRUE(caster.load(in.points, true));
    change(in.a);
    Pending::copy_all();
    EXPECT_THROW(pd::cast_op<Points&>(caster), py::reference_cast_error);
  }
}

}  // namespace
