// Linear 1-D interpolation: 0.0 outside the table, y_Y(n-1) at the last
// node, otherwise the weighted two-point form over the bracketing interval.
#pragma once

#include <Eigen/Dense>

#include "detail/interp1d.hpp"

namespace orvane {
namespace math {
namespace interp1d_linear {

inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
  return detail::scheme_f<false, false>(x_Y, y_Y, x);
}

inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y,
                           const Eigen::VectorXd& x_X) {
  return detail::scheme_f_X<false, false>(x_Y, y_Y, x_X);
}

}  // namespace interp1d_linear
}  // namespace math
}  // namespace orvane
