// Read-only views of vectors and matrices held elsewhere, with strides in
// elements of any sign, and lists of them. The point forms read their per-point
// arguments through view(): of an Eigen value (column-major, unit inner
// stride) or of a view, so the same arithmetic serves values of the library's
// types and data that lies in another layout (an ndarray, say).
#pragma once

#include <cstddef>

#include <Eigen/Dense>

namespace orvane {
namespace detail {

// Entry k at data[k * stride].
struct VectorView {
  const double* data;
  Eigen::Index n;
  Eigen::Index stride;

  Eigen::Index size() const { return n; }
  double operator()(Eigen::Index k) const { return data[k * stride]; }
};

// Entry (i, j) at data[i * row_stride + j * col_stride].
struct MatrixView {
  const double* data;
  Eigen::Index n_rows, n_cols;
  Eigen::Index row_stride, col_stride;

  Eigen::Index rows() const { return n_rows; }
  Eigen::Index cols() const { return n_cols; }
  Eigen::Index size() const { return n_rows * n_cols; }
  double operator()(Eigen::Index i, Eigen::Index j) const { return data[i * row_stride + j * col_stride]; }
};

inline VectorView view(const Eigen::VectorXd& v) { return {v.data(), v.size(), 1}; }
inline MatrixView view(const Eigen::MatrixXd& m) { return {m.data(), m.rows(), m.cols(), 1, m.rows()}; }
inline const VectorView& view(const VectorView& v) { return v; }
inline const MatrixView& view(const MatrixView& m) { return m; }

// `count` consecutive views: a list of ion values of one point.
template <class View>
class ViewList {
 public:
  ViewList(const View* first, std::size_t count) : first_(first), count_(count) {}
  std::size_t size() const { return count_; }
  const View& operator[](std::size_t z) const { return first_[z]; }

 private:
  const View* first_;
  std::size_t count_;
};

}  // namespace detail
}  // namespace orvane
