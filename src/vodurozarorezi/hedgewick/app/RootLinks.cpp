/*
 * Makes this object the game root that the save, shop, upgrade and achievement code reaches, and
 * answers their calls from the Hedgewick root. Register installs the interfaces and fills two
 * shared tables of callbacks; Withdraw takes them out again. The callbacks hold this object or the
 * root by plain address, so Withdraw has to run before either is destroyed. Queries read the
 * root's fields at the time of the call, so a replaced shop or settings object is seen at once.
 */
#include "vodurozarorezi/hedgewick/app/RootLinks.h"

#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/achievements/AchievementsManager.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPanelServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/ShopPanels.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/hedgewick/shop/ShopServices.h"
#include "vodurozarorezi/hedgewick/shop/ShopUpgradePanelManager.h"
#include "vodurozarorezi/hedgewick/social/SocialManager.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/utils/TimeString.h"

namespace vodurozarorezi::hedgewick::app {

// A shared_ptr must already own this object: shared_from_this throws without one, and
// weak_from_this would give an empty pointer. That rules out calling this from the constructor.
void RootLinks::Register() {
  save::IGameRoot::SetInstance(this);
  shop::IShopRoot::SetInstance(this);
  shop::ShopServices::Install(weak_from_this());
  upgrades::UpgradeManager::SetConditions(weak_from_this());
  achievements::IAchievementsGame::Install(
      std::static_pointer_cast<achievements::IAchievementsGame>(shared_from_this()));
  auto& widgets = interfaces::components::ComponentServices::Current();
  // Emptied first, so a callback left by an earlier registration can't survive in a field that
  // isn't set below.
  widgets = {};
  widgets.TextureCache = [this]() -> std::shared_ptr<platform::loader::AssetManager> {
    auto* bundle = root.GlobalAssetManager();
    return bundle ? bundle->GetAssetManager() : nullptr;
  };
  // Looks the profile service up at each use and gives null without one. Without a profile,
  // IsFriend then answers false and the add and remove callbacks do nothing. The friend callbacks
  // each hold a copy of this helper, since the local one ends with Register.
  auto profile = [this] { return root.Services().Profile ? root.Services().Profile->Profile() : nullptr; };
  widgets.IsFriend = [profile](const std::string& id) {
    auto p = profile();
    return p && p->GetFriendById(id) != nullptr;
  };
  widgets.AddFriend = [profile](const std::shared_ptr<users::UserInfo>& user) {
    if (auto p = profile()) p->AddFriend(user);
  };
  widgets.RemoveFriend = [profile](const std::shared_ptr<users::UserInfo>& user) {
    if (auto p = profile()) p->RemoveFriend(user);
  };
  widgets.FacebookImageUrl = [](const std::string& id) { return social::SocialManager::GetFacebookImageUrl(id); };
  widgets.ShowDiamondsShopPanel = [](std::int32_t referer, std::int32_t mode) {
    shop::ShopManager::ShowDiamondsShopPanel(referer, mode);
  };
  // The texts of times left (countdowns, upgrade durations) come from the language files.
  utils::TimeString::SetTextSource(resources::Resources::TextSource());
  auto& panels = interfaces::panels::ShopPanelServices::Current();
  panels = {};
  // Captured by value below, so the panel callbacks hold the root's address and not this object's.
  Hedgewick* r = &root;
  panels.SaveProfile = [r] {
    if (r->Services().Profile) r->Services().Profile->Save();
  };
  panels.SetRegularAppInBackgroundCycle = [r](bool value) { r->IsRegularAppInBackgroundCycle = value; };
  panels.AppInBackground = [r] { r->AppInBackground(); };
  panels.AppInFront = [r] { r->AppInFront(); };
  panels.SessionDeals = [r] { return r->SessionDeals; };
  // The deals are stored on the root, so they outlast the panel that set them and SessionDeals
  // hands the same object back.
  panels.SetSessionDeals = [r](std::shared_ptr<interfaces::panels::ShopPanelServices::Deals> deals) {
    r->SessionDeals = std::move(deals);
  };
}

// The interface slots are cleared only while they still hold this object, so a successor that has
// registered keeps them. The upgrade conditions and both callback tables are cleared without that
// test. When one object replaces another, withdraw the old one before registering the new one, or
// the new one loses those three.
void RootLinks::Withdraw() {
  if (save::IGameRoot::getInstance() == this) save::IGameRoot::SetInstance(nullptr);
  if (shop::IShopRoot::getInstance() == this) shop::IShopRoot::SetInstance(nullptr);
  if (shop::ShopServices::Get().get() == this) shop::ShopServices::Install({});
  upgrades::UpgradeManager::SetConditions({});
  if (achievements::IAchievementsGame::Current().get() == this) achievements::IAchievementsGame::Install({});
  interfaces::components::ComponentServices::Current() = {};
  interfaces::panels::ShopPanelServices::Current() = {};
}

std::shared_ptr<::vodurozarorezi::shop::ShopManager> RootLinks::Shop() const { return root.Shop; }
std::shared_ptr<attributes::PlayerAttributes> RootLinks::BrotherUpgrade() const { return root.BrotherUpgrade; }
std::shared_ptr<settings::GameSettings> RootLinks::Settings() const { return root.Settings; }
std::shared_ptr<shop::TimeBasedUpgradeManager> RootLinks::ShopTimeBasedUpgradeManager() const {
  return root.ShopTimeBasedUpgradeManager;
}

bool RootLinks::IsHomescreenAnimationCompleted() const {
  return root.HomeScreenMain && root.HomeScreenMain->IsHomescreenAnimationCompleted();
}

// A null panel is traced and still returned, so the caller has to handle it.
std::shared_ptr<shop::IShopPanel> RootLinks::MakePanel(shop::ShopPanelKind kind, const shop::ShopPanelArgs& args) {
  auto panel = interfaces::panels::upgrades::ShopPanels::Make(kind, args);
  if (!panel)
    platform::core::Trace("app: no shop panel of kind " + std::to_string(static_cast<int>(kind)) +
                          " without the global bundle");
  return panel;
}

void RootLinks::AddPopUp(const std::shared_ptr<shop::IShopPanel>& panel,
                         std::shared_ptr<popups::PopUpOptions> options) {
  // A null panel, or one that isn't also an IPopUp, gives a null cast and nothing is shown.
  if (auto popup = std::dynamic_pointer_cast<popups::IPopUp>(panel))
    popups::PopUpManager::AddPopUp(popup, std::move(options));
}

void RootLinks::EvaluateAchievement(std::int32_t kind) { achievements::AchievementsManager::EvaluateAchievement(kind); }

// Without save data the answer is 0, which a caller can't tell from a stored 0.
double RootLinks::Last24HoursGiftRedeemTime() const {
  return root.UserGameData ? root.UserGameData->Last24HoursGiftRedeemTime : 0;
}

// Dropped when there is no save data. This changes the field only; SaveProfile is a separate call.
void RootLinks::SetLast24HoursGiftRedeemTime(double time) {
  if (root.UserGameData) root.UserGameData->Last24HoursGiftRedeemTime = time;
}

void RootLinks::SaveProfile() {
  if (root.Services().Profile) root.Services().Profile->Save();
}

// The services keep ownership; the pointer is null when there is no notification service, so test
// it before use and don't delete it.
platform::services::ILocalNotifications* RootLinks::LocalNotifications() const {
  return root.Services().LocalNotifications.get();
}

std::string RootLinks::GetPlayerUpgradeMessage(bool forLocalNotification) const {
  return shop::ShopUpgradePanelManager::GetPlayerUpgradeMessage(forLocalNotification);
}

std::string RootLinks::GetTrapUpgradeMessage(std::uint32_t trapId, bool forLocalNotification) const {
  return shop::ShopUpgradePanelManager::GetTrapUpgradeMessage(trapId, forLocalNotification);
}

void RootLinks::DisplayUpgradedPlayerPanel() { shop::ShopUpgradePanelManager::DisplayUpgradedPlayerPanel(); }

void RootLinks::DisplayUpgradedTrapPanel(std::uint32_t trapId) {
  shop::ShopUpgradePanelManager::DisplayUpgradedTrapPanel(trapId);
}

// Before the settings exist the tutorial counts as not pending.
bool RootLinks::IsGameTutorialPending() const { return root.Settings && root.Settings->ShowGameTutorial; }

// The year of the running stage; there is no stage with seasons yet.
std::int32_t RootLinks::CurrentYear() const { return 0; }

// --- the achievements ---

std::int32_t RootLinks::HeroSkillLevel() const {
  // The level is 0 until both the save data and its player upgrade exist.
  const auto& save = root.UserGameData;
  return save && save->PlayerUpgrade ? static_cast<std::int32_t>(save->PlayerUpgrade->Level) : 0;
}

// Has no fallback such as the 0 of HeroSkillLevel: CurrentUserInfo() must be non-null when this is
// called.
std::int32_t RootLinks::ExperienceLevel() const { return root.CurrentUserInfo()->Lvl; }

// Empty when no stage is running or the current one isn't a stages::Stage, so callers can tell
// that from a stage with no kills.
std::optional<achievements::AchievementStageFacts> RootLinks::StageFacts() const {
  auto stage = std::dynamic_pointer_cast<stages::Stage>(root.CurrentStage);
  if (!stage) return std::nullopt;
  achievements::AchievementStageFacts facts;
  facts.monstersKilled = stage->Tally().PlayerMonsterKilled;
  // Without a map, mapId keeps the default it has in the facts.
  if (const auto map = stage->CurrentStageMap()) facts.mapId = map->MapId();
  // The year is asked of the stage itself, not of CurrentYear() above, which returns 0 whatever
  // stage runs.
  facts.currentYear = stage->CurrentYear();
  return facts;
}

}  // namespace vodurozarorezi::hedgewick::app
