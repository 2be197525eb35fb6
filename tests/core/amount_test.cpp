/*
 * Pins the exact text that four number formatters give, mostly at the inputs where rounding,
 * clamping or float precision decides the result. Each test stands alone and shares no state with
 * the others. Where a test walks a table of inputs and expected strings, the input is added to the
 * failure message to tell which row broke.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "core/amount.h"

namespace {

// Negative amounts are never scaled, so even INT_MIN keeps the plain step. INT_MAX becomes
// 2147483648 as a float, and 2.147 shows as 2.1.
TEST(FormatAmount, ShowsEachStepWithOneDecimal) {
  struct Case {
    int v;
    const char* shown;
  } cases[] = {
      {0, "0.0$"},
      {250, "250.0$"},
      {999, "999.0$"},
      {1000, "1.0K $"},
      {1500, "1.5K $"},
      {15500, "15.5K $"},
      // The step comes from the unscaled value, so rounding can show 1000 within a step.
      {999999, "1000.0K $"},
      {1000000, "1.0M $"},
      {2500000, "2.5M $"},
      {999900000, "999.9M $"},
      {999949999, "1000.0M $"},  // 999950016 as a float
      // As a 32-bit float 999999999 is 10^9, so it takes the "B $" step.
      {999999999, "1.0B $"},
      {1000000000, "1.0B $"},
      {INT_MAX, "2.1B $"},
      {-50, "-50.0$"},
      {INT_MIN, "-2147483648.0$"},
  };
  for (const Case& c : cases) EXPECT_EQ(core::FormatAmount(c.v), c.shown) << c.v;
}

TEST(WholeNumber, PlainDigitsWithoutGrouping) {
  EXPECT_EQ(core::WholeNumber(12500), "12500");
  EXPECT_EQ(core::WholeNumber(1500), "1500");
  EXPECT_EQ(core::WholeNumber(-7), "-7");
  EXPECT_EQ(core::WholeNumber(0), "0");
}

// A half goes up: 0.125 is 12.5 and shows 13%. Shares outside 0 to 1 are clamped, and NaN counts
// as empty.
TEST(WholePercent, RoundsToTheNearestWholePercentWithinTheBar) {
  struct Case {
    float share;
    const char* shown;
  } cases[] = {
      {0.0f, "0%"},    {2.0f / 3.0f, "67%"},
      {0.125f, "13%"}, {0.004f, "0%"},
      {1.0f, "100%"},  {1.5f, "100%"},
      {-0.2f, "0%"},   {std::numeric_limits<float>::quiet_NaN(), "0%"},
  };
  for (const Case& c : cases) EXPECT_EQ(core::WholePercent(c.share), c.shown) << c.share;
}

TEST(GeneralNumber, UpToSevenSignificantDigitsWithoutTrailingZeros) {
  struct Case {
    float v;
    const char* shown;
  } cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {50.0f, "50"},
      {100.0f, "100"},
      {100.0f / 3.0f, "33.33333"},
      {12.5f, "12.5"},
      {0.5f, "0.5"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {0.00001f, "1E-05"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(core::GeneralNumber(c.v), c.shown) << c.v;
}

}  // namespace
