// Sink of per-point values (orvane/detail/point_values.hpp) for the point
// forms whose points all have the shapes of one list of ion values: ion z of
// every point goes into one float64 buffer, point after point, the (X, K) or
// (X, K, K) layout a numpy caller builds. The result is the PointList's
// structure, a list per point of one ndarray per ion: each a writeable view of
// its own point's block (a matrix F-ordered), none overlapping another, with
// the ion's buffer as base (an empty value is an array of its own). No
// allocation per value.
#pragma once

#include <cstddef>
#include <vector>

#include <Eigen/Dense>

#include "casters.hpp"

namespace orvane_python {

namespace py = pybind11;

template <class T>
class PointBuffers {
 public:
  void start(Eigen::Index X, const orvane::ElementList<T>& like) {
    X_ = X;
    ions_.reserve(like.size());
    for (const T& v : like) {
      const auto buffer = py::reinterpret_steal<py::object>(casters::new_owned(1, casters::Layout(X * v.size(), 1)));
      double* data = reinterpret_cast<double*>(py::detail::array_proxy(buffer.ptr())->data);
      ions_.push_back({buffer, data, v.rows(), v.cols()});
    }
  }

  Eigen::Map<T> at(Eigen::Index x, std::size_t z) {
    const Ion& ion = ions_[z];
    return {ion.data + x * ion.rows * ion.cols, ion.rows, ion.cols};
  }

  // The per-point lists of views.
  py::list release() {
    py::list points(static_cast<std::size_t>(X_));
    for (Eigen::Index x = 0; x < X_; ++x) {
      py::list point(ions_.size());
      for (std::size_t z = 0; z < ions_.size(); ++z) {
        const Ion& ion = ions_[z];
        const casters::Layout layout(ion.rows, ion.cols);
        constexpr int nd = casters::Leaf<T>::ndim;
        // An empty value is an array of its own, as every other empty result.
        PyObject* view = ion.rows * ion.cols == 0
                             ? casters::new_owned(nd, layout)
                             : casters::array_on(ion.data + x * ion.rows * ion.cols, nd, layout,
                                                 ion.buffer.inc_ref().ptr());
        PyList_SET_ITEM(point.ptr(), static_cast<Py_ssize_t>(z), view);
      }
      PyList_SET_ITEM(points.ptr(), static_cast<Py_ssize_t>(x), point.release().ptr());
    }
    ions_.clear();
    return points;
  }

 private:
  struct Ion {
    py::object buffer;
    double* data;
    Eigen::Index rows, cols;
  };
  Eigen::Index X_ = 0;
  std::vector<Ion> ions_;
};

}  // namespace orvane_python

namespace PYBIND11_NAMESPACE {
namespace detail {

// Returned as the PointList it stands for, under the same name.
template <class T>
class type_caster<orvane_python::PointBuffers<T>> {
 public:
  static constexpr auto name = make_caster<orvane::PointList<orvane::ElementList<T>>>::name;
  static handle cast(orvane_python::PointBuffers<T>&& src, return_value_policy, handle) {
    return src.release().release();
  }
};

}  // namespace detail
}  // namespace PYBIND11_NAMESPACE
