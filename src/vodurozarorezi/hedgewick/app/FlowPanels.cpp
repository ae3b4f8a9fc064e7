// The game-flow panels' makers and their services.
#include "vodurozarorezi/hedgewick/app/FlowPanels.h"

#include <pugixml.hpp>

#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/app/LocalStandIns.h"
#include "vodurozarorezi/hedgewick/app/RootLinks.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PanelServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PreGamePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/SettingsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/EndStageAnim.h"
#include "vodurozarorezi/hedgewick/multiplayer/SocketGameDataManager.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileManager.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::app {

using interfaces::panels::PanelServices;

namespace {
std::shared_ptr<userprofile::UserProfile> Profile() {
  auto* root = Hedgewick::getInstance();
  return root && root->Services().Profile ? root->Services().Profile->Profile() : nullptr;
}
}  // namespace

std::string FlowPanels::LeaderboardId(const pugi::xml_document* document, const std::string& internalId, bool android) {
  if (document == nullptr || internalId.empty()) return {};
  for (auto board : document->child("gamescore").child("leaderboards").children("leaderboard"))
    if (internalId == board.attribute("internalId").as_string())
      return board.attribute(android ? "playId" : "externalId").as_string();
  return {};
}

void FlowPanels::Install(Hedgewick& root, LocalStandIns* standIns) {
  auto& s = PanelServices::Current();
  s = {};
  Hedgewick* r = &root;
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
  s.EvaluateAchievement = [r](std::int32_t kind) {
    if (r->Links()) r->Links()->EvaluateAchievement(kind);
  };
  // The end panel's replay request and the invited guest's readiness go to the other device.
  auto gameData = [r] {
    return std::dynamic_pointer_cast<multiplayer::SocketGameDataManager>(r->Services().SocketGameData);
  };
  s.SendRetry = [gameData] {
    if (auto manager = gameData()) manager->SendRetry();
  };
  s.SendPlayerInviteReady = [gameData] {
    if (auto manager = gameData()) manager->SendPlayerInviteReady();
  };
  if (standIns == nullptr) return;
  auto* games = &standIns->GameService();
  s.IsGameServiceSigned = [games] { return games->IsSigned(); };
  s.GameServiceSignIn = [games] { games->SignIn(); };
  s.GameServiceSignOut = [games] { games->SignOut(); };
  s.SubmitScore = [games](const std::string& internalId, std::int32_t score) {
    if (!games->IsSigned()) return;
    const std::string id =
        LeaderboardId(assets::GlobalAsset::GameServiceConfig.get(), internalId, utils::MobileVersion::Android());
    if (!id.empty()) games->SubmitScore(id, score);
  };
  s.Dialogs = &standIns->Dialogs();
  s.Links = &standIns->Links();
}

void FlowPanels::Withdraw() { PanelServices::Current() = {}; }

std::shared_ptr<services::IPreGamePanel> FlowPanels::MakePreGamePanel(std::int32_t gameType) {
  return std::make_shared<interfaces::panels::PreGamePanel>(gameType);
}

std::shared_ptr<services::IEndStagePanel> FlowPanels::MakeEndStagePanel(std::int32_t waveReached, Score mine,
                                                                        Score teammate) {
  auto* stage = stages::Stage::getCurrentStage();
  auto factory = stage ? stage->HudFactory() : nullptr;
  if (!factory) return nullptr;
  return std::make_shared<interfaces::panels::enstagepanel::EndStageAnim>(waveReached, std::move(mine),
                                                                          std::move(teammate), factory);
}

std::shared_ptr<popups::IPopUp> FlowPanels::MakeSettingsPanel() {
  return std::make_shared<interfaces::panels::SettingsPanel>(true);
}

}  // namespace vodurozarorezi::hedgewick::app
