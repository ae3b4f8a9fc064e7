/*
 * Checks that a message block survives the trip to JSON text and back, and that the {EOF} tag
 * which ends a frame cannot turn up inside one. toJSONString writes the block followed by the tag
 * and fromJSONString expects the text without it, so the tests cut the last five bytes between the
 * two calls. The inbox tests follow the Data member instead: InboxMessageData joins a kind and
 * three escaped texts with semicolons, and ParseInboxMessage splits and unescapes them again.
 */
#include <gtest/gtest.h>

#include "platform/codec/ClassRegistry.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlock.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlockType.h"
#include "vodurozarorezi/socketwire/TextEscape.h"

namespace vodurozarorezi::socketconnection {
namespace {

using Block = SocketConnectionMessageBlock;
using Type = SocketConnectionMessageBlockType;
using socketwire::TextEscape;

TEST(SocketConnectionMessageBlockTest, WritesOneFrameOfCompactJsonThatReadsBack) {
  Block block(Type::JoinRoom, "u1", "room-\xC3\xA9");
  block.BlockId = "b";
  const std::string text = block.toJSONString();
  EXPECT_EQ(text.rfind("{\"", 0), 0u);
  EXPECT_EQ(text.find(' '), std::string::npos);
  // find returns the first occurrence, so equality with the last position proves that the tag is
  // there once and ends the text.
  ASSERT_EQ(text.find(Block::EOF_TAG), text.size() - Block::EOF_TAG.size());
  const auto back = Block::fromJSONString(std::string_view(text).substr(0, text.size() - 5));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->UserId, "u1");
  EXPECT_EQ(back->BlockId, "b");
  EXPECT_EQ(back->Type, Type::JoinRoom);
  EXPECT_EQ(back->Data, "room-\xC3\xA9");
  EXPECT_EQ(back->ToUser, "");
}

TEST(SocketConnectionMessageBlockTest, TheTagNeverEntersAWrittenBlock) {
  struct Case {
    const char* text;
    const char* written;
  };
  // One pass of removal is not enough: taking the inner tag out of "{E{EOF}OF}" joins "{E" and
  // "OF}" into a new tag, so removal has to go on until none is left. A mere beginning such as
  // "{EO" is kept.
  const Case cases[] = {{"a{EOF}b", "ab"}, {"{EOF}{EOF}", ""}, {"{E{EOF}OF}", ""}, {"{EO", "{EO"}, {"plain", "plain"}};
  for (const Case& c : cases) {
    // The same text goes into all four string members, because a tag left in any one of them would
    // split the frame.
    Block block(Type::SignIn, c.text, c.text);
    block.BlockId = c.text;
    block.ToUser = c.text;
    const std::string text = block.toJSONString();
    EXPECT_EQ(text.find(Block::EOF_TAG), text.size() - 5) << c.text;
    const auto back = Block::fromJSONString(std::string_view(text).substr(0, text.size() - 5));
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(back->UserId, c.written);
    EXPECT_EQ(back->Data, c.written);
    EXPECT_EQ(back->BlockId, c.written);
    EXPECT_EQ(back->ToUser, c.written);
  }
}

TEST(SocketConnectionMessageBlockTest, ReadingRefusesWhatIsNoBlock) {
  struct Case {
    const char* name;
    std::string text;
    bool reads;
  };
  const Case cases[] = {
      {"members by name, unknown ones ignored", R"({"Type":8,"Extra":[1,2],"UserId":"p"})", true},
      {"a member of the wrong kind keeps its default", R"({"Type":"8","UserId":5})", true},
      {"not JSON", R"({"Type":)", false},
      {"not an object", R"(["Type",1])", false},
      {"a name holding the tag through escapes", R"({"Type":1,"UserId":"a\u007bEOF}"})", false},
      {"data holding the tag through escapes", R"({"Type":4,"Data":"\u007b\u0045OF\u007d"})", false},
      {"nested too deep", R"({"Type":1,"x":[[[[[1]]]]]})", false},
      {"too long", "{\"Data\":\"" + std::string(Block::MAX_JSON_BYTES, 'a') + "\"}", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Block::fromJSONString(c.text).has_value(), c.reads) << c.name;
  const auto partial = Block::fromJSONString(R"({"Type":"8","UserId":5})");
  EXPECT_EQ(partial->Type, 0);
  EXPECT_EQ(partial->UserId, "");
}

TEST(SocketConnectionMessageBlockTest, InboxNotificationFields) {
  struct Case {
    const char* name;
    std::int32_t type;
    const char* data;
    bool reads;
    std::int32_t kind;
    const char* fromName;
    const char* fromUserId;
    const char* payload;
  };
  // Fields are split before they are unescaped: "a%3Bb" stays one field and becomes "a;b", while
  // unescaping first would give five fields instead of four. %uD83D%uDE00 is a surrogate pair that
  // must be joined into one character of four UTF-8 bytes.
  const Case cases[] = {
      {"escaped blank", Type::NotifyInboxMessage, "4;A%20B;u12;7", true, 4, "A B", "u12", "7"},
      {"escaped separator and wide characters", Type::NotifyInboxMessage, "1;a%3Bb;%u4E2D;%uD83D%uDE00", true, 1, "a;b",
       "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"},
      {"empty fields", Type::NotifyInboxMessage, "5;;;", true, 5, "", "", ""},
      {"a half escape stays", Type::NotifyInboxMessage, "5;100%;%zz;%u12", true, 5, "100%", "%zz", "%u12"},
      {"three fields", Type::NotifyInboxMessage, "4;a;b", false, 0, "", "", ""},
      {"five fields", Type::NotifyInboxMessage, "4;a;b;c;d", false, 0, "", "", ""},
      {"a kind that is no number", Type::NotifyInboxMessage, "x;a;b;c", false, 0, "", "", ""},
      {"another block type", Type::JoinRoom, "4;a;b;c", false, 0, "", "", ""},
  };
  for (const Case& c : cases) {
    Block block(c.type, "", c.data);
    block.BlockId = "m1";
    const auto message = block.ParseInboxMessage();
    // A refused block gives a null pointer, so the member checks below are skipped for it.
    ASSERT_EQ(message != nullptr, c.reads) << c.name;
    if (!message) continue;
    EXPECT_EQ(message->Id, "m1") << c.name;
    EXPECT_EQ(message->Type, c.kind) << c.name;
    EXPECT_EQ(message->FromName, c.fromName) << c.name;
    EXPECT_EQ(message->FromUserId, c.fromUserId) << c.name;
    EXPECT_EQ(message->Payload, c.payload) << c.name;
  }
}

TEST(SocketConnectionMessageBlockTest, InboxDataRoundTripsThroughTheEscape) {
  for (const char* text : {"plain", "A B;C%", "@*_+-./", "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", "{EOF}", ""}) {
    const std::string escaped = TextEscape::Escape(text);
    EXPECT_EQ(escaped.find(';'), std::string::npos) << text;
    EXPECT_EQ(escaped.find(' '), std::string::npos) << text;
    EXPECT_EQ(TextEscape::Unescape(escaped), text);
    Block block(Type::NotifyInboxMessage, "", Block::InboxMessageData(2, text, text, text));
    const auto message = block.ParseInboxMessage();
    ASSERT_TRUE(message) << text;
    EXPECT_EQ(message->FromName, text);
    EXPECT_EQ(message->Payload, text);
  }
  // The escape works on code points, not on UTF-8 bytes: U+00E9 fits two hex digits and gives %E9,
  // U+4E2D needs the four-digit form %u4E2D.
  EXPECT_EQ(TextEscape::Escape("A B\xC3\xA9\xE4\xB8\xAD"), "A%20B%E9%u4E2D");
  // A byte that is not valid UTF-8 comes back as U+FFFD, the replacement character.
  EXPECT_EQ(TextEscape::Unescape("\xFF"), "\xEF\xBF\xBD");
}

TEST(SocketConnectionMessageBlockTest, RegistersItsAliasOnce) {
  Block::RegisterClassAlias();
  // The registry is shared by the whole process, so a repeated registration has to be harmless.
  Block::RegisterClassAlias();
  EXPECT_EQ(platform::codec::ClassRegistry::getInstance().AliasOf<Block>(), "SocketConnectionMessageBlock");
}

}  // namespace
}  // namespace vodurozarorezi::socketconnection
