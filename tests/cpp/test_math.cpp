/*
 * Checks the one-dimensional interpolators, the trapezoid rule and the Tasitsiomi Voigt
 * approximation on inputs small enough that each result can be worked out by hand.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <orvane/math/interp1d_linear.hpp>
#include <orvane/math/interp1d_log10xy.hpp>
#include <orvane/math/trapezoid.hpp>
#include <orvane/math/voigt_function_tasitsiomi.hpp>

namespace om = orvane::math;

// The point x = 3 lies halfway between the nodes 2 and 4, so it gets 5 + (7 - 5) / 2 = 6. The last
// node gives its own value, a point below the first node gives 0, and empty tables throw.
TEST(Interp1d, LinearBracketsAndRange) {
  Eigen::VectorXd x(3), y(3);
  x << 1.0, 2.0, 4.0;
  y << 3.0, 5.0, 7.0;
  EXPECT_DOUBLE_EQ(om::interp1d_linear::f(x, y, 3.0), 6.0);
  EXPECT_EQ(om::interp1d_linear::f(x, y, 4.0), 7.0);
  EXPECT_EQ(om::interp1d_linear::f(x, y, 0.5), 0.0);
  Eigen::VectorXd empty(0);
  EXPECT_THROW(om::interp1d_linear::f(empty, empty, 1.0), std::invalid_argument);
}

// With y = x^2 the straight line in log10 space gives 10^(2 · 1) = 100 at x = 10. The point x =
// 1000 lies past the last node and gives 0.
TEST(Interp1d, LogLogIsAPowerLawBetweenNodes) {
  Eigen::VectorXd x(2), y(2);
  x << 1.0, 100.0;
  y << 1.0, 1.0e4;  // y = x^2
  Eigen::VectorXd p(2);
  p << 10.0, 1000.0;
  const Eigen::VectorXd v = om::interp1d_log10xy::f_X(x, y, p);
  EXPECT_NEAR(v(0), 100.0, 1e-11);
  EXPECT_EQ(v(1), 0.0);
}

// The integral of 3x + 1 over [0, 2] is 6 + 2 = 8. Eleven nodes give the spacing 0.2 passed to
// F_dx.
TEST(Trapezoid, ExactForLinearFunctions) {
  Eigen::VectorXd x = Eigen::VectorXd::LinSpaced(11, 0.0, 2.0);
  Eigen::VectorXd y = 3.0 * x.array() + 1.0;
  EXPECT_NEAR(om::trapezoid::F(y, x), 8.0, 1e-14);
  EXPECT_NEAR(om::trapezoid::F_dx(y, 0.2), 8.0, 1e-14);
}

TEST(Tasitsiomi, UnityAtLineCentre) {
  Eigen::VectorXd u(1);
  u << 0.0;
  EXPECT_EQ(om::voigt_function_tasitsiomi::H_X(u, 0.01)(0), 1.0);
}
