// Collisional de-excitation rates from the excitation rates by detailed
// balance (Boltzmann relation): R_ji = R_ij exp(E_ij / kT) g_i / g_j.
// Reads the upper triangle of an excitation matrix, writes the lower one.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include <Eigen/Dense>

#include "../detail/require.hpp"
#include "../types.hpp"

namespace orvane {
namespace transition {
namespace collisional_deexcitation {

// Boltzmann constant in eV K-1.
constexpr double k_B = 8.617333262e-5;

inline double R_x_z_ji(const double& T, const double& R_ij, const double& g_i, const double& g_j,
                       const double& E_ij) {
  // No excitation, no de-excitation (and no 0 * inf where exp overflows).
  if (R_ij == 0.0) return 0.0;
  const double x = E_ij / (T * k_B);
  const double b = std::exp(x);
  // exp(x) overflows while R_ij ~ exp(-x) is still a subnormal: apply the
  // Boltzmann factor in two halves.
  if (std::isinf(b) && std::isfinite(x)) {
    const double h = std::exp(x / 2);
    return R_ij * h * h * g_i / g_j;
  }
  return R_ij * b * g_i / g_j;
}

namespace detail {

inline Eigen::MatrixXd R_KK(double T, const Eigen::MatrixXd& R_KK, const Eigen::VectorXd& g_K,
                            const Eigen::VectorXd& E_K) {
  const Eigen::Index K = g_K.size();
  Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K, K);
  for (Eigen::Index i = 0; i < K; ++i)
    for (Eigen::Index j = i + 1; j < K; ++j)
      R(j, i) = R_x_z_ji(T, R_KK(i, j), g_K(i), g_K(j), E_K(j) - E_K(i));
  return R;
}

inline bool square_enough(const Eigen::MatrixXd& R_KK, Eigen::Index K) {
  return K < 2 || (R_KK.rows() >= K && R_KK.cols() >= K);
}

// Shapes of the ion list; R_name names the matrix argument in messages.
inline void require_ions(const ElementList<Eigen::MatrixXd>& R_ZKK,
                         const ElementList<Eigen::VectorXd>& g_ZK,
                         const ElementList<Eigen::VectorXd>& E_ZK, const char* R_name) {
  if (R_ZKK.size() < g_ZK.size())
    orvane::detail::require(false,
                            std::string(R_name) + ": needs at least as many entries as g_ZK");
  orvane::detail::require(E_ZK.size() >= g_ZK.size(),
                          "E_ZK: needs at least as many entries as g_ZK");
  for (std::size_t z = 0; z < g_ZK.size(); ++z) {
    orvane::detail::require(E_ZK[z].size() >= g_ZK[z].size(),
                            "E_ZK: each entry needs at least as many entries as that of g_ZK");
    if (!square_enough(R_ZKK[z], g_ZK[z].size()))
      orvane::detail::require(false, std::string(R_name) + ": each matrix needs K by K entries");
  }
}

}  // namespace detail

inline Eigen::MatrixXd R_KK(const double& T, const Eigen::MatrixXd& R_KK,
                            const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K) {
  orvane::detail::require(E_K.size() >= g_K.size(), "E_K: needs at least as many entries as g_K");
  orvane::detail::require(detail::square_enough(R_KK, g_K.size()), "R_KK: needs K by K entries");
  return detail::R_KK(T, R_KK, g_K, E_K);
}

inline ElementList<Eigen::MatrixXd> R_ZKK(const double& T,
                                          const ElementList<Eigen::MatrixXd>& R_ZKK,
                                          const ElementList<Eigen::VectorXd>& g_ZK,
                                          const ElementList<Eigen::VectorXd>& E_ZK) {
  detail::require_ions(R_ZKK, g_ZK, E_ZK, "R_ZKK");
  ElementList<Eigen::MatrixXd> R;
  R.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    R.push_back(detail::R_KK(T, R_ZKK[z], g_ZK[z], E_ZK[z]));
  return R;
}

inline PointList<ElementList<Eigen::MatrixXd>> R_XZKK(
    const Eigen::VectorXd& T_X, const PointList<ElementList<Eigen::MatrixXd>>& R_XZKK,
    const ElementList<Eigen::VectorXd>& g_ZK, const ElementList<Eigen::VectorXd>& E_ZK) {
  const std::size_t X = static_cast<std::size_t>(T_X.size());
  orvane::detail::require(R_XZKK.size() >= X, "R_XZKK: needs at least as many entries as T_X");
  PointList<ElementList<Eigen::MatrixXd>> R;
  R.reserve(X);
  for (std::size_t x = 0; x < X; ++x) {
    detail::require_ions(R_XZKK[x], g_ZK, E_ZK, "R_XZKK");
    ElementList<Eigen::MatrixXd> R_x;
    R_x.reserve(g_ZK.size());
    for (std::size_t z = 0; z < g_ZK.size(); ++z)
      R_x.push_back(
          detail::R_KK(T_X(static_cast<Eigen::Index>(x)), R_XZKK[x][z], g_ZK[z], E_ZK[z]));
    R.push_back(std::move(R_x));
  }
  return R;
}

}  // namespace collisional_deexcitation
}  // namespace transition
}  // namespace orvane
