/*
 * Answers the home screen's requests to the rest of the app by filling one shared
 * HomescreenServices record with callbacks. The callbacks look up the root, the profile manager or
 * the social manager when they are called, which lets LocalApp install them before the root
 * exists. Those that read the root test it for null first and then answer null, false, an empty
 * string or nothing. Invites and rank requests are answered later through events: listeners go in
 * first, the request follows, and the answer removes the listeners before it reaches the asker.
 * Withdraw empties the record again.
 */
#include "vodurozarorezi/hedgewick/app/HomescreenLink.h"

#include <algorithm>

#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/app/ShopLink.h"
#include "vodurozarorezi/hedgewick/app/SocialLink.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServiceConfigHandler.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesEvent.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/Homescreen.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomescreenServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/SettingsPanel.h"
#include "vodurozarorezi/hedgewick/social/FacebookEvent.h"
#include "vodurozarorezi/hedgewick/social/SocialManager.h"
#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileManager.h"

namespace vodurozarorezi::hedgewick::app {

using interfaces::homescreen::HomescreenServices;

namespace {

// Read afresh at each use rather than kept, because the root is created after Install and disposed
// before Withdraw.
Hedgewick* Root() { return Hedgewick::getInstance(); }

}  // namespace

void HomescreenLink::Install() {
  auto& s = HomescreenServices::Current();
  // Clearing first means a service that is not assigned below ends up unset instead of keeping a
  // callback from an earlier Install.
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
  // Reading the wish also uses it up: with MustShowOffers set, the first call returns true and the
  // next returns false, so one wish opens the offers once.
  s.TakeMustShowOffers = [] {
    if (!Root() || !Root()->MustShowOffers) return false;
    Root()->MustShowOffers = false;
    return true;
  };
  s.LoginToFacebook = [](bool showFreeCoins) {
    userprofile::UserProfileManager::getInstance()->LoginToFacebook(showFreeCoins);
  };
  // The flag is copied before it is cleared, so the caller gets the old value and a second call
  // returns false until the flag is set again.
  s.TakeShowFreeCoinsPanelInviteFriendsOption = [] {
    auto manager = userprofile::UserProfileManager::getInstance();
    const bool wish = manager->ShowFreeCoinsPanelInviteFriendsOption;
    manager->ShowFreeCoinsPanelInviteFriendsOption = false;
    return wish;
  };
  s.IsFacebookAuthenticated = [] { return social::SocialManager::IsFacebookAuthenticated(); };
  s.UpdateMessages = [] { userprofile::UserProfileManager::getInstance()->UpdateMessages(); };
  // Without a message service the count is 0, which the caller cannot tell from an inbox with
  // nothing unread.
  s.UnreadMessagesCount = []() -> std::int32_t {
    auto* messages = userprofile::ProfileManagerServices::Current().Messages;
    return messages ? messages->GetUnreadMessagesCount() : 0;
  };
  s.ShowNewestUnreadMessage = &SocialLink::ShowNewestUnreadMessage;
  s.MakeFriendsExplorer = &SocialLink::MakeFriendsExplorer;
  s.Ads = []() -> std::shared_ptr<services::IAdsManager> { return Root() ? Root()->Services().Ads : nullptr; };
  // The game request goes through the social manager, which reports how many it reached, or a
  // cancel; exactly one of the two answers reaches the asker.
  s.InviteFriends = [](const std::string& message, const std::string& title, std::function<void(std::int32_t)> sent,
                       std::function<void()> cancelled) {
    using social::FacebookEvent;
    using social::SocialManager;
    // The token's address names this one request as the owner of both listeners. Each listener
    // holds a share of it, so the address cannot be reused for another request while either is
    // registered.
    auto token = std::make_shared<char>(0);
    SocialManager::addEventListener(
        FacebookEvent::INVITE_COMPLETED,
        [token, sent](platform::core::Event& e) {
          // Removing by owner takes the cancel listener away too, so a later cancel belonging to
          // another invite does not reach this asker. The cancel branch does the same in reverse.
          SocialManager::removeEventListenersOf(token.get());
          const auto* recipients = e.Params<std::int32_t>();
          // A completed event without a recipient count is reported as 0 recipients, not as a
          // cancel.
          if (sent) sent(recipients ? *recipients : 0);
        },
        0, token.get());
    SocialManager::addEventListener(
        FacebookEvent::INVITE_CANCELED,
        [token, cancelled](platform::core::Event&) {
          SocialManager::removeEventListenersOf(token.get());
          if (cancelled) cancelled();
        },
        0, token.get());
    // The request goes out after both listeners are registered, so an answer that comes back
    // during the call itself is still heard.
    SocialManager::InviteFriends(message, title, "");
  };
  s.IsGameServiceSigned = [] { return gameservices::GameServicesManager::IsSigned(); };
  // One rank request at a time; its answer is the next "rank_loaded".
  s.GetPlayerRank = [](const std::string& board, std::function<void(std::int32_t)> answer) {
    using gameservices::GameServicesManager;
    auto token = std::make_shared<char>(0);
    // The event is matched by type and not by board: the next RANK_LOADED is taken as the answer,
    // whichever board it was loaded for. This is why requests must not overlap.
    GameServicesManager::addEventListener(
        gameservices::GameServicesEvent::RANK_LOADED,
        [token, answer](platform::core::Event& e) {
          GameServicesManager::removeEventListenersOf(token.get());
          const auto* rank = e.Params<std::int32_t>();
          // An event without a rank is answered with 0, so the asker is called back either way.
          if (answer) answer(rank ? *rank : 0);
        },
        0, token.get());
    GameServicesManager::GetPlayerRankForLeaderboard(board);
  };
  s.ShowLeaderboard = [](const std::string& board) { gameservices::GameServicesManager::ShowLeaderboard(board); };
  s.GetLeaderboardId = [](const std::string& name) {
    return gameservices::GameServiceConfigHandler::GetLeaderboardId(name);
  };
  s.MakeSettingsPanel = []() -> std::shared_ptr<popups::IPopUp> {
    return std::make_shared<interfaces::panels::SettingsPanel>(false);
  };
  s.MakeOffersPanel = &ShopLink::MakeOffersPanel;
  s.MakeUpgradingNowIcon = &ShopLink::MakeUpgradingNowIcon;
  s.ShowRateApp = [] {
    if (Root() && Root()->Services().RateApp) Root()->Services().RateApp->ShowRateApp();
  };
  // Until the home screen runs its tutorial, that tutorial ends as soon as it would start, marked
  // done in the save, and the director the stage tutorial left is freed with the tutorial files.
  s.StartHomeScreenTutorial = [] {
    auto* root = Root();
    // Both are needed below. Without a root or its settings the call changes nothing, and the
    // tutorial stays marked as still to be shown.
    if (!root || !root->Settings) return;
    root->Settings->ShowHomescreenTutorial = false;
    root->IsRegularAppInBackgroundCycle = true;
    // HomeScreenMain is held through an interface, hence the cast. Another kind of home screen, or
    // one without its armature yet, skips the step that lets the armature take touches.
    if (auto* home = dynamic_cast<interfaces::homescreen::Homescreen*>(root->HomeScreenMain.get()))
      if (home->HomeScreenArmature()) home->HomeScreenArmature()->Display()->touchable = true;
    // The profile is saved after the flag is cleared; the other way round, the tutorial would
    // still be marked as due in what was saved.
    if (root->Services().Profile) root->Services().Profile->Save();
    // The director the stage tutorial left goes with the tutorial files.
    if (tutorial::GameTutorial::Exists()) tutorial::GameTutorial::getInstance()->Dispose();
  };
}

// LocalApp calls this after disposing the root, so the services are still in place while the root
// is torn down.
void HomescreenLink::Withdraw() { HomescreenServices::Current() = {}; }

std::shared_ptr<services::IHomescreen> HomescreenLink::Make(double stageWidth, double stageHeight) {
  return std::make_shared<interfaces::homescreen::Homescreen>(stageWidth, stageHeight);
}

}  // namespace vodurozarorezi::hedgewick::app
