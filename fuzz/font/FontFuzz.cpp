// Feeds arbitrary text to the atlas XML and bitmap font readers over one page, and lays out text
// with every font that reads, auto-scaled into boxes from the input: nothing may crash or hang.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/TextureAtlas.h"

namespace {

using namespace platform::display;

std::shared_ptr<Texture> Page() {
  static auto page = Texture::FromImage(platform::image::PixelImage(256, 128));
  return page;
}

void LayOut(BitmapFont& font, std::string_view text, double width, double height) {
  for (bool autoScale : {false, true}) {
    TextLayoutOptions o{width, height, -1, HAlign::Center, VAlign::Bottom, autoScale, true, 2};
    std::vector<CharLocation> out;
    font.Layout(text, o, out);
    o.fontSize = 1e17;
    font.Layout(text, o, out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::core::SetTraceSink([](std::string_view) {}), true);
  (void)quiet;
  const std::string_view xml(reinterpret_cast<const char*>(data), size);
  auto atlas = TextureAtlas::FromXml(Page(), xml);
  if (atlas) {
    for (const auto& name : atlas.Value()->GetNames("")) (void)atlas.Value()->GetTexture(name);
  }
  auto font = BitmapFont::FromXml(Page(), xml);
  if (font) {
    const double width = size % 97, height = size % 31;
    LayOut(*font.Value(), xml.substr(0, 64), width, height);
    LayOut(*font.Value(), "AB CD\nEF GH IJKLMNOP", width, height);
  }
  return 0;
}
