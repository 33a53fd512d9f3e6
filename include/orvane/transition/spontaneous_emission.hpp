// Einstein coefficients of spontaneous emission from oscillator strengths,
//   A_ji = 8 pi^2 e^2 nu^2 / (m_e c^3) f_ij g_i / g_j,  nu = E_ij / h.
// Reads the upper triangle of f_KK, writes the lower triangle (j -> i).
#pragma once

#include <algorithm>
#include <cstddef>

#include <Eigen/Dense>

#include "../detail/point_values.hpp"
#include "../detail/require.hpp"
#include "../types.hpp"
#include "detail/sizes.hpp"

namespace orvane {
namespace transition {
namespace spontaneous_emission {

// 8 pi^2 e^2 / (m_e c^3 h^2) in s-1 eV-2 (CGS, h in eV s).
constexpr double C_A = 43391988.531763464;

inline double R_ji(const double& f_ij, const double& g_i, const double& g_j, const double& E_ij) {
  if (f_ij == 0.0) return 0.0;  // no line, whatever its energy
  return f_ij * C_A * g_i / g_j * (E_ij * E_ij);
}

namespace detail {

using transition::detail::ArgumentName;
using transition::detail::require_pair_matrices;
using transition::detail::require_pair_matrix;

// Column i holds the rates j -> i below the diagonal; only the diagonal and
// the upper triangle are set to zero.
inline Eigen::MatrixXd R_KK(const Eigen::MatrixXd& f_KK, const Eigen::VectorXd& g_K,
                            const Eigen::VectorXd& E_K) {
  const Eigen::Index K = g_K.size();
  Eigen::MatrixXd R(K, K);
  for (Eigen::Index i = 0; i < K; ++i) {
    double* column = R.data() + i * K;
    std::fill(column, column + i + 1, 0.0);
    for (Eigen::Index j = i + 1; j < K; ++j)
      column[j] = R_ji(f_KK(i, j), g_K(i), g_K(j), E_K(j) - E_K(i));
  }
  return R;
}

// f and E name f_ZKK and E_ZK in messages.
inline ElementList<Eigen::MatrixXd> R_ZKK(const ElementList<Eigen::MatrixXd>& f_ZKK,
                                          const ElementList<Eigen::VectorXd>& g_ZK,
                                          const ElementList<Eigen::VectorXd>& E_ZK,
                                          const ArgumentName& f, const ArgumentName& E) {
  require_pair_matrices(g_ZK, E_ZK, f_ZKK, E, f);
  ElementList<Eigen::MatrixXd> R;
  R.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z) R.push_back(R_KK(f_ZKK[z], g_ZK[z], E_ZK[z]));
  return R;
}

}  // namespace detail

inline Eigen::MatrixXd R_KK(const Eigen::MatrixXd& f_KK, const Eigen::VectorXd& g_K,
                            const Eigen::VectorXd& E_K) {
  using detail::ArgumentName;
  detail::require_pair_matrix(g_K, E_K, f_KK, "g_K", ArgumentName::plain("E_K"),
                              ArgumentName::plain("f_KK"), 0);
  return detail::R_KK(f_KK, g_K, E_K);
}

inline ElementList<Eigen::MatrixXd> R_ZKK(const ElementList<Eigen::MatrixXd>& f_ZKK,
                                          const ElementList<Eigen::VectorXd>& g_ZK,
                                          const ElementList<Eigen::VectorXd>& E_ZK) {
  using detail::ArgumentName;
  return detail::R_ZKK(f_ZKK, g_ZK, E_ZK, ArgumentName::plain("f_ZKK"),
                       ArgumentName::plain("E_ZK"));
}

namespace detail {

// The rates do not depend on the point: formed once, written to every point
// of the sink (see detail/point_values.hpp).
template <class Sink>
void R_XZKK(const Eigen::VectorXd& x_X, const ElementList<Eigen::MatrixXd>& f_ZKK,
            const ElementList<Eigen::VectorXd>& g_ZK, const ElementList<Eigen::VectorXd>& E_ZK,
            Sink& sink) {
  const ElementList<Eigen::MatrixXd> R =
      R_ZKK(f_ZKK, g_ZK, E_ZK, ArgumentName::ions("f_ZKK"), ArgumentName::ions("E_ZK"));
  sink.start(x_X.size(), R);
  // The sink's matrices are contiguous and column-major like R's.
  for (Eigen::Index x = 0; x < x_X.size(); ++x)
    for (std::size_t z = 0; z < R.size(); ++z) std::copy_n(R[z].data(), R[z].size(), sink.at(x, z).data());
}

}  // namespace detail

inline PointList<ElementList<Eigen::MatrixXd>> R_XZKK(const Eigen::VectorXd& x_X,
                                                      const ElementList<Eigen::MatrixXd>& f_ZKK,
                                                      const ElementList<Eigen::VectorXd>& g_ZK,
                                                      const ElementList<Eigen::VectorXd>& E_ZK) {
  orvane::detail::PointMatrices R;
  detail::R_XZKK(x_X, f_ZKK, g_ZK, E_ZK, R);
  return R.release();
}

}  // namespace spontaneous_emission
}  // namespace transition
}  // namespace orvane
