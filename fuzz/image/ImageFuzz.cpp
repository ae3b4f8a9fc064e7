// Feeds arbitrary bytes to the decoder of images from outside (avatars, pictures from
// addresses); whatever decodes has the size its pixels hold, within the pixel budget.
#include <cstdint>
#include <cstdlib>

#include "platform/image/OutsideImage.h"
#include "platform/image/PixelBudget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::image::OutsideImage;
  using platform::image::PixelBudget;
  auto decoded = OutsideImage::Decode({data, size});
  if (!decoded) return 0;
  const auto w = static_cast<std::uint64_t>(decoded->Width());
  const auto h = static_cast<std::uint64_t>(decoded->Height());
  if (!PixelBudget::Refusal(w, h).empty() || decoded->Bytes().size() != w * h * 4) std::abort();
  return 0;
}
