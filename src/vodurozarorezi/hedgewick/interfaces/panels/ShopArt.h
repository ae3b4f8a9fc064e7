// What the shop and upgrade panels build from the global bundle: armatures by name (new or from
// the armature pool), pictures of its atlas, the asset names of items, texts placed on bones, and
// objects fitted onto placeholder bones.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"
#include "vodurozarorezi/utils/TextFormat.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class ShopArt {
 public:
  // A new light armature of the global factory, posed; null (traced) without it.
  static std::shared_ptr<platform::skeleton::Armature> Build(const std::string& name);
  // A light armature of the pool (a free one, or a new one), posed, every bone shown.
  static std::shared_ptr<platform::skeleton::Armature> Pooled(const std::string& name);
  // Takes the armature off its parent and off the clock and gives it back to the pool.
  static void GiveBack(std::shared_ptr<platform::skeleton::Armature>& armature);

  // Keeps what a tap's own handler releases (a panel's content rebuilt, a strip's tiles) alive
  // until the next frame, so that the touch still being delivered up its parents finds them.
  static void KeepUntilNextFrame(std::shared_ptr<const void> held);

  // A picture of the global atlas; null (traced) for a region it lacks.
  static std::shared_ptr<platform::display::Image> Picture(const std::string& region);
  // The asset name of a type id ("" for an id without one).
  static std::string AssetName(std::int32_t typeId);

  // The language text of the key with "{0}" (and "{1}") replaced.
  static std::string Text(const std::string& key, const std::string& arg0 = {}, const std::string& arg1 = {});

  // A bone-fitted text on the named bone of the armature; null when the bone is missing.
  static std::unique_ptr<utils::BoneTitle> Title(platform::skeleton::Armature& armature, const std::string& bone,
                                                 const std::string& text, const utils::TextFormat& format);
  // Fits the object onto the named placeholder bone (fit modes of ArmatureUtils; "center" centres
  // what the object draws, wherever its origin lies); false when the bone or the object is missing.
  static bool Place(const std::shared_ptr<platform::display::DisplayObject>& object,
                    platform::skeleton::Armature& armature, const std::string& bone, const std::string& fit);
  // The armature a bone shows, or null.
  static std::shared_ptr<platform::skeleton::Armature> Child(platform::skeleton::Armature& armature,
                                                             const std::string& bone);
  // The size of the armature's "Back" bone at its global scale (the armature's bounds without one).
  // Centres a shop tile's button on the tile's "Button" bone; a tap on it stops there and the tile
  // sends "item_tapped" with what it sells instead (nothing once the tile is disposed).
  static void WireTileButton(platform::skeleton::Armature& tile,
                             const std::shared_ptr<armature::ArmatureButton>& button,
                             platform::display::DisplayObject& owner, std::any sold);
  // Releases a button that WireTileButton wired for owner.
  template <class Button>
  static void ReleaseTileButton(std::shared_ptr<Button>& button, const platform::display::DisplayObject& owner) {
    if (!button) return;
    button->RemoveEventListenersOf(&owner);
    button->Dispose();
    button.reset();
  }
  static platform::display::Rectangle BackBox(platform::skeleton::Armature& armature);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
