// Collisional de-excitation rates from the excitation rates by detailed
// balance (Boltzmann relation): R_ji = R_ij exp(E_ij / kT) g_i / g_j.
// Reads the upper triangle of an excitation matrix, writes the lower one.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "../detail/require.hpp"
#include "../detail/term_pairs.hpp"
#include "../detail/views.hpp"
#include "../types.hpp"
#include "detail/sizes.hpp"

namespace orvane {
namespace transition {
namespace collisional_deexcitation {

// Boltzmann constant in eV K-1.
constexpr double k_B = 8.617333262e-5;

namespace detail {

using transition::detail::ArgumentName;
using transition::detail::require_energies;
using transition::detail::square_enough;

// R_x_z_ji with x = E_ij / kT and b = exp(x) formed by the caller.
inline double R_ji_b(double b, double x, double R_ij, double g_i, double g_j) {
  // No excitation, no de-excitation (and no 0 * inf where exp overflows).
  if (R_ij == 0.0) return 0.0;
  // exp(x) overflows while R_ij ~ exp(-x) is still a subnormal: apply the
  // Boltzmann factor in two halves.
  if (std::isinf(b) && std::isfinite(x)) {
    const double h = std::exp(x / 2);
    return R_ij * h * h * g_i / g_j;
  }
  return R_ij * b * g_i / g_j;
}

// R_x_z_ji with x = E_ij / kT formed by the caller.
inline double R_ji_x(double x, double R_ij, double g_i, double g_j) {
  if (R_ij == 0.0) return 0.0;
  return R_ji_b(std::exp(x), x, R_ij, g_i, g_j);
}

// R_x_z_ji with kT = T k_B formed by the caller.
inline double R_ji(double kT, double R_ij, double g_i, double g_j, double E_ij) {
  return R_ji_x(E_ij / kT, R_ij, g_i, g_j);
}

// Column i of the result holds the rates j -> i below the diagonal and zeros
// on and above it, each column written top to bottom. E_ij are the transition
// energies as orvane::detail::pair_differences gives them (pair i < j at
// j (j - 1) / 2 + i); x is room for the pairs' E_ij / kT and their exp, each
// formed in a loop of its own. The excitation rates are read through a view.
inline Eigen::MatrixXd R_KK(double kT, const orvane::detail::MatrixView& R_KK, const Eigen::VectorXd& g_K,
                            const std::vector<double>& E_ij, Eigen::ArrayXd& x) {
  const Eigen::Index K = g_K.size();
  const Eigen::Index P = static_cast<Eigen::Index>(E_ij.size());
  if (x.size() < 2 * P) x.resize(2 * P);
  double* const x_p = x.data();
  double* const b_p = x.data() + P;
  Eigen::Map<Eigen::ArrayXd>(x_p, P) = Eigen::Map<const Eigen::ArrayXd>(E_ij.data(), P) / kT;
  // exp of every pair, a zero rate's too (its result is not used).
  for (Eigen::Index p = 0; p < P; ++p) b_p[p] = std::exp(x_p[p]);
  Eigen::MatrixXd R(K, K);
  for (Eigen::Index i = 0; i < K; ++i) {
    double* column = R.data() + i * K;
    std::fill(column, column + i + 1, 0.0);
    const double g_i = g_K(i);
    for (Eigen::Index j = i + 1, p = j * (j - 1) / 2 + i; j < K; p += j, ++j)
      column[j] = R_ji_b(b_p[p], x_p[p], R_KK(i, j), g_i, g_K(j));
  }
  return R;
}

// Shapes of the ion list of matrices (values or views), named by R.
template <class Matrices>
void require_matrices(const Matrices& R_ZKK, const ElementList<Eigen::VectorXd>& g_ZK, const ArgumentName& R) {
  orvane::detail::require(R_ZKK.size() >= g_ZK.size(), [&] {
    return R() + ": needs at least as many entries as g_ZK";
  });
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    orvane::detail::require(square_enough(R_ZKK[z], g_ZK[z].size()),
                            [&] { return R(z) + ": each matrix needs K by K entries"; });
}

// E_K(j) - E_K(i) of every ion, as orvane::detail::pair_differences.
inline std::vector<std::vector<double>> pair_energies(const ElementList<Eigen::VectorXd>& g_ZK,
                                                      const ElementList<Eigen::VectorXd>& E_ZK) {
  std::vector<std::vector<double>> E_ij;
  E_ij.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    E_ij.push_back(orvane::detail::pair_differences(E_ZK[z], g_ZK[z].size()));
  return E_ij;
}

}  // namespace detail

inline double R_x_z_ji(const double& T, const double& R_ij, const double& g_i, const double& g_j,
                       const double& E_ij) {
  return detail::R_ji(T * k_B, R_ij, g_i, g_j, E_ij);
}

inline Eigen::MatrixXd R_KK(const double& T, const Eigen::MatrixXd& R_KK,
                            const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K) {
  using detail::ArgumentName;
  transition::detail::require_pair_matrix(g_K, E_K, R_KK, "g_K", ArgumentName::plain("E_K"),
                                          ArgumentName::plain("R_KK"), 0);
  Eigen::ArrayXd x;
  return detail::R_KK(T * k_B, orvane::detail::view(R_KK), g_K, orvane::detail::pair_differences(E_K, g_K.size()),
                      x);
}

inline ElementList<Eigen::MatrixXd> R_ZKK(const double& T,
                                          const ElementList<Eigen::MatrixXd>& R_ZKK,
                                          const ElementList<Eigen::VectorXd>& g_ZK,
                                          const ElementList<Eigen::VectorXd>& E_ZK) {
  using detail::ArgumentName;
  detail::require_matrices(R_ZKK, g_ZK, ArgumentName::plain("R_ZKK"));
  detail::require_energies(g_ZK, E_ZK, ArgumentName::plain("E_ZK"));
  const std::vector<std::vector<double>> E_ij = detail::pair_energies(g_ZK, E_ZK);
  ElementList<Eigen::MatrixXd> R;
  R.reserve(g_ZK.size());
  Eigen::ArrayXd x;
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    R.push_back(detail::R_KK(T * k_B, orvane::detail::view(R_ZKK[z]), g_ZK[z], E_ij[z], x));
  return R;
}

namespace detail {

// R_XZKK below on a point list of ion lists of the library's matrices or of
// views of them (orvane/detail/views.hpp).
template <class MatrixPoints>
PointList<ElementList<Eigen::MatrixXd>> R_XZKK(const Eigen::VectorXd& T_X, const MatrixPoints& R_XZKK,
                                               const ElementList<Eigen::VectorXd>& g_ZK,
                                               const ElementList<Eigen::VectorXd>& E_ZK) {
  const std::size_t X = static_cast<std::size_t>(T_X.size());
  orvane::detail::require(R_XZKK.size() >= X, "R_XZKK: needs at least as many entries as T_X");
  PointList<ElementList<Eigen::MatrixXd>> R(X);
  if (X == 0) return R;
  detail::require_energies(g_ZK, E_ZK, ArgumentName::ions("E_ZK"));
  const std::vector<std::vector<double>> E_ij = detail::pair_energies(g_ZK, E_ZK);
  // Room for the pairs' E_ij / kT and exp, grown to the largest ion, reused by every point.
  Eigen::ArrayXd s;
  for (std::size_t x = 0; x < X; ++x) {
    detail::require_matrices(R_XZKK[x], g_ZK, ArgumentName::point("R_XZKK", x));
    const double kT = T_X(static_cast<Eigen::Index>(x)) * k_B;
    R[x].reserve(g_ZK.size());
    for (std::size_t z = 0; z < g_ZK.size(); ++z)
      R[x].push_back(detail::R_KK(kT, orvane::detail::view(R_XZKK[x][z]), g_ZK[z], E_ij[z], s));
  }
  return R;
}

}  // namespace detail

// The transition energies are shared by all points: formed once.
inline PointList<ElementList<Eigen::MatrixXd>> R_XZKK(
    const Eigen::VectorXd& T_X, const PointList<ElementList<Eigen::MatrixXd>>& R_XZKK,
    const ElementList<Eigen::VectorXd>& g_ZK, const ElementList<Eigen::VectorXd>& E_ZK) {
  return detail::R_XZKK(T_X, R_XZKK, g_ZK, E_ZK);
}

}  // namespace collisional_deexcitation
}  // namespace transition
}  // namespace orvane
