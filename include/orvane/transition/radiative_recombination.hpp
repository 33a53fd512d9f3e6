// Radiative recombination rates from the ionisation rates by the LTE
// relation: R_ki = Phi_z R_ik, with Phi_z = N_z / (N_{z+1} N_e) the Saha
// ratio in cm3. The result is a rate per unit electron density (cm3 s-1):
// multiply by N_e before the balance equation.
#pragma once

#include <cstddef>
#include <string>

#include <Eigen/Dense>

#include "../detail/require.hpp"
#include "../population/saha_ionization_equation.hpp"
#include "../types.hpp"
#include "detail/sizes.hpp"

namespace orvane {
namespace transition {
namespace radiative_recombination {

namespace detail {

using transition::detail::ArgumentName;
using transition::detail::require_energies;

// Phi R, term by term; a zero ionisation rate stays zero where Phi overflows.
inline Eigen::VectorXd scaled(double Phi, const Eigen::VectorXd& R_K) {
  Eigen::VectorXd R(R_K.size());
  for (Eigen::Index k = 0; k < R_K.size(); ++k) R(k) = R_K(k) == 0.0 ? 0.0 : Phi * R_K(k);
  return R;
}

// The lists that every point shares: energies and weights of every ion of
// I_Z (E names E_ZK in messages).
inline void require_terms(const Eigen::VectorXd& I_Z, const ElementList<Eigen::VectorXd>& g_ZK,
                          const ElementList<Eigen::VectorXd>& E_ZK, const ArgumentName& E) {
  const std::size_t Z = static_cast<std::size_t>(I_Z.size());
  if (Z == 0) return;
  orvane::detail::require(E_ZK.size() >= Z, "E_ZK: needs at least as many entries as I_Z");
  orvane::detail::require(g_ZK.size() >= Z, "g_ZK: needs at least as many entries as I_Z");
  require_energies(g_ZK, E_ZK, E);
}

// The rates at one temperature, the terms checked by the caller; R_name
// names R_ZK in messages.
inline ElementList<Eigen::VectorXd> R_ZK(const ElementList<Eigen::VectorXd>& R_ZK, double T,
                                         const Eigen::VectorXd& I_Z,
                                         const ElementList<Eigen::VectorXd>& g_ZK,
                                         const ElementList<Eigen::VectorXd>& E_ZK,
                                         const ArgumentName& R_name) {
  const std::size_t Z = static_cast<std::size_t>(I_Z.size());
  ElementList<Eigen::VectorXd> R;
  if (Z == 0) return R;
  orvane::detail::require(R_ZK.size() + 1 >= Z, [&] {
    return R_name() + ": needs an entry for every ion but the last";
  });
  const Eigen::VectorXd Phi = population::saha_ionization_equation::Phi_Z(T, I_Z, g_ZK, E_ZK);
  R.reserve(Z);
  for (std::size_t z = 0; z + 1 < Z; ++z)
    R.push_back(scaled(Phi(static_cast<Eigen::Index>(z)), R_ZK[z]));
  R.emplace_back(0);
  return R;
}

}  // namespace detail

inline ElementList<Eigen::VectorXd> R_ZK(const ElementList<Eigen::VectorXd>& R_ZK, const double& T,
                                         const Eigen::VectorXd& I_Z,
                                         const ElementList<Eigen::VectorXd>& g_ZK,
                                         const ElementList<Eigen::VectorXd>& E_ZK) {
  using detail::ArgumentName;
  detail::require_terms(I_Z, g_ZK, E_ZK, ArgumentName::plain("E_ZK"));
  return detail::R_ZK(R_ZK, T, I_Z, g_ZK, E_ZK, ArgumentName::plain("R_ZK"));
}

// The terms are checked once for all points.
inline PointList<ElementList<Eigen::VectorXd>> R_XZK(
    const PointList<ElementList<Eigen::VectorXd>>& R_XZK, const Eigen::VectorXd& T_X,
    const Eigen::VectorXd& I_Z, const ElementList<Eigen::VectorXd>& g_ZK,
    const ElementList<Eigen::VectorXd>& E_ZK) {
  using detail::ArgumentName;
  const std::size_t X = static_cast<std::size_t>(T_X.size());
  orvane::detail::require(R_XZK.size() >= X, "R_XZK: needs at least as many entries as T_X");
  PointList<ElementList<Eigen::VectorXd>> R;
  R.reserve(X);
  if (X == 0) return R;
  detail::require_terms(I_Z, g_ZK, E_ZK, ArgumentName::ions("E_ZK"));
  for (std::size_t x = 0; x < X; ++x)
    R.push_back(detail::R_ZK(R_XZK[x], T_X(static_cast<Eigen::Index>(x)), I_Z, g_ZK, E_ZK,
                             ArgumentName::point("R_XZK", x)));
  return R;
}

}  // namespace radiative_recombination
}  // namespace transition
}  // namespace orvane
