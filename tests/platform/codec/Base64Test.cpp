// Base64 with the RFC 4648 alphabet.
#include <gtest/gtest.h>

#include "platform/codec/Base64.h"

namespace {

using platform::codec::Base64;
using platform::codec::ByteArray;

// Checks Base64 encoding and two ways of decoding. The strict decoder reports the offset of the
// first fault, while the prefix decoder returns whatever bytes came before it.
ByteArray Text(std::string_view s) { return ByteArray(s.begin(), s.end()); }

TEST(Base64, Rfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, coded] : cases) {
    EXPECT_EQ(Base64::Encode(Text(plain)), coded);
    EXPECT_EQ(Base64::Decode(coded).Value(), Text(plain));
  }
  // 256 is 85 groups of three plus one byte, so this also ends in "==" padding.
  ByteArray all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(255 - i);
  EXPECT_EQ(Base64::Decode(Base64::Encode(all)).Value(), all);
}

TEST(Base64, StrictDecodingRefusesMalformedText) {
  // "Zm9" fails at its end because the group is incomplete. In "Zh==" the 'h' is 33, binary
  // 100001, whose low four bits belong to no byte and must be zero.
  const std::pair<const char*, std::size_t> cases[] = {{"Zm9", 3}, {"Zm!v", 2}, {"Z===", 1}, {"Zm=v", 3}, {"Zh==", 1}};
  for (const auto& [text, offset] : cases) {
    auto r = Base64::Decode(text);
    ASSERT_FALSE(r) << text;
    EXPECT_EQ(r.Error().offset, offset) << text;
  }
}

TEST(Base64, PrefixDecodingStopsAtTheFirstCharacterOutsideTheAlphabet) {
  EXPECT_EQ(Base64::DecodePrefix("Zm9vYg==Zm9v"), Text("foob"));
  EXPECT_EQ(Base64::DecodePrefix("Zm9v!Zm9v"), Text("foo"));
  // Three characters carry 18 bits, so two bytes come out and the two spare bits are dropped.
  EXPECT_EQ(Base64::DecodePrefix("Zm9"), Text("fo"));
  EXPECT_TRUE(Base64::DecodePrefix("=Zm9v").empty());
}

}  // namespace
