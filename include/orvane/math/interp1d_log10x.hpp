// Linear interpolation in log10 of the abscissa.
#pragma once

#include <Eigen/Dense>

#include "detail/interp1d.hpp"

namespace orvane {
namespace math {
namespace interp1d_log10x {

inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
  return detail::scheme_f<true, false>(x_Y, y_Y, x);
}

inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y,
                           const Eigen::VectorXd& x_X) {
  return detail::scheme_f_X<true, false>(x_Y, y_Y, x_X);
}

}  // namespace interp1d_log10x
}  // namespace math
}  // namespace orvane
