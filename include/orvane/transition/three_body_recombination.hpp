// Three-body recombination rates from the ionisation rates by the LTE
// relation R_ki = Phi_z R_ik: the same computation as radiative
// recombination, per unit electron density (cm3 s-1).
#pragma once

#include <Eigen/Dense>

#include "../types.hpp"
#include "radiative_recombination.hpp"

namespace orvane {
namespace transition {
namespace three_body_recombination {

inline ElementList<Eigen::VectorXd> R_ZK(const ElementList<Eigen::VectorXd>& R_ZK, const double& T,
                                         const Eigen::VectorXd& I_Z,
                                         const ElementList<Eigen::VectorXd>& g_ZK,
                                         const ElementList<Eigen::VectorXd>& E_ZK) {
  return radiative_recombination::R_ZK(R_ZK, T, I_Z, g_ZK, E_ZK);
}

inline PointList<ElementList<Eigen::VectorXd>> R_XZK(
    const PointList<ElementList<Eigen::VectorXd>>& R_XZK, const Eigen::VectorXd& T_X,
    const Eigen::VectorXd& I_Z, const ElementList<Eigen::VectorXd>& g_ZK,
    const ElementList<Eigen::VectorXd>& E_ZK) {
  return radiative_recombination::R_XZK(R_XZK, T_X, I_Z, g_ZK, E_ZK);
}

}  // namespace three_body_recombination
}  // namespace transition
}  // namespace orvane
