// Voigt function H(u, a) by the closed-form Tasitsiomi approximation.
#pragma once

#include <cmath>

#include <Eigen/Dense>

namespace orvane {
namespace math {
namespace voigt_function_tasitsiomi {

inline Eigen::VectorXd H_X(const Eigen::VectorXd& u_X, const double& a) {
  const double sqrt_pi = 1.772453850905516;  // as stored: one ulp above the nearest double
  const Eigen::Index n = u_X.size();
  Eigen::VectorXd H(n);
  for (Eigen::Index i = 0; i < n; ++i) {
    const double s = std::pow(u_X(i), 2.0);
    const double z = (s - 0.855) / (s + 3.42);
    double q = (z * (1 + 21.0 / s)) * (a / (3.141592653589793 * (s + 1.0))) *
               (0.1117 + z * (4.421 + z * (-9.207 + 5.674 * z)));
    if (z <= 0) q = 0.0;  // also removes the 21/s singularity at u = 0
    H(i) = sqrt_pi * (q + std::exp(-s) / sqrt_pi);
  }
  return H;
}

}  // namespace voigt_function_tasitsiomi
}  // namespace math
}  // namespace orvane
