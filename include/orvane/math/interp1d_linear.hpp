// Linear 1-D interpolation: 0.0 outside the table, y_Y(n-1) at the last
// node, otherwise the weighted two-point form over the bracketing interval.
#pragma once

#include <Eigen/Dense>

#include "detail/interp1d.hpp"

namespace orvane {
namespace math {
namespace interp1d_linear {

inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
  detail::require_table(x_Y, y_Y);
  bool inside;
  return detail::linear_at(x_Y, y_Y, x, inside);
}

inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y,
                           const Eigen::VectorXd& x_X) {
  if (x_X.size() == 0) return Eigen::VectorXd(0);
  detail::require_table(x_Y, y_Y);
  return detail::linear_X(x_Y, y_Y, x_X, [](double v, bool) { return v; });
}

}  // namespace interp1d_linear
}  // namespace math
}  // namespace orvane
