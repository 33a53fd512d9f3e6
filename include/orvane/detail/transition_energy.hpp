// Energy carried by the bound-bound transitions of one ion: the common kernel
// of the cooling rate (upward transitions, upper triangle of the rates), the
// heating rate (downward transitions, lower triangle) and their difference.
#pragma once

#include <string>

#include <Eigen/Dense>

#include <orvane/detail/require.hpp>
#include <orvane/types.hpp>

namespace orvane {
namespace detail {
namespace transition_energy {

// erg per eV.
constexpr double erg_per_eV = 1.602176634e-12;

// Which energy flow a sum gives: upward transitions (cooling), downward ones
// (heating), or their difference (net cooling).
enum class Flow { Up, Down, Net };

// For j > i, j outer and i inner: up accumulates ((E_j - E_i) erg_per_eV)
// R(i, j) n_i, down accumulates ((E_j - E_i) erg_per_eV) R(j, i) n_j. The
// net flow runs both accumulators in one pass and returns up - down.
template <Flow F>
inline double sum_unchecked(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK,
                            const Eigen::VectorXd& E_K) {
  const Eigen::Index K = n_K.size();
  double up = 0.0;
  double down = 0.0;
  for (Eigen::Index j = 0; j < K; ++j) {
    for (Eigen::Index i = 0; i < j; ++i) {
      const double dE = (E_K(j) - E_K(i)) * erg_per_eV;
      if (F != Flow::Down) up += dE * R_KK(i, j) * n_K(i);
      if (F != Flow::Up) down += dE * R_KK(j, i) * n_K(j);
    }
  }
  if (F == Flow::Up) return up;
  if (F == Flow::Down) return down;
  return up - down;
}

// Energies and rates must cover the terms of the populations.
inline void require_terms(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK,
                          const Eigen::VectorXd& E_K, const char* n_name, const char* R_name,
                          const char* E_name) {
  const Eigen::Index K = n_K.size();
  require(E_K.size() >= K,
          std::string(E_name) + ": fewer energies than terms in " + n_name);
  require(R_KK.rows() >= K && R_KK.cols() >= K,
          std::string(R_name) + ": rate matrix smaller than the terms in " + n_name);
}

template <Flow F>
inline double sum(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK,
                  const Eigen::VectorXd& E_K) {
  require_terms(n_K, R_KK, E_K, "n_K", "R_KK", "E_K");
  return sum_unchecked<F>(n_K, R_KK, E_K);
}

// One ion at the points of x_X (only its length is used).
template <Flow F>
inline Eigen::VectorXd sum_X(const Eigen::VectorXd& x_X, const PointList<Eigen::VectorXd>& n_XK,
                             const PointList<Eigen::MatrixXd>& R_XKK,
                             const Eigen::VectorXd& E_K) {
  const Eigen::Index X = x_X.size();
  require(static_cast<Eigen::Index>(n_XK.size()) >= X, "n_XK: fewer points than x_X");
  require(static_cast<Eigen::Index>(R_XKK.size()) >= X, "R_XKK: fewer points than x_X");
  Eigen::VectorXd result(X);
  for (Eigen::Index x = 0; x < X; ++x) {
    require_terms(n_XK[x], R_XKK[x], E_K, "n_XK", "R_XKK", "E_K");
    result(x) = sum_unchecked<F>(n_XK[x], R_XKK[x], E_K);
  }
  return result;
}

// Several ions at the points of x_X; the result is nested by ion, then point.
template <Flow F>
inline ElementList<Eigen::VectorXd> sum_ZX(const Eigen::VectorXd& x_X,
                                           const PointList<ElementList<Eigen::VectorXd>>& n_XZK,
                                           const PointList<ElementList<Eigen::MatrixXd>>& R_XZKK,
                                           const ElementList<Eigen::VectorXd>& E_ZK) {
  const Eigen::Index X = x_X.size();
  const std::size_t Z = E_ZK.size();
  require(static_cast<Eigen::Index>(n_XZK.size()) >= X, "n_XZK: fewer points than x_X");
  require(static_cast<Eigen::Index>(R_XZKK.size()) >= X, "R_XZKK: fewer points than x_X");
  for (Eigen::Index x = 0; x < X; ++x) {
    require(n_XZK[x].size() >= Z, "n_XZK: fewer ions than E_ZK at a point");
    require(R_XZKK[x].size() >= Z, "R_XZKK: fewer ions than E_ZK at a point");
  }
  ElementList<Eigen::VectorXd> result(Z, Eigen::VectorXd(X));
  for (std::size_t z = 0; z < Z; ++z) {
    for (Eigen::Index x = 0; x < X; ++x) {
      require_terms(n_XZK[x][z], R_XZKK[x][z], E_ZK[z], "n_XZK", "R_XZKK", "E_ZK");
      result[z](x) = sum_unchecked<F>(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]);
    }
  }
  return result;
}

}  // namespace transition_energy
}  // namespace detail
}  // namespace orvane
