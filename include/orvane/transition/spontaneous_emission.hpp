// Einstein coefficients of spontaneous emission from oscillator strengths,
//   A_ji = 8 pi^2 e^2 nu^2 / (m_e c^3) f_ij g_i / g_j,  nu = E_ij / h.
// Reads the upper triangle of f_KK, writes the lower triangle (j -> i).
#pragma once

#include <cstddef>
#include <string>

#include <Eigen/Dense>

#include "../detail/require.hpp"
#include "../types.hpp"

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

inline Eigen::MatrixXd R_KK(const Eigen::MatrixXd& f_KK, const Eigen::VectorXd& g_K,
                            const Eigen::VectorXd& E_K) {
  const Eigen::Index K = g_K.size();
  Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K, K);
  for (Eigen::Index i = 0; i < K; ++i)
    for (Eigen::Index j = i + 1; j < K; ++j)
      R(j, i) = R_ji(f_KK(i, j), g_K(i), g_K(j), E_K(j) - E_K(i));
  return R;
}

inline void require_terms(const Eigen::MatrixXd& f_KK, const Eigen::VectorXd& g_K,
                          const Eigen::VectorXd& E_K, const char* f_name, const char* g_name,
                          const char* E_name) {
  const Eigen::Index K = g_K.size();
  if (E_K.size() < K)
    orvane::detail::require(false,
                            std::string(E_name) + ": needs at least as many entries as " + g_name);
  if (K >= 2 && (f_KK.rows() < K || f_KK.cols() < K))
    orvane::detail::require(false, std::string(f_name) + ": needs K by K entries");
}

}  // namespace detail

inline Eigen::MatrixXd R_KK(const Eigen::MatrixXd& f_KK, const Eigen::VectorXd& g_K,
                            const Eigen::VectorXd& E_K) {
  detail::require_terms(f_KK, g_K, E_K, "f_KK", "g_K", "E_K");
  return detail::R_KK(f_KK, g_K, E_K);
}

inline ElementList<Eigen::MatrixXd> R_ZKK(const ElementList<Eigen::MatrixXd>& f_ZKK,
                                          const ElementList<Eigen::VectorXd>& g_ZK,
                                          const ElementList<Eigen::VectorXd>& E_ZK) {
  orvane::detail::require(f_ZKK.size() >= g_ZK.size(),
                          "f_ZKK: needs at least as many entries as g_ZK");
  orvane::detail::require(E_ZK.size() >= g_ZK.size(),
                          "E_ZK: needs at least as many entries as g_ZK");
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    detail::require_terms(f_ZKK[z], g_ZK[z], E_ZK[z], "f_ZKK", "g_ZK", "E_ZK");
  ElementList<Eigen::MatrixXd> R;
  R.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    R.push_back(detail::R_KK(f_ZKK[z], g_ZK[z], E_ZK[z]));
  return R;
}

// The rates do not depend on the point: formed once, copied X times.
inline PointList<ElementList<Eigen::MatrixXd>> R_XZKK(const Eigen::VectorXd& x_X,
                                                      const ElementList<Eigen::MatrixXd>& f_ZKK,
                                                      const ElementList<Eigen::VectorXd>& g_ZK,
                                                      const ElementList<Eigen::VectorXd>& E_ZK) {
  const ElementList<Eigen::MatrixXd> R = R_ZKK(f_ZKK, g_ZK, E_ZK);
  return PointList<ElementList<Eigen::MatrixXd>>(static_cast<std::size_t>(x_X.size()), R);
}

}  // namespace spontaneous_emission
}  // namespace transition
}  // namespace orvane
