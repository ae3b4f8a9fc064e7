// Everything the root reaches outside the application shell, in one place: the screens it
// builds, the start-up services, the profile, ads, rate prompt, notifications and online play.
// The app wires the local implementations; tests wire doubles.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ILocalNotifications.h"
#include "vodurozarorezi/hedgewick/app/services/IAdsManager.h"
#include "vodurozarorezi/hedgewick/app/services/IGameServicesManager.h"
#include "vodurozarorezi/hedgewick/app/services/IGlobalAssets.h"
#include "vodurozarorezi/hedgewick/app/services/IHomescreen.h"
#include "vodurozarorezi/hedgewick/app/services/IMessageBox.h"
#include "vodurozarorezi/hedgewick/app/services/IOnlineServices.h"
#include "vodurozarorezi/hedgewick/app/services/IPreGamePanel.h"
#include "vodurozarorezi/hedgewick/app/services/IProfileManager.h"
#include "vodurozarorezi/hedgewick/app/services/IProfileStore.h"
#include "vodurozarorezi/hedgewick/app/services/IRateApp.h"
#include "vodurozarorezi/hedgewick/match/IStage.h"

namespace vodurozarorezi::hedgewick::app::services {

struct AppServices {
  // --- screens ---
  std::function<std::shared_ptr<IHomescreen>()> MakeHomescreen;
  std::function<std::shared_ptr<match::IStage>()> MakeStage;
  std::function<std::shared_ptr<IPreGamePanel>(std::int32_t gameType)> MakePreGamePanel;
  // Starts the stage tutorial (the tutorial director starts the match and ends it); null starts
  // a plain offline match.
  std::function<void()> StartGameTutorial;
  // The "Generic.Loading" caption shown over the cover (a pop-up); null shows none.
  std::function<std::shared_ptr<platform::display::DisplayObject>()> MakeLoadingText;

  // --- start-up ---
  std::shared_ptr<IGlobalAssets> GlobalAssets;
  // Takes the game-service document (leaderboard and achievement ids) and loads the
  // achievements; null while the game services have no configuration reader.
  std::function<void(const std::shared_ptr<const platform::codec::XmlDocument>& document)> LoadGameServiceConfig;
  std::shared_ptr<IGameServicesManager> GameServices;
  std::shared_ptr<IProfileManager> ProfileManager;
  std::shared_ptr<IProfileStore> Profile;
  // Asks the back office for a new player's welcome promotion in that culture; the answer, if
  // any, is kept by whoever pays it out. Null while there is no back-office client.
  std::function<void(const std::string& culture)> RequestWelcomePromotion;
  // The back office's keep-alive of the registered user; null while there is no client.
  std::function<void()> StopBackOfficeKeepAlive;
  // Schedules the 24-hour gift notification; null while there are no gifts.
  std::function<void()> Register24HoursLocalNotification;
  // The platform's scheduled local notifications (timed upgrades, gifts); null where none.
  std::shared_ptr<platform::services::ILocalNotifications> LocalNotifications;

  // --- platform services ---
  std::shared_ptr<IAdsManager> Ads;
  std::shared_ptr<IRateApp> RateApp;
  std::shared_ptr<IMessageBox> MessageBox;

  // --- online ---
  std::shared_ptr<ISocketConnection> Socket;
  std::shared_ptr<ISocketGameDataManager> SocketGameData;
  std::shared_ptr<IMatchMaking> MatchMaking;
  std::shared_ptr<IRoomPanelManager> MatchMakingPanel;
  std::shared_ptr<IRoomPanelManager> InviteFriends;
  std::shared_ptr<ISocialManager> Social;
  // The identifier of the Facebook application as the second launch argument names it.
  std::string FacebookLaunchIdentifier = "com.facebook.katana";

  // --- texts ---
  std::function<std::string(const std::string& key)> Text = [](const std::string& key) { return key; };
};

}  // namespace vodurozarorezi::hedgewick::app::services
