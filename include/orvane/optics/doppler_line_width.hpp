// Doppler width of a line: Delta_nu_D = nu sqrt(2 k_B T / (m c^2)), with the
// rest energy m c^2 in eV.
#pragma once

#include <Eigen/Dense>

namespace orvane {
namespace optics {
namespace doppler_line_width {

// 2 k_B in eV K-1.
constexpr double k_B_2 = 0.00017234666524;
// Rest energy per mass unit of m_i, in eV.
constexpr double rest_energy = 938270000.0;

// Temperatures T_X in K, mass m_i in mass units, line centre nu_ij in s-1.
inline Eigen::VectorXd Delta_nu_D_X(const Eigen::VectorXd& T_X, const double& m_i,
                                    const double& nu_ij) {
  const double mc_2 = m_i * rest_energy;
  return (((k_B_2 * T_X.array()) / mc_2).sqrt() * nu_ij).matrix();
}

}  // namespace doppler_line_width
}  // namespace optics
}  // namespace orvane
