// Voigt function H(u, a) = (a / pi) * integral of exp(-y^2) / ((u - y)^2 + a^2) dy,
// integrated by the trapezoidal rule over Y evenly spaced points spanning the
// requested points themselves (so the value at one u depends on the span of
// the whole set).
#pragma once

#include <cmath>

#include <Eigen/Dense>

#include "../detail/require.hpp"
#include "trapezoid.hpp"

namespace orvane {
namespace math {
namespace voigt_function {

inline Eigen::VectorXd H_X(const Eigen::VectorXd& u_X, const double& a, const int& Y) {
  orvane::detail::require(Y >= 0, "Y: the number of integration points must not be negative");
  const Eigen::Index n = u_X.size();
  Eigen::VectorXd H(n);
  if (n == 0) return H;
  const Eigen::VectorXd y = Eigen::VectorXd::LinSpaced(Y, u_X.minCoeff(), u_X.maxCoeff());
  const double a2 = std::pow(a, 2.0);
  const double a_pi = a / 3.141592653589793;
  // One integrand row at a time: the same numbers as the full n x Y table.
  Eigen::VectorXd row(Y);
  for (Eigen::Index i = 0; i < n; ++i) {
    for (Eigen::Index k = 0; k < Y; ++k)
      row(k) = std::exp(-(std::pow(y(k), 2.0))) / (std::pow(u_X(i) - y(k), 2.0) + a2);
    H(i) = a_pi * trapezoid::F(row, y);
  }
  return H;
}

}  // namespace voigt_function
}  // namespace math
}  // namespace orvane
