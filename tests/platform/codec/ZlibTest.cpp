// zlib streams with a bounded output.
#include <gtest/gtest.h>

#include "platform/codec/Zlib.h"

namespace {

using platform::codec::ByteArray;
using platform::codec::Zlib;

// The values repeat every 13 bytes (0, 7, 1, 8, ...), so the data compresses far below the tenth
// of its size that the round trip test asks for.
ByteArray Sample() {
  ByteArray b(100000);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>((i * 7) % 13);
  return b;
}

TEST(Zlib, RoundTripWithHeaderAndChecksum) {
  ByteArray data = Sample();
  ByteArray z = Zlib::Compress(data);
  // Two header bytes and four checksum bytes are the least a stream can have; the check also makes
  // reading z[0] and z[1] valid.
  ASSERT_GE(z.size(), 6u);
  EXPECT_EQ(z[0], 0x78);                  // deflate, 32 KB window
  EXPECT_EQ((z[0] << 8 | z[1]) % 31, 0);  // RFC 1950 header check
  EXPECT_LT(z.size(), data.size() / 10);
  // The limit equals the data size exactly and is enough; one byte less is refused in
  // OutputIsBounded, so the bound is inclusive.
  EXPECT_EQ(Zlib::Uncompress(z, data.size()).Value(), data);
  EXPECT_EQ(Zlib::Uncompress(Zlib::Compress({}), 0).Value(), ByteArray{});
}

TEST(Zlib, OutputIsBounded) {
  // 100 MB of zeros packs into about 100 KB; the bound stops inflating long before that.
  ByteArray bomb = Zlib::Compress(ByteArray(100u << 20));
  auto r = Zlib::Uncompress(bomb, 1u << 20);
  ASSERT_FALSE(r);
  EXPECT_NE(r.Error().message.find("exceeds"), std::string::npos);
  EXPECT_FALSE(Zlib::Uncompress(Zlib::Compress(Sample()), Sample().size() - 1));
}

TEST(Zlib, DamagedStreamsAreErrors) {
  ByteArray z = Zlib::Compress(Sample());
  struct Case {
    const char* name;
    ByteArray bytes;
  };
  ByteArray badSum = z;
  // The stream ends with its checksum, so flipping a bit there leaves the compressed data intact
  // and only the sum wrong.
  badSum.back() ^= 1;
  ByteArray badHeader = z;
  badHeader[0] = 0x00;
  ByteArray trailing = z;
  trailing.push_back(0);
  const Case cases[] = {{"empty", {}},
                        {"cut short", ByteArray(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(z.size() / 2))},
                        {"bad Adler-32", badSum},
                        {"bad header", badHeader},
                        {"bytes after the end", trailing},
                        {"raw garbage", ByteArray(64, 0xAB)}};
  // The limit is well above the sample's 100000 bytes, so a refusal here comes from the damage and
  // not from the bound.
  for (const auto& c : cases) EXPECT_FALSE(Zlib::Uncompress(c.bytes, 1u << 20)) << c.name;
}

}  // namespace
