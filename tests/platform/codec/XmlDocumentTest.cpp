// XML access with defaults and positioned parse errors.
#include <gtest/gtest.h>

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
  // The indexing below needs both elements, so a wrong count has to end the test here.
  ASSERT_EQ(traps.size(), 2u);
  EXPECT_EQ(traps[0].Attribute("id"), "spike");
  EXPECT_EQ(traps[0].AttributeInt("damage", -1), 12);
  EXPECT_EQ(traps[0].AttributeDouble("rate"), 0.5);
  EXPECT_TRUE(traps[0].AttributeBool("on"));
  // The value begins with digits but is not a number as a whole, so the default comes back and not
  // 12.
  EXPECT_EQ(traps[0].AttributeInt("bad", -1), -1);
  EXPECT_EQ(traps[1].AttributeInt("damage", 7), 7);
  EXPECT_EQ(traps[1].Attribute("missing", "none"), "none");
  // A default returned by AttributeInt looks like a real value; HasAttribute is how a caller tells
  // an absent attribute from a present one.
  EXPECT_FALSE(traps[1].HasAttribute("damage"));
  EXPECT_EQ(root.Child("note").Text(), "a < b");
  // Missing elements are empty and answer with defaults all the way down.
  XmlElement none = root.Child("nothing").Child("deeper");
  // Child on a missing element gives another empty element, so a chain of lookups needs no check
  // between its steps.
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.AttributeInt("x", 5), 5);
  EXPECT_TRUE(none.Children().empty());
}

TEST(XmlDocument, ElementsKeepTheirDocumentAlive) {
  XmlElement kept;
  {
    auto doc = XmlDocument::Parse("<a><b c='1'/></a>");
    // The document goes out of scope at the closing brace, while the element is read after it. The
    // element itself must therefore keep the parsed tree alive.
    kept = doc.Value().Root().Child("b");
  }
  EXPECT_EQ(kept.AttributeInt("c"), 1);
}

TEST(XmlDocument, ParseErrorsCarryTheirPosition) {
  auto r = XmlDocument::Parse("<a>\n  <b></c>\n</a>");
  ASSERT_FALSE(r);
  // Offsets count from 0: "<a>" and the line break fill 0 to 3, two spaces 4 and 5, "<b>" 6 to 8,
  // "</" 9 and 10, so the name c stands at 11.
  EXPECT_EQ(r.Error().offset, 11u);  // at the mismatched name
  EXPECT_NE(r.Error().message.find("line 2"), std::string::npos) << r.Error().message;
  EXPECT_FALSE(XmlDocument::Parse(""));
}

TEST(XmlDocument, DocumentsWithoutAnElementAreErrors) {
  // Three ways to have no element: no input at all, markup that holds only a comment, and a tag
  // that is never closed.
  for (const char* bad : {"", "<!-- only a comment -->", "<a"}) {
    auto r = XmlDocument::Parse(bad);
    ASSERT_FALSE(r) << bad;
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means that the message starts with the prefix.
    EXPECT_EQ(r.Error().message.rfind("xml: ", 0), 0u) << r.Error().message;
  }
}

// Text and CDATA parts of one element read as one text; other children do not count.
TEST(XmlDocument, TextJoinsTheTextAndCdataOfTheElementItself) {
  auto doc = XmlDocument::Parse("<a>one <![CDATA[<two>]]><b>not this</b> three</a>");
  ASSERT_TRUE(doc);
  // The parts are joined as they stand, with no separator added and no spaces trimmed: "one ",
  // "<two>" and " three".
  EXPECT_EQ(doc.Value().Root().Text(), "one <two> three");
}

TEST(XmlDocument, AttributesAreSetOnlyOnTheDocumentsOwnElements) {
  auto doc = XmlDocument::Parse("<font><pages><page id='0' file='a.png'/></pages></font>");
  ASSERT_TRUE(doc);
  XmlDocument& d = doc.Value();
  XmlElement page = d.Root().Child("pages").Child("page");
  // The first call replaces a value that is already there, the second adds a new attribute. The
  // ampersand is given raw and reads back raw.
  d.SetAttribute(page, "file", "fonts/a.png");
  d.SetAttribute(page, "kept", "yes & no");
  // Looks the element up again from the root, which shows that the change reached the document and
  // not just the handle in page.
  EXPECT_EQ(d.Root().Child("pages").Child("page").Attribute("file"), "fonts/a.png");
  EXPECT_EQ(page.Attribute("kept"), "yes & no");
  auto other = XmlDocument::Parse("<font/>");
  ASSERT_TRUE(other);
  // The element must belong to the document that SetAttribute is called on; an element of another
  // document and an empty one both throw.
  EXPECT_THROW(d.SetAttribute(other.Value().Root(), "file", "x"), std::logic_error);
  EXPECT_THROW(d.SetAttribute(XmlElement(), "file", "x"), std::logic_error);
}

// Readers report a bad element by where its name stands, so a file can be mended by hand.
TEST(XmlDocument, ElementsKnowWhereTheyStand) {
  const std::string text = "<a>\n  <b/>\n  <c><d/></c>\n</a>";
  auto doc = XmlDocument::Parse(text);
  ASSERT_TRUE(doc);
  XmlElement root = doc.Value().Root();
  // The offset is that of the name, one past the '<', so the root stands at 1. A real element can
  // never stand at 0, which is what the missing one reports below.
  EXPECT_EQ(root.Offset(), 1u);
  EXPECT_EQ(root.Child("b").Offset(), text.find("b/>"));
  EXPECT_EQ(root.Child("c").Child("d").Offset(), text.find("d/>"));
  EXPECT_EQ(root.Child("missing").Offset(), 0u);
}

}  // namespace
