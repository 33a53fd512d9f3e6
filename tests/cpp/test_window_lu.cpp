/*
 * Tests the windowed LU solver on column diagonally dominant matrices built from random rates,
 * comparing it with Eigen's partial-pivoting LU. problem builds a rate matrix in one block per
 * ion, optionally sharing one level with the next block, together with the windows covering those
 * blocks. shapes lists the block layouts that are run through several dt values and seeds. The
 * checks cover per-component relative accuracy, that A is overwritten by its unit-lower L and its
 * U, that results are bitwise independent of memory placement, that only window entries are
 * touched, and that each broken premise returns false with A and q left as they were. When built
 * with AVX2, the vectorised solvers get the same placement checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <orvane/population/detail/window_lu.hpp>

namespace wl = orvane::population::detail;

namespace {

// A system A q = p, together with the windows that tile its levels, as built by problem.
struct Problem {
  Eigen::MatrixXd A;
  Eigen::VectorXd p;
  std::vector<wl::Window> windows;
};

// I - dt Q of ions of K[z] terms, ion z coupled to the next level after it
// where coupled[z]: every pair of terms of an ion has a rate, a coupled ion
// exchanges rates with that level. Rates are u 10^v, v uniform in [-9, -1),
// about a fifth of them 0; p spans 12 decades.
Problem problem(const std::vector<Eigen::Index>& K, const std::vector<bool>& coupled, double dt, unsigned seed) {
  // The fixed seed makes each case reproducible; the same seed with another dt draws the same S
  // and p, which only scale differently into A.
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const auto rate = [&] { return u(g) < 0.2 ? 0.0 : u(g) * std::pow(10.0, -9.0 + 8.0 * u(g)); };
  // N is the total number of terms over all ions.
  Eigen::Index N = 0;
  for (Eigen::Index k : K) N += k;
  Problem r;
  Eigen::MatrixXd S = Eigen::MatrixXd::Zero(N, N);
  Eigen::Index o = 0;
  for (std::size_t z = 0; z < K.size(); ++z) {
    // Each ion's block is full: every ordered pair of distinct terms gets its own rate, so S need
    // not be symmetric.
    for (Eigen::Index i = o; i < o + K[z]; ++i)
      for (Eigen::Index j = o; j < o + K[z]; ++j)
        if (i != j) S(i, j) = rate();
    // An ion without terms is never coupled and gets no window, so with K = {3, 0, 4} the first
    // ion couples with level 3, the first term of the third ion. coupled must be false for the
    // last ion with terms, since o + K[z] would then be N, outside S.
    const bool c = coupled[z] && K[z] > 0;
    for (Eigen::Index i = o; c && i < o + K[z]; ++i) {
      S(i, o + K[z]) = rate();
      S(o + K[z], i) = rate();
    }
    // The window starts at o and spans n = K[z] levels, plus the shared level when coupled, with e
    // = K[z]. For {9, 5, 3} coupled {true, true, false} this gives (0, 10, 9), (9, 6, 5) and (14,
    // 3, 3).
    if (K[z] > 0) r.windows.push_back({o, K[z] + (c ? 1 : 0), K[z]});
    o += K[z];
  }
  // A(a, b) = -dt S(b, a), A(i, i) = 1 + dt sum_j S(i, j); zeros as -0.
  r.A = S.transpose() * -dt;
  // Column i of A holds -dt S(i, ·) off the diagonal, so each diagonal is 1 + dt times its
  // column's off-diagonal magnitudes. For dt > 0 every column is then dominant by 1 before
  // rounding; for dt < 0 the off-diagonals turn positive and the diagonal may go negative.
  for (Eigen::Index i = 0; i < N; ++i) r.A(i, i) = (S.row(i).sum() - S(i, i)) * dt + 1.0;
  r.p.resize(N);
  // p(i) is in [0.5, 1.5) times 10^(-12 u), so components run from about 1.5 down to about 5e-13.
  for (Eigen::Index i = 0; i < N; ++i) r.p(i) = (0.5 + u(g)) * std::pow(10.0, -12.0 * u(g));
  return r;
}

// Compares bit for bit, so -0 and +0 differ and a NaN matches only identical NaN bits; it is used
// where results must be identical, not merely close.
bool same_bits(const double* a, const double* b, Eigen::Index n) {
  return std::memcmp(a, b, sizeof(double) * static_cast<std::size_t>(n)) == 0;
}

struct Shape {
  const char* name;
  std::vector<Eigen::Index> K;
  std::vector<bool> coupled;
};

// {1, 1, 1, 1}, with every ion coupled except the last, gives windows (0, 2, 1), (1, 2, 1), (2, 2,
// 1) and (3, 1, 1).
const std::vector<Shape>& shapes() {
  static const std::vector<Shape> s{
      {"no levels", {}, {}},
      {"one window", {7}, {false}},
      {"one level", {1}, {false}},
      {"two uncoupled windows", {6, 5}, {false, false}},
      {"three windows sharing levels", {9, 5, 3}, {true, true, false}},
      {"one-level window after a shared level", {4, 1}, {true, false}},
      {"windows of one eliminated level", {1, 1, 1, 1}, {true, true, true, false}},
      {"shared, then not", {6, 4, 5}, {true, false, false}},
      {"coupled across an ion without levels", {3, 0, 4}, {true, false, false}},
      {"panel remainders", {13, 17, 9}, {true, true, false}},
      {"20 levels", {19, 1}, {true, false}},
      {"52 levels", {51, 1}, {true, false}},
  };
  return s;
}

}  // namespace

// Against Eigen's partial-pivoting LU (which exchanges no rows here): every
// component, however small, agrees relative to itself; A holds L and U with
// L U = A to rounding; the bits do not depend on where A lies in memory.
TEST(WindowLu, SolvesLikePartialPivotingLu) {
  for (const Shape& s : shapes()) {
    for (double dt : {1e-6, 1e-3, 1.0, 1e3}) {
      for (unsigned seed : {1u, 2u}) {
        const Problem pr = problem(s.K, s.coupled, dt, seed);
        const Eigen::Index N = pr.A.rows();
        const std::string at = std::string(s.name) + ", dt " + std::to_string(dt) + ", seed " + std::to_string(seed);
        Eigen::MatrixXd A = pr.A;
        // q starts at -1, while want is positive (A is an M-matrix and p > 0), so a component the
        // solver never writes cannot pass.
        Eigen::VectorXd q = Eigen::VectorXd::Constant(N, -1.0);
        ASSERT_TRUE(wl::solve_dominant(A.data(), N, pr.windows.data(), pr.windows.size(), pr.p.data(), q.data()))
            << at;
        // With no levels, only the true return is checked.
        if (N == 0) continue;
        const Eigen::VectorXd want = Eigen::PartialPivLU<Eigen::MatrixXd>(pr.A).solve(pr.p);
        // The bound scales with want(i) itself, so a component near 5e-13 must match to about
        // 5e-26, not to a tolerance set by the largest component.
        for (Eigen::Index i = 0; i < N; ++i) EXPECT_LE(std::abs(q(i) - want(i)), 1e-13 * want(i)) << at << ", q " << i;

        // After the solve, A's strictly lower part holds L below a unit diagonal and its upper
        // part holds U.
        const Eigen::MatrixXd L = Eigen::MatrixXd(A.triangularView<Eigen::StrictlyLower>()) +
                                  Eigen::MatrixXd::Identity(N, N);
        const Eigen::MatrixXd U = A.triangularView<Eigen::Upper>();
        // The bound is the componentwise 1e-14 |L| |U| of LU backward error, which stays
        // meaningful for tiny entries.
        const Eigen::ArrayXXd bound = 1e-14 * (L.cwiseAbs() * U.cwiseAbs()).array();
        EXPECT_TRUE(((L * U - pr.A).array().abs() <= bound).all()) << at;

        // One spare leading double shifts B by 8 bytes against the vector's storage, and this
        // other alignment must give bit-identical factors and solution.
        std::vector<double> buffer(static_cast<std::size_t>(N * N + 1));
        double* B = buffer.data() + 1;
        std::memcpy(B, pr.A.data(), sizeof(double) * static_cast<std::size_t>(N * N));
        Eigen::VectorXd r(N);
        ASSERT_TRUE(wl::solve_dominant(B, N, pr.windows.data(), pr.windows.size(), pr.p.data(), r.data()));
        EXPECT_TRUE(same_bits(B, A.data(), N * N) && same_bits(r.data(), q.data(), N)) << at;
      }
    }
  }
}

// Entries outside the windows are neither read nor written.
TEST(WindowLu, UsesOnlyTheWindows) {
  // {6, 4, 5} with only the first ion coupled gives windows (0, 7, 6), (6, 4, 4) and (10, 5, 5),
  // with N = 15.
  const Problem pr = problem({6, 4, 5}, {true, false, false}, 1.0, 3);
  const Eigen::Index N = pr.A.rows();
  Eigen::MatrixXd A = pr.A, B = pr.A;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<bool> inside(static_cast<std::size_t>(N * N), false);
  // Marks the column-major indices j N + i of each n by n window square, which is the order of
  // B(k) and A.data().
  for (const wl::Window& w : pr.windows)
    for (Eigen::Index j = w.o; j < w.o + w.n; ++j)
      for (Eigen::Index i = w.o; i < w.o + w.n; ++i) inside[static_cast<std::size_t>(j * N + i)] = true;
  for (Eigen::Index k = 0; k < N * N; ++k)
    if (!inside[static_cast<std::size_t>(k)]) B(k) = nan;
  Eigen::VectorXd q(N), r(N);
  ASSERT_TRUE(wl::solve_dominant(A.data(), N, pr.windows.data(), pr.windows.size(), pr.p.data(), q.data()));
  ASSERT_TRUE(wl::solve_dominant(B.data(), N, pr.windows.data(), pr.windows.size(), pr.p.data(), r.data()));
  EXPECT_TRUE(same_bits(q.data(), r.data(), N));
  // Inside entries must match the unpoisoned run bit for bit, and outside entries must still be
  // NaN, so none of them was written.
  for (Eigen::Index k = 0; k < N * N; ++k)
    EXPECT_TRUE(inside[static_cast<std::size_t>(k)] ? same_bits(&A(k), &B(k), 1) : std::isnan(B(k))) << "entry " << k;
}

// Where the premise fails, false with A and q as they were: windows
// (0, 6, 5), (5, 5, 4), (9, 3, 3), levels 5 and 9 shared.
TEST(WindowLu, PremiseFailuresLeaveAAndQUntouched) {
  const Problem pr = problem({5, 4, 3}, {true, true, false}, 1.0, 4);
  const Eigen::Index N = pr.A.rows();
  ASSERT_EQ(N, 12);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  using Edit = std::function<void(Eigen::MatrixXd&)>;
  // Sum of the magnitudes of the other entries of column j in rows [lo, hi),
  // in row order.
  const auto others = [](const Eigen::MatrixXd& A, Eigen::Index j, Eigen::Index lo, Eigen::Index hi) {
    double s = 0.0;
    for (Eigen::Index i = lo; i < hi; ++i)
      if (i != j) s -= A(i, j);
    return s;
  };
  // Each edit breaks the premise at one entry inside the windows, through a sign, a non-finite
  // value, or a diagonal that does not strictly exceed its column's off-diagonal magnitudes. For
  // the shared level 5, rows [0, 10) span both windows, so the diagonal must exceed the combined
  // sum, not only one window's part.
  const std::vector<std::pair<const char*, Edit>> edits{
      {"positive off-diagonal entry", [](Eigen::MatrixXd& A) { A(2, 1) = 1e-3; }},
      {"NaN off the diagonal", [&](Eigen::MatrixXd& A) { A(3, 0) = nan; }},
      {"+inf off the diagonal", [&](Eigen::MatrixXd& A) { A(0, 4) = inf; }},
      {"-inf off the diagonal", [&](Eigen::MatrixXd& A) { A(7, 6) = -inf; }},
      {"NaN on the diagonal", [&](Eigen::MatrixXd& A) { A(8, 8) = nan; }},
      {"+inf on the diagonal", [&](Eigen::MatrixXd& A) { A(2, 2) = inf; }},
      {"negative diagonal", [](Eigen::MatrixXd& A) { A(1, 1) = -1.0; }},
      {"diagonal below the sum", [&](Eigen::MatrixXd& A) { A(3, 3) = 0.5 * others(A, 3, 0, 6); }},
      {"diagonal equal to the sum", [&](Eigen::MatrixXd& A) { A(4, 4) = others(A, 4, 0, 6); }},
      {"shared diagonal equal to the sum", [&](Eigen::MatrixXd& A) { A(5, 5) = others(A, 5, 0, 10); }},
      {"NaN in a shared corner", [&](Eigen::MatrixXd& A) { A(9, 9) = nan; }},
      {"NaN in a shared column, previous window", [&](Eigen::MatrixXd& A) { A(0, 5) = nan; }},
      {"NaN in a shared row", [&](Eigen::MatrixXd& A) { A(5, 0) = nan; }},
      {"infinite sum of finite entries", [](Eigen::MatrixXd& A) {
         // Two finite magnitudes of 1e308 add up to infinity in double, which exceeds the finite
         // diagonal 1.7e308, so overflow in a column sum must also give false.
         A(1, 0) = A(2, 0) = -1e308;
         A(0, 0) = 1.7e308;
       }},
  };
  const std::vector<wl::Window> good = pr.windows;
  // In good, each window starts where the previous one's e levels end (0 + 5 = 5, 5 + 4 = 9), n is
  // e or e + 1, and the last window has n = e and ends at N = 12. Each tiling here breaks one of
  // these rules: "gap" starts at 6 instead of 5, and (9, 4, 3) would reach past N.
  const std::vector<std::pair<const char*, std::vector<wl::Window>>> tilings{
      {"short of N", {{0, 6, 5}, {5, 5, 4}}},
      {"gap", {{0, 6, 5}, {6, 4, 4}, {10, 2, 2}}},
      {"last window shares a level", {{0, 6, 5}, {5, 5, 4}, {9, 4, 3}}},
      {"n = e + 2", {{0, 7, 5}, {5, 5, 4}, {9, 3, 3}}},
      {"empty window", {{0, 6, 5}, {5, 0, 0}, {5, 5, 4}, {9, 3, 3}}},
  };
  std::vector<std::pair<std::string, std::pair<Eigen::MatrixXd, std::vector<wl::Window>>>> cases;
  for (const auto& e : edits) {
    Eigen::MatrixXd A = pr.A;
    e.second(A);
    cases.push_back({e.first, {A, good}});
  }
  for (const auto& t : tilings) cases.push_back({t.first, {pr.A, t.second}});
  Eigen::VectorXd q0(N);
  // The distinct nonzero values 0.25, 1.25, ... let the bit check catch any write to q.
  for (Eigen::Index i = 0; i < N; ++i) q0(i) = 0.25 + i;
  for (const auto& c : cases) {
    const Eigen::MatrixXd& A0 = c.second.first;
    const std::vector<wl::Window>& w = c.second.second;
    Eigen::MatrixXd A = A0;
    Eigen::VectorXd q = q0;
    // dominant alone must also report the failure, and since the bit check runs after both calls,
    // neither call may change A.
    EXPECT_FALSE(wl::dominant(A.data(), N, w.data(), w.size())) << c.first;
    EXPECT_FALSE(wl::solve_dominant(A.data(), N, w.data(), w.size(), pr.p.data(), q.data())) << c.first;
    EXPECT_TRUE(same_bits(A.data(), A0.data(), N * N) && same_bits(q.data(), q0.data(), N)) << c.first;
  }
  // Control case: the unedited A with good windows does solve, so each false above comes from its
  // edit or tiling.
  Eigen::MatrixXd A = pr.A;
  Eigen::VectorXd q = q0;
  EXPECT_TRUE(wl::solve_dominant(A.data(), N, good.data(), good.size(), pr.p.data(), q.data()));
}

#if ORVANE_LU_AVX2
#include <cstdint>

#include "lu_avx2.hpp"

namespace {

// n values (NaN where none are given) `offset` doubles past a 64-byte boundary.
class Placed {
 public:
  Placed(const double* values, Eigen::Index n, std::size_t offset)
      : buffer_(static_cast<std::size_t>(n) + 16, std::numeric_limits<double>::quiet_NaN()) {
    // lead counts doubles up to the next 64-byte boundary. Vector storage is 8-byte aligned, so
    // lead is 0 to 7; an address 24 bytes past a boundary gives (64 - 24) / 8 = 5. With offset at
    // most 3, the 16 spare doubles leave room for n values.
    const std::size_t lead = (64 - reinterpret_cast<std::uintptr_t>(buffer_.data()) % 64) % 64 / sizeof(double);
    data_ = buffer_.data() + lead + offset;
    // Without values the n slots stay NaN, so an output slot that is never written fails any
    // comparison.
    if (values) std::memcpy(data_, values, sizeof(double) * static_cast<std::size_t>(n));
  }
  double* data() { return data_; }

 private:
  std::vector<double> buffer_;
  double* data_;
};

// Checks at run time that the processor has both AVX2 and FMA, since the build flag only means the
// kernels were compiled.
bool avx2() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }

}  // namespace

// The AVX2 solvers of the step: wherever A, p and q lie, the same bits. The
// windowed LU agrees with Eigen's LU as the portable one does; the partial-
// pivoting LU (I + dt Q, where rows are exchanged) leaves A as it is and
// solves A q = p to rounding.
TEST(WindowLuAvx2, BitsDoNotDependOnWhereTheValuesLie) {
  if (!avx2()) GTEST_SKIP() << "the processor lacks AVX2 or FMA";
  for (const Shape& s : shapes()) {
    for (double dt : {1e-3, 1.0, 1e3}) {
      const std::string at = std::string(s.name) + ", dt " + std::to_string(dt);
      const Problem dominant = problem(s.K, s.coupled, dt, 4);
      // Negating dt with the same seed draws the same S and p, but makes the off-diagonals
      // positive and lets the diagonals fall below their columns' magnitudes, which forces row
      // exchanges.
      const Problem pivoting = problem(s.K, s.coupled, -dt, 4);
      const Eigen::Index N = dominant.A.rows();
      if (N == 0) continue;
      const Eigen::VectorXd want = Eigen::PartialPivLU<Eigen::MatrixXd>(dominant.A).solve(dominant.p);
      std::vector<double> first_dominant, first_pivoting;
      // A offsets 0 to 3 cover each double position within a 32-byte vector, while p and q share
      // an offset of 0, 1 or 3.
      for (std::size_t offset_A = 0; offset_A < 4; ++offset_A) {
        for (std::size_t offset_q : {0, 1, 3}) {
          const std::string where = at + ", A at +" + std::to_string(offset_A) + ", q at +" + std::to_string(offset_q);
          Placed A(dominant.A.data(), N * N, offset_A), p(dominant.p.data(), N, offset_q), q(nullptr, N, offset_q);
          ASSERT_TRUE(orvane_python::solve_dominant_avx2(A.data(), N, dominant.windows.data(),
                                                         dominant.windows.size(), p.data(), q.data()))
              << where;
          // Only the first placement is compared with Eigen; every later placement must reproduce
          // its bits exactly.
          if (first_dominant.empty()) {
            first_dominant.assign(q.data(), q.data() + N);
            for (Eigen::Index i = 0; i < N; ++i) EXPECT_LE(std::abs(q.data()[i] - want(i)), 1e-13 * want(i)) << where;
          }
          EXPECT_TRUE(same_bits(q.data(), first_dominant.data(), N)) << where;

          Placed B(pivoting.A.data(), N * N, offset_A), b(pivoting.p.data(), N, offset_q), x(nullptr, N, offset_q);
          // t gives lu_solve_avx2 N ints of its own.
          std::vector<int> t(static_cast<std::size_t>(N));
          orvane_python::lu_solve_avx2(B.data(), N, b.data(), x.data(), t.data());
          // Unlike solve_dominant, lu_solve_avx2 must leave B bit-identical to its input.
          EXPECT_TRUE(same_bits(B.data(), pivoting.A.data(), N * N)) << where;
          if (first_pivoting.empty()) {
            first_pivoting.assign(x.data(), x.data() + N);
            const Eigen::Map<const Eigen::VectorXd> v(x.data(), N);
            // With row exchanges, only a backward-stable solve is asked for: max |A v - p| must
            // stay within 1e-14 of max (|A| |v|).
            const double residual = (pivoting.A * v - pivoting.p).cwiseAbs().maxCoeff();
            EXPECT_LE(residual, 1e-14 * (pivoting.A.cwiseAbs() * v.cwiseAbs()).maxCoeff()) << where;
          }
          EXPECT_TRUE(same_bits(x.data(), first_pivoting.data(), N)) << where;
        }
      }
    }
  }
}
#endif
