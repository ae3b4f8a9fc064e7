// The root display object and service hub: one instance per run. Its constructor starts every
// service in a fixed order; start-up then runs two paths side by side (the global assets load;
// game-service sign-in ends and the back office registers the user, which ends in
// BackEndReady), and whichever ends last starts the stage tutorial or the home screen. It holds
// one screen at a time at its child index 0 (home screen or stage), covers screen changes with
// a snapshot, carries the game through the background cycle and connects online rooms.
//
// Sections: construction | members other parts read | start-up | screens and game flow |
// background cycle | rooms and launch arguments
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/StageHost.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Timer.h"
#include "platform/display/Image.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/backoffice/PromoXml.h"
#include "vodurozarorezi/hedgewick/ads/VungleBridge.h"
#include "vodurozarorezi/hedgewick/app/services/AppServices.h"
#include "vodurozarorezi/hedgewick/app/services/CloudResult.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"
#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::assets {
class GlobalAsset;
}

namespace vodurozarorezi::hedgewick::app {

class Main;
class RootLinks;

class Hedgewick : public platform::display::Sprite {
 public:
  // --- construction ---
  static constexpr double ONLINE_GAME_MAX_TIME_MS = 10000;
  static constexpr double MATCHMAKING_WATCHDOG_MS = 8000;
  static constexpr double RETURN_DELAY_S = 0.5;
  // The waits between attempts to read the stored profile while the store is unavailable; the
  // last one repeats.
  static constexpr std::array<double, 5> PROFILE_RETRY_S = {0.5, 1, 2, 4, 8};
  static constexpr std::int32_t NEW_SAVE_COINS = 1200;
  static constexpr std::int32_t NEW_SAVE_DIAMONDS = 80;
  static constexpr std::int32_t LOGIN_TO_FACEBOOK_DIAMONDS_REWARD = 5;
  static inline const std::string GUEST_RECORD_PREFIX = "HedgewickSoUserProfileData_";
  // The home toast style's back: borders of a tenth of the "Ticker" picture.
  static constexpr double TICKER_BORDER_SCALE = 10;
  // The placement ids of the end-of-game, free-coins and reward-deals videos.
  static inline const std::vector<std::string> VIDEO_PLACEMENTS = ads::VungleBridge::PlacementIds();

  // Builds the root on the host's stage (adding itself at the bottom) and starts every service.
  static std::shared_ptr<Hedgewick> Create(platform::runtime::Application& app, platform::app::StageHost& host,
                                           Main* entry, services::AppServices services);
  ~Hedgewick() override;
  static Hedgewick* getInstance() { return instance; }
  // Releases the screens and listeners; the root does nothing further.
  void Dispose() override;

  // --- members other parts read ---
  static inline std::shared_ptr<platform::display::Sprite> PopupSprite;
  static inline std::shared_ptr<platform::display::Sprite> TickerSprite;
  static inline bool InGame = false;

  std::shared_ptr<match::IStage> CurrentStage;
  std::shared_ptr<services::IHomescreen> HomeScreenMain;
  std::shared_ptr<save::HedgewickSave> UserGameData;
  std::shared_ptr<::vodurozarorezi::shop::ShopManager> Shop;
  std::shared_ptr<attributes::PlayerAttributes> BrotherUpgrade;
  std::shared_ptr<settings::GameSettings> Settings;
  std::shared_ptr<hedgewick::shop::TimeBasedUpgradeManager> ShopTimeBasedUpgradeManager;
  // The game tables and the theme: null until the global assets are in.
  std::shared_ptr<info::InfoManager> DefaultInfoManager;
  std::shared_ptr<themes::HedgewickTheme> Theme;
  // The global bundle (null where the root was given no bundle of its own).
  assets::GlobalAsset* GlobalAssetManager() const;
  // The deals kept for this run (the deals panel fills it); null until then.
  std::shared_ptr<std::vector<std::shared_ptr<hedgewick::shop::ShopItemInfo>>> SessionDeals;
  // The profile's public card, new on every read, with the experience level of the save and the
  // app version.
  std::shared_ptr<users::UserInfo> CurrentUserInfo() const;
  bool OfflineMode() const { return offlineMode; }
  bool IsAppInBackground() const { return appInBackground; }
  double LastAppInBackgroundTime() const { return lastAppInBackground; }
  bool IsRegularAppInBackgroundCycle = true;
  bool IsGameServicePanelOpen = false;
  bool IsPushNotificationRequestPending = false;
  std::string InvokeMessageId;
  // The back office's enabled welcome promotion for the save made in this run; the home-screen
  // tutorial's end pays it (PromoXml::PayTo) and clears it.
  std::optional<backoffice::PromoXml> AvailableXmlPromo;
  bool MustShowOffers = false;
  bool IsInitialHomescreen() const { return isInitalHomescreen; }
  bool HasCover() const { return LoadingImage != nullptr; }
  const std::shared_ptr<platform::display::Image>& Cover() const { return LoadingImage; }
  services::AppServices& Services() { return services; }
  // The root's registrations as the services the parts below it call (null after Dispose).
  const std::shared_ptr<RootLinks>& Links() const { return links; }

