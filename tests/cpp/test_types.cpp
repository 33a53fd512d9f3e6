/*
 * Checks that a default Bivariate is 2 by 0 and that require throws std::invalid_argument on a
 * false condition.
 */
#include <gtest/gtest.h>

#include <orvane/detail/require.hpp>
#include <orvane/types.hpp>

TEST(Types, EmptyBivariateHasTwoRows) {
  orvane::Bivariate b;
  EXPECT_EQ(b.rows(), 2);
  EXPECT_EQ(b.cols(), 0);
}

TEST(Types, RequireThrowsInvalidArgument) {
  EXPECT_NO_THROW(orvane::detail::require(true, "x"));
  EXPECT_THROW(orvane::detail::require(false, "x"), std::invalid_argument);
}
