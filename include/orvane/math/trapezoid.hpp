// Trapezoidal rule: sum over consecutive pairs of ((y_i + y_{i+1}) / 2)
// times the spacing, accumulated in index order.
#pragma once

#include <Eigen/Dense>

#include "../detail/require.hpp"

namespace orvane {
namespace math {
namespace trapezoid {

inline double F_dx(const Eigen::VectorXd& y_X, const double& dx) {
  double F = 0.0;
  for (Eigen::Index i = 0; i + 1 < y_X.size(); ++i) F += ((y_X(i) + y_X(i + 1)) / 2) * dx;
  return F;
}

// Sample points need not ascend: a descending pair adds a negative area.
inline double F(const Eigen::VectorXd& y_X, const Eigen::VectorXd& x_X) {
  orvane::detail::require(y_X.size() < 2 || x_X.size() >= y_X.size(),
                          "x_X: must have at least as many entries as y_X");
  double F = 0.0;
  for (Eigen::Index i = 0; i + 1 < y_X.size(); ++i)
    F += ((y_X(i) + y_X(i + 1)) / 2) * (x_X(i + 1) - x_X(i));
  return F;
}

}  // namespace trapezoid
}  // namespace math
}  // namespace orvane
