// Hexadecimal text.
#include <gtest/gtest.h>

#include "platform/codec/Hex.h"

namespace {

using platform::codec::ByteArray;
using platform::codec::Hex;

// Checks hexadecimal encoding to lower case, decoding in either case, and the error offsets of bad
// text, with and without whitespace skipping.
TEST(Hex, RoundTripsEveryByte) {
  ByteArray all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
  std::string text = Hex::Encode(all);
  EXPECT_EQ(text.substr(0, 8), "00010203");
  EXPECT_EQ(text.substr(text.size() - 4), "feff");
  EXPECT_EQ(Hex::Decode(text).Value(), all);
  EXPECT_EQ(Hex::Decode("DEADbeef").Value(), (ByteArray{0xDE, 0xAD, 0xBE, 0xEF}));
  EXPECT_TRUE(Hex::Decode("").Value().empty());
}

TEST(Hex, BadTextIsAnErrorAtItsPosition) {
  struct Case {
    const char* text;
    bool skip;
    std::size_t offset;
  };
  // An odd digit count is reported at the digit left without a partner. Offsets count positions in
  // the original text, so with skipping on, the first 'z' of "ab zz" is still at 3.
  const Case cases[] = {{"abc", false, 2}, {"ab zz", false, 2}, {"ab zz", true, 3}, {"0g", false, 1}};
  for (const auto& c : cases) {
    auto r = Hex::Decode(c.text, c.skip);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.Error().offset, c.offset) << c.text;
  }
  EXPECT_EQ(Hex::Decode("de ad\r\nbe\tef\n", true).Value(), (ByteArray{0xDE, 0xAD, 0xBE, 0xEF}));
}

}  // namespace
