// The prepared tables and point forms of the transition rates give exactly
// the values of the plain interpolation and of the one-point forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <orvane/math/interp1d_log10xy.hpp>
#include <orvane/transition/collisional_excitation.hpp>
#include <orvane/transition/collisional_ionization.hpp>
#include <orvane/transition/detail/log10xy_table.hpp>
#include <orvane/transition/photoexcitation_lorentz.hpp>
#include <orvane/transition/photoionization.hpp>
#include <orvane/transition/spontaneous_emission.hpp>
#include <random>
#include <vector>

namespace {

using orvane::Bivariate;
namespace ot = orvane::transition;

// Bitwise equality that also holds for NaN.
bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Builds a 2 x n table whose x values are spaced evenly in log from x0 to x1, with y = x^p times a
// random factor in [0.5, 2). A single node sits at x0.
Bivariate power_law(int n, double x0, double x1, double p, std::mt19937& rng) {
  std::uniform_real_distribution<double> u(0.5, 2.0);
  Bivariate t(2, n);
  for (int k = 0; k < n; ++k) {
    t(0, k) = x0 * std::pow(x1 / x0, n > 1 ? double(k) / (n - 1) : 0.0);
    t(1, k) = std::pow(t(0, k), p) * u(rng);
  }
  return t;
}

// The prepared table's f and f_X must equal interp1d_log10xy::f exactly, NaN included, on tables
// that repeat, descend, step back, are shuffled, are all zero, or have a single x value.
TEST(Log10xyTable, EqualsInterpolationOnAnyTable) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-0.5, 3.5);
  std::vector<Bivariate> tables;
  tables.push_back(power_law(40, 1.0, 1000.0, -1.5, rng));
  tables.push_back(power_law(1, 10.0, 10.0, 1.0, rng));
  Bivariate repeated = power_law(12, 1.0, 1000.0, 2.0, rng);
  // Three equal x nodes, and a zero y whose log10 is -inf.
  repeated(0, 4) = repeated(0, 5) = repeated(0, 6);
  repeated(1, 8) = 0.0;
  tables.push_back(repeated);
  // Reversing the columns turns the rising table into a descending one.
  Bivariate descending = tables[0].rowwise().reverse();
  tables.push_back(descending);
  Bivariate steps_back(2, 30);  // 1 ... 19, then 12 ... 21 again
  for (int k = 0; k < 30; ++k) {
    // For k below 19, x = 1 + k. After that x = k - 7, which restarts at 12.
    steps_back(0, k) = k < 19 ? 1.0 + k : k - 7.0;
    steps_back(1, k) = 1.0 + 0.1 * k;
  }
  tables.push_back(steps_back);
  const Bivariate ordered = power_law(25, 1.0, 1000.0, 0.5, rng);
  std::vector<int> order(25);
  // 7 and 25 share no factor, so 7k mod 25 visits each column exactly once; for example k = 4
  // gives column 3.
  for (int k = 0; k < 25; ++k) order[k] = (7 * k) % 25;  // any order
  Bivariate shuffled(2, 25);
  for (int k = 0; k < 25; ++k) shuffled.col(k) = ordered.col(order[k]);
  tables.push_back(shuffled);
  Bivariate zeros = tables[0];
  zeros.row(1).setZero();
  tables.push_back(zeros);
  Bivariate one_value = power_law(8, 1.0, 1000.0, 1.0, rng);
  one_value.row(0).setConstant(10.0);
  tables.push_back(one_value);
  Bivariate runs = power_law(15, 1.0, 1000.0, -1.0, rng);  // equal nodes at both ends
  // The first four x values equal x_3, and the last three equal x_12.
  runs.block(0, 0, 1, 4).setConstant(runs(0, 3));
  runs.block(0, 12, 1, 3).setConstant(runs(0, 12));
  tables.push_back(runs);
  Bivariate run_then_back(2, 40);  // 20 times 50, then 1 ... 20
  for (int k = 0; k < 40; ++k) {
    run_then_back(0, k) = k < 20 ? 50.0 : k - 19.0;
    run_then_back(1, k) = 2.0 + k;
  }
  tables.push_back(run_then_back);
  // Out of order, with three nodes next to 1 whose log10 x differ by less
  // than the rounding of their distances to the points 0.1 and 100: equal
  // distances over different values, the lowest index among them nearest.
  const double below_1 = 1.0 - std::numeric_limits<double>::epsilon() / 2;
  const double above_1 = 1.0 + std::numeric_limits<double>::epsilon();
  for (const bool rising : {true, false}) {
    Bivariate cluster(2, 5);
    // The two clusters place the nodes next to 1 in rising and in falling order.
    cluster << 1e-3, rising ? below_1 : above_1, 1.0, rising ? above_1 : below_1, 1e5,  //
        1.0, 2.0, 3.0, 4.0, 5.0;
    tables.push_back(cluster);
  }

  for (const Bivariate& t : tables) {
    const Eigen::VectorXd x_Y = t.row(0).transpose(), y_Y = t.row(1).transpose();
    const ot::detail::Log10xyTable table(t);
    Eigen::VectorXd x_X(300);  // any order, with a NaN
    // Points are drawn from 10^u with u in [-0.5, 3.5) and then overwritten in front: first the
    // nodes, then NaN, 0, infinity, and 0.1 and 100.
    for (Eigen::Index j = 0; j < x_X.size(); ++j) x_X(j) = std::pow(10.0, u(rng));
    x_X.head(t.cols()) = x_Y;  // the nodes themselves
    x_X(t.cols()) = std::numeric_limits<double>::quiet_NaN();
    x_X(t.cols() + 1) = 0.0;  // log10 x = -inf
    x_X(t.cols() + 2) = std::numeric_limits<double>::infinity();
    x_X(t.cols() + 3) = 0.1;
    x_X(t.cols() + 4) = 100.0;
    std::vector<double> finite;
    for (Eigen::Index j = 0; j < x_X.size(); ++j)
      if (!std::isnan(x_X(j))) finite.push_back(x_X(j));
    // The finite points are sorted and walked both ascending and descending, so the walking form
    // must not depend on point order. NaN is left out of the sorted copies.
    std::sort(finite.begin(), finite.end());
    const Eigen::VectorXd up =
        Eigen::Map<const Eigen::VectorXd>(finite.data(), Eigen::Index(finite.size()));
    const Eigen::VectorXd down = up.reverse();
    const Eigen::VectorXd* orders[] = {&x_X, &up, &down};
    for (const Eigen::VectorXd* points : orders) {
      const Eigen::VectorXd walked = table.f_X(*points);
      for (Eigen::Index j = 0; j < points->size(); ++j) {
        const double expected = orvane::math::interp1d_log10xy::f(x_Y, y_Y, (*points)(j));
        ASSERT_TRUE(same(table.f((*points)(j)), expected)) << "x = " << (*points)(j);
        ASSERT_TRUE(same(walked(j), expected)) << "x = " << (*points)(j);
      }
    }
  }
}

