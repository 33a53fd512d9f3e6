// LTE ionisation balance of one element by the Saha equation. Entry z of every
// list is ionisation stage z; I_Z(z) takes stage z to stage z+1.
//   N_z / (N_{z+1} N_e) = Phi_z = (Sigma_z / Sigma_{z+1}) lambda^3 / 2 exp(I_z / kT),
//   lambda = sqrt(h^2 / (2 pi m_e k_B T)) the thermal de Broglie wavelength.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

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

namespace detail {

// Sum of the entries in index order.
inline double ordered_sum(const Eigen::VectorXd& v) {
  double s = 0.0;
  for (Eigen::Index i = 0; i < v.size(); ++i) s += v(i);
  return s;
}

// Partition function of one stage, sum_k g_k exp(-E_k / kT) in term order.
inline double Sigma(double T, const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K) {
  double s = 0.0;
  for (Eigen::Index k = 0; k < g_K.size(); ++k)
    s += boltzmann_distribution::detail::factor(T, g_K(k), E_K(k));
  return s;
}

// Thermal de Broglie wavelength in cm.
inline double lambda(double T) { return std::sqrt(h_2 / (T * two_pi_m_e_k_B)); }

// Weights for every stage of I_Z and energies for every weight.
inline void require_stages(Eigen::Index Z, const ElementList<Eigen::VectorXd>& g_ZK,
                           const ElementList<Eigen::VectorXd>& E_ZK) {
  orvane::detail::require(static_cast<Eigen::Index>(g_ZK.size()) >= Z,
                          "g_ZK: needs at least as many entries as I_Z");
  boltzmann_distribution::detail::require_terms(g_ZK, E_ZK);
}

// The stages of one element at one point after another, the sizes checked
// on construction. The buffers serve every point; the logarithms of the
// weights are taken on the first point that needs them.
class Stages {
  const Eigen::VectorXd& I_Z_;
  const ElementList<Eigen::VectorXd>& g_ZK_;
  const ElementList<Eigen::VectorXd>& E_ZK_;
  const Eigen::Index Z_;

 public:
  Stages(const Eigen::VectorXd& I_Z, const ElementList<Eigen::VectorXd>& g_ZK,
         const ElementList<Eigen::VectorXd>& E_ZK)
      : I_Z_(I_Z), g_ZK_(g_ZK), E_ZK_(E_ZK), Z_(I_Z.size()), Phi(Z_), Pi(Z_), N(Z_), Sigma_(Z_) {
    require_stages(Z_, g_ZK, E_ZK);
  }

  // Results of the last point, one entry per stage.
  Eigen::VectorXd Phi, Pi, N;

  // Phi at T; the last stage and stages without terms get 0.
  void ratios(double T) {
    lambda_ = lambda(T);
    for (Eigen::Index z = 0; z < Z_; ++z) Sigma_(z) = Sigma(T, g_ZK_[index(z)], E_ZK_[index(z)]);
    const double lambda_3 = std::pow(lambda_, 3);
    for (Eigen::Index z = 0; z < Z_; ++z)
      Phi(z) = z + 1 < Z_ && g_ZK_[index(z)].size() > 0
                   ? ((Sigma_(z) / Sigma_(z + 1)) * lambda_3) / 2 * std::exp(I_Z_(z) / (T * k_B))
                   : 0.0;
  }

  // Pi at (T, N_e), product from stage z up: Pi_z = (N_e Phi_{Z-2}) ((N_e Phi_{Z-3}) ... (N_e Phi_z)).
  // Phi is left holding the factors N_e Phi_z.
  void products(double T, double N_e) {
    ratios(T);
    for (Eigen::Index j = 0; j + 1 < Z_; ++j) Phi(j) = N_e * Phi(j);
    for (Eigen::Index z = 0; z < Z_; ++z) {
      double p = 1.0;
      for (Eigen::Index j = z; j + 1 < Z_; ++j) p = Phi(j) * p;
      Pi(z) = p;
    }
  }

  // N at (T, N_e), from logarithms where the sum of the products overflows.
  void shares(double T, double N_e) {
    products(T, N_e);
    const double S = ordered_sum(Pi);
    if (!std::isfinite(S)) return log_shares(T, N_e, lambda_);
    for (Eigen::Index z = 0; z < Z_; ++z) N(z) = Pi(z) / S;
  }

