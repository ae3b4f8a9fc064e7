// The skin list panel.
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeSkinsPanel.h"

#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

// Shows the skins of the info tables in a scrolling list fitted to the "Items" bone and passes a
// tapped tile's skin on to the shop manager. Taps arrive as an event of the list that carries the
// tile, so the panel needs no listener on single tiles. If the armature can't be built, the
// constructor stops early and there is no list.
UpgradeSkinsPanel::UpgradeSkinsPanel() : ShopFrame(ShopArt::Text("UpgradeSkinsPanel.Title"), "UpgradeSkinsPanel") {
  SetColorTable(themes::HedgewickTheme::BackPanel_Blue);
  content = ShopArt::Build(ARMATURE);
  if (!content) return;
  auto itemsBone = content->GetBone("Items");
  // Without the bone the rectangle is empty: the list is still created, with height 0, but is not
  // placed.
  const auto rect = itemsBone ? utils::BoneTitle::BoxOfBone(*itemsBone) : platform::display::Rectangle{};
  static const std::vector<std::shared_ptr<info::SkinInfo>> none;
  const auto* tables = info::InfoManager::getInstance();
  list = std::make_shared<skins::SkinHonrizontalList>(tables ? tables->SkinsInfo : none, rect.height);
  list->GetScrollContainer()->SetSize(rect.width, rect.height);
  list->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event& e) { OnTileTapped(e); }, 0, this);
  if (itemsBone) ShopArt::Place(list->GetScrollContainer(), *content, "Items", armature::ArmatureUtils::FIT_FULL);
  const auto box = ShopArt::BackBox(*content);
  SetSize(box.width, box.height);
  AddContent(content->Display(), box);
  buttons::ArmatureBones::Remove(*content, "Back");
}

UpgradeSkinsPanel::~UpgradeSkinsPanel() = default;

void UpgradeSkinsPanel::OnTileTapped(const platform::core::Event& e) {
  if (IsDisposed()) return;
  // The pointer form of any_cast gives null for a payload of another type instead of throwing, so
  // such an event is ignored. The type must match exactly, shared_ptr included.
  const auto* tile = std::any_cast<std::shared_ptr<skins::SkinIcon>>(&e.params);
  if (!tile || !*tile || !(*tile)->skinInfo) return;
  // The skin panel gets its own copy of the info, so it doesn't depend on the object held by the
  // tile.
  shop::ShopManager::ShowUpgradeSkinPanel(std::make_shared<info::SkinInfo>(*(*tile)->skinInfo),
                                          shop::ShopManager::UPGRADE_SKINS);
}

void UpgradeSkinsPanel::Dispose() {
  if (IsDisposed()) return;
  // The list is null when the armature was not built.
  if (list) {
    list->RemoveEventListenersOf(this);
    list->Dispose();
    list.reset();
  }
  armature::ArmatureRelease::Release(content);
  UpgradePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
