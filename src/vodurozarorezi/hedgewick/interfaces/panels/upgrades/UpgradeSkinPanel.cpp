// The skin panel.
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeSkinPanel.h"

#include <algorithm>

#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/events/ShopEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/UpgradeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPanelServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPurchase.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/hedgewick/shop/ShopUpgradePanelManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

using themes::HedgewickTheme;

// Builds the panel once around a fixed skin and sells or equips that skin. The constructor reads
// from the hero whether the skin is owned, and that flag then decides both which button MakeButton
// creates and what a tap does. A purchase changes the save, sets the flag and swaps only the
// button; the rest of the panel stays. The preview is placed on the armature but loaded later, so
// closing has to cancel it and disposal has to end it.
UpgradeSkinPanel::UpgradeSkinPanel(std::shared_ptr<const info::SkinInfo> skinInfo)
    : ShopFrame(ShopArt::Text("UpgradeSkinPanel.Title"), "UpgradeSkinPanel"), skin(std::move(skinInfo)) {
  SetColorTable(HedgewickTheme::BackPanel_Blue);
  shop::ShopManager::addEventListener(
      events::ShopEvent::COINS_TO_DIAMONDS_EXCHANGED, [this](platform::core::Event&) { OnButtonTapped(); }, 0, this);
  content = ShopArt::Build(ARMATURE);
  if (!content || !skin) return;
  buttons::ArmatureBones::Show(*content, "Skin", false);
  const std::string id = std::to_string(skin->Id);
  name = ShopArt::Title(*content, "Title", ShopArt::Text("Skin.Name." + id), HedgewickTheme::PanelTitleTextFormat);
  if (name) name->AddFakeShadow(2, 2, 0x7A0D16);
  description =
      ShopArt::Title(*content, "Desc", ShopArt::Text("Skin.Desc." + id), HedgewickTheme::UiBlackCenterTextFormat);
  // Without a hero the skin counts as not owned, and a tap then does nothing. This has to run
  // before MakeButton, which picks the button by owned.
  if (auto hero = ShopPurchase::Hero()) {
    const auto& skins = hero->PurchasedSkins;
    owned = std::find(skins.begin(), skins.end(), skin->Id) != skins.end();
  }
  const auto box = ShopArt::BackBox(*content);
  SetSize(box.width, box.height);
  MakeButton();
  AddContent(content->Display(), box);
  preview.PlaceOn(content, "Skin");
  preview.Schedule(skin->Id, PREVIEW_DELAY_S);
  buttons::ArmatureBones::Remove(*content, "Back");
}

UpgradeSkinPanel::~UpgradeSkinPanel() = default;

void UpgradeSkinPanel::MakeButton() {
  // Also called after a purchase, when the buy button has to go before the equip button takes its
  // place on the same bone.
  if (button) {
    button->RemoveEventListenersOf(this);
    button->Dispose();
    button.reset();
  }
  if (owned)
    button = std::make_shared<buttons::GreenButton>(ShopArt::Text("Skin.Equip.Button"));
  else
    button = std::make_shared<buttons::UpgradeButton>(ShopArt::Text("Skin.Purchase.Button"), skin->UpgradeCost);
  button->AddEventListener(
      vodurozarorezi::events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event& e) {
        // The tap is used up here and travels no further up the display tree.
        e.StopPropagation();
        OnButtonTapped();
      },
      0, this);
  if (auto bone = content->GetBone("Button")) buttons::ArmatureBones::PlaceCentered(button, *bone, true);
}

void UpgradeSkinPanel::OnButtonTapped() {
  if (IsDisposed() || !skin) return;
  auto hero = ShopPurchase::Hero();
  if (!hero) return;
  if (owned) {
    hero->SkinId = skin->Id;
    ShopPanelServices::Save();
    Close();
    return;
  }
  // A negative cost counts as free: -5 becomes 0, both for the payment and for the analytics
  // value.
  const std::int32_t cost = std::max(0, skin->UpgradeCost);
  // Any outcome but Paid leaves the save untouched. If the player then exchanges diamonds for
  // coins, the exchange event calls this method again and the purchase is retried.
  if (ShopPurchase::Pay(cost, std::nullopt) != ShopPurchase::Outcome::Paid) return;
  auto& skins = hero->PurchasedSkins;
  // Keeps the list free of duplicates if the skin was added since the panel was built.
  if (std::find(skins.begin(), skins.end(), skin->Id) == skins.end()) skins.push_back(skin->Id);
  shop::ShopUpgradePanelManager::DisplayUpgradedSkinPanel(skin->Id);
  hero->SkinId = skin->Id;
  ShopPanelServices::Save();
  analytics::Analytics::AddEventView("UnlockSkins", "Unlock Skin " + std::to_string(skin->Id),
                                     "Unlock Skin " + ShopArt::AssetName(skin->Id), cost);
  // Set only after payment, so that the next tap equips the skin instead of charging again.
  owned = true;
  MakeButton();
}

void UpgradeSkinPanel::Close() {
  preview.Cancel();
  ShopFrame::Close();
}

void UpgradeSkinPanel::Dispose() {
  if (IsDisposed()) return;
  shop::ShopManager::removeEventListenersOf(this);
  for (auto* text : {&name, &description})
    if (*text) (*text)->Dispose();
  if (button) {
    button->RemoveEventListenersOf(this);
    button->Dispose();
    button.reset();
  }
  // The preview sits on the armature, so it ends before the armature is released.
  preview.Dispose();
  armature::ArmatureRelease::Release(content);
  UpgradePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
