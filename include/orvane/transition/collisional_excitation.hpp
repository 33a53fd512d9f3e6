// Electron-impact excitation rates by the Regemorter formula,
//   R_ij = Upsilon(T) N_e C T^-1/2 / g_i exp(-E_ij / kT),
// with the effective collision strength Upsilon read from a table in
// log-log space (end values held outside the table, 1 without data).
// Upward rates i -> j (i < j) fill the upper triangle of a term matrix.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include <Eigen/Dense>

#include "../detail/require.hpp"
#include "../math/interp1d_log10xy.hpp"
#include "../types.hpp"
#include "detail/log10xy_table.hpp"

namespace orvane {
namespace transition {
namespace collisional_excitation {

// Boltzmann constant in eV K-1.
constexpr double k_B = 8.617333262e-5;
// Regemorter coefficient in cm3 s-1 K^1/2.
constexpr double C_R = 8.62913210858377e-6;

// Effective collision strengths of every term pair: entry [i][j] serves i < j.
using PairTable = std::vector<std::vector<Bivariate>>;

namespace detail {

using transition::detail::Log10xyTable;

// Upsilon at T: 1.0 for an empty table, the end values outside it.
inline double Upsilon(double T, const Bivariate& f_vs_T) {
  const Eigen::Index n = f_vs_T.cols();
  if (n == 0) return 1.0;
  if (T < f_vs_T(0, 0)) return f_vs_T(1, 0);
  if (T > f_vs_T(0, n - 1)) return f_vs_T(1, n - 1);
  return math::interp1d_log10xy::f(f_vs_T.row(0).transpose(), f_vs_T.row(1).transpose(), T);
}

// Rate from Upsilon and a = N_e C T^-1/2, in the operation order of R_ij.
inline double rate(double Upsilon, double a, double g_i, double E_ij, double T) {
  return Upsilon * (a / g_i * std::exp(-E_ij / (T * k_B)));
}

inline double prefactor(double T, double N_e) { return N_e * C_R * std::pow(T, -0.5); }

inline void require_terms(const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                          const PairTable& f_vs_T_KK, const char* g_name, const char* E_name,
                          const char* f_name) {
  const std::size_t K = static_cast<std::size_t>(g_K.size());
  if (E_K.size() < g_K.size())
    orvane::detail::require(false,
                            std::string(E_name) + ": needs at least as many entries as " + g_name);
  if (K < 2) return;  // no pair is read
  bool ok = f_vs_T_KK.size() >= K;
  for (std::size_t i = 0; ok && i < K; ++i) ok = f_vs_T_KK[i].size() >= K;
  if (!ok) orvane::detail::require(false, std::string(f_name) + ": needs K lists of K tables");
}

inline void require_ions(const ElementList<Eigen::VectorXd>& g_ZK,
                         const ElementList<Eigen::VectorXd>& E_ZK,
                         const ElementList<PairTable>& f_vs_T_ZKK) {
  orvane::detail::require(E_ZK.size() >= g_ZK.size(),
                          "E_ZK: needs at least as many entries as g_ZK");
  orvane::detail::require(f_vs_T_ZKK.size() >= g_ZK.size(),
                          "f_vs_T_ZKK: needs at least as many entries as g_ZK");
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    require_terms(g_ZK[z], E_ZK[z], f_vs_T_ZKK[z], "g_ZK", "E_ZK", "f_vs_T_ZKK");
}

inline Eigen::MatrixXd R_KK(double T, double N_e, const Eigen::VectorXd& g_K,
                            const Eigen::VectorXd& E_K, const PairTable& f_vs_T_KK) {
  const Eigen::Index K = g_K.size();
  const double a = prefactor(T, N_e);
  Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K, K);
  for (Eigen::Index i = 0; i < K; ++i)
    for (Eigen::Index j = i + 1; j < K; ++j)
      R(i, j) = rate(Upsilon(T, f_vs_T_KK[i][j]), a, g_K(i), E_K(j) - E_K(i), T);
  return R;
}

// One pair of one ion prepared for many temperatures: its table's ends and
// logarithms taken once.
struct Pair {
  Eigen::Index i, j;
  double g_i, E_ij;
  Eigen::Index n;  // columns of the table
  double T_first, U_first, T_last, U_last;
  Log10xyTable table;

  // same_x: a prepared table on the same temperatures, or null.
  Pair(Eigen::Index i_, Eigen::Index j_, double g, double E, const Bivariate& f_vs_T,
       const Log10xyTable* same_x)
      : i(i_),
        j(j_),
        g_i(g),
        E_ij(E),
        n(f_vs_T.cols()),
        T_first(n ? f_vs_T(0, 0) : 0.0),
        U_first(n ? f_vs_T(1, 0) : 1.0),
        T_last(n ? f_vs_T(0, n - 1) : 0.0),
        U_last(n ? f_vs_T(1, n - 1) : 1.0),
        table(n == 0   ? Log10xyTable()
              : same_x ? Log10xyTable(*same_x, f_vs_T.row(1).transpose())
                       : Log10xyTable(f_vs_T)) {}

