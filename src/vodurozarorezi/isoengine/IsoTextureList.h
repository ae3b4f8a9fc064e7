// The tile textures of a season map, one per bone of the season skeleton's "MapAsset" armature,
// in the armature's bone order: a texture's index (its position) is what a standard layer's
// integer grid stores plus one, and what the map's see-through list holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/isoengine/IsoTexture.h"

namespace vodurozarorezi::isoengine {

class IsoTextureList {
 public:
  static inline const std::string MAP_ASSET = "MapAsset";

  const std::vector<std::shared_ptr<IsoTexture>>& TexturesList() const { return texturesList; }
  const std::vector<std::string>& TexturesListName() const { return texturesName; }

  // The first texture of that name, or null.
  std::shared_ptr<IsoTexture> GetTextureByName(const std::string& textureName) const;
  // The position of the first texture of that name, or -1.
  std::int32_t GetTextureIndex(const std::string& textureName) const;
  // index must be below the list's length (std::out_of_range otherwise).
  std::shared_ptr<IsoTexture> GetTextureByIndex(std::size_t index) const { return texturesList.at(index); }

  // Appends one texture per bone of the factory's "MapAsset" (skeleton "skeleton", atlas
  // "texture"): a bone showing a child armature gives an animated texture, one showing an image
  // a still one, any other bone an empty still one. The armature is released afterwards; the
  // measured displays stay valid.
  void AddTextures(const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory);
  void Dispose();

 private:
  void Append(std::string name, std::shared_ptr<IsoTexture> texture);

  std::vector<std::shared_ptr<IsoTexture>> texturesList;
  std::vector<std::string> texturesName;
  std::unordered_map<std::string, std::int32_t> firstIndex;
};

}  // namespace vodurozarorezi::isoengine
