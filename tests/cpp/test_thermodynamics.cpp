/*
 * Checks the cooling and heating rates built from populations, rate matrices and level energies.
 * The cases are a two-level case worked out in erg, the per-point, per-ion forms against the
 * one-ion form, argument length checks, and the tabulated cooling approximation inside and outside
 * its temperature range.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include <orvane/thermodynamics/cooling_function.hpp>
#include <orvane/thermodynamics/cooling_rate.hpp>
#include <orvane/thermodynamics/cooling_rate_approximation.hpp>
#include <orvane/thermodynamics/heating_rate.hpp>

using Eigen::MatrixXd;
using Eigen::VectorXd;
namespace th = orvane::thermodynamics;

TEST(CoolingRate, TwoTermsHalfAnElectronVolt) {
  VectorXd E(2), n(2);
  E << 0.0, 0.5;
  n << 1.0, 0.0;
  MatrixXd R(2, 2);
  R << std::numeric_limits<double>::quiet_NaN(), 2.0, 5.0, std::numeric_limits<double>::quiet_NaN();
  // Only the lower level is populated: n_0 = 1 times the upward rate 2 times the gap of 0.5 eV
  // gives 1 eV, which is 1.602176634e-12 erg. The NaN diagonal must stay out of the sum for this
  // to hold.
  EXPECT_EQ(th::cooling_rate::L(n, R, E), 1.602176634e-12);
  // With the upper population at 0, the downward rate of 5 contributes nothing, so heating is 0.
  EXPECT_EQ(th::heating_rate::H(n, R, E), 0.0);
  // Lambda equals L - H = L here.
  EXPECT_EQ(th::cooling_function::Lambda(n, R, E), 1.602176634e-12);
}

TEST(CoolingRate, SeveralIonsEqualOneIonPerEntry) {
  const orvane::ElementList<VectorXd> E_ZK = {VectorXd::LinSpaced(3, 0.0, 2.0),
                                              VectorXd::LinSpaced(4, 0.0, 9.0)};
  orvane::PointList<orvane::ElementList<VectorXd>> n_XZK;
  orvane::PointList<orvane::ElementList<MatrixXd>> R_XZKK;
  for (int x = 0; x < 2; ++x) {
    // The inputs are positive, drawn through Eigen's Random, for two points and two ions of 3 and
    // 4 levels.
    n_XZK.push_back({VectorXd::Random(3).cwiseAbs(), VectorXd::Random(4).cwiseAbs()});
    R_XZKK.push_back({MatrixXd::Random(3, 3).cwiseAbs(), MatrixXd::Random(4, 4).cwiseAbs()});
  }
  const VectorXd x_X = VectorXd::Zero(2);
  const auto L = th::cooling_rate::L_ZX(x_X, n_XZK, R_XZKK, E_ZK);
  const auto H = th::heating_rate::H_ZX(x_X, n_XZK, R_XZKK, E_ZK);
  const auto Lambda = th::cooling_function::Lambda_ZX(x_X, n_XZK, R_XZKK, E_ZK);
  ASSERT_EQ(L.size(), 2u);
  for (std::size_t z = 0; z < 2; ++z) {
    ASSERT_EQ(L[z].size(), 2);
    for (int x = 0; x < 2; ++x) {
      // Results are indexed ion first, then point. Each entry must equal the one-ion call for that
      // point, and Lambda must equal L minus H exactly.
      EXPECT_EQ(L[z](x), th::cooling_rate::L(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]));
      EXPECT_EQ(H[z](x), th::heating_rate::H(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]));
      EXPECT_EQ(Lambda[z](x), L[z](x) - H[z](x));
    }
  }
}

TEST(CoolingRate, ShortArgumentsThrow) {
  const VectorXd n = VectorXd::Ones(3);
  // E one entry short, a non-square R, and a single point against a two-entry x_X each throw.
  EXPECT_THROW(th::cooling_rate::L(n, MatrixXd::Ones(3, 3), VectorXd::Ones(2)),
               std::invalid_argument);
  EXPECT_THROW(th::heating_rate::H(n, MatrixXd::Ones(3, 2), VectorXd::Ones(3)),
               std::invalid_argument);
  EXPECT_THROW(th::cooling_rate::L_X(VectorXd::Zero(2), {n}, {MatrixXd::Ones(3, 3)},
                                     VectorXd::Ones(3)),
               std::invalid_argument);
}

TEST(CoolingRateApproximation, InnerNodeAndOutsideTable) {
  MatrixXd table(2, 3);
  // Row 0 of the table holds the temperatures 1e4, 1e5 and 1e6, and row 1 the values.
  table << 1e4, 1e5, 1e6, 2e-22, 8e-22, 1e-22;
  VectorXd T(3), N_e(3), N_A(3);
  T << 1e5, 5e3, 2e6;
  N_e << 10.0, 1.0, 1.0;
  N_A << 3.0, 1.0, 1.0;
  const VectorXd L = th::cooling_rate_approximation::L_X(table, T, N_e, N_A);
  // At the inner node T = 1e5 the value 8e-22 is scaled by N_A · N_e = 3 · 10 = 30.
  EXPECT_NEAR(L(0), 8e-22 * 3.0 * 10.0, 1e-34);
  // Temperatures below 1e4 or above 1e6 give 0.
  EXPECT_EQ(L(1), 0.0);
  EXPECT_EQ(L(2), 0.0);
  // A table with only one row throws.
  EXPECT_THROW(th::cooling_rate_approximation::L_X(MatrixXd::Ones(1, 3), T, N_e, N_A),
               std::invalid_argument);
}
