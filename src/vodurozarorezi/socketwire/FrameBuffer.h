// The receive side of the framing: bytes go in as they arrive, whole frames (the bytes before
// each "{EOF}") come out in order. The buffer keeps only the unhandled tail and holds at most
// `capacity` bytes without a tag; past that it overflows, and the link must be closed, since
// nothing that follows can be trusted to start a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vodurozarorezi::socketwire {

// What ends every frame on the wire: the five bytes 7B 45 4F 46 7D.
inline constexpr std::string_view FRAME_TAG = "{EOF}";

class FrameBuffer {
 public:
  static constexpr std::size_t DEFAULT_CAPACITY = std::size_t{1} << 20;

  explicit FrameBuffer(std::size_t capacity = DEFAULT_CAPACITY) : capacity(capacity) {}

  // False once the bytes without a tag pass the capacity; the buffer then stays overflowed
  // (and empty) until Clear.
  bool Append(std::span<const std::uint8_t> bytes);
  // The next whole frame's payload, or nothing until its tag has arrived.
  std::optional<std::vector<std::uint8_t>> Next();

  bool Overflowed() const { return overflowed; }
  std::size_t Size() const { return bytes.size() - start; }
  void Clear();

  // Whether the bytes hold the tag anywhere (a payload that does cannot be sent as one frame).
  static bool HoldsTag(std::span<const std::uint8_t> bytes);

 private:
  void Compact();

  std::size_t capacity;
  std::vector<std::uint8_t> bytes;
  // Handled bytes at the front, dropped in bulk rather than on every frame.
  std::size_t start = 0;
  // Where the search for the next tag resumes (a tag may straddle the last arrival's end).
  std::size_t searchFrom = 0;
  // Just past the last tag that has arrived (0 when none has since the front).
  std::size_t lastTagEnd = 0;
  bool overflowed = false;
};

}  // namespace vodurozarorezi::socketwire
