// LTE ionisation balance of one element by the Saha equation. Entry z of every
// list is ionisation stage z; I_Z(z) takes stage z to stage z+1.
//   N_z / (N_{z+1} N_e) = Phi_z = (Sigma_z / Sigma_{z+1}) lambda^3 / 2 exp(I_z / kT),
//   lambda = sqrt(h^2 / (2 pi m_e k_B T)) the thermal de Broglie wavelength.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include <Eigen/Dense>

#include <orvane/detail/require.hpp>
#include <orvane/population/boltzmann_distribution.hpp>
#include <orvane/types.hpp>

namespace orvane {
namespace population {
namespace saha_ionization_equation {

// Boltzmann constant in eV K-1.
constexpr double k_B = boltzmann_distribution::k_B;
// h^2 in eV2 s2, h = 4.135667696e-15 eV s.
constexpr double h_2 = 1.710374729173795e-29;
// 2 pi m_e k_B in eV2 s2 cm-2 K-1, m_e = 5.685630103608401e-16 eV s2 cm-2.
constexpr double two_pi_m_e_k_B = 3.078444719053665e-19;

// Partition function of every entry of g_ZK: Sigma_z = sum_k g_zk exp(-E_zk / kT).
inline Eigen::VectorXd Sigma_Z(const double& T, const ElementList<Eigen::VectorXd>& g_ZK,
                               const ElementList<Eigen::VectorXd>& E_ZK) {
  orvane::detail::require(E_ZK.size() >= g_ZK.size(), "E_ZK: needs at least as many entries as g_ZK");
  Eigen::VectorXd Sigma = Eigen::VectorXd::Zero(static_cast<Eigen::Index>(g_ZK.size()));
  for (std::size_t z = 0; z < g_ZK.size(); ++z) {
    orvane::detail::require(E_ZK[z].size() >= g_ZK[z].size(),
                            "E_ZK: each entry needs at least as many entries as that of g_ZK");
    const Eigen::Index i = static_cast<Eigen::Index>(z);
    for (Eigen::Index k = 0; k < g_ZK[z].size(); ++k)
      Sigma(i) += boltzmann_distribution::detail::factor(T, g_ZK[z](k), E_ZK[z](k));
  }
  return Sigma;
}

// Saha ratios N_z / (N_{z+1} N_e) in cm3, one per entry of I_Z; the last stage
// (no next stage) and stages without terms get 0.
inline Eigen::VectorXd Phi_Z(const double& T, const Eigen::VectorXd& I_Z, const ElementList<Eigen::VectorXd>& g_ZK,
                             const ElementList<Eigen::VectorXd>& E_ZK) {
  const Eigen::Index Z = I_Z.size();
  orvane::detail::require(static_cast<Eigen::Index>(g_ZK.size()) >= Z,
                          "g_ZK: needs at least as many entries as I_Z");
  const double lambda = std::sqrt(h_2 / (T * two_pi_m_e_k_B));
  const Eigen::VectorXd Sigma = Sigma_Z(T, g_ZK, E_ZK);
  Eigen::VectorXd Phi = Eigen::VectorXd::Zero(Z);
  for (Eigen::Index z = 0; z + 1 < Z; ++z)
    if (g_ZK[static_cast<std::size_t>(z)].size() > 0)
      Phi(z) = ((Sigma(z) / Sigma(z + 1)) * std::pow(lambda, 3)) / 2 * std::exp(I_Z(z) / (T * k_B));
  return Phi;
}

// Population of every stage relative to the last: Pi_z = prod_{j=z}^{Z-2} N_e Phi_j.
inline Eigen::VectorXd Pi_Z(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                            const ElementList<Eigen::VectorXd>& g_ZK, const ElementList<Eigen::VectorXd>& E_ZK) {
  const Eigen::VectorXd Phi = Phi_Z(T, I_Z, g_ZK, E_ZK);
  const Eigen::Index Z = I_Z.size();
  Eigen::VectorXd Pi = Eigen::VectorXd::Ones(Z);
  for (Eigen::Index z = 0; z < Z; ++z)
    for (Eigen::Index j = z; j + 1 < Z; ++j) Pi(z) = (N_e * Phi(j)) * Pi(z);
  return Pi;
}

namespace detail {

// Sum of the entries in index order.
inline double ordered_sum(const Eigen::VectorXd& v) {
  double s = 0.0;
  for (Eigen::Index i = 0; i < v.size(); ++i) s += v(i);
  return s;
}

// log Sigma_z by log-sum-exp over the terms of stage z (-inf without terms).
inline double log_Sigma(double T, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K) {
  const double minus_inf = -std::numeric_limits<double>::infinity();
  double m = minus_inf;
  for (Eigen::Index k = 0; k < g_K.size(); ++k) m = std::max(m, std::log(g_K(k)) + (-E_K(k)) / (T * k_B));
  if (m == minus_inf) return m;
  double s = 0.0;
  for (Eigen::Index k = 0; k < g_K.size(); ++k) s += std::exp(std::log(g_K(k)) + (-E_K(k)) / (T * k_B) - m);
  return m + std::log(s);
}

// Stage shares N_z evaluated in logarithms, for temperatures at which
// exp(I / kT) or the products of the Saha ratios overflow:
//   log Pi_z = sum_{j=z}^{Z-2} (log N_e + log Phi_j),  N_z = exp(log Pi_z - max) / sum.
inline Eigen::VectorXd log_N_Z(double T, double N_e, const Eigen::VectorXd& I_Z,
                               const ElementList<Eigen::VectorXd>& g_ZK, const ElementList<Eigen::VectorXd>& E_ZK) {
  const double minus_inf = -std::numeric_limits<double>::infinity();
  const Eigen::Index Z = I_Z.size();
  const double log_lambda_3 = 3.0 * std::log(std::sqrt(h_2 / (T * two_pi_m_e_k_B)));
  Eigen::VectorXd log_Sigma_Z(Z);
  for (Eigen::Index z = 0; z < Z; ++z) {
    const std::size_t i = static_cast<std::size_t>(z);
    log_Sigma_Z(z) = log_Sigma(T, g_ZK[i], E_ZK[i]);
  }
  // Accumulated from the last stage down: log Pi_{Z-1} = 0.
  Eigen::VectorXd log_Pi = Eigen::VectorXd::Zero(Z);
  for (Eigen::Index z = Z - 2; z >= 0; --z) {
    const double log_Phi = g_ZK[static_cast<std::size_t>(z)].size() > 0
                               ? (log_Sigma_Z(z) - log_Sigma_Z(z + 1)) + log_lambda_3 - std::log(2.0) +
                                     I_Z(z) / (T * k_B)
                               : minus_inf;
    log_Pi(z) = (std::log(N_e) + log_Phi) + log_Pi(z + 1);
  }
  const double m = Z > 0 ? log_Pi.maxCoeff() : 0.0;
  Eigen::VectorXd N(Z);
  for (Eigen::Index z = 0; z < Z; ++z) N(z) = std::exp(log_Pi(z) - m);
  return N / ordered_sum(N);
}

}  // namespace detail

// Sum of Pi_Z over all stages (0 without stages).
inline double Sigma_Pi(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                       const ElementList<Eigen::VectorXd>& g_ZK, const ElementList<Eigen::VectorXd>& E_ZK) {
  return detail::ordered_sum(Pi_Z(T, N_e, I_Z, g_ZK, E_ZK));
}

// Share of the element's atoms in each stage: N_z = Pi_z / sum Pi. Where the
// products overflow (low temperature) the shares come from logarithms.
inline Eigen::VectorXd N_Z(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                           const ElementList<Eigen::VectorXd>& g_ZK, const ElementList<Eigen::VectorXd>& E_ZK) {
  const Eigen::VectorXd Pi = Pi_Z(T, N_e, I_Z, g_ZK, E_ZK);
  const double S = detail::ordered_sum(Pi);
  if (!std::isfinite(S)) return detail::log_N_Z(T, N_e, I_Z, g_ZK, E_ZK);
  Eigen::VectorXd N(Pi.size());
  for (Eigen::Index z = 0; z < Pi.size(); ++z) N(z) = Pi(z) / S;
  return N;
}

// Level populations within each stage scaled by the stage shares N_z.
inline ElementList<Eigen::VectorXd> n_ZK(const ElementList<Eigen::VectorXd>& n_ZK, const double& T,
                                         const double& N_e, const Eigen::VectorXd& I_Z,
                                         const ElementList<Eigen::VectorXd>& g_ZK,
                                         const ElementList<Eigen::VectorXd>& E_ZK) {
  const Eigen::Index Z = I_Z.size();
  orvane::detail::require(static_cast<Eigen::Index>(n_ZK.size()) >= Z,
                          "n_ZK: needs at least as many entries as I_Z");
  const Eigen::VectorXd N = N_Z(T, N_e, I_Z, g_ZK, E_ZK);
  ElementList<Eigen::VectorXd> n(static_cast<std::size_t>(Z));
  for (Eigen::Index z = 0; z < Z; ++z) {
    const std::size_t i = static_cast<std::size_t>(z);
    n[i] = n_ZK[i] * N(z);
  }
  return n;
}

// n_ZK at every spatial point, one temperature and electron density per point.
inline PointList<ElementList<Eigen::VectorXd>> n_XZK(const PointList<ElementList<Eigen::VectorXd>>& n_XZK,
                                                     const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X,
                                                     const Eigen::VectorXd& I_Z,
                                                     const ElementList<Eigen::VectorXd>& g_ZK,
                                                     const ElementList<Eigen::VectorXd>& E_ZK) {
  const Eigen::Index X = T_X.size();
  orvane::detail::require(static_cast<Eigen::Index>(n_XZK.size()) >= X,
                          "n_XZK: needs at least as many entries as T_X");
  orvane::detail::require(N_e_X.size() >= X, "N_e_X: needs at least as many entries as T_X");
  PointList<ElementList<Eigen::VectorXd>> n(static_cast<std::size_t>(X));
  for (Eigen::Index x = 0; x < X; ++x) {
    const std::size_t i = static_cast<std::size_t>(x);
    n[i] = n_ZK(n_XZK[i], T_X(x), N_e_X(x), I_Z, g_ZK, E_ZK);
  }
  return n;
}

}  // namespace saha_ionization_equation
}  // namespace population
}  // namespace orvane
