// Built-in spectra: fixed result types, shared columns and the conversion to
// spectral irradiance.
#include <type_traits>

#include <gtest/gtest.h>

#include "orvane/spectrum/gj_436_ruvello.hpp"
#include "orvane/spectrum/gj_436_ruvello_2.hpp"
#include "orvane/spectrum/hd_85512_muscles.hpp"
#include "orvane/spectrum/sun_mireth.hpp"

namespace sp = orvane::spectrum;

// Both result types are fixed-size 2 x N matrices, checked at compile time, so a change in table
// length or shape stops the build.
static_assert(std::is_same<decltype(sp::gj_436_ruvello_2::E_q_lambda_vs_lambda()),
                           Eigen::Matrix<double, 2, 1118>>::value,
              "fixed 2 x N result");
static_assert(std::is_same<decltype(sp::sun_mireth::F_lambda_vs_lambda()),
                           Eigen::Matrix<double, 2, 2401>>::value,
              "fixed 2 x N result");

TEST(Spectrum, WorkedExample) {
  const auto F = sp::sun_mireth::F_lambda_vs_lambda();
  // The first column, the second column and column 2400 are pinned. Row 0 runs from 0.0999 to
  // 240.0.
  EXPECT_EQ(F(0, 1), 0.1);
  EXPECT_EQ(F(1, 1), 1.9864458571489287e-08);
  EXPECT_EQ(F(0, 0), 0.0999);
  EXPECT_EQ(F(1, 0), 1.988434291440369e-08);
  EXPECT_EQ(F(0, 2400), 240.0);
  EXPECT_EQ(F(1, 2400), 0.033590799444388385);
  // the product first would land one unit in the last place lower
  EXPECT_EQ(1.9864458571489286e-11 * 100.0 / 0.1, 1.9864458571489284e-08);
}

TEST(Spectrum, ConversionOfEveryColumn) {
  const auto E = sp::hd_85512_muscles::E_q_lambda_vs_lambda();
  const auto F = sp::hd_85512_muscles::F_lambda_vs_lambda();
  for (int j = 0; j < E.cols(); ++j) {
    // F holds the wavelength of E times 0.1 and scales row 1 by the constant divided by that
    // wavelength. The division is done first, in the order the sun test shows.
    const double nm = E(0, j) * 0.1;
    ASSERT_EQ(F(0, j), nm) << j;
    ASSERT_EQ(F(1, j), (1.9864458571489286e-11 / nm) * E(1, j)) << j;
  }
  // Column 1690 converts to exactly 0.
  EXPECT_EQ(F(1, 1690), 0.0);
}

TEST(Spectrum, Gj436SecondTableStartsWithTheFirst) {
  const auto shorter = sp::gj_436_ruvello::E_q_lambda_vs_lambda();
  const auto longer = sp::gj_436_ruvello_2::E_q_lambda_vs_lambda();
  // The longer table's first 908 columns equal the shorter table entry for entry.
  EXPECT_EQ(longer.leftCols<908>(), shorter);
  // The added columns start at 908.0 and end at 3008.0 in column 1117.
  EXPECT_EQ(longer(0, 908), 908.0);
  EXPECT_EQ(longer(1, 908), 5.28415e6);
  EXPECT_EQ(longer(0, 1117), 3008.0);
}
