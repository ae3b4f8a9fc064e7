// The shop hub.
#include "vodurozarorezi/hedgewick/interfaces/panels/MainShopPanel.h"

#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

using themes::HedgewickTheme;

// Builds the hub from one armature, turning its icon bones into tap buttons and filling its text
// bones with captions. The position in this array ties everything together: entry i names the bone
// for tiles[i] and is cast to the Tile value that Open receives, so its order must match the enum.
// A tap ends in Open, which hands over to ShopManager. Missing art leaves null entries, which the
// later loops skip.
const std::array<std::string, MainShopPanel::TILES> MainShopPanel::ICON_BONES = {"TrapsIcon", "PlayerIcon", "SkinsIcon",
                                                                                 "DealsIcon", "ResourcesIcon"};

namespace {
// Pairs a text bone with the key of its text. Both pointers refer to string literals, so they stay
// valid for the whole run.
struct Caption {
  const char* bone;
  const char* key;
};
// The five tile captions, then the deals ribbon.
const std::array<Caption, MainShopPanel::TILES + 1> CAPTIONS = {{
    {"TrapsTitle", "MainShopPanel.TrapsTitle"},
    {"PlayerTitle", "MainShopPanel.PlayerTitle"},
    {"SkinsTitle", "MainShopPanel.SkinsTitle"},
    {"DealsTitle", "MainShopPanel.DealsTitle"},
    {"ResourcesTitle", "MainShopPanel.ResourcesTitle"},
    {"DealsRibbonTitle", "MainShopPanel.DealsRibbonTitle"},
}};
}  // namespace

MainShopPanel::MainShopPanel() : ShopFrame(ShopArt::Text("MainShopPanel.Title"), "MainShopPanel") {
  content = ShopArt::Build(ARMATURE);
  // Without the art the panel keeps its title frame but has no tiles or captions.
  if (!content) return;
  // The box is taken before "Back" is removed below, and it both sizes the frame and places the
  // content.
  const auto box = ShopArt::BackBox(*content);
  SetSize(box.width, box.height);
  AddContent(content->Display(), box);
  buttons::ArmatureBones::Remove(*content, "Back");
  for (int i = 0; i < TILES; ++i) {
    auto bone = content->GetBone(ICON_BONES[i]);
    if (!bone || !bone->Display()) continue;
    tiles[i] = std::make_shared<::vodurozarorezi::buttons::BaseButton>(bone->Display(), false);
    // Captured by value, so each listener keeps its own tile after the loop has moved on.
    const auto tile = static_cast<Tile>(i);
    tiles[i]->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED, [this, tile](platform::core::Event&) { Open(tile); }, 0, this);
  }
  for (std::size_t i = 0; i < CAPTIONS.size(); ++i) {
    captions[i] = ShopArt::Title(*content, CAPTIONS[i].bone, ShopArt::Text(CAPTIONS[i].key),
                                 HedgewickTheme::UiWhiteCenterTextFormat);
    if (captions[i]) captions[i]->AddFakeShadow();
  }
  content->UpdatePose();
}

MainShopPanel::~MainShopPanel() = default;

void MainShopPanel::Open(Tile tile) {
  if (IsDisposed()) return;
  using shop::ShopManager;
  switch (tile) {
    case TRAPS: ShopManager::ShowUpgradeTrapsPanel(ShopManager::SHOP_MAIN); break;
    case PLAYER: ShopManager::ShowUpgradePlayerPanel(ShopManager::SHOP_MAIN); break;
    case SKINS: ShopManager::ShowUpgradeSkinsPanel(ShopManager::SHOP_MAIN); break;
    case DEALS: ShopManager::ShowDealsShopPanel(ShopManager::SHOP_MAIN); break;
    case RESOURCES: ShopManager::ShowDiamondsShopPanel(ShopManager::SHOP_MAIN); break;
    // TILES is the count of tiles, not a destination; it is listed so that the switch covers the
    // enum.
    case TILES: break;
  }
}

// Buttons and captions sit on displays of the armature, so they are disposed before content is
// released. Listeners go first because they capture this.
void MainShopPanel::Dispose() {
  if (IsDisposed()) return;
  for (auto& tile : tiles) {
    if (!tile) continue;
    tile->RemoveEventListenersOf(this);
    tile->Dispose();
    tile.reset();
  }
  for (auto& caption : captions)
    if (caption) caption->Dispose();
  armature::ArmatureRelease::Release(content);
  UpgradePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
