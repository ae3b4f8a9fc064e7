// RC4 against published test vectors.
#include <gtest/gtest.h>

#include "platform/codec/Hex.h"
#include "platform/codec/Rc4.h"

namespace {

using platform::codec::ByteArray;
using platform::codec::Hex;
using platform::codec::Rc4;

// Checks RC4 against known ciphertexts and keystream excerpts. A cipher object keeps its position
// in the keystream between calls to Process, whereas Apply takes key and data in one step.
ByteArray FromHex(std::string_view s) { return Hex::Decode(s).Value(); }
ByteArray Text(std::string_view s) { return ByteArray(s.begin(), s.end()); }

TEST(Rc4, TextKeysAndPlaintexts) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  };
  const Case cases[] = {
      {"Key", "Plaintext", "bbf316e8d940af0ad3"},
      {"Wiki", "pedia", "1021bf0420"},
      {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
  };
  for (const auto& c : cases) {
    // A fresh object per case matters, since each ciphertext starts at the beginning of the
    // keystream.
    EXPECT_EQ(Hex::Encode(Rc4(c.key).Process(Text(c.plain))), c.cipher) << c.key;
    // Deciphering is the same operation.
    EXPECT_EQ(Rc4::Apply(Text(c.key), FromHex(c.cipher)), Text(c.plain)) << c.key;
  }
}

TEST(Rc4, Rfc6229KeystreamAtOffsets) {
  struct Case {
    const char* key;
    std::size_t offset;
    const char* stream;
  };
  // The rows at 240 and 256 reach the point where the cipher's 8-bit counter has run through its
  // 256 values and wraps.
  const Case cases[] = {
      {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
      {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
      {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
      {"0102030405060708090a0b0c0d0e0f10", 16, "5248c4959014126a6e8a84f11d1a9e1c"},
      {"0102030405060708090a0b0c0d0e0f10", 240, "065902e4b620f6cc36c8589f66432f2b"},
      {"0102030405060708090a0b0c0d0e0f10", 256, "d39d566bc6bce3010768151549f3873f"},
  };
  for (const auto& c : cases) {
    Rc4 rc4(FromHex(c.key));
    // The keystream carries on across calls: skip to the offset in two pieces.
    rc4.Process(ByteArray(c.offset / 2));
    rc4.Process(ByteArray(c.offset - c.offset / 2));
    // RC4 XORs data with the keystream, so sixteen zero bytes return the keystream itself. For
    // offset 240 the two calls above have used up 120 bytes each.
    EXPECT_EQ(Hex::Encode(rc4.Process(ByteArray(16))), c.stream) << c.key << " @" << c.offset;
  }
}

// Both ends of the range are covered: 0 and 257 bytes throw, 256 is accepted.
TEST(Rc4, KeyMustHaveOneTo256Bytes) {
  EXPECT_THROW(Rc4(std::string_view()), std::invalid_argument);
  EXPECT_THROW(Rc4(ByteArray(257)), std::invalid_argument);
  EXPECT_NO_THROW(Rc4(ByteArray(256)));
}

}  // namespace
