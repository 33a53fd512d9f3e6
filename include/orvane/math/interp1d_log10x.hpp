// Linear interpolation in log10 of the abscissa.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "detail/interp1d.hpp"

namespace orvane {
namespace math {
namespace interp1d_log10x {

inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
  detail::require_table(x_Y, y_Y);
  bool inside;
  return detail::linear_at(detail::log10_of(x_Y, x_Y.size()), y_Y, std::log10(x), inside);
}

inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y,
                           const Eigen::VectorXd& x_X) {
  if (x_X.size() == 0) return Eigen::VectorXd(0);
  detail::require_table(x_Y, y_Y);
  return detail::linear_X(detail::log10_of(x_Y, x_Y.size()), y_Y,
                          detail::log10_of(x_X, x_X.size()), [](double v, bool) { return v; });
}

}  // namespace interp1d_log10x
}  // namespace math
}  // namespace orvane
