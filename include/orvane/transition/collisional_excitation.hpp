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
#include <vector>

#include <Eigen/Dense>

#include "../detail/require.hpp"
#include "../detail/term_pairs.hpp"
#include "../math/interp1d_log10xy.hpp"
#include "../types.hpp"
#include "detail/log10xy_table.hpp"
#include "detail/sizes.hpp"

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

using transition::detail::ArgumentName;
using transition::detail::Log10xyTable;

// Upsilon at T: 1.0 for an empty table, the end values outside it.
inline double Upsilon(double T, const Bivariate& f_vs_T) {
  const Eigen::Index n = f_vs_T.cols();
  if (n == 0) return 1.0;
  if (T < f_vs_T(0, 0)) return f_vs_T(1, 0);
  if (T > f_vs_T(0, n - 1)) return f_vs_T(1, n - 1);
  return math::interp1d_log10xy::f(f_vs_T.row(0).transpose(), f_vs_T.row(1).transpose(), T);
}

// Rate from Upsilon, a / g_i and x = -E_ij / kT, in the operation order of R_ij.
inline double rate(double Upsilon, double a_g, double x) { return Upsilon * (a_g * std::exp(x)); }

// The same from a = N_e C T^-1/2.
inline double rate(double Upsilon, double a, double g_i, double E_ij, double T) {
  return rate(Upsilon, a / g_i, -E_ij / (T * k_B));
}

inline double prefactor(double T, double N_e) { return N_e * C_R * std::pow(T, -0.5); }

// Sizes of the terms of one ion, entry z of the lists named by E and f.
inline void require_terms(const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                          const PairTable& f_vs_T_KK, const char* g_name, const ArgumentName& E,
                          const ArgumentName& f, std::size_t z) {
  transition::detail::require_term_energies(g_K, E_K, g_name, E, z);
  const std::size_t K = static_cast<std::size_t>(g_K.size());
  if (K < 2) return;  // no pair is read
  bool ok = f_vs_T_KK.size() >= K;
  for (std::size_t i = 0; ok && i < K; ++i) ok = f_vs_T_KK[i].size() >= K;
  orvane::detail::require(ok, [&] { return f(z) + ": needs K lists of K tables"; });
}

inline void require_ions(const ElementList<Eigen::VectorXd>& g_ZK,
                         const ElementList<Eigen::VectorXd>& E_ZK,
                         const ElementList<PairTable>& f_vs_T_ZKK, const ArgumentName& E,
                         const ArgumentName& f) {
  orvane::detail::require(E_ZK.size() >= g_ZK.size(),
                          "E_ZK: needs at least as many entries as g_ZK");
  orvane::detail::require(f_vs_T_ZKK.size() >= g_ZK.size(),
                          "f_vs_T_ZKK: needs at least as many entries as g_ZK");
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    require_terms(g_ZK[z], E_ZK[z], f_vs_T_ZKK[z], "g_ZK", E, f, z);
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

// The effective collision strength of one pair with data, prepared for many
// temperatures: its table's ends and logarithms taken once.
struct Strength {
  double T_first, U_first, T_last, U_last;
  Log10xyTable table;

  // same_x: a prepared table on the same temperatures, or null.
  Strength(const Bivariate& f_vs_T, const Log10xyTable* same_x)
      : T_first(f_vs_T(0, 0)),
        U_first(f_vs_T(1, 0)),
        T_last(f_vs_T(0, f_vs_T.cols() - 1)),
        U_last(f_vs_T(1, f_vs_T.cols() - 1)),
        table(same_x ? Log10xyTable(*same_x, f_vs_T.row(1).transpose()) : Log10xyTable(f_vs_T)) {}

  // Where T falls: below or above the table, or inside it in bracket b; the
  // same for every table on these temperatures.
  struct Place {
    int side;  // -1 below, 1 above, 0 inside
    math::detail::Bracket b;
  };

  // The place of T with lx = log10(T). Points come in ascending order of lx
  // (NaN last), h walking through the table.
  Place place(double T, double lx, Eigen::Index& h) const {
    if (T < T_first) return {-1, {}};
    if (T > T_last) return {1, {}};
    const Eigen::Index k =
        table.sorted() && !std::isnan(lx) ? table.nearest_ascending(lx, h) : table.nearest(lx);
    return {0, table.bracket(lx, k)};
  }

  // Upsilon at a place, as detail::Upsilon gives it.
  double at(const Place& at_T) const {
    if (at_T.side < 0) return U_first;
    if (at_T.side > 0) return U_last;
    return table.at(at_T.b);
  }
};

// One ion prepared for many points. Its pairs run column by column (j by j,
// then i < j), the storage order of the upper triangle.
struct Ion {
  Eigen::Index K;
  const Eigen::VectorXd& g_K;
  Eigen::ArrayXd minus_E_ij;  // -(E_K(j) - E_K(i))
  std::vector<Eigen::Index> with_data;  // entries of the pairs with data in the K x K matrix
  std::vector<Strength> strengths;
  std::vector<char> same_place;        // on the temperatures of the one before
  std::vector<Eigen::Index> h;         // their walks through the tables (the first of a run)
  std::vector<double> a_g;             // a / g_i at the point
  Eigen::ArrayXd x;                    // -E_ij / kT at the point

  Ion(const Eigen::VectorXd& g, const Eigen::VectorXd& E_K, const PairTable& f_vs_T_KK)
      : K(g.size()), g_K(g), a_g(static_cast<std::size_t>(K)) {
    const std::vector<double> E_ij = orvane::detail::pair_differences(E_K, K);
    minus_E_ij = -Eigen::Map<const Eigen::ArrayXd>(E_ij.data(), static_cast<Eigen::Index>(E_ij.size()));
    x.resize(minus_E_ij.size());
    std::size_t tables = 0;
    for (Eigen::Index j = 1; j < K; ++j)
      for (Eigen::Index i = 0; i < j; ++i)
        tables += f_vs_T_KK[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)].cols() > 0;
    strengths.reserve(tables);  // so that a table that shares logarithms stays in place
    // Pairs tabulated on the temperatures of the pair before share its
    // logarithms, and at each point its place on them.
    const Bivariate* previous = nullptr;
    for (Eigen::Index j = 1; j < K; ++j)
      for (Eigen::Index i = 0; i < j; ++i) {
        const Bivariate& f_vs_T =
            f_vs_T_KK[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        if (f_vs_T.cols() == 0) continue;
        const bool same = previous && previous->cols() == f_vs_T.cols() &&
                          previous->row(0) == f_vs_T.row(0);
        strengths.emplace_back(f_vs_T, same ? &strengths.back().table : nullptr);
        same_place.push_back(same);
        with_data.push_back(i + j * K);
        previous = &f_vs_T;
      }
    h.assign(strengths.size(), 0);
  }

  // The matrix at temperature T (kT = T k_B, lx = log10 T) and a = N_e C T^-1/2:
  // the upper triangle column by column, the rest set to zero.
  Eigen::MatrixXd R_KK(double T, double kT, double lx, double a) {
    for (Eigen::Index i = 0; i < K; ++i) a_g[static_cast<std::size_t>(i)] = a / g_K(i);
    // -E_ij / kT of every pair in one vectorised loop.
    x = minus_E_ij / kT;
    // a / g_i exp(-E_ij / kT) for every pair, then Upsilon times that for the
    // pairs with data (Upsilon = 1 leaves it as it is).
    Eigen::MatrixXd R(K, K);
    std::size_t p = 0;
    for (Eigen::Index j = 0; j < K; ++j) {
      double* column = R.data() + j * K;
      for (Eigen::Index i = 0; i < j; ++i, ++p)
        column[i] = a_g[static_cast<std::size_t>(i)] * std::exp(x(static_cast<Eigen::Index>(p)));
      std::fill(column + j, column + K, 0.0);
    }
    Strength::Place at_T{};
    for (std::size_t t = 0; t < strengths.size(); ++t) {
      if (!same_place[t]) at_T = strengths[t].place(T, lx, h[t]);
      double& R_ij = R.data()[with_data[t]];
      R_ij = strengths[t].at(at_T) * R_ij;
    }
    return R;
  }
};

}  // namespace detail

