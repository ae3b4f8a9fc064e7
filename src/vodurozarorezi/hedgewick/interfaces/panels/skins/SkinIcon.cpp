// The skin tile.
#include "vodurozarorezi/hedgewick/interfaces/panels/skins/SkinIcon.h"

#include <algorithm>

#include "platform/core/Dispose.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/UpgradeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPurchase.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::skins {

using themes::HedgewickTheme;

// Builds a tile from one skin row and the hero's saved skins, then turns taps on two areas into
// one event. The constructor settles ownership once and picks the button from it, so a later
// purchase does not show on an existing tile. Taps on the button and on the tile area both end in
// Tapped, which sends the tile itself.
SkinIcon::SkinIcon(std::shared_ptr<const info::SkinInfo> info) : skinInfo(std::move(info)) {
  tileArmature = ShopArt::Build(ARMATURE);
  // Leaves an empty tile without a button, which is why Dispose and EquippedShown test their
  // pointers.
  if (!tileArmature || !skinInfo) return;
  auto& tile = *tileArmature;
  AddChild(tile.Display());
  picture = ShopArt::Picture("Skins/" + ShopArt::AssetName(skinInfo->Id));
  ShopArt::Place(picture, tile, "SkinIcon", armature::ArmatureUtils::FIT_CENTER);
  name = ShopArt::Title(tile, "Title", ShopArt::Text("Skin.Name." + std::to_string(skinInfo->Id)),
                        HedgewickTheme::UiBlackCenterTextFormat);
  auto hero = ShopPurchase::Hero();
  // Without a hero the skin counts as not owned and gets the buy button.
  if (hero) {
    const auto& skins = hero->PurchasedSkins;
    owned = std::find(skins.begin(), skins.end(), skinInfo->Id) != skins.end();
  }
  if (owned)
    button = std::make_shared<buttons::GreenButton>(ShopArt::Text("Skin.Equip.Button"));
  else
    button = std::make_shared<buttons::UpgradeButton>(ShopArt::Text("Skin.Purchase.Button"), skinInfo->UpgradeCost);
  if (auto bone = tile.GetBone("UnlockBtn")) buttons::ArmatureBones::PlaceCentered(button, *bone, true);
  button->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event& e) {
        // Ends the button's own event; Tapped sends the tile's event in its place.
        e.StopPropagation();
        Tapped();
      },
      0, this);
  // Ownership is tested as well, so a worn id missing from the purchased list shows no marker.
  buttons::ArmatureBones::Show(tile, "Equipped", owned && hero && hero->SkinId == skinInfo->Id);
  tileArea = std::make_shared<vodurozarorezi::buttons::BaseButton>(tile.Display(), false);
  tileArea->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { Tapped(); }, 0, this);
  tile.UpdatePose();
}

SkinIcon::~SkinIcon() = default;

bool SkinIcon::EquippedShown() const {
  return tileArmature && buttons::ArmatureBones::IsShown(*tileArmature, "Equipped");
}

void SkinIcon::Tapped() {
  if (IsDisposed()) return;
  // Needs a shared_ptr owner, so it can't work on a tile made on the stack. The local copy keeps
  // the tile alive until the dispatch returns, even if a listener drops it.
  auto self = std::static_pointer_cast<SkinIcon>(shared_from_this());
  events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED, self);
  DispatchEvent(tapped);
}

void SkinIcon::Dispose() {
  if (IsDisposed()) return;
  if (tileArea) {
    tileArea->RemoveEventListenersOf(this);
    // The display belongs to tileArmature, so the tap area gives up its reference before it is
    // disposed.
    tileArea->display.reset();
    tileArea->Dispose();
    tileArea.reset();
  }
  if (button) {
    button->RemoveEventListenersOf(this);
    button->Dispose();
    button.reset();
  }
  platform::core::DetachAndDispose(picture);
  if (name) name->Dispose();
  armature::ArmatureRelease::Release(tileArmature);
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::skins
