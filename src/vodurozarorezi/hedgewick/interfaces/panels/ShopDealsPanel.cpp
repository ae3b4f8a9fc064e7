// The deals panel and the session deals.
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopDealsPanel.h"

#include <algorithm>

#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopArt.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPanelServices.h"
#include "vodurozarorezi/hedgewick/shop/ShopRecommendationManager.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

using shop::ShopRecommendationManager;

// Builds the deals panel around a short list of deals that outlives the panel through the session
// hooks of ShopPanelServices. The constructor takes the kept list or draws a new one, strikes out
// what the current recommendation lacks, and hands the rest to a scrolling list fitted into the
// content armature. Null entries never count as a match.
bool ShopDealsPanel::GetIfDealIsAvailable(const InstantBuyItemsList::Deals& allDeals,
                                          const shop::ShopItemInfo& searchDeal) {
  return std::any_of(allDeals.begin(), allDeals.end(),
                     [&searchDeal](const auto& deal) { return deal && deal->SameItem(searchDeal); });
}

ShopDealsPanel::ShopDealsPanel() : ShopFrame(ShopArt::Text("ShopDealsPanel.Title"), "ShopDealsPanel") {
  const auto offered = ShopRecommendationManager::GetRecommendation(ShopRecommendationManager::SortRandom);
  auto& services = ShopPanelServices::Current();
  auto session = services.SessionDeals ? services.SessionDeals() : nullptr;
  if (!session) {
    // Takes at most SESSION_DEALS from the front of the shuffled offer; with only 3 offered, the
    // session has 3.
    session = std::make_shared<InstantBuyItemsList::Deals>(
        offered.begin(), offered.begin() + static_cast<std::ptrdiff_t>(std::min(SESSION_DEALS, offered.size())));
    if (services.SetSessionDeals) services.SetSessionDeals(session);
  }
  // The erase works on the shared list itself, so a deal struck out here is also gone from the
  // list given to the services. Nothing is drawn to replace it: 5 deals with 2 gone leave 3.
  session->erase(
      std::remove_if(session->begin(), session->end(),
                     [&offered](const auto& deal) { return !deal || !GetIfDealIsAvailable(offered, *deal); }),
      session->end());

  content = ShopArt::Build(ARMATURE);
  // Without the armature the panel stays an empty frame and List() returns null.
  if (!content) return;
  auto itemsBone = content->GetBone("Items");
  const auto rect = itemsBone ? utils::BoneTitle::BoxOfBone(*itemsBone) : platform::display::Rectangle{};
  list =
      std::make_unique<InstantBuyItemsList>(0, rect.width, rect.height, ShopRecommendationManager::SortRandom, session);
  list->GetScrollContainer()->SetSize(rect.width, rect.height);
  if (itemsBone) ShopArt::Place(list->GetScrollContainer(), *content, "Items", armature::ArmatureUtils::FIT_FULL);
  const auto box = ShopArt::BackBox(*content);
  SetSize(box.width, box.height);
  AddContent(content->Display(), box);
  // "Back" can go only now, since BackBox measured it above for the panel's size.
  buttons::ArmatureBones::Remove(*content, "Back");
}

ShopDealsPanel::~ShopDealsPanel() = default;

void ShopDealsPanel::Dispose() {
  if (IsDisposed()) return;
  // The list goes before the armature that displays its scroll container.
  if (list) list->Dispose();
  armature::ArmatureRelease::Release(content);
  UpgradePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