  // N at (T, N_e) evaluated in logarithms, for temperatures at which
  // exp(I / kT) or the products of the Saha ratios overflow (lambda at T):
  //   log Pi_z = sum_{j=z}^{Z-2} (log N_e + log Phi_j),  N_z = exp(log Pi_z - max) / sum.
  void log_shares(double T, double N_e, double lambda_T) {
    if (Z_ == 0) return;
    const double minus_inf = -std::numeric_limits<double>::infinity();
    if (log_g_ZK_.empty()) prepare_logarithms();
    const double log_lambda_3 = 3.0 * std::log(lambda_T);
    for (Eigen::Index z = 0; z < Z_; ++z) log_Sigma_(z) = log_Sigma(T, z);
    // Accumulated from the last stage down: log Pi_{Z-1} = 0.
    const double log_N_e = std::log(N_e);
    log_Pi_(Z_ - 1) = 0.0;
    for (Eigen::Index z = Z_ - 2; z >= 0; --z) {
      const double log_Phi =
          g_ZK_[index(z)].size() > 0
              ? (log_Sigma_(z) - log_Sigma_(z + 1)) + log_lambda_3 - std::log(2.0) + I_Z_(z) / (T * k_B)
              : minus_inf;
      log_Pi_(z) = (log_N_e + log_Phi) + log_Pi_(z + 1);
    }
    const double m = log_Pi_.maxCoeff();
    for (Eigen::Index z = 0; z < Z_; ++z) N(z) = std::exp(log_Pi_(z) - m);
    const double s = ordered_sum(N);
    for (Eigen::Index z = 0; z < Z_; ++z) N(z) = N(z) / s;
  }

 private:
  static std::size_t index(Eigen::Index z) { return static_cast<std::size_t>(z); }

  // log Sigma_z by log-sum-exp over the terms of stage z (-inf without terms).
  double log_Sigma(double T, Eigen::Index z) {
    const double minus_inf = -std::numeric_limits<double>::infinity();
    const Eigen::VectorXd& log_g_K = log_g_ZK_[index(z)];
    const Eigen::VectorXd& E_K = E_ZK_[index(z)];
    const Eigen::Index K = log_g_K.size();
    double m = minus_inf;
    for (Eigen::Index k = 0; k < K; ++k) {
      terms_(k) = log_g_K(k) + (-E_K(k)) / (T * k_B);
      m = std::max(m, terms_(k));
    }
    if (m == minus_inf) return m;
    double s = 0.0;
    for (Eigen::Index k = 0; k < K; ++k) s += std::exp(terms_(k) - m);
    return m + std::log(s);
  }

  void prepare_logarithms() {
    log_g_ZK_.resize(index(Z_));
    Eigen::Index K_max = 0;
    for (std::size_t z = 0; z < log_g_ZK_.size(); ++z) {
      const Eigen::VectorXd& g_K = g_ZK_[z];
      log_g_ZK_[z].resize(g_K.size());
      for (Eigen::Index k = 0; k < g_K.size(); ++k) log_g_ZK_[z](k) = std::log(g_K(k));
      K_max = std::max(K_max, g_K.size());
    }
    terms_.resize(K_max);
    log_Sigma_.resize(Z_);
    log_Pi_.resize(Z_);
  }

  Eigen::VectorXd Sigma_;
  double lambda_ = 0.0;
  ElementList<Eigen::VectorXd> log_g_ZK_;
  Eigen::VectorXd terms_, log_Sigma_, log_Pi_;
};

// Stage shares by logarithms at any temperature: the evaluation N_Z falls
// back to where the products overflow.
inline Eigen::VectorXd log_N_Z(double T, double N_e, const Eigen::VectorXd& I_Z,
                               const ElementList<Eigen::VectorXd>& g_ZK, const ElementList<Eigen::VectorXd>& E_ZK) {
  Stages stages(I_Z, g_ZK, E_ZK);
  stages.log_shares(T, N_e, lambda(T));
  return std::move(stages.N);
}

// n_ZK scaled by the stage shares N, each result built in place.
inline ElementList<Eigen::VectorXd> scaled(const ElementList<Eigen::VectorXd>& n_ZK, const Eigen::VectorXd& N) {
  ElementList<Eigen::VectorXd> n;
  n.reserve(static_cast<std::size_t>(N.size()));
  for (Eigen::Index z = 0; z < N.size(); ++z) n.emplace_back(n_ZK[static_cast<std::size_t>(z)] * N(z));
  return n;
}

}  // namespace detail

// Partition function of every entry of g_ZK: Sigma_z = sum_k g_zk exp(-E_zk / kT).
inline Eigen::VectorXd Sigma_Z(const double& T, const ElementList<Eigen::VectorXd>& g_ZK,
                               const ElementList<Eigen::VectorXd>& E_ZK) {
  boltzmann_distribution::detail::require_terms(g_ZK, E_ZK);
  Eigen::VectorXd Sigma(static_cast<Eigen::Index>(g_ZK.size()));
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    Sigma(static_cast<Eigen::Index>(z)) = detail::Sigma(T, g_ZK[z], E_ZK[z]);
  return Sigma;
}

