// Named regions of one texture. Regions come from code or from an atlas XML:
//   <TextureAtlas imagePath="a.png">
//     <SubTexture name="x" x="0" y="0" width="10" height="10"
//                 frameX="-1" frameY="-2" frameWidth="12" frameHeight="14" rotated="true"/>
//   </TextureAtlas>
// Region values are in points of the atlas texture (XML pixels divided by its scale).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/display/Texture.h"

namespace platform::display {

class TextureAtlas {
 public:
  // A null texture throws std::invalid_argument.
  explicit TextureAtlas(std::shared_ptr<Texture> texture);

  // Parses an atlas XML whose root is "TextureAtlas"; values are pixels of `texture`'s file.
  // Malformed XML, a wrong root, a SubTexture without a name or size, or a region outside the
  // texture is an error (nothing partial is returned).
  static core::Result<std::shared_ptr<TextureAtlas>> FromXml(std::shared_ptr<Texture> texture, std::string_view xml);
  // Reads only the "imagePath" of an atlas XML (the loader pairs it with its texture); empty
  // when the XML is not an atlas.
  static std::string ImagePathOf(std::string_view xml);

  // Adds or replaces a region (in points of the atlas texture).
  void AddRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = {},
                 bool rotated = false);
  void RemoveRegion(const std::string& name);

  // The sub-texture of a region, or nullptr. The same object is returned each time.
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  // Every region whose name starts with prefix, ordered by name (case-insensitive, then exact).
  std::vector<std::shared_ptr<Texture>> GetTextures(std::string_view prefix = {}) const;
  std::vector<std::string> GetNames(std::string_view prefix = {}) const;
  std::optional<Rectangle> GetRegion(const std::string& name) const;
  std::optional<Rectangle> GetFrame(const std::string& name) const;
  bool GetRotation(const std::string& name) const;

  const std::shared_ptr<Texture>& GetAtlasTexture() const { return texture; }
  const std::string& ImagePath() const { return imagePath; }
  std::size_t Size() const { return regions.size(); }

  // Disposes the atlas texture and drops every region; idempotent.
  void Dispose();

 private:
  struct Entry {
    Rectangle region;
    std::optional<Rectangle> frame;
    bool rotated = false;
    std::shared_ptr<Texture> subTexture;
  };
  std::shared_ptr<Texture> texture;
  std::string imagePath;
  std::map<std::string, Entry> regions;
};

}  // namespace platform::display