  // --- start-up ---
  // Called by the profile manager once registration had its outcome.
  void BackEndReady(bool offline = false, services::CloudResult cloud = services::CloudResult::NotFetched());

  // --- screens and game flow ---
  void InitMultiplayer();
  void ShowTutorial();
  void StartGame(bool online = false);
  void StartOfflineGame() { StartGame(false); }
  void LoadStage();
  // Handles the stage's "stage_finish"; the tutorial calls it without an event.
  void StageFinish(platform::core::Event* e = nullptr);
  void ForceHomescreenReload(bool registerUser = true);
  void CreateLoadingImage();
  void RemoveLoadingImage();
  void ShowLoading();
  void RemoveHomeScreen();
  void Resize();

  // --- background cycle ---
  void AppInBackground(platform::core::Event* e = nullptr);
  void AppInFront(platform::core::Event* e = nullptr);
  void OnlineGameTimeOut(bool removeStage = true);

  // --- rooms and launch arguments ---
  void ListenPrivateMatchManager(const std::string& roomId, std::shared_ptr<users::UserInfo> user = nullptr);
  // Called by the home screen once its intro has finished; acts on a launch once.
  void CheckInvokeArgs();
  void ShowCouldNotConnect();
  bool WatchdogRunning() const { return timerMatchmakingGameStatus != nullptr; }

 private:
  Hedgewick(platform::runtime::Application& app, platform::app::StageHost& host, Main* entry,
            services::AppServices services);
  void Construct();
  void LoadProfile(std::size_t attempt);
  void StartServices();
  void Delay(double seconds, std::function<void()> call);

  void GlobalAssetComplete(platform::core::Event& e);
  void MakeTables();
  void MakeTheme();
  void MakeTickerStyle();
  void PrepareRatePrompt();
  void SignInFinish(platform::core::Event& e);
  void BackEndAndGlobalReady();
  void AdoptSave(bool offline, const services::CloudResult& cloud);
  bool RunFirstFacebookTransfer();
  void TakeParts(const std::shared_ptr<save::HedgewickSave>& local);
  void MakeNewSave();
  void ReleaseUpgradeManager();
  void RequestPromo();

  void EnterFrame();
  void HookFrame();
  void UnhookFrame();
  void LoadHomeScreen();
  void HomeScreenLoaded();
  void StageLoaded();
  void RemoveStage();
  void OnPlayOffline();
  void OnPlayMultiplayer();
  void OnAdStarted(platform::core::Event& e);
  void OnAdFinish(platform::core::Event& e);
  void AfterSettledFrameRate(std::function<void()> call);

  void DelayedReturn();
  // The running match is online, or the match being started will be.
  bool IsOnlineMatch() const;
  void StopRenderer();
  void StartRendererAgain();

  void OnRoomReady(platform::core::Event& e, bool fromInvite);
  void OnGameReady(platform::core::Event& e);
  void OnRoomPanelClose();
  void StartWatchdog();
  void OnRoomLinkError();
  void ClearWatchdog();
  std::string ReadInvokeArgs();
  void OnInvoke();

  static inline Hedgewick* instance = nullptr;

  platform::runtime::Application& app;
  platform::app::StageHost& host;
  Main* entry;
  services::AppServices services;
  platform::core::Lifetime life;
  bool disposed = false;

  bool globalReady = false;
  bool backEndReady = false;
  bool offlineMode = false;
  bool isInitalHomescreen = true;
  bool appInBackground = false;
  bool isClockPaused = false;
  bool isRendererStopped = false;
  bool adStartedSeen = false;
  // The online match being started (no stage yet), so that a background counts its absence.
  bool startingOnlineGame = false;
  // A first Facebook login whose cloud fetch failed: the transfer of the guest's progress is
  // still undecided, and its reward waits with it.
  bool facebookTransferUndecided = false;
  double lastAppInBackground = std::numeric_limits<double>::quiet_NaN();
  double onlineGameTime = 0;
  double lastAnimationAdvance = -1;
  std::string lastInvokeDeepLinkArg;
  std::shared_ptr<RootLinks> links;
  std::shared_ptr<platform::core::Timer> timerMatchmakingGameStatus;
  std::shared_ptr<platform::core::Timer> onlineTimeout;
  std::uint64_t startGameToken = 0;
  bool gameReadyListened = false;

  std::shared_ptr<platform::display::Image> LoadingImage;
  std::shared_ptr<platform::display::RenderTexture> loadingTexture;
  std::shared_ptr<platform::display::DisplayObject> loadingText;
  platform::runtime::Application::HookId frameHook = 0;
  std::vector<platform::core::ListenerId> appListeners;
};

}  // namespace vodurozarorezi::hedgewick::app
