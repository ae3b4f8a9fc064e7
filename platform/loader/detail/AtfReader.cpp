// The ".atf" reader of the loader's worker: the display library's decoder, into a Decoded.
#include "platform/loader/detail/AtfReader.h"

#include "platform/display/AtfImage.h"

namespace platform::loader::detail {

Decoded ReadAtf(std::span<const std::uint8_t> data) {
  Decoded d;
  auto atf = display::AtfImage::Decode(data);
  if (!atf) {
    d.error = atf.error + " at byte " + std::to_string(atf.offset);
    return d;
  }
  d.width = atf.value->width;
  d.height = atf.value->height;
  d.pixels = std::move(atf.value->pixels);
  d.packed = std::move(atf.value->packed);
  return d;
}

}  // namespace platform::loader::detail
