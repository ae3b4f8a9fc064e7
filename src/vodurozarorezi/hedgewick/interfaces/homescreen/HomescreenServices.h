// What the home screen and its panels reach outside the interface layer, in one place: the root's
// live save and flags, the game launcher, the profile manager's Facebook login and inbox, the
// social network's invitations, the video ads, the game service's ranks, and the panels that
// other parts of the game build (settings, friends explorer, after-stage offers, home tutorial,
// upgrading-now icons). The app wires the game's implementations; tests wire doubles. An unset
// hook does nothing (or answers "none", "not signed in", "offline" as its comment says), so the
// screen never fails for a service that is not there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "vodurozarorezi/hedgewick/app/services/IAdsManager.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"
#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"
#include "vodurozarorezi/popups/IPopUp.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

struct HomescreenServices {
  // --- the root ---
  // The live save (UserGameData): wallet, hero, settings, gift and invite times. Null: none.
  std::function<std::shared_ptr<save::HedgewickSave>()> Save;
  // The player's card with the experience level (CurrentUserInfo).
  std::function<std::shared_ptr<users::UserInfo>()> CurrentUserInfo;
  std::function<void()> SaveProfile;
  // The back end became ready without a registration. Unset: online.
  std::function<bool()> OfflineMode;
  std::function<void(bool)> SetRegularAppInBackgroundCycle;
  std::function<void()> SetGameServicePanelOpen;
  std::function<void()> AppInBackground;
  std::function<void()> AppInFront;
  std::function<void()> InitMultiplayer;
  // StartNewGame of the game launcher with a game type (0 single player, 1 matchmaking).
  std::function<void(std::int32_t gameType)> StartNewGame;
  std::function<void()> CheckInvokeArgs;
  std::function<std::string()> InvokeMessageId;
  // The root's MustShowOffers, read and cleared by the first home screen after a regular stage.
  std::function<bool()> TakeMustShowOffers;

  // --- profile manager and social network ---
  std::function<void(bool showFreeCoinsPanel)> LoginToFacebook;
  // Reads and clears the wish that a login started from the free-coins invite row left.
  std::function<bool()> TakeShowFreeCoinsPanelInviteFriendsOption;
  std::function<bool()> IsFacebookAuthenticated;
  // The game-request dialog; exactly one of the two answers follows (recipients: how many).
  std::function<void(const std::string& message, const std::string& title, std::function<void(std::int32_t)> sent,
                     std::function<void()> cancelled)>
      InviteFriends;
  std::function<void()> UpdateMessages;
  std::function<std::int32_t()> UnreadMessagesCount;
  // Shows the newest unread inbox message.
  std::function<void()> ShowNewestUnreadMessage;

  // --- video ads (the facade sends "ad_started" and "ad_finish") ---
  std::function<std::shared_ptr<app::services::IAdsManager>()> Ads;

  // --- game service ---
  std::function<bool()> IsGameServiceSigned;
  // The service's id of a leaderboard of the configuration ("" when it has none).
  std::function<std::string(const std::string& name)> GetLeaderboardId;
  // Asks for the player's rank on a board; the answer (0 or less: not ranked) comes later, once.
  std::function<void(const std::string& leaderboardId, std::function<void(std::int32_t)> answer)> GetPlayerRank;
  std::function<void(const std::string& leaderboardId)> ShowLeaderboard;

  // --- panels of other parts of the game (null: there is none yet, the control does nothing) ---
  std::function<std::shared_ptr<popups::IPopUp>()> MakeSettingsPanel;
  std::function<std::shared_ptr<popups::IPopUp>()> MakeFriendsExplorer;
  std::function<std::shared_ptr<popups::IPopUp>()> MakeOffersPanel;
  std::function<void()> StartHomeScreenTutorial;
  std::function<void()> ShowRateApp;
  std::function<std::shared_ptr<platform::display::DisplayObject>(const std::shared_ptr<shop::ShopItemInfo>&)>
      MakeUpgradingNowIcon;

  // The services in force (one set per run; the app replaces it).
  static HomescreenServices& Current();
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
