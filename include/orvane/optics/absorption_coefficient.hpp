// Line absorption coefficient over a line profile H(nu) in s:
//   alpha_nu = c^2 / (8 pi nu^2) (g_j / g_i) A_ji n H(nu),
// in cm-1 for n in cm-3, returned per au (times the centimetres in one au).
#pragma once

#include <cmath>

#include <Eigen/Dense>

namespace orvane {
namespace optics {
namespace absorption_coefficient {

// Centimetres in one astronomical unit.
constexpr double cm_per_au = 1.495978707e13;
// c^2 in cm2 s-2.
constexpr double c_2 = 8.987551787368177e20;
// 8 pi.
constexpr double pi_8 = 25.132741228718345;

// Coefficient per unit profile without the density, in this order:
// (((A_ji cm_per_au) g_j) / g_i) c^2 / (nu^2 8 pi).
inline double per_density(double g_j, double g_i, double nu_ij, double A_ji) {
  return ((((A_ji * cm_per_au) * g_j) / g_i) * c_2) / (std::pow(nu_ij, 2) * pi_8);
}

// One density n in cm-3; the result has the length of H_E, in au-1.
inline Eigen::VectorXd alpha_nu_E(const double& n, const double& g_j, const double& g_i,
                                  const double& nu_ij, const double& A_ji,
                                  const Eigen::VectorXd& H_E) {
  const double a = per_density(g_j, g_i, nu_ij, A_ji) * n;
  return a * H_E;
}

// One row per density of n_X, one column per entry of H_E, in au-1.
inline Eigen::MatrixXd alpha_nu_XE(const Eigen::VectorXd& n_X, const double& g_j,
                                   const double& g_i, const double& nu_ij, const double& A_ji,
                                   const Eigen::VectorXd& H_E) {
  const double a = per_density(g_j, g_i, nu_ij, A_ji);
  const Eigen::VectorXd a_X = a * n_X;
  return a_X * H_E.transpose();
}

}  // namespace absorption_coefficient
}  // namespace optics
}  // namespace orvane
