/*
 * Checks how FrameBuffer turns a stream of arrivals into the payloads between {EOF} tags. Append
 * adds an arrival and reports whether the unfinished tail is still within the capacity, and Next
 * hands out one whole frame at a time until none is left. After an overflow the buffer refuses
 * further input until Clear. The tests drain it after each arrival, as a reader would.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vodurozarorezi/socketwire/FrameBuffer.h"

namespace vodurozarorezi::socketwire {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

std::vector<std::string> Drain(FrameBuffer& buffer) {
  // Ends at the first call without a whole frame. An empty payload is still a frame, so it does
  // not end the loop.
  std::vector<std::string> out;
  while (auto frame = buffer.Next()) out.emplace_back(frame->begin(), frame->end());
  return out;
}

TEST(FrameBufferTest, CutsFramesWhateverTheArrivals) {
  struct Case {
    const char* name;
    std::vector<std::string> arrivals;
    // Frames ready after each arrival.
    std::vector<std::vector<std::string>> frames;
  };
  // In "{EO{EOF}" the search has to start over at the second brace: the first one begins a tag
  // that is never finished and belongs to the payload. The split cases show that a partial tag is
  // held back until the rest arrives.
  const Case cases[] = {
      {"two whole frames and the head of a third", {"one{EOF}two{EOF}thr", "ee{EOF}"}, {{"one", "two"}, {"three"}}},
      {"a tag split over two arrivals", {"abc{E", "OF}"}, {{}, {"abc"}}},
      {"a tag split byte by byte", {"x{", "E", "O", "F", "}"}, {{}, {}, {}, {}, {"x"}}},
      {"an empty payload", {"{EOF}{EOF}"}, {{"", ""}}},
      {"a brace that is no tag", {"{EO{EOF}"}, {{"{EO"}}},
      {"multi-byte text before the tag",
       {"{\"\xC3\xA9\xE4\xB8\xAD\"}{EOF}\x0A\x01{EOF}"},
       {{"{\"\xC3\xA9\xE4\xB8\xAD\"}", "\x0A\x01"}}},
  };
  for (const Case& c : cases) {
    FrameBuffer buffer;
    for (std::size_t i = 0; i < c.arrivals.size(); ++i) {
      ASSERT_TRUE(buffer.Append(B(c.arrivals[i])));
      EXPECT_EQ(Drain(buffer), c.frames[i]) << c.name << ", arrival " << i;
    }
    // Each case ends on a tag, so nothing may remain, neither payload nor tag bytes.
    EXPECT_EQ(buffer.Size(), 0u) << c.name;
  }
}

TEST(FrameBufferTest, OverflowsOnlyOnATailWithoutTagPastTheCapacity) {
  struct Case {
    const char* name;
    std::vector<std::string> arrivals;
    bool overflows;
  };
  const std::string eight(8, 'a');
  // The capacity is 8 and counts just the bytes after the last tag. Sixteen bytes before a tag
  // pass because their frame is complete within the arrival. "aaaaaa{E" is exactly 8 bytes, and
  // the next arrival finishes the tag and leaves a new tail of 8.
  const Case cases[] = {
      {"a tail at the capacity", {eight}, false},
      {"a tail one past it", {eight + "b"}, true},
      {"a tail growing past it over arrivals", {"aaaa", "aaaa", "b"}, true},
      {"whole frames of any length in one arrival", {eight + eight + "{EOF}" + eight}, false},
      {"a tag ends the count", {"aaaaaa", "a{EOF}", "aaaaaaaa"}, false},
      {"a tag straddling arrivals ends the count", {"aaaaaa{E", "OF}aaaaaaaa"}, false},
  };
  for (const Case& c : cases) {
    FrameBuffer buffer(8);
    bool ok = true;
    for (const auto& a : c.arrivals) {
      // Append stands on the left of && so that it still runs after an earlier failure.
      ok = buffer.Append(B(a)) && ok;
      Drain(buffer);
    }
    EXPECT_EQ(!ok, c.overflows) << c.name;
    EXPECT_EQ(buffer.Overflowed(), c.overflows) << c.name;
  }
}

TEST(FrameBufferTest, AnOverflowedBufferTakesNothingUntilCleared) {
  FrameBuffer buffer(4);
  EXPECT_FALSE(buffer.Append(B("aaaaa")));
  // This would be a whole frame of one byte, but it is refused too: after lost bytes the buffer no
  // longer knows where a frame begins.
  EXPECT_FALSE(buffer.Append(B("x{EOF}")));
  EXPECT_FALSE(buffer.Next());
  buffer.Clear();
  EXPECT_TRUE(buffer.Append(B("x{EOF}")));
  EXPECT_EQ(Drain(buffer), std::vector<std::string>{"x"});
}

TEST(FrameBufferTest, DefaultCapacityIsOneMebibyte) {
  FrameBuffer buffer;
  const Bytes mebibyte(std::size_t{1} << 20, 0x41);
  EXPECT_TRUE(buffer.Append(mebibyte));
  // The buffer is full to the last byte without overflowing, so a single byte more must tip it
  // over.
  EXPECT_FALSE(buffer.Append(B("A")));
}

TEST(FrameBufferTest, HoldsTagFindsTheTagAnywhere) {
  EXPECT_TRUE(FrameBuffer::HoldsTag(B("{EOF}")));
  EXPECT_TRUE(FrameBuffer::HoldsTag(B("ab{EOF}cd")));
  EXPECT_FALSE(FrameBuffer::HoldsTag(B("{EOF")));
  EXPECT_FALSE(FrameBuffer::HoldsTag(B("")));
}

}  // namespace
}  // namespace vodurozarorezi::socketwire
