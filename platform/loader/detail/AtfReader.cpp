// The ".atf" reader of the loader's worker: the display library's decoder, into a Decoded.
#include "platform/loader/detail/AtfReader.h"

#include "platform/display/AtfImage.h"

namespace platform::loader::detail {

Decoded ReadAtf(std::span<const std::uint8_t> data) {
  Decoded d;
  auto atf = display::AtfImage::Decode(data);
  if (!atf) {
    d.error = atf.Error().message + " at byte " + std::to_string(atf.Error().offset);
    return d;
  }
  d.width = atf.Value()->width;
  d.height = atf.Value()->height;
  d.pixels = std::move(atf.Value()->pixels);
  d.packed = std::move(atf.Value()->packed);
  return d;
}

}  // namespace platform::loader::detail
