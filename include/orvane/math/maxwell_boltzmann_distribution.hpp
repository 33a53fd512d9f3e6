// Maxwell-Boltzmann density per unit volume of velocity space,
// (m / (2 pi k_B T))^(3/2) exp(-m v^2 / (2 k_B T)), with m v^2 in eV.
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "../detail/require.hpp"

namespace orvane {
namespace math {
namespace maxwell_boltzmann_distribution {

inline Eigen::VectorXd P_v_X(const Eigen::VectorXd& v_X, const Eigen::VectorXd& T_X,
                             const double& m) {
  orvane::detail::require(T_X.size() == v_X.size(), "T_X: must have as many entries as v_X");
  Eigen::VectorXd P(v_X.size());
  for (Eigen::Index i = 0; i < v_X.size(); ++i)
    P(i) = std::pow(m / (0.0005414430173886833 * T_X(i)), 1.5) *
           std::exp((-m * std::pow(v_X(i), 2.0)) / (0.00017234666524 * T_X(i)));
  return P;
}

}  // namespace maxwell_boltzmann_distribution
}  // namespace math
}  // namespace orvane
