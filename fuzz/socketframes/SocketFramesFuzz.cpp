// Feeds arbitrary bytes, in arbitrary arrivals, to the link's frame cutting and control-block
// reading: no frame may hold the tag, the buffer may never hold more than its bound without one,
// and a block that reads must hold no tag and write back as exactly one frame.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlock.h"
#include "vodurozarorezi/socketwire/FrameBuffer.h"
#include "vodurozarorezi/socketwire/TextEscape.h"

namespace {

using vodurozarorezi::socketconnection::SocketConnectionMessageBlock;
using vodurozarorezi::socketwire::FrameBuffer;
using vodurozarorezi::socketwire::TextEscape;

constexpr std::size_t CAPACITY = 4096;

void Check(bool condition) {
  if (!condition) std::abort();
}

void HandleFrame(const std::vector<std::uint8_t>& frame) {
  Check(!FrameBuffer::HoldsTag(frame));
  const std::string_view text(reinterpret_cast<const char*>(frame.data()), frame.size());
  auto block = SocketConnectionMessageBlock::fromJSONString(text);
  if (!block) return;
  for (const auto* member : {&block->UserId, &block->BlockId, &block->Data, &block->ToUser})
    Check(member->find(SocketConnectionMessageBlock::EOF_TAG) == std::string::npos);
  const std::string written = block->toJSONString();
  Check(written.find(SocketConnectionMessageBlock::EOF_TAG) ==
        written.size() - SocketConnectionMessageBlock::EOF_TAG.size());
  block->Type = 10;
  if (auto message = block->ParseInboxMessage()) {
    Check(TextEscape::Unescape(TextEscape::Escape(message->FromName)) == message->FromName);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FrameBuffer buffer(CAPACITY);
  std::size_t at = 0;
  // The first byte of each arrival says how many bytes follow in it.
  while (at < size) {
    const std::size_t length = std::min<std::size_t>(1 + data[at], size - at - 1);
    const std::span<const std::uint8_t> arrival(data + at + 1, length);
    at += 1 + length;
    if (!buffer.Append(arrival)) {
      Check(buffer.Overflowed());
      return 0;
    }
    while (auto frame = buffer.Next()) HandleFrame(*frame);
    Check(buffer.Size() <= CAPACITY);
  }
  return 0;
}
