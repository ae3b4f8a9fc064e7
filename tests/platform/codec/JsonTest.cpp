// JSON parsing with positioned errors and member access with defaults.
#include <gtest/gtest.h>

#include "platform/codec/Json.h"
#include "tests/support/InputFile.h"

namespace {

using platform::codec::Json;

// Checks that parsing reports errors as results with an offset or message, and that a member
// lookup falls back to the caller's default when the member is missing, has another type, or the
// value is no object.
TEST(Json, MembersWithDefaults) {
  auto r = Json::Parse(R"({"UserId":"u1","Type":4,"Rate":0.5,"On":true,"Bad":"x"})");
  ASSERT_TRUE(r);
  const auto& j = r.Value();
  EXPECT_EQ(Json::Get(j, "UserId", ""), "u1");
  EXPECT_EQ(Json::Get(j, "Type", 0), 4);
  EXPECT_EQ(Json::Get(j, "Rate", 0.0), 0.5);
  EXPECT_EQ(Json::Get(j, "Type", 0.0), 4.0);
  EXPECT_TRUE(Json::Get(j, "On", false));
  EXPECT_EQ(Json::Get(j, "Bad", 9), 9);
  EXPECT_EQ(Json::Get(j, "Missing", "none"), "none");
  EXPECT_EQ(Json::Get(nlohmann::json::array(), "Type", 3), 3);
}

TEST(Json, ErrorsCarryTheirPositionAndDepthIsBounded) {
  auto r = Json::Parse(R"({"a": 1,})");
  ASSERT_FALSE(r);
  // Offsets start at 0, and index 8 is the closing brace after the trailing comma.
  EXPECT_EQ(r.Error().offset, 8u);
  auto deep = Json::Parse(std::string(100000, '['), 64);
  ASSERT_FALSE(deep);
  // The brackets are also never closed, so the message is checked to show that the depth limit of
  // 64 stopped the parse.
  EXPECT_NE(deep.Error().message.find("deeper"), std::string::npos);
  EXPECT_TRUE(Json::Parse(std::string(10, '[') + std::string(10, ']'), 64));
}

TEST(Json, NumbersBeyondADoubleAreAnErrorNotAnEscapingException) {
  for (const char* file : {"number-1e400.json", "number-minus-1e400.json"}) {
    SCOPED_TRACE(file);
    auto r = Json::Parse(test_support::InputText(file));
    ASSERT_FALSE(r);
    EXPECT_NE(r.Error().message.find("json: "), std::string::npos);
  }
}

}  // namespace
