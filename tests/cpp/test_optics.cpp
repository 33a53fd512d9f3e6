/*
 * Checks the optics functions: the matrix form of the absorption coefficient against its
 * one-density form, the natural and Doppler line widths at chosen inputs, and optical depth by
 * trapezoids, including coordinates and coefficients of unequal length.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <orvane/optics/absorption_coefficient.hpp>
#include <orvane/optics/doppler_line_width.hpp>
#include <orvane/optics/natural_line_width.hpp>
#include <orvane/optics/optical_depth.hpp>

using Eigen::MatrixXd;
using Eigen::VectorXd;
namespace op = orvane::optics;

TEST(AbsorptionCoefficient, MatrixRowsEqualOneDensity) {
  const VectorXd H_E = VectorXd::LinSpaced(4, 0.0, 3e-11);
  VectorXd n_X(3);
  n_X << 1.0, 7.5e3, 2e9;
  // Each row of the matrix must equal the one-density call for that row's density, bit for bit,
  // over densities spanning nine decades.
  const MatrixXd alpha = op::absorption_coefficient::alpha_nu_XE(n_X, 4.0, 2.0, 1.07e15, 2.6e8, H_E);
  ASSERT_EQ(alpha.rows(), 3);
  ASSERT_EQ(alpha.cols(), 4);
  for (int x = 0; x < 3; ++x) {
    const VectorXd row = op::absorption_coefficient::alpha_nu_E(n_X(x), 4.0, 2.0, 1.07e15, 2.6e8, H_E);
    for (int e = 0; e < 4; ++e) EXPECT_EQ(alpha(x, e), row(e));
  }
}

TEST(LineWidths, Values) {
  // An argument of 2π gives exactly 1. A temperature of 0 gives a zero Doppler width, and
  // quadrupling T doubles it, as a square-root dependence does.
  EXPECT_EQ(op::natural_line_width::Delta_nu_L(6.283185307179586), 1.0);
  VectorXd T(2);
  T << 0.0, 4e4;
  const VectorXd w = op::doppler_line_width::Delta_nu_D_X(T, 1.0, 2.0);
  EXPECT_EQ(w(0), 0.0);
  T << 1e4, 4e4;
  const VectorXd w2 = op::doppler_line_width::Delta_nu_D_X(T, 1.0, 2.0);
  EXPECT_DOUBLE_EQ(w2(1), 2.0 * w2(0));
}

TEST(OpticalDepth, ConstantCoefficientAndShortCoordinates) {
  const VectorXd x = VectorXd::LinSpaced(5, 0.0, 2.0);
  // A constant coefficient of 3 over [0, 2] gives 6. A single coordinate spans no interval and
  // gives 0. Each column of 0.5 gives 1, and three coordinates against five coefficients throw in
  // both forms.
  EXPECT_DOUBLE_EQ(op::optical_depth::tau(x, VectorXd::Constant(5, 3.0)), 6.0);
  EXPECT_EQ(op::optical_depth::tau(x.head(1), VectorXd::Constant(1, 3.0)), 0.0);
  const VectorXd tau = op::optical_depth::tau_E(x, MatrixXd::Constant(5, 2, 0.5));
  ASSERT_EQ(tau.size(), 2);
  EXPECT_DOUBLE_EQ(tau(1), 1.0);
  EXPECT_THROW(op::optical_depth::tau(x.head(3), VectorXd::Ones(5)), std::invalid_argument);
  EXPECT_THROW(op::optical_depth::tau_E(x.head(3), MatrixXd::Ones(5, 2)), std::invalid_argument);
}
