// Cooling rate: energy taken out of the gas by upward bound-bound transitions,
//   L = sum_{i<j} (E_j - E_i) R_ij n_i   [erg s-1 per unit of n].
#pragma once

#include <Eigen/Dense>

#include <orvane/detail/transition_energy.hpp>
#include <orvane/types.hpp>

namespace orvane {
namespace thermodynamics {
namespace cooling_rate {

// One ion: populations n_K, rates R_KK in s-1 (upper triangle read), energies
// E_K in eV, sorted ascending.
inline double L(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK,
                const Eigen::VectorXd& E_K) {
  namespace te = detail::transition_energy;
  return te::sum<te::Flow::Up>(n_K, R_KK, E_K);
}

// One ion at many points; x_X only sets the number of points.
inline Eigen::VectorXd L_X(const Eigen::VectorXd& x_X, const PointList<Eigen::VectorXd>& n_XK,
                           const PointList<Eigen::MatrixXd>& R_XKK,
                           const Eigen::VectorXd& E_K) {
  namespace te = detail::transition_energy;
  return te::sum_X<te::Flow::Up>(x_X, n_XK, R_XKK, E_K);
}

// Several ions at many points: result[z](x) = L(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]).
inline ElementList<Eigen::VectorXd> L_ZX(const Eigen::VectorXd& x_X,
                                         const PointList<ElementList<Eigen::VectorXd>>& n_XZK,
                                         const PointList<ElementList<Eigen::MatrixXd>>& R_XZKK,
                                         const ElementList<Eigen::VectorXd>& E_ZK) {
  namespace te = detail::transition_energy;
  return te::sum_ZX<te::Flow::Up>(x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace cooling_rate
}  // namespace thermodynamics
}  // namespace orvane
