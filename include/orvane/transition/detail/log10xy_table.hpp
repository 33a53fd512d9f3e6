// Log-log interpolation over one table whose logarithms are taken once, for
// rate loops that read the same table at many points. Every value equals
// that of math::interp1d_log10xy::f on the same table and point.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "../../math/detail/interp1d.hpp"
#include "../../types.hpp"

namespace orvane {
namespace transition {
namespace detail {

class Log10xyTable {
 public:
  // No table: only a placeholder, never evaluated.
  Log10xyTable() = default;

  // Rows 0 and 1 of a table with at least one column.
  explicit Log10xyTable(const Bivariate& table)
      : Log10xyTable(Eigen::VectorXd(table.row(0).transpose()),
                     Eigen::VectorXd(table.row(1).transpose())) {}

  Log10xyTable(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y) {
    math::detail::require_table(x_Y, y_Y);
    lx_ = math::detail::log10_of(x_Y, x_Y.size());
    ly_ = math::detail::log10_of(y_Y, x_Y.size());
    sorted_ = math::detail::strictly_ascending(lx_);
  }

  Eigen::Index size() const { return lx_.size(); }
  const Eigen::VectorXd& log10_x() const { return lx_; }
  bool sorted() const { return sorted_; }

  // Node nearest to lx = log10(x) (lowest index among equal distances).
  Eigen::Index nearest(double lx) const {
    return sorted_ ? math::detail::nearest_node_sorted(lx_, lx)
                   : math::detail::nearest_node_scan(lx_, lx);
  }

  // Value at lx = log10(x) with the nearest node k given; 0.0 outside.
  double at(double lx, Eigen::Index k) const {
    bool inside;
    const double v = math::detail::linear_at(lx_, ly_, lx, k, inside);
    return inside ? std::pow(10.0, v) : 0.0;
  }

  double f(double x) const {
    const double lx = std::log10(x);
    return at(lx, nearest(lx));
  }

  Eigen::VectorXd f_X(const Eigen::VectorXd& x_X) const {
    Eigen::VectorXd out(x_X.size());
    for (Eigen::Index j = 0; j < x_X.size(); ++j) out(j) = f(x_X(j));
    return out;
  }

 private:
  Eigen::VectorXd lx_, ly_;
  bool sorted_ = true;
};

}  // namespace detail
}  // namespace transition
}  // namespace orvane
