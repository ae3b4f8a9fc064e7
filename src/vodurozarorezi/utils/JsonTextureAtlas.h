// A texture atlas whose regions come from a JSON description beside its image. Two layouts:
//   A: {"frames": [{"filename": "Icons/Health.png", "frame": {"x","y","w","h"}, "rotated": false,
//        "spriteSourceSize": {"x","y"}, "sourceSize": {"w","h"}}, ...]}
//      "frames" may also be a map from region name to entry (the key is the name then);
//      ".png" is removed from names; "w" and "h" are the sprite's own, unrotated size.
//   B: {"SubTexture": [{"name", "x", "y", "width", "height", "frameX", "frameY", "frameWidth",
//        "frameHeight", "rotated"}, ...]}, the fields of the XML atlas, names unchanged.
// An object with "frames" is read as layout A only. Numbers may be JSON numbers or texts; a flag
// is set only by true or a text that reads "true" in any case. Pixel values are divided by the
// texture's scale. Entries that are not numbers where numbers belong, have no positive size or
// lie outside the texture are traced and skipped.
#pragma once

#include <memory>

#include "platform/codec/JsonValue.h"
#include "platform/display/TextureAtlas.h"

namespace vodurozarorezi::utils {

class JsonTextureAtlas : public platform::display::TextureAtlas {
 public:
  // A null texture throws std::invalid_argument.
  explicit JsonTextureAtlas(std::shared_ptr<platform::display::Texture> texture,
                            const platform::codec::JsonValue* atlasJson = nullptr);

 protected:
  // Adds the regions of one description; may be called again to add more.
  void ParseAtlasJson(const platform::codec::JsonValue& atlasJson);

 private:
  void ParseFrames(const platform::codec::JsonValue& frames);
  void ParseFrame(const std::string& name, const platform::codec::JsonValue& entry);
  void ParseSubTextures(const platform::codec::JsonValue& subTextures);
  void Add(const std::string& name, const platform::display::Rectangle& region,
           const platform::display::Rectangle& frame, bool rotated);

  std::shared_ptr<platform::display::Texture> atlasTexture;
};

}  // namespace vodurozarorezi::utils
