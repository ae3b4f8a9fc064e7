// The one result of decoders: a value, or an error with its message and byte offset.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace platform::core {
namespace {

// The virtual destructor makes the type polymorphic, which the dynamic pointer cast below
// requires.
struct Base {
  virtual ~Base() = default;
};
struct Derived : Base {};

TEST(ResultTest, HoldsTheValueOrTheErrorWithItsOffset) {
  Result<std::string> good = std::string("text");
  ASSERT_TRUE(good.Ok());
  EXPECT_EQ(*good, "text");
  EXPECT_EQ(good->size(), 4u);
  EXPECT_EQ(good.ValueOr("fallback"), "text");

  auto bad = Result<std::string>::Fail("json: unexpected end", 17);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Error().message, "json: unexpected end");
  EXPECT_EQ(bad.Error().offset, 17u);
  EXPECT_EQ(bad.ValueOr("fallback"), "fallback");
}

TEST(ResultTest, ConvertsValuesAndPassesErrorsOnToOtherTypes) {
  // Two conversions happen in one step, from derived to base and from mutable to const, without
  // the caller naming the result's type.
  Result<std::shared_ptr<const Base>> converted = std::make_shared<Derived>();
  EXPECT_NE(std::dynamic_pointer_cast<const Derived>(*converted), nullptr);

  auto bad = Result<int>::Fail("zlib: truncated", 9);
  // The error does not depend on the value type, so a decoder can return the failure of an inner
  // step as its own, with message and offset intact.
  Result<std::shared_ptr<const Base>> passedOn = bad.Error();
  ASSERT_FALSE(passedOn);
  EXPECT_EQ(passedOn.Error().message, "zlib: truncated");
  EXPECT_EQ(passedOn.Error().offset, 9u);

  // A value that is itself empty is still a good result.
  Result<std::shared_ptr<const Base>> empty = std::shared_ptr<const Base>();
  EXPECT_TRUE(empty.Ok());
}

TEST(ResultTest, MovesTheValueOut) {
  Result<std::vector<int>> good = std::vector<int>{1, 2, 3};
  std::vector<int> taken = std::move(good).Value();
  EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
  Result<std::unique_ptr<int>> owned = std::make_unique<int>(4);
  // A unique_ptr cannot be copied, so this line compiles only because dereferencing an expiring
  // result moves the value out.
  std::unique_ptr<int> p = *std::move(owned);
  EXPECT_EQ(*p, 4);
}

TEST(ResultTest, AskingForTheWrongSideIsAProgrammingError) {
  auto bad = Result<int>::Fail("no value");
  // The cast to void discards the value on purpose; only the exception counts.
  EXPECT_THROW((void)bad.Value(), std::logic_error);
  EXPECT_THROW((void)*bad, std::logic_error);
  Result<int> good = 3;
  EXPECT_THROW((void)good.Error(), std::logic_error);
}

}  // namespace
}  // namespace platform::core
