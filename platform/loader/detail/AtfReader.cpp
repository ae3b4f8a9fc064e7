// The ".atf" reader of the loader's worker: the display library's decoder, into a Decoded.
#include "platform/loader/detail/AtfReader.h"

#include "platform/display/AtfImage.h"

namespace platform::loader::detail {

core::Result<Decoded> ReadAtf(std::span<const std::uint8_t> data) {
  auto atf = display::AtfImage::Decode(data);
  if (!atf) {
    const core::Error& e = atf.Error();
    return core::Error{e.message + " at byte " + std::to_string(e.offset), e.offset};
  }
  display::AtfImage& image = **atf;
  Decoded d;
  d.width = image.width;
  d.height = image.height;
  d.pixels = std::move(image.pixels);
  d.packed = std::move(image.packed);
  return d;
}

}  // namespace platform::loader::detail
