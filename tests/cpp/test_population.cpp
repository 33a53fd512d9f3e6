/*
 * Checks the population solvers. The Saha shares from the logarithmic route are compared with the
 * direct route. Generator Q is built from a non-square rate matrix. One step over several points
 * must equal the one-point step. The fused implicit matrix I - dt Q must carry exactly the bits of
 * the staged route S then Q, also when the rates are read through strided views, and the step must
 * equal an LU solve of that matrix. Random rate sets come from a seeded std::rand, so each case
 * repeats from run to run. Comparisons use memcmp where bits matter, so signed zeros and NaN bits
 * count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <array>
#include <cstring>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

#include <orvane/population/balance_equation.hpp>
#include <orvane/population/saha_ionization_equation.hpp>

namespace sie = orvane::population::saha_ionization_equation;
namespace be = orvane::population::balance_equation;

namespace {

// Copies a braced list into a dynamic vector in list order.
Eigen::VectorXd vec(std::initializer_list<double> v) {
  Eigen::VectorXd r(static_cast<Eigen::Index>(v.size()));
  Eigen::Index i = 0;
  for (double x : v) r(i++) = x;
  return r;
}

}  // namespace

// The logarithmic evaluation used for cold gas agrees with the direct one
// wherever the direct one is finite.
TEST(SahaIonizationEquation, LogarithmicSharesMatchDirectShares) {
  // There are three ions of one element with 3, 2 and 1 levels. The first level of each ion is at
  // zero energy.
  const Eigen::VectorXd I_Z = vec({7.9024681, 16.19921, 30.651});
  const orvane::ElementList<Eigen::VectorXd> g_ZK{vec({25.0, 35.0, 21.0}), vec({30.0, 42.0}), vec({25.0})};
  const orvane::ElementList<Eigen::VectorXd> E_ZK{vec({0.0, 0.859, 1.485}), vec({0.0, 0.232}), vec({0.0})};
  // Temperatures run from 600 K to 4e4 K at two electron densities. The 1e-300 term in the
  // tolerance lets shares that are almost zero still compare.
  for (double T : {600.0, 3.0e3, 8.0e3, 1.5e4, 4.0e4}) {
    for (double N_e : {1.0e6, 1.0e12}) {
      const Eigen::VectorXd direct = sie::N_Z(T, N_e, I_Z, g_ZK, E_ZK);
      const Eigen::VectorXd logarithmic = sie::detail::log_N_Z(T, N_e, I_Z, g_ZK, E_ZK);
      // The comparison only means something where the direct route gives finite shares, so a
      // non-finite result stops the case.
      ASSERT_TRUE(direct.allFinite());
      for (Eigen::Index z = 0; z < 3; ++z)
        EXPECT_NEAR(logarithmic(z), direct(z), 1e-12 * direct(z) + 1e-300) << "T " << T << " z " << z;
    }
  }
}

TEST(SahaIonizationEquation, LastRatioIsZeroAndColdSharesSumToOne) {
  // Two ions have one level each, and the second ion has an ionization energy of 0. The ratio past
  // the last ion is 0, and at 50 K the neutral ion holds the whole share of 1.
  const Eigen::VectorXd I_Z = vec({13.598434599702, 0.0});
  const orvane::ElementList<Eigen::VectorXd> g_ZK{vec({2.0}), vec({1.0})};
  const orvane::ElementList<Eigen::VectorXd> E_ZK{vec({0.0}), vec({0.0})};
  EXPECT_EQ(sie::Phi_Z(1.0e4, I_Z, g_ZK, E_ZK)(1), 0.0);
  const Eigen::VectorXd N = sie::N_Z(50.0, 1.0e10, I_Z, g_ZK, E_ZK);
  EXPECT_EQ(N(0), 1.0);
  EXPECT_EQ(N(1), 0.0);
}

// A non-square rate matrix: Q is its transpose with the first min(r, c)
// diagonal entries replaced by minus the off-diagonal row sums.
TEST(BalanceEquation, GeneratorOfNonSquareRates) {
  Eigen::MatrixXd S(2, 3);
  S << 9.0, 1.0, 2.0,
       3.0, 9.0, 4.0;
  const Eigen::MatrixXd Q = be::Q_KK(S);
  ASSERT_EQ(Q.rows(), 3);
  ASSERT_EQ(Q.cols(), 2);
  // Row 0 of S has the off-diagonal sum 1 + 2 = 3, so Q(0,0) = -3. Row 1 gives 3 + 4 = 7. The
  // other entries are S transposed, for example Q(2,1) = S(1,2) = 4.
  EXPECT_EQ(Q(0, 0), -3.0);
  EXPECT_EQ(Q(1, 1), -7.0);
  EXPECT_EQ(Q(0, 1), 3.0);
  EXPECT_EQ(Q(2, 0), 2.0);
  EXPECT_EQ(Q(2, 1), 4.0);
}

// Reused storage across points of different sizes gives the single-point result bit for bit.
TEST(BalanceEquation, PointStepsMatchSingleSteps) {
  // Upward rates lie strictly above the diagonal and downward rates below it. The second ion has
  // one level and no transitions.
  Eigen::MatrixXd up = Eigen::MatrixXd::Zero(3, 3), down = Eigen::MatrixXd::Zero(3, 3);
  up << 0.0, 1.0, 2.0, 0.0, 0.0, 3.0, 0.0, 0.0, 0.0;
  down << 0.0, 0.0, 0.0, 4.0, 0.0, 0.0, 5.0, 6.0, 0.0;
  const orvane::ElementList<Eigen::VectorXd> n_big{vec({0.5, 0.3, 0.1}), vec({0.1})};
  const orvane::ElementList<Eigen::MatrixXd> ij_big{up, Eigen::MatrixXd::Zero(1, 1)};
  const orvane::ElementList<Eigen::MatrixXd> ji_big{down, Eigen::MatrixXd::Zero(1, 1)};
  // Only the first ion couples to the next one. The last ion's coupling vectors are empty.
  const orvane::ElementList<Eigen::VectorXd> ik_big{vec({0.7, 0.8, 0.9}), Eigen::VectorXd()};
  const orvane::ElementList<Eigen::VectorXd> ki_big{vec({0.2, 0.3, 0.4}), Eigen::VectorXd()};
  const orvane::ElementList<Eigen::VectorXd> n_small{vec({1.0})};
  const orvane::ElementList<Eigen::MatrixXd> ij_small{Eigen::MatrixXd::Zero(1, 1)};
  const orvane::ElementList<Eigen::VectorXd> none{Eigen::VectorXd()};

  // Point 1 is a single ion with one level, placed between two three-level points, so buffers
  // shared across points meet a shrink and a regrowth.
  const auto result = be::n_t_plus_Delta_t_XZK(Eigen::VectorXd::Zero(3), {n_big, n_small, n_big},
                                               {ij_big, ij_small, ij_big}, {ji_big, ij_small, ji_big},
                                               {ik_big, none, ik_big}, {ki_big, none, ki_big}, 0.5);
  const auto big = be::n_t_plus_Delta_t_ZK(n_big, ij_big, ji_big, ik_big, ki_big, 0.5);
  ASSERT_EQ(result.size(), 3u);
  for (std::size_t x : {0u, 2u}) {
    ASSERT_EQ(result[x].size(), 2u);
    // Eigen's == compares every entry, so the per-point result must equal the one-point step
    // exactly.
    for (std::size_t z = 0; z < 2; ++z) EXPECT_TRUE(result[x][z] == big[z]);
  }
  // A lone level with no rates keeps its population of 1.
  EXPECT_EQ(result[1][0](0), 1.0);
  // The starting populations sum to 0.5 + 0.3 + 0.1 + 0.1 = 1, and the step keeps that total.
  EXPECT_NEAR(big[0].sum() + big[1].sum(), 1.0, 1e-15);
}

namespace {

// One set of per-ion rates in the shape the balance step takes: level-to-level matrices in both
// directions and the vectors coupling to the next ion.
struct Rates {
  orvane::ElementList<Eigen::MatrixXd> R_ij, R_ji;
  orvane::ElementList<Eigen::VectorXd> R_ik, R_ki;
};

// Ions of the given term counts with rates spanning many decades, ions 0 ...
// coupled - 1 coupled to their next ion.
Rates random_rates(std::initializer_list<Eigen::Index> K, std::size_t coupled, unsigned seed) {
  // A fixed seed makes each case repeat on the same C library.
  std::srand(seed);
  const auto draw = [](Eigen::Index rows, Eigen::Index cols) {
    Eigen::MatrixXd m(rows, cols);
    for (Eigen::Index i = 0; i < m.size(); ++i)
      m(i) = std::rand() / double(RAND_MAX) * std::pow(10.0, std::rand() % 10 - 3);
    return m;
  };
  Rates r;
  for (Eigen::Index k : K) {
    // Upward rates keep only the strictly upper triangle. Downward rates keep the lower triangle
    // together with its diagonal.
    r.R_ij.push_back(draw(k, k).triangularView<Eigen::StrictlyUpper>());
    r.R_ji.push_back(draw(k, k).triangularView<Eigen::Lower>());
  }
  for (std::size_t z = 0; z < coupled; ++z) {
    // For coupled = 3, ions 0 and 1 get one coupling entry per level, and ion 2, the last coupled
    // ion, gets empty vectors (k = 0).
    const Eigen::Index k = z + 1 < coupled ? r.R_ij[z].rows() : 0;
    r.R_ik.push_back(draw(k, 1));
    r.R_ki.push_back(draw(k, 1));
  }
  return r;
}

// I - dt Q through the stages S and Q, the operations of the step as stated.
Eigen::MatrixXd staged(const Rates& r, double Delta_t) {
  // Builds S from all rates and turns it into the generator, then scales by -dt and adds 1 on the
  // diagonal. This is the order of operations whose rounding the fused route is compared against.
  Eigen::MatrixXd A = be::Q_KK(be::S_KK(r.R_ij, r.R_ji, r.R_ik, r.R_ki));
  A *= -Delta_t;
  A.diagonal().array() += 1.0;
  return A;
}

// Calls the one-pass builder with the level count from levels(). A, s and the window list are
// output buffers, and the windows are copied out only when a pointer is passed.
template <class Matrices, class Vectors>
Eigen::MatrixXd fused(const Matrices& R_ij, const Matrices& R_ji, const Vectors& R_ik, const Vectors& R_ki,
                      double Delta_t, std::vector<orvane::population::detail::Window>* windows = nullptr) {
  Eigen::MatrixXd A;
  Eigen::VectorXd s;
  std::vector<orvane::population::detail::Window> w;
  be::detail::implicit_matrix(R_ij, R_ji, R_ik, R_ki, be::detail::levels(R_ij, R_ji, R_ik, R_ki), Delta_t, A, s, w);
  if (windows) *windows = w;
  return A;
}

Eigen::MatrixXd fused(const Rates& r, double Delta_t) { return fused(r.R_ij, r.R_ji, r.R_ik, r.R_ki, Delta_t); }

// The rates copied into other layouts and read through views: every entry
// `spacing` items apart, by rows (row_major) or by columns.
struct Viewed {
  // A deque keeps earlier buffers in place as new ones are added, so the pointers held by the
  // views stay valid.
  std::deque<std::vector<double>> storage;
  std::vector<orvane::detail::MatrixView> R_ij, R_ji;
  std::vector<orvane::detail::VectorView> R_ik, R_ki;

  Viewed(const Rates& r, bool row_major, Eigen::Index spacing) {
    for (std::size_t z = 0; z < r.R_ij.size(); ++z) {
      R_ij.push_back(matrix(r.R_ij[z], row_major, spacing));
      R_ji.push_back(matrix(r.R_ji[z], row_major, spacing));
    }
    for (std::size_t z = 0; z < r.R_ik.size(); ++z) {
      R_ik.push_back(vector(r.R_ik[z], spacing));
      R_ki.push_back(vector(r.R_ki[z], spacing));
    }
  }
  orvane::detail::MatrixView matrix(const Eigen::MatrixXd& m, bool row_major, Eigen::Index spacing) {
    // Each buffer holds size · spacing + 1 entries, all set to -1, so the gaps between read
    // entries hold a value unlike any rate.
    std::vector<double>& b = storage.emplace_back(static_cast<std::size_t>(m.size() * spacing + 1), -1.0);
    // For a 2 x 3 matrix at spacing 3, row-major strides are 9 and 3 and column-major strides are
    // 3 and 6. Entry (i, j) sits at i · rs + j · cs.
    const Eigen::Index rs = row_major ? m.cols() * spacing : spacing, cs = row_major ? spacing : m.rows() * spacing;
    for (Eigen::Index i = 0; i < m.rows(); ++i)
      for (Eigen::Index j = 0; j < m.cols(); ++j) b[static_cast<std::size_t>(i * rs + j * cs)] = m(i, j);
    return {b.data(), m.rows(), m.cols(), rs, cs};
  }
  orvane::detail::VectorView vector(const Eigen::VectorXd& v, Eigen::Index spacing) {
    std::vector<double>& b = storage.emplace_back(static_cast<std::size_t>(v.size() * spacing + 1), -1.0);
    for (Eigen::Index k = 0; k < v.size(); ++k) b[static_cast<std::size_t>(k * spacing)] = v(k);
    return {b.data(), v.size(), spacing};
  }
  template <class V>
  static orvane::detail::ViewList<V> list(const std::vector<V>& v) {
    // Wraps the vector's storage as a pointer and a count, so the vector must outlive the list.
    return {v.data(), v.size()};
  }
};

// Compares shapes and raw bytes, so -0.0 differs from 0.0 and NaNs match only with identical bits.
bool same_bits(const Eigen::MatrixXd& a, const Eigen::MatrixXd& b) {
  return a.rows() == b.rows() && a.cols() == b.cols() &&
         std::memcmp(a.data(), b.data(), sizeof(double) * static_cast<std::size_t>(a.size())) == 0;
}

}  // namespace

// I - dt Q written straight from the rates has the bits of the staged route:
// zeros outside the blocks as 0 (-dt), row sums in column order, signed zeros,
// infinities and NaNs (one NaN operand per operation) included.
TEST(BalanceEquation, ImplicitMatrixHasTheBitsOfTheStagedRoute) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  // The cases include an ion with no levels in the middle, no coupling at all, and an empty first
  // ion.
  std::vector<Rates> cases{random_rates({9, 5, 1}, 3, 1), random_rates({3, 0, 6, 2}, 4, 2),
                           random_rates({7, 4}, 1, 3), random_rates({4, 1}, 0, 4), random_rates({0, 5}, 2, 5)};
  Rates special = random_rates({6, 5, 1}, 3, 6);
  // NaN and infinite rates and couplings sit among ordinary values.
  special.R_ij[0](1, 4) = nan;
  special.R_ji[0](3, 0) = inf;
  special.R_ki[0](2) = -inf;
  special.R_ij[1](2, 2) = inf;  // an infinite diagonal: inf - inf in Q
  special.R_ij[0](0, 0) = -0.0;
  special.R_ji[0](0, 0) = -0.0;
  special.R_ik[0](5) = -0.0;
  // Couplings and rows made entirely of negative zeros check that sums keep the sign the staged
  // route gives.
  special.R_ki[1].setConstant(-0.0);
  special.R_ij[1].row(4).setConstant(-0.0);
  special.R_ji[1].row(4).setConstant(-0.0);
  cases.push_back(special);
  // Every case is run at zero and negative-zero steps, small, large and negative steps, and
  // infinite steps.
  for (std::size_t c = 0; c < cases.size(); ++c)
    for (double Delta_t : {0.0, -0.0, 1e-3, 1.0, 1e3, -2.0, inf, -inf})
      EXPECT_TRUE(same_bits(fused(cases[c], Delta_t), staged(cases[c], Delta_t))) << "case " << c << " dt " << Delta_t;
  // The NaN step leaves out the last case, whose NaN rate would meet the NaN step in one
  // operation.
  for (std::size_t c = 0; c + 1 < cases.size(); ++c)
    EXPECT_TRUE(same_bits(fused(cases[c], nan), staged(cases[c], nan))) << "case " << c;
  // Rates in other layouts, read through views: the same bits.
  for (std::size_t c = 0; c < cases.size(); ++c)
    for (bool row_major : {false, true})
      for (Eigen::Index spacing : {1, 3}) {
        // The same rates are copied into row-major and column-major buffers at spacings 1 and 3.
        const Viewed v(cases[c], row_major, spacing);
        for (double Delta_t : {1.0, -2.0, inf})
          EXPECT_TRUE(same_bits(fused(Viewed::list(v.R_ij), Viewed::list(v.R_ji), Viewed::list(v.R_ik),
                                      Viewed::list(v.R_ki), Delta_t),
                                staged(cases[c], Delta_t)))
              << "case " << c << " row_major " << row_major << " spacing " << spacing;
      }
}

// The windows of the non-zero entries: each ion's levels and, when it is
// coupled, the first level of the next ion with terms; ions without terms none.
TEST(BalanceEquation, WindowsOfTheImplicitMatrix) {
  using W = std::vector<std::array<Eigen::Index, 3>>;
  // For term counts 9, 5 and 1 the ions begin at 0, 9 and 14. The coupled ions 0 and 1 reach one
  // level further (10 and 6). An ion with no terms gets no window, and ion 0 of the second case
  // reaches the first level of ion 2.
  const std::vector<std::pair<Rates, W>> cases{
      {random_rates({9, 5, 1}, 3, 1), {{0, 10, 9}, {9, 6, 5}, {14, 1, 1}}},
      {random_rates({3, 0, 6, 2}, 4, 2), {{0, 4, 3}, {3, 7, 6}, {9, 2, 2}}},
      {random_rates({7, 4}, 1, 3), {{0, 7, 7}, {7, 4, 4}}},
      {random_rates({0, 5}, 2, 5), {{0, 5, 5}}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const Rates& r = cases[c].first;
    std::vector<orvane::population::detail::Window> w;
    fused(r.R_ij, r.R_ji, r.R_ik, r.R_ki, 1.0, &w);
    W got;
    for (const auto& x : w) got.push_back({x.o, x.n, x.e});
    EXPECT_EQ(got, cases[c].second) << "case " << c;
  }
}

// The header's step is Eigen's partial-pivoting LU of the staged I - dt Q.
TEST(BalanceEquation, StepSolvesTheStagedMatrixWithEigensLu) {
  const Rates r = random_rates({9, 5, 1}, 3, 7);
  orvane::ElementList<Eigen::VectorXd> n{Eigen::VectorXd::LinSpaced(9, 0.1, 0.9), Eigen::VectorXd::Constant(5, 0.2),
                                         vec({0.3})};
  for (double Delta_t : {1e-3, 1.0, 1e3}) {
    // The reference solves the staged matrix with Eigen's partial-pivoting LU, using the stacked
    // populations p_K(n) as the right-hand side.
    const Eigen::VectorXd want = Eigen::PartialPivLU<Eigen::MatrixXd>(staged(r, Delta_t)).solve(be::p_K(n));
    const auto got = be::n_t_plus_Delta_t_ZK(n, r.R_ij, r.R_ji, r.R_ik, r.R_ki, Delta_t);
    ASSERT_EQ(got.size(), 3u);
    const Eigen::VectorXd p = be::p_K(got);
    // The ions have 9 + 5 + 1 = 15 levels, and the stacked result must match the reference in
    // every bit.
    EXPECT_EQ(std::memcmp(p.data(), want.data(), sizeof(double) * 15), 0) << "dt " << Delta_t;
  }
}