  // Upsilon at T with lx = log10(T), as detail::Upsilon gives it. Points
  // come in ascending order of lx (NaN last), h walking through the table.
  double Upsilon(double T, double lx, Eigen::Index& h) const {
    if (n == 0) return 1.0;
    if (T < T_first) return U_first;
    if (T > T_last) return U_last;
    const Eigen::Index k =
        table.sorted() && !std::isnan(lx) ? table.nearest_ascending(lx, h) : table.nearest(lx);
    return table.at(lx, k);
  }
};

}  // namespace detail

inline double R_ij(const double& T, const double& N_e, const double& g_i, const double& E_ij,
                   const Bivariate& f_vs_T) {
  return detail::rate(detail::Upsilon(T, f_vs_T), detail::prefactor(T, N_e), g_i, E_ij, T);
}

inline Eigen::MatrixXd R_KK(const double& T, const double& N_e, const Eigen::VectorXd& g_K,
                            const Eigen::VectorXd& E_K, const PairTable& f_vs_T_KK) {
  detail::require_terms(g_K, E_K, f_vs_T_KK, "g_K", "E_K", "f_vs_T_KK");
  return detail::R_KK(T, N_e, g_K, E_K, f_vs_T_KK);
}

inline ElementList<Eigen::MatrixXd> R_ZKK(const double& T, const double& N_e,
                                          const ElementList<Eigen::VectorXd>& g_ZK,
                                          const ElementList<Eigen::VectorXd>& E_ZK,
                                          const ElementList<PairTable>& f_vs_T_ZKK) {
  detail::require_ions(g_ZK, E_ZK, f_vs_T_ZKK);
  ElementList<Eigen::MatrixXd> R;
  R.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    R.push_back(detail::R_KK(T, N_e, g_ZK[z], E_ZK[z], f_vs_T_ZKK[z]));
  return R;
}

// The tables are shared by all points: their logarithms are taken once, and
// the points are visited in ascending temperature so that each pair's search
// walks through its table once.
inline PointList<ElementList<Eigen::MatrixXd>> R_XZKK(const Eigen::VectorXd& T_X,
                                                      const Eigen::VectorXd& N_e_X,
                                                      const ElementList<Eigen::VectorXd>& g_ZK,
                                                      const ElementList<Eigen::VectorXd>& E_ZK,
                                                      const ElementList<PairTable>& f_vs_T_ZKK) {
  const Eigen::Index X = T_X.size();
  orvane::detail::require(N_e_X.size() >= X, "N_e_X: needs at least as many entries as T_X");
  detail::require_ions(g_ZK, E_ZK, f_vs_T_ZKK);
  const std::size_t Z = g_ZK.size();
  std::vector<std::vector<detail::Pair>> pairs(Z);
  std::vector<std::vector<Eigen::Index>> h(Z);
  for (std::size_t z = 0; z < Z; ++z) {
    const Eigen::Index K = g_ZK[z].size();
    pairs[z].reserve(static_cast<std::size_t>(K * (K - 1) / 2));
    // Pairs tabulated on the temperatures of the pair before share its logarithms.
    const Bivariate* previous = nullptr;
    const detail::Log10xyTable* previous_table = nullptr;
    for (Eigen::Index i = 0; i < K; ++i)
      for (Eigen::Index j = i + 1; j < K; ++j) {
        const Bivariate& f_vs_T =
            f_vs_T_ZKK[z][static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        const bool same = previous && f_vs_T.cols() > 0 && previous->cols() == f_vs_T.cols() &&
                          previous->row(0) == f_vs_T.row(0);
        pairs[z].emplace_back(i, j, g_ZK[z](i), E_ZK[z](j) - E_ZK[z](i), f_vs_T,
                              same ? previous_table : nullptr);
        if (f_vs_T.cols() > 0) {
          previous = &f_vs_T;
          previous_table = &pairs[z].back().table;
        }
      }
    h[z].assign(pairs[z].size(), 0);
  }
  const Eigen::VectorXd lx_X = math::detail::log10_of(T_X, X);
  std::vector<Eigen::Index> order(static_cast<std::size_t>(X));
  std::iota(order.begin(), order.end(), Eigen::Index(0));
  const auto nan_from = std::stable_partition(order.begin(), order.end(),
                                              [&](Eigen::Index x) { return !std::isnan(lx_X(x)); });
  std::sort(order.begin(), nan_from,
            [&](Eigen::Index a, Eigen::Index b) { return lx_X(a) < lx_X(b); });

  PointList<ElementList<Eigen::MatrixXd>> R(static_cast<std::size_t>(X));
  for (ElementList<Eigen::MatrixXd>& R_x : R) {
    R_x.reserve(Z);
    for (std::size_t z = 0; z < Z; ++z)
      R_x.push_back(Eigen::MatrixXd::Zero(g_ZK[z].size(), g_ZK[z].size()));
  }
  // Blocks of points in ascending temperature, each block pair by pair: a
  // pair's table stays in cache over its block, the block's matrices too.
  constexpr std::size_t block = 64;
  std::vector<double> a(block);
  for (std::size_t b0 = 0; b0 < order.size(); b0 += block) {
    const std::size_t b1 = std::min(order.size(), b0 + block);
    for (std::size_t b = b0; b < b1; ++b)
      a[b - b0] = detail::prefactor(T_X(order[b]), N_e_X(order[b]));
    for (std::size_t z = 0; z < Z; ++z)
      for (std::size_t p = 0; p < pairs[z].size(); ++p) {
        const detail::Pair& q = pairs[z][p];
        Eigen::Index& h_p = h[z][p];
        for (std::size_t b = b0; b < b1; ++b) {
          const Eigen::Index x = order[b];
          const double T = T_X(x);
          R[static_cast<std::size_t>(x)][z](q.i, q.j) =
              detail::rate(q.Upsilon(T, lx_X(x), h_p), a[b - b0], q.g_i, q.E_ij, T);
        }
      }
  }
  return R;
}

}  // namespace collisional_excitation
}  // namespace transition
}  // namespace orvane
