// LTE level populations of an ion: the Boltzmann distribution over its terms,
//   n_k = g_k exp(-E_k / kT) / sum_l g_l exp(-E_l / kT).
#pragma once

#include <cmath>
#include <cstddef>

#include <Eigen/Dense>

#include <orvane/detail/point_values.hpp>
#include <orvane/detail/require.hpp>
#include <orvane/types.hpp>

namespace orvane {
namespace population {
namespace boltzmann_distribution {

// Boltzmann constant in eV K-1.
constexpr double k_B = 8.617333262e-05;

namespace detail {

// Boltzmann factor g exp(-E / kT) of one term, exponent formed as (-E) / (T k_B).
inline double factor(double T, double g, double E) { return g * std::exp((-E) / (T * k_B)); }

// Energies for every weight of every ion.
inline void require_terms(const ElementList<Eigen::VectorXd>& g_ZK, const ElementList<Eigen::VectorXd>& E_ZK) {
  orvane::detail::require(E_ZK.size() >= g_ZK.size(), "E_ZK: needs at least as many entries as g_ZK");
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    orvane::detail::require(E_ZK[z].size() >= g_ZK[z].size(),
                            "E_ZK: each entry needs at least as many entries as that of g_ZK");
}

// The shares of the terms written at n, sizes checked: each factor is
// evaluated once, kept in the result while the sum runs in term order, then
// divided by the sum.
inline void write_shares(double T, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K, double* n) {
  const Eigen::Index K = g_K.size();
  double sum = 0.0;
  for (Eigen::Index k = 0; k < K; ++k) {
    n[k] = factor(T, g_K(k), E_K(k));
    sum += n[k];
  }
  for (Eigen::Index k = 0; k < K; ++k) n[k] = n[k] / sum;
}

inline Eigen::VectorXd shares(double T, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K) {
  Eigen::VectorXd n(g_K.size());
  write_shares(T, g_K, E_K, n.data());
  return n;
}

// shares of every ion, sizes checked.
inline ElementList<Eigen::VectorXd> shares_Z(double T, const ElementList<Eigen::VectorXd>& g_ZK,
                                             const ElementList<Eigen::VectorXd>& E_ZK) {
  ElementList<Eigen::VectorXd> n;
  n.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z) n.push_back(shares(T, g_ZK[z], E_ZK[z]));
  return n;
}

}  // namespace detail

// Shares of the K terms of one ion (K = size of g_K); they add up to 1.
inline Eigen::VectorXd n_K(const double& T, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K) {
  orvane::detail::require(E_K.size() >= g_K.size(), "E_K: needs at least as many entries as g_K");
  return detail::shares(T, g_K, E_K);
}

// n_K of every ion at one temperature.
inline ElementList<Eigen::VectorXd> n_ZK(const double& T, const ElementList<Eigen::VectorXd>& g_ZK,
                                         const ElementList<Eigen::VectorXd>& E_ZK) {
  detail::require_terms(g_ZK, E_ZK);
  return detail::shares_Z(T, g_ZK, E_ZK);
}

namespace detail {

// n_ZK at every spatial point written to the sink (see
// orvane/detail/point_values.hpp); the sizes, shared by all points, are
// checked once (not at all without points).
template <class Sink>
void n_XZK(const Eigen::VectorXd& T_X, const ElementList<Eigen::VectorXd>& g_ZK,
           const ElementList<Eigen::VectorXd>& E_ZK, Sink& sink) {
  if (T_X.size() == 0) {
    sink.start(0, ElementList<Eigen::VectorXd>());
    return;
  }
  require_terms(g_ZK, E_ZK);
  sink.start(T_X.size(), g_ZK);
  for (Eigen::Index x = 0; x < T_X.size(); ++x)
    for (std::size_t z = 0; z < g_ZK.size(); ++z)
      write_shares(T_X(x), g_ZK[z], E_ZK[z], sink.at(x, z).data());
}

}  // namespace detail

// n_ZK at every spatial point, one temperature per point.
inline PointList<ElementList<Eigen::VectorXd>> n_XZK(const Eigen::VectorXd& T_X,
                                                     const ElementList<Eigen::VectorXd>& g_ZK,
                                                     const ElementList<Eigen::VectorXd>& E_ZK) {
  orvane::detail::PointVectors n;
  detail::n_XZK(T_X, g_ZK, E_ZK, n);
  return n.release();
}

}  // namespace boltzmann_distribution
}  // namespace population
}  // namespace orvane
