// Sink of per-point matrices (orvane/detail/point_matrices.hpp) for the point
// forms whose points are written from rates formed once per ion: ion z of
// every point goes into one float64 buffer, point after point, the (X, K, K)
// layout a numpy caller builds. The result is the PointList's structure, a
// list per point of one ndarray per ion: each a writeable F-ordered K by K
// view of its own point's block, none overlapping another, with the ion's
// buffer as base. No per-matrix allocation, and the values are written once.
#pragma once

#include <cstddef>
#include <vector>

#include <Eigen/Dense>

#include "casters.hpp"

namespace orvane_python {

namespace py = pybind11;

class PointBuffers {
 public:
  void start(Eigen::Index X, const orvane::ElementList<Eigen::MatrixXd>& like) {
    X_ = X;
    ions_.reserve(like.size());
    for (const Eigen::MatrixXd& m : like) {
      const auto buffer = py::reinterpret_steal<py::object>(casters::new_buffer(X * m.size()));
      double* data = reinterpret_cast<double*>(py::detail::array_proxy(buffer.ptr())->data);
      ions_.push_back({buffer, data, m.rows(), m.cols()});
    }
  }

  Eigen::Map<Eigen::MatrixXd> at(Eigen::Index x, std::size_t z) {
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
        PyObject* view = casters::array_on(ion.data + x * ion.rows * ion.cols, 2, layout.shape,
                                           layout.strides, ion.buffer.inc_ref().ptr());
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

// Returned as the PointList of matrices it stands for, under the same name.
template <>
class type_caster<orvane_python::PointBuffers> {
 public:
  static constexpr auto name =
      make_caster<orvane::PointList<orvane::ElementList<Eigen::MatrixXd>>>::name;
  static handle cast(orvane_python::PointBuffers&& src, return_value_policy, handle) {
    return src.release().release();
  }
};

}  // namespace detail
}  // namespace PYBIND11_NAMESPACE