TEST(CollisionalExcitation, PointFormEqualsOnePointForm) {
  std::mt19937 rng(5);
  const Eigen::Index K = 6;
  Eigen::VectorXd g_K(K), E_K(K);
  g_K << 2, 6, 2, 10, 6, 4;
  E_K << 0.0, 1.1, 1.1, 3.2, 7.5, 9.0;
  ot::collisional_excitation::PairTable f(K, std::vector<Bivariate>(K));
  for (Eigen::Index i = 0; i < K; ++i)
    for (Eigen::Index j = i + 1; j < K; ++j)
      if ((i + j) % 4 != 0) f[i][j] = power_law(int(3 + i + j), 800.0, 3e4, 0.3, rng);
  // Pair (0, 2) takes the temperatures of pair (0, 1) with doubled values.
  f[0][2] = f[0][1];  // the same temperatures as the pair before
  f[0][2].row(1) *= 2.0;
  // Pair (1, 2) gets all-zero values.
  f[1][2].row(1).setZero();
  f[2][4] = power_law(9, 800.0, 3e4, 0.3, rng);  // repeated temperatures
  // Pair (2, 4) gets runs of three equal temperatures inside the table and at its upper end.
  f[2][4].block(0, 2, 1, 3).setConstant(2e3);
  f[2][4].block(0, 6, 1, 3).setConstant(3e4);
  Eigen::VectorXd T_X(11), N_e_X(11);
  // The temperatures lie below, inside and above the tables, and include the repeated node 2e3,
  // the value 3e4 and NaN.
  T_X << 3e4, 500.0, 800.0, 2e3, 1e5, 2e3, 5e3, std::nan(""), 1.2e4, 2.5e4, 1.9e3;
  N_e_X << 1e9, 1e6, 1e8, 2e10, 1e11, 3e7, 1e12, 1e9, 5e8, 1e9, 1e9;
  // Both ions use the same data, so every point's matrices for both ions must equal the one-point
  // R_KK.
  const auto R = ot::collisional_excitation::R_XZKK(T_X, N_e_X, {g_K, g_K}, {E_K, E_K}, {f, f});
  ASSERT_EQ(R.size(), 11u);
  for (Eigen::Index x = 0; x < T_X.size(); ++x) {
    const Eigen::MatrixXd one = ot::collisional_excitation::R_KK(T_X(x), N_e_X(x), g_K, E_K, f);
    for (int z = 0; z < 2; ++z)
      for (Eigen::Index i = 0; i < K; ++i)
        for (Eigen::Index j = 0; j < K; ++j) ASSERT_TRUE(same(R[x][z](i, j), one(i, j)));
  }
}

