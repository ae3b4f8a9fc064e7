/*
 * Checks Base64 both ways over whole groups and tails of one and two bytes, and that decoding
 * keeps what precedes a foreign character.
 */
#include <gtest/gtest.h>

#include "vodurozarorezi/utils/Base64.h"

namespace vodurozarorezi::utils {
namespace {

platform::codec::ByteArray Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(Base64Test, EncodesAndDecodesTheRfcVectors) {
  struct Case {
    const char* plain;
    const char* encoded;
  };
  for (const Case& c :
       {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foobar", "Zm9vYmFy"}}) {
    EXPECT_EQ(Base64::encode(Bytes(c.plain)), c.encoded);
    EXPECT_EQ(Base64::decode(c.encoded), Bytes(c.plain));
  }
}

TEST(Base64Test, DecodingStopsAtTheFirstForeignCharacter) {
  EXPECT_EQ(Base64::decode("Zm9v*YmFy"), Bytes("foo"));
  // "Zm9v" gives "foo", "Yg" gives "b", and everything from the padding on is ignored.
  EXPECT_EQ(Base64::decode("Zm9vYg=junk"), Bytes("foob"));
}

}  // namespace
}  // namespace vodurozarorezi::utils
