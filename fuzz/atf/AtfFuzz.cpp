// Feeds arbitrary bytes to the ".atf" reader; whatever decodes holds exactly the pixels its
// header names.
#include <cstdint>
#include <cstdlib>

#include "platform/display/AtfImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::display::AtfImage;
  auto atf = AtfImage::Decode({data, size});
  if (!atf) return 0;
  const auto pixels = static_cast<std::size_t>(atf.Value()->width) * static_cast<std::size_t>(atf.Value()->height);
  const std::size_t held = atf.Value()->pixels ? atf.Value()->pixels->Bytes().size() / 4 : atf.Value()->packed.size();
  if (held != pixels) std::abort();
  return 0;
}
