// Feeds arbitrary text to the JSON atlas reader (both layouts) over one page, through the bounded
// JSON parse the asset manager uses; every region it keeps lies inside the page.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/codec/JsonValue.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/utils/JsonTextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::core::SetTraceSink([](std::string_view) {}), true);
  (void)quiet;
  static auto page = platform::display::Texture::FromImage(platform::image::PixelImage(256, 128));
  auto json = platform::codec::JsonValue::Parse(std::string_view(reinterpret_cast<const char*>(data), size), 64);
  if (!json) return 0;
  vodurozarorezi::utils::JsonTextureAtlas atlas(page, &json.Value());
  for (const auto& name : atlas.GetNames("")) {
    auto region = atlas.GetRegion(name);
    if (!region || region->x < 0 || region->y < 0 || region->Right() > 256 + 1e-6 || region->Bottom() > 128 + 1e-6)
      std::abort();
  }
  return 0;
}
