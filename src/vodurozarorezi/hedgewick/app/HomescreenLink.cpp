#include "vodurozarorezi/hedgewick/app/HomescreenLink.h"

#include <algorithm>

#include "platform/services/IGameService.h"
#include "platform/services/ISocialLogin.h"
#include "vodurozarorezi/hedgewick/app/FlowPanels.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/app/LocalStandIns.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/Homescreen.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomescreenServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/SettingsPanel.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileManager.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::app {

using interfaces::homescreen::HomescreenServices;

namespace {

Hedgewick* Root() { return Hedgewick::getInstance(); }

}  // namespace

void HomescreenLink::Install(LocalStandIns* standIns) {
  auto& s = HomescreenServices::Current();
  s = {};
  s.Save = []() -> std::shared_ptr<save::HedgewickSave> { return Root() ? Root()->UserGameData : nullptr; };
  s.CurrentUserInfo = []() -> std::shared_ptr<users::UserInfo> { return Root() ? Root()->CurrentUserInfo() : nullptr; };
  s.SaveProfile = [] {
    if (Root() && Root()->Services().Profile) Root()->Services().Profile->Save();
  };
  s.OfflineMode = [] { return Root() && Root()->OfflineMode(); };
  s.SetRegularAppInBackgroundCycle = [](bool value) {
    if (Root()) Root()->IsRegularAppInBackgroundCycle = value;
  };
  s.SetGameServicePanelOpen = [] {
    if (Root()) Root()->IsGameServicePanelOpen = true;
  };
  s.AppInBackground = [] {
    if (Root()) Root()->AppInBackground();
  };
  s.AppInFront = [] {
    if (Root()) Root()->AppInFront();
  };
  s.InitMultiplayer = [] {
    if (Root()) Root()->InitMultiplayer();
  };
  s.StartNewGame = [](std::int32_t type) { StartGameManager::getInstance()->StartNewGame(type); };
  s.CheckInvokeArgs = [] {
    if (Root()) Root()->CheckInvokeArgs();
  };
  s.InvokeMessageId = [] { return Root() ? Root()->InvokeMessageId : std::string(); };
  s.TakeMustShowOffers = [] {
    if (!Root() || !Root()->MustShowOffers) return false;
    Root()->MustShowOffers = false;
    return true;
  };
  s.LoginToFacebook = [](bool showFreeCoins) {
    userprofile::UserProfileManager::getInstance()->LoginToFacebook(showFreeCoins);
  };
  s.TakeShowFreeCoinsPanelInviteFriendsOption = [] {
    auto manager = userprofile::UserProfileManager::getInstance();
    const bool wish = manager->ShowFreeCoinsPanelInviteFriendsOption;
    manager->ShowFreeCoinsPanelInviteFriendsOption = false;
    return wish;
  };
  s.IsFacebookAuthenticated = [] {
    auto* social = userprofile::ProfileServices::Current().Social;
    return social != nullptr && social->IsFacebookAuthenticated();
  };
  s.UpdateMessages = [] { userprofile::UserProfileManager::getInstance()->UpdateMessages(); };
  s.UnreadMessagesCount = []() -> std::int32_t {
    auto* messages = userprofile::ProfileManagerServices::Current().Messages;
    return messages ? messages->GetUnreadMessagesCount() : 0;
  };
  s.ShowNewestUnreadMessage = [] {
    auto* messages = userprofile::ProfileManagerServices::Current().Messages;
    if (!messages || !userprofile::UserProfile::HasInstance()) return;
    std::shared_ptr<userprofile::InboxMessage> newest;
    for (const auto& message : userprofile::UserProfile::getInstance()->InboxMessages())
      if (message && !message->Read && (!newest || message->DateTime >= newest->DateTime)) newest = message;
    if (newest) messages->ShowMessage(newest);
  };
  s.Ads = []() -> std::shared_ptr<services::IAdsManager> { return Root() ? Root()->Services().Ads : nullptr; };
  if (standIns != nullptr) {
    auto* login = &standIns->SocialLogin();
    s.InviteFriends = [login](const std::string& message, const std::string& title,
                              std::function<void(std::int32_t)> sent, std::function<void()> cancelled) {
      using platform::services::SocialLoginEvent;
      auto done = std::make_shared<bool>(false);
      auto finish = [login, done] {
        *done = true;
        login->RemoveEventListenersOf(done.get());
      };
      login->AddEventListener(
          SocialLoginEvent::REQUEST_DIALOG_FINISHED,
          [finish, sent](platform::core::Event& e) {
            const auto* result = e.Params<platform::services::GameRequestResult>();
            finish();
            if (sent) sent(result ? static_cast<std::int32_t>(result->to.size()) : 0);
          },
          0, done.get());
      for (const auto* type : {&SocialLoginEvent::REQUEST_DIALOG_CANCELLED, &SocialLoginEvent::REQUEST_DIALOG_FAILED})
        login->AddEventListener(
            *type,
            [finish, cancelled](platform::core::Event&) {
              finish();
              if (cancelled) cancelled();
            },
            0, done.get());
      login->OpenGameRequestDialog(message, title, "", "");
    };
    auto* games = &standIns->GameService();
    s.IsGameServiceSigned = [games] { return games->IsSupported() && games->IsSigned(); };
    s.GetPlayerRank = [games](const std::string& board, std::function<void(std::int32_t)> answer) {
      auto token = std::make_shared<char>(0);
      games->AddEventListener(
          platform::services::GameServiceEvent::RANK_LOADED,
          [games, token, answer](platform::core::Event& e) {
            const auto* rank = e.Params<std::int32_t>();
            games->RemoveEventListenersOf(token.get());
            if (answer) answer(rank ? *rank : 0);
          },
          0, token.get());
      games->RequestPlayerRank(board, 2, 0);
    };
    s.ShowLeaderboard = [games](const std::string& board) { games->ShowLeaderboard(board); };
  }
  // The game service's id of a board of the configuration file, as the end-of-stage panel reads it.
  s.GetLeaderboardId = [](const std::string& name) {
    return FlowPanels::LeaderboardId(assets::GlobalAsset::GameServiceConfig.get(), name,
                                     utils::MobileVersion::Android());
  };
  s.MakeSettingsPanel = []() -> std::shared_ptr<popups::IPopUp> {
    return std::make_shared<interfaces::panels::SettingsPanel>(false);
  };
  s.ShowRateApp = [] {
    if (Root() && Root()->Services().RateApp) Root()->Services().RateApp->ShowRateApp();
  };
  // Until the home tutorial exists it ends as soon as it would start, marked done in the save.
  s.StartHomeScreenTutorial = [] {
    auto* root = Root();
    if (!root || !root->Settings) return;
    root->Settings->ShowHomescreenTutorial = false;
    root->IsRegularAppInBackgroundCycle = true;
    if (auto* home = dynamic_cast<interfaces::homescreen::Homescreen*>(root->HomeScreenMain.get()))
      if (home->HomeScreenArmature()) home->HomeScreenArmature()->Display()->touchable = true;
    if (root->Services().Profile) root->Services().Profile->Save();
  };
}

void HomescreenLink::Withdraw() { HomescreenServices::Current() = {}; }

std::shared_ptr<services::IHomescreen> HomescreenLink::Make(double stageWidth, double stageHeight) {
  return std::make_shared<interfaces::homescreen::Homescreen>(stageWidth, stageHeight);
}

}  // namespace vodurozarorezi::hedgewick::app
