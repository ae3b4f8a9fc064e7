// The one real-to-integer conversion: fraction cut towards zero, wrap modulo 2^32, NaN and
// infinities 0, and no undefined behaviour for any input (the sanitizer build checks).
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/NumberConversion.h"

namespace {

TEST(NumberConversionTest, EveryRealGivesADefinedInteger) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    std::int32_t asInt;
    std::uint32_t asUint;
  };
  for (const Case& c :
       {Case{0, 0, 0}, Case{2.9, 2, 2}, Case{-2.9, -2, 4294967294u}, Case{nan, 0, 0}, Case{inf, 0, 0}, Case{-inf, 0, 0},
        Case{2147483647, 2147483647, 2147483647u}, Case{2147483648.0, -2147483647 - 1, 2147483648u},
        Case{4294967297.0, 1, 1}, Case{-4294967297.0, -1, 4294967295u}, Case{1e300, 0, 0}, Case{-1e300, 0, 0},
        Case{std::numeric_limits<double>::max(), 0, 0}}) {
    EXPECT_EQ(platform::core::ToInt32(c.value), c.asInt) << c.value;
    EXPECT_EQ(platform::core::ToUint32(c.value), c.asUint) << c.value;
  }
}

}  // namespace
