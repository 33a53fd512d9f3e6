// Linear interpolation in log10 of both abscissa and value (power law
// between nodes); 0.0 outside the table.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "detail/interp1d.hpp"

namespace orvane {
namespace math {
namespace interp1d_log10xy {

inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
  detail::require_table(x_Y, y_Y);
  bool inside;
  const double v = detail::linear_at(detail::log10_of(x_Y, x_Y.size()),
                                     detail::log10_of(y_Y, x_Y.size()), std::log10(x), inside);
  return inside ? std::pow(10.0, v) : 0.0;
}

inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y,
                           const Eigen::VectorXd& x_X) {
  if (x_X.size() == 0) return Eigen::VectorXd(0);
  detail::require_table(x_Y, y_Y);
  return detail::linear_X(detail::log10_of(x_Y, x_Y.size()), detail::log10_of(y_Y, x_Y.size()),
                          detail::log10_of(x_X, x_X.size()),
                          [](double v, bool inside) { return inside ? std::pow(10.0, v) : 0.0; });
}

}  // namespace interp1d_log10xy
}  // namespace math
}  // namespace orvane