TEST(RadiativeRates, PointFormsEqualOnePointForms) {
  std::mt19937 rng(11);
  Bivariate F(2, 500);
  std::uniform_real_distribution<double> u(1e-6, 1e-3);
  for (int k = 0; k < 500; ++k) {
    // There are 500 wavelengths 5, 7, …, 1003, with column 200 repeating column 199.
    F(0, k) = 5.0 + 2.0 * k;
    F(1, k) = u(rng);
  }
  F(0, 200) = F(0, 199);  // a repeated wavelength
  // The cross sections are an 80-node table, an empty table, a single node, and a 30-node table in
  // descending order.
  std::vector<Bivariate> sigma_K = {power_law(80, 3e15, 3e16, -3.0, rng), Bivariate(2, 0),
                                    power_law(1, 4e15, 4e15, 0.0, rng),
                                    power_law(30, 1e15, 5e16, -2.0, rng).rowwise().reverse()};
  const Eigen::VectorXd tau_X = (Eigen::VectorXd(4) << 0.0, 0.3, 2.0, 7.5).finished();
  const auto R = ot::photoionization::R_XZK(tau_X, {sigma_K, sigma_K}, F, tau_X);
  Eigen::VectorXd g_K(3), E_K(3);
  g_K << 2, 6, 4;
  E_K << 0.0, 3.0, 4.5;
  Eigen::MatrixXd A_KK = Eigen::MatrixXd::Zero(3, 3);
  A_KK(1, 0) = 2e8;
  A_KK(2, 0) = 5e6;
  A_KK(2, 1) = 1e7;
  const auto P = ot::photoexcitation_lorentz::R_XZKK(tau_X, {g_K}, {E_K}, {A_KK}, F, tau_X);
  // Spontaneous emission: the same matrices of every ion at every point.
  Eigen::MatrixXd f_KK = Eigen::MatrixXd::Zero(3, 3);
  f_KK(0, 1) = 0.3;
  f_KK(0, 2) = 1e-3;
  f_KK(1, 2) = 0.05;
  // The three ions have 3, 0 and 2 levels. At every point S must equal the one-shot R_ZKK, and an
  // empty point list must give an empty result.
  const std::vector<Eigen::MatrixXd> f_ZKK = {f_KK, Eigen::MatrixXd(0, 0), f_KK.topLeftCorner(2, 2)};
  const std::vector<Eigen::VectorXd> g_ZK = {g_K, Eigen::VectorXd(0), g_K.head(2)};
  const std::vector<Eigen::VectorXd> E_ZK = {E_K, Eigen::VectorXd(0), E_K.head(2)};
  const auto S = ot::spontaneous_emission::R_XZKK(tau_X, f_ZKK, g_ZK, E_ZK);
  const auto S_Z = ot::spontaneous_emission::R_ZKK(f_ZKK, g_ZK, E_ZK);
  ASSERT_EQ(S.size(), static_cast<std::size_t>(tau_X.size()));
  EXPECT_TRUE(ot::spontaneous_emission::R_XZKK(Eigen::VectorXd(0), f_ZKK, g_ZK, E_ZK).empty());
  for (Eigen::Index x = 0; x < tau_X.size(); ++x) {
    const Eigen::VectorXd one = ot::photoionization::R_K(sigma_K, F, tau_X(x));
    ASSERT_EQ(R[x].size(), 2u);
    // The per-point result has two ions, and the second one is empty.
    EXPECT_EQ(R[x][1].size(), 0);
    for (Eigen::Index k = 0; k < one.size(); ++k) {
      EXPECT_EQ(R[x][0](k), one(k));
      EXPECT_EQ(one(k), ot::photoionization::R_ik(sigma_K[k], F, tau_X(x)));
    }
    const Eigen::MatrixXd M = ot::photoexcitation_lorentz::R_KK(g_K, E_K, A_KK, F, tau_X(x));
    ASSERT_EQ(S[x].size(), 3u);
    for (std::size_t z = 0; z < 3; ++z) EXPECT_EQ(S[x][z], S_Z[z]);
    EXPECT_EQ(P[x][0], M);
    for (Eigen::Index i = 0; i < 3; ++i)
      for (Eigen::Index j = i + 1; j < 3; ++j) {
        // Each upper-triangle entry must equal R_ij for that pair, using the energy gap E_j - E_i
        // and A taken from the transposed position (j, i).
        EXPECT_EQ(M(i, j), ot::photoexcitation_lorentz::R_ij(g_K(i), g_K(j), E_K(j) - E_K(i),
                                                             A_KK(j, i), F, tau_X(x)));
      }
  }
}

