// IsoTextureList: reading the tile textures from the "MapAsset" armature, and the lookups.
#include "vodurozarorezi/isoengine/IsoTextureList.h"

#include "platform/core/Trace.h"
#include "platform/display/Image.h"
#include "platform/skeleton/Bone.h"

namespace vodurozarorezi::isoengine {
namespace {

using platform::display::Point;

// The (x, y) of the transform that places the slot's shown display on its bone.
Point SlotOrigin(const platform::skeleton::Slot* slot) {
  // A bone without a slot has no transform to read, so its offset is (0, 0).
  if (!slot) return {};
  const auto& displays = slot->Data().displays;
  const int index = slot->DisplayIndex();
  // A slot that shows nothing selects no entry of the list; the sign is tested first because a
  // negative index cast to size_t would become a huge one.
  if (index < 0 || static_cast<std::size_t>(index) >= displays.size()) return {};
  const auto& t = displays[static_cast<std::size_t>(index)].transform;
  return {t.x, t.y};
}

}  // namespace

std::shared_ptr<IsoTexture> IsoTextureList::GetTextureByName(const std::string& textureName) const {
  const auto it = firstIndex.find(textureName);
  return it == firstIndex.end() ? nullptr : texturesList[static_cast<std::size_t>(it->second)];
}

std::int32_t IsoTextureList::GetTextureIndex(const std::string& textureName) const {
  const auto it = firstIndex.find(textureName);
  return it == firstIndex.end() ? -1 : it->second;
}

// The three containers grow together, so position i in texturesList and texturesName is the same
// tile.
void IsoTextureList::Append(std::string name, std::shared_ptr<IsoTexture> texture) {
  // This runs before the push, while size() is still the new texture's own index. try_emplace
  // leaves an existing entry alone: for the bones "a", "b", "a" the map keeps "a" at 0, and the
  // third texture can be reached only by index 2.
  firstIndex.try_emplace(name, static_cast<std::int32_t>(texturesList.size()));
  texturesList.push_back(std::move(texture));
  texturesName.push_back(std::move(name));
}

// Nothing is cleared first, so a second call continues the numbering after the textures already
// there. A null factory is handled like a skeleton without the armature: a trace and no textures.
void IsoTextureList::AddTextures(const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory) {
  auto armature = factory ? factory->BuildArmature(MAP_ASSET, "skeleton", "texture") : nullptr;
  if (!armature) {
    platform::core::Trace("isoengine: the season skeleton has no armature " + MAP_ASSET + "; the map has no tiles");
    return;
  }
  // The bones' global transforms and the bounds read below belong to the current pose, so the pose
  // is worked out first.
  armature->UpdatePose();
  const auto& parent = armature->Display();
  std::vector<std::shared_ptr<platform::display::DisplayObject>> measured;
  for (const auto& bone : armature->Bones()) {
    const auto display = bone->Display();
    if (display && bone->ChildArmature()) {
      auto texture = std::make_shared<IsoTexture>(IsoTexture::TEXTURE_ARMATURE);
      texture->ArmatureFactory = factory;
      texture->UseObject = display;
      // The bounds are in the armature display's space; taking off the bone's position makes the
      // corner relative to the bone. A left edge at -40 with the bone at 10 gives -50.
      const auto b = display->GetBounds(parent.get());
      texture->OffsetPivot = {b.x - bone->global.x, b.y - bone->global.y};
      texture->OffsetPosition = SlotOrigin(bone->GetSlot());
      measured.push_back(display);
      Append(bone->Name(), std::move(texture));
    } else if (const auto image = std::dynamic_pointer_cast<platform::display::Image>(display)) {
      auto texture = std::make_shared<IsoTexture>(IsoTexture::TEXTURE_IMAGE);
      texture->UseObject = image->GetTexture();
      const auto b = image->GetBounds(parent.get());
      texture->OffsetPivot = {b.x, b.y};
      texture->OffsetPosition = SlotOrigin(bone->GetSlot());
      texture->Scaling = {bone->global.scaleX, bone->global.scaleY};
      Append(bone->Name(), std::move(texture));
    } else {
      // Even a bone with nothing to draw takes a place, with UseObject left empty; skipping it
      // would shift the index of every later texture.
      Append(bone->Name(), std::make_shared<IsoTexture>(IsoTexture::TEXTURE_IMAGE));
    }
  }
  // The animated textures keep their displays, measured in place: they leave the armature,
  // which is then dropped without disposing them.
  for (const auto& display : measured) display->RemoveFromParent();
}

void IsoTextureList::Dispose() {
  for (const auto& texture : texturesList)
    if (texture) texture->Dispose();
  // The lists and the index are emptied together, since an entry left in firstIndex would point
  // past the end of texturesList.
  texturesList.clear();
  texturesName.clear();
  firstIndex.clear();
}

}  // namespace vodurozarorezi::isoengine
