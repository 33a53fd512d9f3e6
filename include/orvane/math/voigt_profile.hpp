// Voigt profile V = H / (sigma sqrt(2 pi)).
#pragma once

#include <Eigen/Dense>

namespace orvane {
namespace math {
namespace voigt_profile {

inline Eigen::VectorXd V_E(const Eigen::VectorXd& H_E, const double& sigma) {
  const double norm = sigma * 2.5066282746310002;
  return H_E / norm;
}

}  // namespace voigt_profile
}  // namespace math
}  // namespace orvane
