// Linear interpolation in log10 of both abscissa and value (power law
// between nodes); 0.0 outside the table.
#pragma once

#include <Eigen/Dense>

#include "detail/interp1d.hpp"

namespace orvane {
namespace math {
namespace interp1d_log10xy {

inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
  return detail::scheme_f<true, true>(x_Y, y_Y, x);
}

inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y,
                           const Eigen::VectorXd& x_X) {
  return detail::scheme_f_X<true, true>(x_Y, y_Y, x_X);
}

}  // namespace interp1d_log10xy
}  // namespace math
}  // namespace orvane
