// XML access with defaults and positioned parse errors.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "platform/codec/XmlDocument.h"

namespace {

using platform::codec::XmlDocument;
using platform::codec::XmlElement;

TEST(XmlDocument, ElementsAndAttributesWithDefaults) {
  auto doc = XmlDocument::Parse(
      "<config version='3'><trap id='spike' damage='12' rate='0.5' on='true' bad='12x'/>"
      "<trap id='saw'/><note><![CDATA[a < b]]></note></config>");
  ASSERT_TRUE(doc) << doc.Error().message;
  XmlElement root = doc.Value().Root();
  EXPECT_EQ(root.Name(), "config");
  EXPECT_EQ(root.AttributeInt("version"), 3);
  auto traps = root.Children("trap");
  ASSERT_EQ(traps.size(), 2u);
  EXPECT_EQ(traps[0].Attribute("id"), "spike");
  EXPECT_EQ(traps[0].AttributeInt("damage", -1), 12);
  EXPECT_EQ(traps[0].AttributeDouble("rate"), 0.5);
  EXPECT_TRUE(traps[0].AttributeBool("on"));
  EXPECT_EQ(traps[0].AttributeInt("bad", -1), -1);
  EXPECT_EQ(traps[1].AttributeInt("damage", 7), 7);
  EXPECT_EQ(traps[1].Attribute("missing", "none"), "none");
  EXPECT_FALSE(traps[1].HasAttribute("damage"));
  EXPECT_EQ(root.Child("note").Text(), "a < b");
  // Missing elements are empty and answer with defaults all the way down.
  XmlElement none = root.Child("nothing").Child("deeper");
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.AttributeInt("x", 5), 5);
  EXPECT_TRUE(none.Children().empty());
}

TEST(XmlDocument, ElementsKeepTheirDocumentAlive) {
  XmlElement kept;
  {
    auto doc = XmlDocument::Parse("<a><b c='1'/></a>");
    kept = doc.Value().Root().Child("b");
  }
  EXPECT_EQ(kept.AttributeInt("c"), 1);
}

TEST(XmlDocument, ParseErrorsCarryTheirPosition) {
  auto r = XmlDocument::Parse("<a>\n  <b></c>\n</a>");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.Error().offset, 11u);  // at the mismatched name
  EXPECT_NE(r.Error().message.find("line 2"), std::string::npos) << r.Error().message;
  EXPECT_FALSE(XmlDocument::Parse(""));
}

// The tree for readers that walk pugixml themselves comes from the same parse and the same errors.
TEST(XmlDocument, TreeParseSharesTheChecks) {
  auto tree = XmlDocument::ParseTree("<config><level id=\"3\"/></config>");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree.Value()->child("config").child("level").attribute("id").as_int(), 3);
  for (const char* bad : {"", "<!-- only a comment -->", "<a>\n  <b></c>\n</a>", "<a"}) {
    auto a = XmlDocument::ParseTree(bad);
    auto b = XmlDocument::Parse(bad);
    ASSERT_FALSE(a) << bad;
    ASSERT_FALSE(b) << bad;
    EXPECT_EQ(a.Error().message, b.Error().message) << bad;
    EXPECT_EQ(a.Error().offset, b.Error().offset) << bad;
  }
}

// Readers report a bad element by where its name stands, so a file can be mended by hand.
TEST(XmlDocument, ElementsKnowWhereTheyStand) {
  const std::string text = "<a>\n  <b/>\n  <c><d/></c>\n</a>";
  auto doc = XmlDocument::Parse(text);
  ASSERT_TRUE(doc);
  XmlElement root = doc.Value().Root();
  EXPECT_EQ(root.Offset(), 1u);
  EXPECT_EQ(root.Child("b").Offset(), text.find("b/>"));
  EXPECT_EQ(root.Child("c").Child("d").Offset(), text.find("d/>"));
  EXPECT_EQ(root.Child("missing").Offset(), 0u);
}

}  // namespace
