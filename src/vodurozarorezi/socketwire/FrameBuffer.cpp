// Cutting the received byte stream at the frame tag.
#include "vodurozarorezi/socketwire/FrameBuffer.h"

#include <algorithm>
#include <array>

namespace vodurozarorezi::socketwire {

namespace {

constexpr std::array<std::uint8_t, 5> TAG = {0x7B, 0x45, 0x4F, 0x46, 0x7D};
static_assert(FRAME_TAG.size() == TAG.size());

}  // namespace

bool FrameBuffer::HoldsTag(std::span<const std::uint8_t> data) {
  return std::search(data.begin(), data.end(), TAG.begin(), TAG.end()) != data.end();
}

bool FrameBuffer::Append(std::span<const std::uint8_t> data) {
  if (overflowed) return false;
  Compact();
  const std::size_t oldSize = bytes.size();
  bytes.insert(bytes.end(), data.begin(), data.end());
  // Only a tail with no tag may not pass the capacity: whole frames inside the new bytes do not
  // count. The search covers the new bytes and a tag that straddles their start.
  const std::size_t from = std::max(start, oldSize >= TAG.size() - 1 ? oldSize - (TAG.size() - 1) : 0);
  const auto last =
      std::find_end(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), TAG.begin(), TAG.end());
  if (last != bytes.end()) lastTagEnd = static_cast<std::size_t>(last - bytes.begin()) + TAG.size();
  if (bytes.size() - std::max(lastTagEnd, start) > capacity) {
    Clear();
    overflowed = true;
    return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> FrameBuffer::Next() {
  const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(std::max(start, searchFrom));
  const auto tag = std::search(from, bytes.end(), TAG.begin(), TAG.end());
  if (tag == bytes.end()) {
    // The next search starts where a tag that is still arriving could begin.
    searchFrom = std::max(start, bytes.size() >= TAG.size() - 1 ? bytes.size() - (TAG.size() - 1) : 0);
    return std::nullopt;
  }
  std::vector<std::uint8_t> payload(bytes.begin() + static_cast<std::ptrdiff_t>(start), tag);
  start = static_cast<std::size_t>(tag - bytes.begin()) + TAG.size();
  searchFrom = start;
  return payload;
}

void FrameBuffer::Clear() {
  bytes.clear();
  start = 0;
  searchFrom = 0;
  lastTagEnd = 0;
  overflowed = false;
}

void FrameBuffer::Compact() {
  if (start == 0) return;
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(start));
  searchFrom -= std::min(searchFrom, start);
  lastTagEnd -= std::min(lastTagEnd, start);
  start = 0;
}

}  // namespace vodurozarorezi::socketwire
