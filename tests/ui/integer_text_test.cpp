/*
 * Checks the decimal text that integerText gives for signed and unsigned integers, at the ends of
 * their ranges and where the number of digits changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "recording.h"

namespace {

TEST(IntegerText, SignedValues) {
  struct Case {
    std::int32_t value;
    const char* text;
  };
  // The pairs 9 and 10, 99 and 100 add a digit, and 1001 has zeros inside. The minimum has no
  // positive counterpart in 32 bits, so its sign cannot be removed by plain negation.
  const Case cases[] = {{-7, "-7"},
                        {0, "0"},
                        {750, "750"},
                        {9, "9"},
                        {10, "10"},
                        {99, "99"},
                        {100, "100"},
                        {1001, "1001"},
                        {-100000000, "-100000000"},
                        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
                        {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
  for (const Case& c : cases) EXPECT_EQ(show(integerText(c.value)), c.text) << c.value;
}

TEST(IntegerText, UnsignedCounts) {
  EXPECT_EQ(show(integerText(std::uint64_t{0})), "0");
  EXPECT_EQ(show(integerText(std::uint64_t{1234567})), "1234567");
  EXPECT_EQ(show(integerText(std::numeric_limits<std::uint64_t>::max())), "18446744073709551615");
}

}  // namespace
