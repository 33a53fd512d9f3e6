// Cooling rate of an element from a tabulated cooling efficiency:
//   L = Lambda(T) N_A N_e,
// with Lambda(T) interpolated linearly in log T and log Lambda.
#pragma once

#include <Eigen/Dense>

#include <orvane/detail/require.hpp>
#include <orvane/math/interp1d_log10xy.hpp>

namespace orvane {
namespace thermodynamics {
namespace cooling_rate_approximation {

// Lambda_vs_T: row 0 temperatures in K (ascending), row 1 efficiencies in
// erg s-1 cm3; further rows are ignored. T_X, N_e_X and N_A_X have one
// common length. Temperatures outside the table give the interpolation's
// value there, 0.0.
inline Eigen::VectorXd L_X(const Eigen::MatrixXd& Lambda_vs_T, const Eigen::VectorXd& T_X,
                           const Eigen::VectorXd& N_e_X, const Eigen::VectorXd& N_A_X) {
  detail::require(Lambda_vs_T.rows() >= 2,
                  "Lambda_vs_T: needs two rows (temperatures and efficiencies)");
  detail::require(T_X.size() == 0 || Lambda_vs_T.cols() >= 1,
                  "Lambda_vs_T: the table needs at least one column");
  detail::require(N_e_X.size() == T_X.size(), "N_e_X: length differs from T_X");
  detail::require(N_A_X.size() == T_X.size(), "N_A_X: length differs from T_X");
  const Eigen::VectorXd T_Y = Lambda_vs_T.row(0).transpose();
  const Eigen::VectorXd Lambda_Y = Lambda_vs_T.row(1).transpose();
  const Eigen::VectorXd Lambda_X = math::interp1d_log10xy::f_X(T_Y, Lambda_Y, T_X);
  return ((Lambda_X.array() * N_A_X.array()) * N_e_X.array()).matrix();
}

}  // namespace cooling_rate_approximation
}  // namespace thermodynamics
}  // namespace orvane
