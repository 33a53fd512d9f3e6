// Cauchy-Lorentz density (1/pi) gamma / ((x - x_0)^2 + gamma^2).
#pragma once

#include <cmath>

#include <Eigen/Dense>

namespace orvane {
namespace math {
namespace cauchy_lorentz_distribution {

inline Eigen::VectorXd P_X(const Eigen::VectorXd& x_X, const double& x_0, const double& gamma) {
  Eigen::VectorXd P(x_X.size());
  const double gamma2 = std::pow(gamma, 2.0);
  for (Eigen::Index i = 0; i < x_X.size(); ++i)
    P(i) = 0.3183098861837907 * (gamma / (std::pow(x_X(i) - x_0, 2.0) + gamma2));
  return P;
}

}  // namespace cauchy_lorentz_distribution
}  // namespace math
}  // namespace orvane
