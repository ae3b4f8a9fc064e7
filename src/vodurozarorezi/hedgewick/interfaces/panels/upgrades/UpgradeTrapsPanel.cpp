// The trap list panel.
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/UpgradeTrapsPanel.h"

#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

// Builds in order: art, list, placement, frame size. The size of the "Items" bone is read first
// because the list takes its height at construction.
UpgradeTrapsPanel::UpgradeTrapsPanel() : ShopFrame(ShopArt::Text("UpgradeTrapsPanel.Title"), "UpgradeTrapsPanel") {
  SetColorTable(themes::HedgewickTheme::BackPanel_Brown);
  content = ShopArt::Build(ARMATURE);
  // Without the art the panel stays an empty frame and list stays null, which is why Dispose tests
  // it.
  if (!content) return;
  auto itemsBone = content->GetBone("Items");
  const auto rect = itemsBone ? utils::BoneTitle::BoxOfBone(*itemsBone) : platform::display::Rectangle{};
  // The empty vector stands in when there is no InfoManager. Being static, it outlives this
  // constructor, so the list may refer to it.
  static const std::vector<std::shared_ptr<info::TrapInfo>> none;
  const auto* tables = info::InfoManager::getInstance();
  list = std::make_unique<traps::TrapHonrizontalList>(tables ? tables->AllTrapInfo : none, rect.height);
  list->GetScrollContainer()->SetSize(rect.width, rect.height);
  list->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event& e) { OnTrapIconTapped(e); }, 0, this);
  if (itemsBone) ShopArt::Place(list->GetScrollContainer(), *content, "Items", armature::ArmatureUtils::FIT_FULL);
  const auto box = ShopArt::BackBox(*content);
  SetSize(box.width, box.height);
  AddContent(content->Display(), box);
  buttons::ArmatureBones::Show(*content, "Back", false);
}

UpgradeTrapsPanel::~UpgradeTrapsPanel() = default;

void UpgradeTrapsPanel::OnTrapIconTapped(const platform::core::Event& e) {
  if (IsDisposed()) return;
  // The pointer form of any_cast gives null instead of throwing when params holds another type, so
  // such an event is ignored, as is an empty pointer.
  const auto* tile = std::any_cast<std::shared_ptr<traps::TrapIcon>>(&e.params);
  if (!tile || !*tile) return;
  shop::ShopManager::ShowUpgradeTrapPanel(static_cast<std::uint32_t>((*tile)->trapId), (*tile)->actionType,
                                          shop::ShopManager::UPGRADE_TRAPS);
}

// Repeated calls return at once. The listener goes before the list is disposed, so no tap can
// reach this panel while it is taken down. The list object itself lives until the panel is
// destroyed.
void UpgradeTrapsPanel::Dispose() {
  if (IsDisposed()) return;
  if (list) {
    list->RemoveEventListenersOf(this);
    list->Dispose();
  }
  armature::ArmatureRelease::Release(content);
  UpgradePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
