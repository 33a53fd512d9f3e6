// Normal density exp(-((x - x_0) / sigma)^2 / 2) / (sigma sqrt(2 pi)).
#pragma once

#include <cmath>

#include <Eigen/Dense>

namespace orvane {
namespace math {
namespace normal_distribution {

inline Eigen::VectorXd P_X(const Eigen::VectorXd& x_X, const double& x_0, const double& sigma) {
  // sqrt(2 pi) as stored: two units in the last place above the nearest double.
  const double c = 1.0 / (sigma * 2.506628274631001);
  Eigen::VectorXd P(x_X.size());
  for (Eigen::Index i = 0; i < x_X.size(); ++i)
    P(i) = c * std::exp(-0.5 * std::pow((x_X(i) - x_0) / sigma, 2.0));
  return P;
}

}  // namespace normal_distribution
}  // namespace math
}  // namespace orvane
