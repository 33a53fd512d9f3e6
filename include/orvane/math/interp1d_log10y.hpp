// Linear interpolation in log10 of the value (exponential between nodes);
// 0.0 outside the table.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "detail/interp1d.hpp"

namespace orvane {
namespace math {
namespace interp1d_log10y {

inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
  detail::require_table(x_Y, y_Y);
  bool inside;
  const double v = detail::linear_at(x_Y, detail::log10_of(y_Y, x_Y.size()), x, inside);
  return inside ? std::pow(10.0, v) : 0.0;
}

inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y,
                           const Eigen::VectorXd& x_X) {
  if (x_X.size() == 0) return Eigen::VectorXd(0);
  detail::require_table(x_Y, y_Y);
  return detail::linear_X(x_Y, detail::log10_of(y_Y, x_Y.size()), x_X,
                          [](double v, bool inside) { return inside ? std::pow(10.0, v) : 0.0; });
}

}  // namespace interp1d_log10y
}  // namespace math
}  // namespace orvane
