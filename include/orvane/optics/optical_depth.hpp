// Optical depth along a path: tau = integral of alpha_nu dx, by the
// trapezoidal rule over the coordinates of the points.
#pragma once

#include <Eigen/Dense>

#include <orvane/detail/require.hpp>
#include <orvane/math/trapezoid.hpp>

namespace orvane {
namespace optics {
namespace optical_depth {

// Coordinates x_X in au (ascending), coefficients alpha_nu_X in au-1.
inline double tau(const Eigen::VectorXd& x_X, const Eigen::VectorXd& alpha_nu_X) {
  detail::require(x_X.size() >= alpha_nu_X.size(), "x_X: fewer coordinates than alpha_nu_X");
  return math::trapezoid::F(alpha_nu_X, x_X);
}

// One optical depth per profile point (column of alpha_nu_XE, rows are points).
inline Eigen::VectorXd tau_E(const Eigen::VectorXd& x_X, const Eigen::MatrixXd& alpha_nu_XE) {
  detail::require(x_X.size() >= alpha_nu_XE.rows(), "x_X: fewer coordinates than rows of alpha_nu_XE");
  const Eigen::Index E = alpha_nu_XE.cols();
  Eigen::VectorXd result(E);
  Eigen::VectorXd column(alpha_nu_XE.rows());
  for (Eigen::Index e = 0; e < E; ++e) {
    column = alpha_nu_XE.col(e);
    result(e) = math::trapezoid::F(column, x_X);
  }
  return result;
}

}  // namespace optical_depth
}  // namespace optics
}  // namespace orvane
