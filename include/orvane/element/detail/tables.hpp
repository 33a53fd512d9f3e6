// Builders of the ion data results from compiled literals: every result starts
// from its zero object (0.0 entries, empty tables) and receives the stored
// values in short copy loops, so large tables cost one array each to compile.
#pragma once

#include <cstddef>
#include <vector>

#include <Eigen/Dense>

#include <orvane/element/detail/cooling_grid.hpp>
#include <orvane/types.hpp>

namespace orvane {
namespace element {
namespace detail {

// One stored matrix entry at (i, j).
struct Entry {
  int i;
  int j;
  double value;
};

// One stored two-row table: entry [i][j] of a pair list (for a term list i
// alone), n columns; row 0 starts at offset x of the abscissae, row 1 at
// offset y of the values.
struct Table {
  int i;
  int j;
  int n;
  int x;
  int y;
};

// Vector of K stored values, one store per index in index order.
template <int K>
Eigen::VectorXd term_vector(const double (&v)[K]) {
  Eigen::VectorXd r = Eigen::VectorXd::Zero(K);
  for (int k = 0; k < K; ++k) r(k) = v[k];
  return r;
}

// K x K zero matrix without stored entries.
inline Eigen::MatrixXd pair_matrix(int K) { return Eigen::MatrixXd::Zero(K, K); }

// K x K zero matrix with one store per entry.
template <std::size_t N>
Eigen::MatrixXd pair_matrix(int K, const Entry (&e)[N]) {
  Eigen::MatrixXd r = pair_matrix(K);
  for (const Entry& s : e) r(s.i, s.j) = s.value;
  return r;
}

// Fills `b` with table `t`.
inline void fill(Bivariate& b, const Table& t, const double* x, const double* y) {
  b.resize(2, t.n);
  for (int c = 0; c < t.n; ++c) {
    b(0, c) = x[t.x + c];
    b(1, c) = y[t.y + c];
  }
}

// K lists of K empty tables.
inline std::vector<std::vector<Bivariate>> pair_tables(int K) {
  return std::vector<std::vector<Bivariate>>(K, std::vector<Bivariate>(K));
}

// K lists of K tables, entry [i][j] of each stored table filled.
template <std::size_t N>
std::vector<std::vector<Bivariate>> pair_tables(int K, const Table (&t)[N], const double* x,
                                                const double* y) {
  std::vector<std::vector<Bivariate>> r = pair_tables(K);
  for (const Table& s : t) fill(r[s.i][s.j], s, x, y);
  return r;
}

// K empty tables.
inline std::vector<Bivariate> term_tables(int K) { return std::vector<Bivariate>(K); }

// K tables, entry i of each stored table filled.
template <std::size_t N>
std::vector<Bivariate> term_tables(int K, const Table (&t)[N], const double* x, const double* y) {
  std::vector<Bivariate> r = term_tables(K);
  for (const Table& s : t) fill(r[s.i], s, x, y);
  return r;
}

// The tables of an ion without pairs: one list holding one fixed 2 x 0 table.
inline std::vector<std::vector<Eigen::Matrix<double, 2, 0>>> one_term_pair_tables() {
  return std::vector<std::vector<Eigen::Matrix<double, 2, 0>>>(
      1, std::vector<Eigen::Matrix<double, 2, 0>>(1));
}

// One fixed 2 x 0 table per term: an ion without cross sections (a one-term
// ion has one).
inline std::vector<Eigen::Matrix<double, 2, 0>> empty_tables(std::size_t K) {
  return std::vector<Eigen::Matrix<double, 2, 0>>(K);
}

// The 0 x 0 matrix of an ion without pairs.
inline Eigen::MatrixXd one_term_matrix() { return Eigen::MatrixXd(Eigen::Matrix<double, 0, 0>::Zero()); }

// Cooling efficiencies on the shared temperature grid: row 0 T_cooling, row 1 `Lambda`.
inline Eigen::Matrix<double, 2, 189> cooling_table(const double (&Lambda)[189]) {
  Eigen::Matrix<double, 2, 189> r;
  for (int c = 0; c < 189; ++c) {
    r(0, c) = T_cooling[c];
    r(1, c) = Lambda[c];
  }
  return r;
}

}  // namespace detail
}  // namespace element
}  // namespace orvane
