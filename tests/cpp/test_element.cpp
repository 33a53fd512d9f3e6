/*
 * Checks the ion data interfaces at compile time and at run time. The static_asserts pin each
 * accessor's exact return type and selected enum values, so a change in the data headers breaks
 * the build. The tests spot-check table shapes, sparsity and sample values for several ions; they
 * share no state and call each accessor afresh.
 */
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include <orvane/element/c_i.hpp>
#include <orvane/element/h_i.hpp>
#include <orvane/element/h_ii.hpp>
#include <orvane/element/n_ii.hpp>
#include <orvane/element/o_ii.hpp>

namespace {

using Fixed20 = Eigen::Matrix<double, 2, 0>;
using Cooling = Eigen::Matrix<double, 2, 189>;

namespace c_i = orvane::element::c_i;
namespace h_i = orvane::element::h_i;
namespace h_ii = orvane::element::h_ii;
namespace n_ii = orvane::element::n_ii;
namespace o_ii = orvane::element::o_ii;

// Yields the type of calling an F with no arguments; F is a function pointer here. For class types
// a const return type survives, so const Eigen::VectorXd and Eigen::VectorXd differ. For a scalar
// such as double, any const is dropped.
template <class F, class R>
constexpr bool returns = std::is_same<decltype(std::declval<F>()()), R>::value;

// Result types as the ion data interface fixes them (const values except Lambda_vs_T).
static_assert(returns<decltype(&h_i::Lambda_vs_T), Cooling>, "Lambda_vs_T is not const");
static_assert(returns<decltype(&h_i::f_vs_T_KK), const std::vector<std::vector<orvane::Bivariate>>>, "");
static_assert(returns<decltype(&h_i::E_K), const Eigen::VectorXd>, "");
static_assert(returns<decltype(&h_i::oscillator_strengths_doppler::f_KK), const Eigen::MatrixXd>, "");
static_assert(returns<decltype(&h_i::oscillator_strengths_stark::f_KK), const Eigen::MatrixXd>, "");
static_assert(returns<decltype(&h_i::n_K), const Eigen::VectorXd>, "");
static_assert(returns<decltype(&h_i::g_K), const Eigen::VectorXd>, "");
static_assert(returns<decltype(&h_i::I), double>, "");
static_assert(returns<decltype(&h_ii::f_vs_T_KK), const std::vector<std::vector<Fixed20>>>, "");
static_assert(returns<decltype(&h_ii::f_KK), const Eigen::MatrixXd>, "");
static_assert(returns<decltype(&n_ii::sigma_vs_nu_K), const std::vector<Fixed20>>, "");
static_assert(returns<decltype(&o_ii::sigma_vs_nu_K), const std::vector<Fixed20>>, "");

// Scoped enumerations over int.
static_assert(std::is_same<std::underlying_type<h_i::STRUCTURE>::type, int>::value, "");
// A scoped enum has no implicit conversion to int, which is why the value checks below use
// static_cast.
static_assert(!std::is_convertible<h_i::STRUCTURE, int>::value, "STRUCTURE is scoped");
static_assert(static_cast<int>(h_i::STRUCTURE::LS_19) == 18, "");
static_assert(static_cast<int>(n_ii::STRUCTURE::LS_He_2s2_2p2_3P) == 0, "");
static_assert(static_cast<int>(o_ii::STRUCTURE::LS_He_2s2_2p3_4S) == 0, "");
// Names C++ reserves (underscore and capital) carry a prefix; the rest stay as they are.
static_assert(static_cast<int>(c_i::STRUCTURE::_10f57) == 59, "");
static_assert(static_cast<int>(c_i::STRUCTURE::term_SL3) == 154, "");
static_assert(static_cast<int>(c_i::STRUCTURE::term_SL1) == 155, "");
static_assert(static_cast<int>(c_i::STRUCTURE::term_SL3o) == 156, "");
static_assert(static_cast<int>(c_i::STRUCTURE::term_SL1o) == 157, "");

// Row 0 (temperature) of the 2-by-189 cooling table must be identical across ions; row 1 is not
// compared. Columns 0 and 188 are the two ends of the grid.
TEST(Element, CoolingGridIsSharedByEveryIon) {
  const Cooling a = h_i::Lambda_vs_T(), b = h_ii::Lambda_vs_T(), c = n_ii::Lambda_vs_T();
  EXPECT_TRUE((a.row(0).array() == b.row(0).array()).all());
  EXPECT_TRUE((a.row(0).array() == c.row(0).array()).all());
  EXPECT_EQ(a(0, 0), 1e4);
  EXPECT_EQ(a(0, 122), 5e6);
  EXPECT_EQ(a(0, 123), 5.01e6);
  EXPECT_EQ(a(0, 188), 1e8);
}

// An ion with one term still yields a 1-by-1 pair list whose single table is 2 by 0, while its
// f_KK is 0 by 0.
TEST(Element, OneTermIonTablesAreEmpty) {
  const auto f = h_ii::f_vs_T_KK();
  ASSERT_EQ(f.size(), 1u);
  ASSERT_EQ(f[0].size(), 1u);
  EXPECT_EQ(f[0][0].rows(), 2);
  EXPECT_EQ(f[0][0].cols(), 0);
  EXPECT_EQ(h_ii::f_KK().rows(), 0);
  EXPECT_EQ(h_ii::f_KK().cols(), 0);
  EXPECT_EQ(o_ii::sigma_vs_nu_K().size(), 1u);
  EXPECT_EQ(o_ii::E_K().size(), 1);
  EXPECT_EQ(o_ii::E_K()(0), 0.0);
  EXPECT_EQ(o_ii::g_K()(0), 4.0);
}

// Only pairs with i < j ≤ 6 hold data, each with 12 columns. Terms 0 to 6 form 7 × 6 / 2 = 21 such
// pairs, so a count of 21 means every one of them is filled.
TEST(Element, PairTablesFillOnlyStoredEntries) {
  const auto f = h_i::f_vs_T_KK();
  ASSERT_EQ(f.size(), 19u);
  int filled = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    ASSERT_EQ(f[i].size(), 19u);
    for (std::size_t j = 0; j < f[i].size(); ++j) {
      EXPECT_EQ(f[i][j].rows(), 2);
      if (f[i][j].cols() > 0) {
        ++filled;
        EXPECT_LT(i, j);
        EXPECT_LE(j, 6u);
        EXPECT_EQ(f[i][j].cols(), 12);
      }
    }
  }
  EXPECT_EQ(filled, 21);
  EXPECT_EQ(f[0][1](0, 0), 2500.0);
  EXPECT_EQ(f[0][1](1, 0), 0.64);
  EXPECT_EQ(f[5][6](0, 11), 80000.0);
  EXPECT_EQ(f[5][6](1, 11), 29000.0);
}

// triangularView<Lower> includes the diagonal, so a zero absolute sum means the Doppler matrix has
// nonzeros only strictly above it. The Stark matrix is only counted.
TEST(Element, MatrixEntriesOnlyAboveTheDiagonal) {
  const Eigen::MatrixXd d = h_i::oscillator_strengths_doppler::f_KK();
  const Eigen::MatrixXd s = h_i::oscillator_strengths_stark::f_KK();
  EXPECT_EQ((d.array() != 0.0).count(), 151);
  EXPECT_EQ((s.array() != 0.0).count(), 21);
  EXPECT_EQ(d.triangularView<Eigen::Lower>().toDenseMatrix().cwiseAbs().sum(), 0.0);
  EXPECT_EQ(d(0, 1), 0.416);
  EXPECT_EQ(s(0, 1), 0.416);
  EXPECT_EQ(s(0, 2), 0.0791);
}

// Writing into the copy must leave the next call's value unchanged, so each call must build its
// own matrix.
TEST(Element, EveryCallBuildsAFreshResult) {
  Cooling a = h_i::Lambda_vs_T();
  a(1, 0) = -1.0;
  EXPECT_EQ(h_i::Lambda_vs_T()(1, 0), 4.59e-24);
}

}  // namespace
