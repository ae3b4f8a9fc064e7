// JSON views: reading with fallbacks all the way down, kinds, and the bounded parse.
#include <gtest/gtest.h>

#include "platform/codec/JsonValue.h"

namespace {

using platform::codec::JsonValue;

// Walks parsed JSON through view objects. Indexing by name or position yields another view, and an
// absent one passes its absence on, so a chain of lookups needs no checks until the final read,
// which returns the caller's fallback. Views also share ownership of the document, and parsing is
// limited in depth.
TEST(JsonValue, MembersElementsAndKindsWithFallbacks) {
  auto parsed = JsonValue::Parse(
      R"({"name": "spring", "levels": [1, 2.5, "3"], "on": true, "none": null,
          "big": 18446744073709551615, "frames": {"b": {"x": 4}, "a": {"x": 3}}})");
  ASSERT_TRUE(parsed) << parsed.Error().message;
  const JsonValue& root = parsed.Value();
  EXPECT_TRUE(root.IsObject());
  EXPECT_EQ(root.Size(), 6u);
  EXPECT_EQ(root["name"].String(), "spring");
  EXPECT_EQ(root["name"].Number(7), 7);  // a text is no number
  const JsonValue levels = root["levels"];
  ASSERT_TRUE(levels.IsArray());
  ASSERT_EQ(levels.Elements().size(), 3u);
  EXPECT_EQ(levels.At(0).Integer(), 1);
  EXPECT_TRUE(levels.At(0).IsInteger());
  EXPECT_FALSE(levels.At(1).IsInteger());
  EXPECT_EQ(levels.At(1).Number(), 2.5);
  // Integer does not round: 2.5 yields the fallback.
  EXPECT_EQ(levels.At(1).Integer(-1), -1);
  EXPECT_EQ(levels.At(2).String(), "3");
  EXPECT_TRUE(root["on"].Bool());
  EXPECT_TRUE(root["none"].Exists());
  EXPECT_TRUE(root["none"].IsNull());
  EXPECT_EQ(root["big"].Integer(-2), -2);  // beyond 64 signed bits
  EXPECT_EQ(root["big"].Number(), 18446744073709551615.0);
  const auto frames = root["frames"].Members();
  ASSERT_EQ(frames.size(), 2u);
  // Members come sorted by name, although the text has "b" first. Dump gives the same order.
  EXPECT_EQ(frames[0].first, "a");
  EXPECT_EQ(frames[0].second["x"].Integer(), 3);
  EXPECT_EQ(root["frames"].Dump(), R"({"a":{"x":3},"b":{"x":4}})");

  // What is not there is absent, and so is everything below it.
  const JsonValue missing = root["nothing"]["deeper"].At(3);
  EXPECT_FALSE(missing);
  // Absent and null are different states: "none" exists and is null, while a missing member is
  // neither.
  EXPECT_FALSE(missing.IsNull());
  EXPECT_EQ(missing.String("x"), "x");
  EXPECT_EQ(missing.Size(), 0u);
  EXPECT_TRUE(missing.Elements().empty());
  EXPECT_EQ(missing.Dump(), "");
  EXPECT_FALSE(levels.At(3));
  EXPECT_FALSE(levels["name"]);
  EXPECT_FALSE(root.At(0));
  EXPECT_FALSE(root.Contains("nothing"));
  EXPECT_TRUE(root.Contains("none"));
}

TEST(JsonValue, ViewsKeepTheirDocumentAlive) {
  JsonValue kept;
  {
    auto parsed = JsonValue::Parse(R"({"a": {"b": [10, 20]}})");
    ASSERT_TRUE(parsed);
    // The parse result dies at the end of this block, so the read below works only if the view
    // holds on to the document itself.
    kept = parsed.Value()["a"]["b"].At(1);
  }
  EXPECT_EQ(kept.Integer(), 20);
}

TEST(JsonValue, TheParseIsTheBoundedOne) {
  auto bad = JsonValue::Parse(R"({"a": 1,})");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Error().offset, 8u);
  // The brackets balance here, so depth is the only reason to refuse.
  auto deep = JsonValue::Parse(std::string(1000, '[') + std::string(1000, ']'), 64);
  ASSERT_FALSE(deep);
  EXPECT_NE(deep.Error().message.find("deeper"), std::string::npos);
}

}  // namespace
