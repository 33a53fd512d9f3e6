// Cooling function: net bound-bound cooling, Lambda = L - H, the cooling rate
// of upward transitions minus the heating rate of downward ones. Both sums run
// in one pass, each in its own order, so Lambda equals L - H bit for bit.
#pragma once

#include <Eigen/Dense>

#include <orvane/detail/transition_energy.hpp>
#include <orvane/types.hpp>

namespace orvane {
namespace thermodynamics {
namespace cooling_function {

inline double Lambda(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK,
                     const Eigen::VectorXd& E_K) {
  namespace te = detail::transition_energy;
  return te::sum<te::Flow::Net>(n_K, R_KK, E_K);
}

inline Eigen::VectorXd Lambda_X(const Eigen::VectorXd& x_X,
                                const PointList<Eigen::VectorXd>& n_XK,
                                const PointList<Eigen::MatrixXd>& R_XKK,
                                const Eigen::VectorXd& E_K) {
  namespace te = detail::transition_energy;
  return te::sum_X<te::Flow::Net>(x_X, n_XK, R_XKK, E_K);
}

inline ElementList<Eigen::VectorXd> Lambda_ZX(
    const Eigen::VectorXd& x_X, const PointList<ElementList<Eigen::VectorXd>>& n_XZK,
    const PointList<ElementList<Eigen::MatrixXd>>& R_XZKK,
    const ElementList<Eigen::VectorXd>& E_ZK) {
  namespace te = detail::transition_energy;
  return te::sum_ZX<te::Flow::Net>(x_X, n_XZK, R_XZKK, E_ZK);
}

}  // namespace cooling_function
}  // namespace thermodynamics
}  // namespace orvane
