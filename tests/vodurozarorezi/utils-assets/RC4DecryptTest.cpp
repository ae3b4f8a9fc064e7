// The configuration cipher: hexadecimal text of RC4 under a key used as its text bytes.
#include <gtest/gtest.h>

#include "platform/codec/Hex.h"
#include "platform/codec/Rc4.h"
#include "vodurozarorezi/utils/RC4Decrypt.h"

namespace vodurozarorezi::utils {
namespace {

// Sixteen characters that also happen to be valid hexadecimal, so the key could be read as sixteen
// text bytes or as eight decoded ones.
const std::string KEY = "5c1e8a03f7b29d64";

// RC4 combines the text with a key stream by exclusive or, so the same Process call that deciphers
// also enciphers.
std::string Encipher(const std::string& plain, const std::string& key) {
  platform::codec::Rc4 cipher(key);
  const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
  return platform::codec::Hex::Encode(cipher.Process(bytes));
}

TEST(RC4DecryptTest, PublishedVectorDeciphers) {
  // The classic test vector: key "Key", plain text "Plaintext".
  auto plain = RC4Decrypt::decrypt("BBF316E8D940AF0AD3", "Key");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain.Value(), "Plaintext");
}

TEST(RC4DecryptTest, RoundTripsUtf8AndSkipsWhiteSpaceBetweenDigits) {
  const std::string xml = "<?xml version=\"1.0\"?><config name=\"Подключение 连接\"/>";
  std::string hex = Encipher(xml, KEY);
  // Each insertion shifts the rest by one, so a step of nine leaves eight digits between breaks: a
  // space at 8, a newline at 17, a space at 26.
  for (std::size_t at = 8; at < hex.size(); at += 9) hex.insert(at, at % 2 ? "\n" : " ");
  auto plain = RC4Decrypt::decrypt(hex, KEY);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain.Value(), xml);
}

TEST(RC4DecryptTest, KeyIsItsTextBytesNotHexadecimal) {
  const std::string xml = "<config><hero level=\"1\"/></config>";
  const std::string hex = Encipher(xml, KEY);
  auto asHexBytes = platform::codec::Hex::Decode(KEY);
  ASSERT_TRUE(asHexBytes);
  const std::string eightBytes(asHexBytes.Value().begin(), asHexBytes.Value().end());
  // RC4 carries no check of its key, so a wrong key still succeeds and yields other bytes.
  auto wrong = RC4Decrypt::decrypt(hex, eightBytes);
  ASSERT_TRUE(wrong);
  EXPECT_NE(wrong.Value(), xml);
  EXPECT_EQ(wrong.Value().find("<config>"), std::string::npos);
}

TEST(RC4DecryptTest, BadInputIsAnErrorWithItsOffset) {
  // Three digits leave half a byte over.
  auto odd = RC4Decrypt::decrypt("abc", KEY);
  ASSERT_FALSE(odd);
  auto notHex = RC4Decrypt::decrypt("ab zz", KEY);
  ASSERT_FALSE(notHex);
  // The offset counts the skipped space too: a is 0, b is 1, the space 2 and the first z 3.
  EXPECT_EQ(notHex.Error().offset, 3u);
  EXPECT_FALSE(RC4Decrypt::decrypt("abcd", ""));
}

}  // namespace
}  // namespace vodurozarorezi::utils