TEST(CollisionalIonization, PointFormEqualsOnePointForm) {
  std::mt19937 rng(13);
  const Bivariate f_vs_v = power_law(60, 10.0, 1e4, 1.0, rng);
  std::vector<Bivariate> sigma_K = {power_law(20, 500.0, 2e4, -1.0, rng), Bivariate(2, 0),
                                    power_law(5, 2e3, 5e3, -1.0, rng)};
  const Eigen::VectorXd v_K = (Eigen::VectorXd(3) << 600.0, 800.0, 1e5).finished();
  // The last point has zero electron density.
  const Eigen::VectorXd N_e_X = (Eigen::VectorXd(3) << 1e8, 3.5e10, 0.0).finished();
  const auto R = ot::collisional_ionization::R_XZK({sigma_K, sigma_K}, f_vs_v, {v_K}, N_e_X);
  for (Eigen::Index x = 0; x < N_e_X.size(); ++x) {
    // The per-point form must equal the one-point R_K, and that in turn must equal the per-level
    // R_ik for each level.
    const Eigen::VectorXd one = ot::collisional_ionization::R_K(sigma_K, f_vs_v, v_K, N_e_X(x));
    for (Eigen::Index k = 0; k < 3; ++k) {
      EXPECT_EQ(R[x][0](k), one(k));
      EXPECT_EQ(one(k), ot::collisional_ionization::R_ik(sigma_K[k], f_vs_v, v_K(k), N_e_X(x)));
    }
    // The second ion's result is empty at every point.
    EXPECT_EQ(R[x][1].size(), 0);
  }
  EXPECT_EQ(R[1][0](2), 0.0);  // lower bound above every tabulated velocity
}

}  // namespace
