// Cooling function: net bound-bound cooling, Lambda = L - H, the cooling rate
// of upward transitions minus the heating rate of downward ones.
#pragma once

#include <Eigen/Dense>

#include <orvane/thermodynamics/cooling_rate.hpp>
#include <orvane/thermodynamics/heating_rate.hpp>
#include <orvane/types.hpp>

namespace orvane {
namespace thermodynamics {
namespace cooling_function {

inline double Lambda(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK,
                     const Eigen::VectorXd& E_K) {
  return cooling_rate::L(n_K, R_KK, E_K) - heating_rate::H(n_K, R_KK, E_K);
}

inline Eigen::VectorXd Lambda_X(const Eigen::VectorXd& x_X,
                                const PointList<Eigen::VectorXd>& n_XK,
                                const PointList<Eigen::MatrixXd>& R_XKK,
                                const Eigen::VectorXd& E_K) {
  return cooling_rate::L_X(x_X, n_XK, R_XKK, E_K) - heating_rate::H_X(x_X, n_XK, R_XKK, E_K);
}

inline ElementList<Eigen::VectorXd> Lambda_ZX(
    const Eigen::VectorXd& x_X, const PointList<ElementList<Eigen::VectorXd>>& n_XZK,
    const PointList<ElementList<Eigen::MatrixXd>>& R_XZKK,
    const ElementList<Eigen::VectorXd>& E_ZK) {
  ElementList<Eigen::VectorXd> result = cooling_rate::L_ZX(x_X, n_XZK, R_XZKK, E_ZK);
  const ElementList<Eigen::VectorXd> H = heating_rate::H_ZX(x_X, n_XZK, R_XZKK, E_ZK);
  for (std::size_t z = 0; z < result.size(); ++z) result[z] -= H[z];
  return result;
}

}  // namespace cooling_function
}  // namespace thermodynamics
}  // namespace orvane
