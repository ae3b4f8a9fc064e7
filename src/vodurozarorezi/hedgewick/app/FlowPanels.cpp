// The game-flow panels' makers and their services.
#include "vodurozarorezi/hedgewick/app/FlowPanels.h"

#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/app/LocalStandIns.h"
#include "vodurozarorezi/hedgewick/app/RootLinks.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServiceConfigHandler.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PanelServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PreGamePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/SettingsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/EndStageAnim.h"
#include "vodurozarorezi/hedgewick/multiplayer/SocketGameDataManager.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileManager.h"

namespace vodurozarorezi::hedgewick::app {

using interfaces::panels::PanelServices;

namespace {
// Looks the root up again on each call instead of capturing it, so it gives null before a root
// exists, after the root is disposed, or without a profile service. The services built on it then
// answer with an empty id or false.
std::shared_ptr<userprofile::UserProfile> Profile() {
  auto* root = Hedgewick::getInstance();
  return root && root->Services().Profile ? root->Services().Profile->Profile() : nullptr;
}
}  // namespace

void FlowPanels::Install(Hedgewick& root, LocalStandIns* standIns) {
  auto& s = PanelServices::Current();
  // Clears the table first, so that a service not set below, such as Dialogs when standIns is
  // null, does not remain from an earlier root.
  s = {};
  // The closures hold this plain pointer and do not keep the root alive, so Withdraw must run
  // before the root is destroyed.
  Hedgewick* r = &root;
  // Read at each call because AdoptSave and MakeNewSave replace the root's save object; a captured
  // copy would go on pointing to the old one.
  s.UserGameData = [r] { return r->UserGameData; };
  s.UserId = [] {
    auto profile = Profile();
    return profile ? profile->UserId() : std::string();
  };
  s.DeviceId = [] {
    auto profile = Profile();
    return profile ? profile->DeviceId : std::string();
  };
  s.IsFacebookProfile = [] {
    auto profile = Profile();
    return profile && profile->IsFacebookProfile();
  };
  s.SaveProfile = [r] {
    if (r->Services().Profile) r->Services().Profile->Save();
  };
  s.SaveProfileOnline = [r] {
    if (r->Services().Profile) r->Services().Profile->SaveOnline();
  };
  s.LoginToFacebook = [] { userprofile::UserProfileManager::getInstance()->LoginToFacebook(); };
  s.LogOutFromFacebook = [] { userprofile::UserProfileManager::getInstance()->LogOutFromFacebook(); };
  s.ForceHomescreenReload = [r](bool registerUser) { r->ForceHomescreenReload(registerUser); };
  s.GlobalAssets = [r] { return r->GlobalAssetManager(); };
  // The links are null once the root is disposed, and the achievement is then ignored.
  s.EvaluateAchievement = [r](std::int32_t kind) {
    if (r->Links()) r->Links()->EvaluateAchievement(kind);
  };
  // The end panel's replay request and the invited guest's readiness go to the other device.
  auto gameData = [r] {
    // Gives null when there is no socket service or it is of another class, and the two senders
    // below then do nothing.
    return std::dynamic_pointer_cast<multiplayer::SocketGameDataManager>(r->Services().SocketGameData);
  };
  s.SendRetry = [gameData] {
    if (auto manager = gameData()) manager->SendRetry();
  };
  s.SendPlayerInviteReady = [gameData] {
    if (auto manager = gameData()) manager->SendPlayerInviteReady();
  };
  // The game service through its facade; a board missing from GameService.xml is ignored there.
  s.IsGameServiceSigned = [] { return gameservices::GameServicesManager::IsSigned(); };
  s.GameServiceSignIn = [] { gameservices::GameServicesManager::SignIn(); };
  s.GameServiceSignOut = [] { gameservices::GameServicesManager::SignOut(); };
  s.SubmitScore = [](const std::string& internalId, std::int32_t score) {
    gameservices::GameServicesManager::SubmitScore(gameservices::GameServiceConfigHandler::GetLeaderboardId(internalId),
                                                   score);
  };
  if (standIns == nullptr) return;
  s.Dialogs = &standIns->Dialogs();
  s.Links = &standIns->Links();
}

void FlowPanels::Withdraw() { PanelServices::Current() = {}; }

std::shared_ptr<services::IPreGamePanel> FlowPanels::MakePreGamePanel(std::int32_t gameType) {
  return std::make_shared<interfaces::panels::PreGamePanel>(gameType);
}

// Also null when a stage is running but has no HUD factory, so the caller must check the result.
// The scores are moved into the panel only once the factory is known to exist.
std::shared_ptr<match::IEndStagePanel> FlowPanels::MakeEndStagePanel(std::int32_t waveReached, Score mine,
                                                                     Score teammate) {
  auto* stage = stages::Stage::getCurrentStage();
  auto factory = stage ? stage->HudFactory() : nullptr;
  if (!factory) return nullptr;
  return std::make_shared<interfaces::panels::enstagepanel::EndStageAnim>(waveReached, std::move(mine),
                                                                          std::move(teammate), factory);
}

// Each call makes a new panel, and the caller holds the only reference that this function hands
// out.
std::shared_ptr<popups::IPopUp> FlowPanels::MakeSettingsPanel() {
  return std::make_shared<interfaces::panels::SettingsPanel>(true);
}

}  // namespace vodurozarorezi::hedgewick::app