// Saha ratios N_z / (N_{z+1} N_e) in cm3, one per entry of I_Z; the last stage
// (no next stage) and stages without terms get 0.
inline Eigen::VectorXd Phi_Z(const double& T, const Eigen::VectorXd& I_Z, const ElementList<Eigen::VectorXd>& g_ZK,
                             const ElementList<Eigen::VectorXd>& E_ZK) {
  detail::Stages stages(I_Z, g_ZK, E_ZK);
  stages.ratios(T);
  return std::move(stages.Phi);
}

// Population of every stage relative to the last: Pi_z = prod_{j=z}^{Z-2} N_e Phi_j.
inline Eigen::VectorXd Pi_Z(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                            const ElementList<Eigen::VectorXd>& g_ZK, const ElementList<Eigen::VectorXd>& E_ZK) {
  detail::Stages stages(I_Z, g_ZK, E_ZK);
  stages.products(T, N_e);
  return std::move(stages.Pi);
}

// Sum of Pi_Z over all stages (0 without stages).
inline double Sigma_Pi(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                       const ElementList<Eigen::VectorXd>& g_ZK, const ElementList<Eigen::VectorXd>& E_ZK) {
  return detail::ordered_sum(Pi_Z(T, N_e, I_Z, g_ZK, E_ZK));
}

// Share of the element's atoms in each stage: N_z = Pi_z / sum Pi. Where the
// products overflow (low temperature) the shares come from logarithms.
inline Eigen::VectorXd N_Z(const double& T, const double& N_e, const Eigen::VectorXd& I_Z,
                           const ElementList<Eigen::VectorXd>& g_ZK, const ElementList<Eigen::VectorXd>& E_ZK) {
  detail::Stages stages(I_Z, g_ZK, E_ZK);
  stages.shares(T, N_e);
  return std::move(stages.N);
}

// Level populations within each stage scaled by the stage shares N_z.
inline ElementList<Eigen::VectorXd> n_ZK(const ElementList<Eigen::VectorXd>& n_ZK, const double& T,
                                         const double& N_e, const Eigen::VectorXd& I_Z,
                                         const ElementList<Eigen::VectorXd>& g_ZK,
                                         const ElementList<Eigen::VectorXd>& E_ZK) {
  const Eigen::Index Z = I_Z.size();
  orvane::detail::require(static_cast<Eigen::Index>(n_ZK.size()) >= Z,
                          "n_ZK: needs at least as many entries as I_Z");
  detail::Stages stages(I_Z, g_ZK, E_ZK);
  stages.shares(T, N_e);
  return detail::scaled(n_ZK, stages.N);
}

// n_ZK at every spatial point, one temperature and electron density per point.
// The sizes shared by all points are checked at the first point, after its
// populations, as the one-point form orders its checks.
inline PointList<ElementList<Eigen::VectorXd>> n_XZK(const PointList<ElementList<Eigen::VectorXd>>& n_XZK,
                                                     const Eigen::VectorXd& T_X, const Eigen::VectorXd& N_e_X,
                                                     const Eigen::VectorXd& I_Z,
                                                     const ElementList<Eigen::VectorXd>& g_ZK,
                                                     const ElementList<Eigen::VectorXd>& E_ZK) {
  const Eigen::Index X = T_X.size();
  const Eigen::Index Z = I_Z.size();
  orvane::detail::require(static_cast<Eigen::Index>(n_XZK.size()) >= X,
                          "n_XZK: needs at least as many entries as T_X");
  orvane::detail::require(N_e_X.size() >= X, "N_e_X: needs at least as many entries as T_X");
  const auto require_point = [&](std::size_t x) {
    orvane::detail::require(static_cast<Eigen::Index>(n_XZK[x].size()) >= Z, [&] {
      return orvane::detail::entry("n_XZK", x) + ": needs at least as many entries as I_Z";
    });
  };
  PointList<ElementList<Eigen::VectorXd>> n;
  if (X == 0) return n;
  require_point(0);
  detail::Stages stages(I_Z, g_ZK, E_ZK);
  n.reserve(static_cast<std::size_t>(X));
  for (Eigen::Index x = 0; x < X; ++x) {
    const std::size_t i = static_cast<std::size_t>(x);
    require_point(i);
    stages.shares(T_X(x), N_e_X(x));
    n.push_back(detail::scaled(n_XZK[i], stages.N));
  }
  return n;
}

}  // namespace saha_ionization_equation
}  // namespace population
}  // namespace orvane
