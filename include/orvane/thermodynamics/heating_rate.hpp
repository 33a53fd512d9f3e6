// Heating rate: energy released into the gas by downward bound-bound
// transitions,
//   H = sum_{i<j} (E_j - E_i) R_ji n_j   [erg s-1 per unit of n].
#pragma once

#include <Eigen/Dense>

#include <orvane/detail/transition_energy.hpp>
#include <orvane/types.hpp>

namespace orvane {
namespace thermodynamics {
namespace heating_rate {

// One ion: populations n_K, rates R_KK in s-1 (lower triangle read), energies
// E_K in eV, sorted ascending.
inline double H(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK,
                const Eigen::VectorXd& E_K) {
  namespace te = detail::transition_energy;
  return te::sum<te::Flow::Down>(n_K, R_KK, E_K);
}

// One ion at many points; x_X only sets the number of points.
inline Eigen::VectorXd H_X(const Eigen::VectorXd& x_X, const PointList<Eigen::VectorXd>& n_XK,
                           const PointList<Eigen::MatrixXd>& R_XKK,
                           const Eigen::VectorXd& E_K) {
  namespace te = detail::transition_energy;
  return te::sum_X<te::Flow::Down>(x_X, n_XK, R_XKK, E_K);
}

// Several ions at many points: result[z](x) = H(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]).
inline ElementList<Eigen::VectorXd> H_ZX(const Eigen::VectorXd& x_X,
                                         const PointList<ElementList<Eigen::VectorXd>>& n_XZK,
                                         const PointList<ElementList<Eigen::MatrixXd>>& R_XZKK,
                                         const ElementList<Eigen::VectorXd>& E_ZK) {
  namespace te = detail::transition_energy;
  return te::sum_ZX<te::Flow::Down>(x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace heating_rate
}  // namespace thermodynamics
}  // namespace orvane
