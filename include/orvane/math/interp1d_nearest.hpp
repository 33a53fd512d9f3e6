// Nearest-neighbour 1-D interpolation: the value of the nearest node (the
// lowest index among equal distances), with no range test.
#pragma once

#include <Eigen/Dense>

#include "detail/interp1d.hpp"

namespace orvane {
namespace math {
namespace interp1d_nearest {

inline double f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, const double& x) {
  detail::require_table(x_Y, y_Y);
  return y_Y(detail::nearest_node_scan(x_Y, x));
}

inline Eigen::VectorXd f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y,
                           const Eigen::VectorXd& x_X) {
  Eigen::VectorXd out(x_X.size());
  if (x_X.size() == 0) return out;
  detail::require_table(x_Y, y_Y);
  const bool sorted = detail::ascending(x_Y);
  for (Eigen::Index j = 0; j < x_X.size(); ++j)
    out(j) = y_Y(sorted ? detail::nearest_node_sorted(x_Y, x_X(j))
                        : detail::nearest_node_scan(x_Y, x_X(j)));
  return out;
}

}  // namespace interp1d_nearest
}  // namespace math
}  // namespace orvane
