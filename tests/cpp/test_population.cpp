#include <gtest/gtest.h>

#include <cmath>

#include <orvane/population/balance_equation.hpp>
#include <orvane/population/saha_ionization_equation.hpp>

namespace sie = orvane::population::saha_ionization_equation;
namespace be = orvane::population::balance_equation;

namespace {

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
  const Eigen::VectorXd I_Z = vec({7.9024681, 16.19921, 30.651});
  const orvane::ElementList<Eigen::VectorXd> g_ZK{vec({25.0, 35.0, 21.0}), vec({30.0, 42.0}), vec({25.0})};
  const orvane::ElementList<Eigen::VectorXd> E_ZK{vec({0.0, 0.859, 1.485}), vec({0.0, 0.232}), vec({0.0})};
  for (double T : {600.0, 3.0e3, 8.0e3, 1.5e4, 4.0e4}) {
    for (double N_e : {1.0e6, 1.0e12}) {
      const Eigen::VectorXd direct = sie::N_Z(T, N_e, I_Z, g_ZK, E_ZK);
      const Eigen::VectorXd logarithmic = sie::detail::log_N_Z(T, N_e, I_Z, g_ZK, E_ZK);
      ASSERT_TRUE(direct.allFinite());
      for (Eigen::Index z = 0; z < 3; ++z)
        EXPECT_NEAR(logarithmic(z), direct(z), 1e-12 * direct(z) + 1e-300) << "T " << T << " z " << z;
    }
  }
}

TEST(SahaIonizationEquation, LastRatioIsZeroAndColdSharesSumToOne) {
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
  EXPECT_EQ(Q(0, 0), -3.0);
  EXPECT_EQ(Q(1, 1), -7.0);
  EXPECT_EQ(Q(0, 1), 3.0);
  EXPECT_EQ(Q(2, 0), 2.0);
  EXPECT_EQ(Q(2, 1), 4.0);
}

// Reused storage across points of different sizes gives the single-point result bit for bit.
TEST(BalanceEquation, PointStepsMatchSingleSteps) {
  Eigen::MatrixXd up = Eigen::MatrixXd::Zero(3, 3), down = Eigen::MatrixXd::Zero(3, 3);
  up << 0.0, 1.0, 2.0, 0.0, 0.0, 3.0, 0.0, 0.0, 0.0;
  down << 0.0, 0.0, 0.0, 4.0, 0.0, 0.0, 5.0, 6.0, 0.0;
  const orvane::ElementList<Eigen::VectorXd> n_big{vec({0.5, 0.3, 0.1}), vec({0.1})};
  const orvane::ElementList<Eigen::MatrixXd> ij_big{up, Eigen::MatrixXd::Zero(1, 1)};
  const orvane::ElementList<Eigen::MatrixXd> ji_big{down, Eigen::MatrixXd::Zero(1, 1)};
  const orvane::ElementList<Eigen::VectorXd> ik_big{vec({0.7, 0.8, 0.9}), Eigen::VectorXd()};
  const orvane::ElementList<Eigen::VectorXd> ki_big{vec({0.2, 0.3, 0.4}), Eigen::VectorXd()};
  const orvane::ElementList<Eigen::VectorXd> n_small{vec({1.0})};
  const orvane::ElementList<Eigen::MatrixXd> ij_small{Eigen::MatrixXd::Zero(1, 1)};
  const orvane::ElementList<Eigen::VectorXd> none{Eigen::VectorXd()};

  const auto result = be::n_t_plus_Delta_t_XZK(Eigen::VectorXd::Zero(3), {n_big, n_small, n_big},
                                               {ij_big, ij_small, ij_big}, {ji_big, ij_small, ji_big},
                                               {ik_big, none, ik_big}, {ki_big, none, ki_big}, 0.5);
  const auto big = be::n_t_plus_Delta_t_ZK(n_big, ij_big, ji_big, ik_big, ki_big, 0.5);
  ASSERT_EQ(result.size(), 3u);
  for (std::size_t x : {0u, 2u}) {
    ASSERT_EQ(result[x].size(), 2u);
    for (std::size_t z = 0; z < 2; ++z) EXPECT_TRUE(result[x][z] == big[z]);
  }
  EXPECT_EQ(result[1][0](0), 1.0);
  EXPECT_NEAR(big[0].sum() + big[1].sum(), 1.0, 1e-15);
}