inline double R_ij(const double& T, const double& N_e, const double& g_i, const double& E_ij,
                   const Bivariate& f_vs_T) {
  return detail::rate(detail::Upsilon(T, f_vs_T), detail::prefactor(T, N_e), g_i, E_ij, T);
}

inline Eigen::MatrixXd R_KK(const double& T, const double& N_e, const Eigen::VectorXd& g_K,
                            const Eigen::VectorXd& E_K, const PairTable& f_vs_T_KK) {
  using detail::ArgumentName;
  detail::require_terms(g_K, E_K, f_vs_T_KK, "g_K", ArgumentName::plain("E_K"),
                        ArgumentName::plain("f_vs_T_KK"), 0);
  return detail::R_KK(T, N_e, g_K, E_K, f_vs_T_KK);
}

inline ElementList<Eigen::MatrixXd> R_ZKK(const double& T, const double& N_e,
                                          const ElementList<Eigen::VectorXd>& g_ZK,
                                          const ElementList<Eigen::VectorXd>& E_ZK,
                                          const ElementList<PairTable>& f_vs_T_ZKK) {
  using detail::ArgumentName;
  detail::require_ions(g_ZK, E_ZK, f_vs_T_ZKK, ArgumentName::plain("E_ZK"),
                       ArgumentName::plain("f_vs_T_ZKK"));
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
  using detail::ArgumentName;
  const Eigen::Index X = T_X.size();
  orvane::detail::require(N_e_X.size() >= X, "N_e_X: needs at least as many entries as T_X");
  detail::require_ions(g_ZK, E_ZK, f_vs_T_ZKK, ArgumentName::ions("E_ZK"),
                       ArgumentName::ions("f_vs_T_ZKK"));
  const std::size_t Z = g_ZK.size();
  std::vector<detail::Ion> ions;
  ions.reserve(Z);
  for (std::size_t z = 0; z < Z; ++z) ions.emplace_back(g_ZK[z], E_ZK[z], f_vs_T_ZKK[z]);
  const Eigen::VectorXd lx_X = math::detail::log10_of(T_X, X);
  std::vector<Eigen::Index> order(static_cast<std::size_t>(X));
  std::iota(order.begin(), order.end(), Eigen::Index(0));
  const auto nan_from = std::stable_partition(order.begin(), order.end(),
                                              [&](Eigen::Index x) { return !std::isnan(lx_X(x)); });
  std::sort(order.begin(), nan_from,
            [&](Eigen::Index a, Eigen::Index b) { return lx_X(a) < lx_X(b); });

  PointList<ElementList<Eigen::MatrixXd>> R(static_cast<std::size_t>(X));
  for (const Eigen::Index x : order) {
    const double T = T_X(x);
    const double a = detail::prefactor(T, N_e_X(x));
    ElementList<Eigen::MatrixXd>& R_x = R[static_cast<std::size_t>(x)];
    R_x.reserve(Z);
    for (detail::Ion& ion : ions) R_x.push_back(ion.R_KK(T, T * k_B, lx_X(x), a));
  }
  return R;
}

}  // namespace collisional_excitation
}  // namespace transition
}  // namespace orvane
