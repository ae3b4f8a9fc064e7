// What the loader's background work makes of one file, before the main thread stores it; the work
// answers with a core::Result<Decoded>, whose error says why the file does not load.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/JsonValue.h"
#include "platform/codec/XmlDocument.h"
#include "platform/image/PixelImage.h"
#include "platform/sound/Sound.h"

namespace platform::loader::detail {

struct Decoded {
  std::shared_ptr<std::vector<std::uint8_t>> bytes;
  // textures: RGBA8 pixels, or RGBA4444 packed pixels with their size
  std::optional<image::PixelImage> pixels;
  std::vector<std::uint16_t> packed;
  int width = 0;
  int height = 0;
  std::shared_ptr<const codec::JsonValue> json;
  std::shared_ptr<const codec::XmlDocument> xml;
  std::string text;  // the XML as read
  std::shared_ptr<const sound::Sound> sound;
};

}  // namespace platform::loader::detail
