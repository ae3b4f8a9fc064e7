// The root's screens and game flow: the frame hook, the cover, the home screen and the match.
#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/analytics/MemoryTracker.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/app/Main.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/match/StageEvent.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"
#include "vodurozarorezi/popups/PopUpAnimationType.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/utils/MobileVersion.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::app {

using match::StageEvent;
using multiplayer::MultiplayerSettings;
using platform::core::Event;

namespace {
constexpr double COVER_TO_REMOVE_HOME_S = 0.5;
constexpr double STAGE_WAIT_ON_DEVICE_S = 1.5;
constexpr double STAGE_WAIT_ELSEWHERE_S = 0.5;
constexpr double COVER_AFTER_START_S = 0.2;
// Must stay longer than RETURN_DELAY_S (0.5 s), or the delayed return after an advert would find
// the regular flag set and rebuild the home screen that was just loaded.
constexpr double REGULAR_AFTER_AD_S = 0.7;
constexpr double MEMORY_CHECK_S = 2;
}  // namespace

// --- the frame hook ---

void Hedgewick::HookFrame() {
  // Zero stands for no hook. The check keeps a repeated return from hooking a second callback,
  // which would update the stage twice in each frame.
  if (frameHook != 0) return;
  frameHook = app.AddFrameHook(platform::runtime::FramePhase::Frame, [this](double) { EnterFrame(); });
}

void Hedgewick::UnhookFrame() {
  if (frameHook == 0) return;
  app.RemoveFrameHook(frameHook);
  frameHook = 0;
}

void Hedgewick::EnterFrame() {
  try {
    auto& clock = armature::AnimationClock::Current();
    double now = platform::core::Clock::Current().NowMs();
    // The first frame just sets the starting point and advances nothing. After that, frames at
    // 1000 ms and 1016 ms advance the animations by 0.016 s. An exception from the clock is
    // caught, so the stage below is still updated in that frame.
    double passed = lastAnimationAdvance < 0 ? 0 : now - lastAnimationAdvance;
    lastAnimationAdvance = now;
    if (passed > 0) clock.AdvanceTime(passed / 1000);
  } catch (const std::exception& e) {
    platform::core::Trace(std::string("app: the animation clock failed: ") + e.what());
  }
  if (CurrentStage) CurrentStage->UpdateStage();
}

void Hedgewick::AfterSettledFrameRate(std::function<void()> call) {
  utils::Utils::CallFunctionWhenFPSNotLocked(life.Guard(std::move(call)));
}

// --- the cover ---

void Hedgewick::CreateLoadingImage() {
  if (LoadingImage) RemoveLoadingImage();
  auto stage = host.GetStage();
  // The snapshot is drawn at a reduced density to save memory: a content scale of 3 gives 3 / 1.5
  // = 2.
  loadingTexture = std::make_shared<platform::display::RenderTexture>(stage->StageWidth(), stage->StageHeight(),
                                                                      host.ContentScaleFactor() / 1.5);
  // The entry's layer is hidden during the drawing so that it does not end up in the snapshot, and
  // shown again straight after.
  if (entry != nullptr) entry->Layer().SetVisible(false);
  loadingTexture->Draw(*stage, nullptr, 1, true);
  if (entry != nullptr) entry->Layer().SetVisible(true);
  // At its own size: the texture is whole pixels, so it can be a little larger than the stage,
  // and stretching it onto the stage would leave a strip along the right edge uncovered.
  LoadingImage = std::make_shared<platform::display::Image>(loadingTexture->GetTexture());
  LoadingImage->touchable = false;
  // Added to the stage and not to this root, so the cover lies above the screens that are swapped
  // at child index 0.
  stage->AddChild(LoadingImage);
}

void Hedgewick::RemoveLoadingImage() {
  // The splash goes together with the cover, so this also has an effect when no snapshot exists.
  // The image is removed before its texture is released, because it draws from that texture.
  if (entry != nullptr) entry->RemoveSplashScreen();
  if (LoadingImage) LoadingImage->RemoveFromParent(true);
  LoadingImage = nullptr;
  platform::core::DisposeAndReset(loadingTexture);
}

void Hedgewick::ShowLoading() {
  // The loading text is on the stage just long enough to be drawn: it is added as a pop-up,
  // CreateLoadingImage takes the snapshot with it, and it is removed again. What the player goes
  // on seeing is its picture in the cover. The field is set during this call alone and stops a
  // nested one.
  if (loadingText) return;
  if (services.MakeLoadingText) loadingText = services.MakeLoadingText();
  auto popup = std::dynamic_pointer_cast<popups::IPopUp>(loadingText);
  if (popup) {
    auto options = std::make_shared<popups::PopUpOptions>();
    options->Modal = false;
    options->PrivateModeal = true;
    options->CenterToScreen = true;
    options->ResizeToScreen = true;
    options->ResizeScaleRatio = 1.8;
    options->AnimationType = popups::PopUpAnimationType::ANIMATION_NONE;
    options->Width = loadingText->Width();
    options->Height = loadingText->Height();
    popups::PopUpManager::AddPopUp(popup, options);
  }
  CreateLoadingImage();
  if (popup) {
    popups::PopUpManager::RemovePopUp(popup);
    popup->Dispose();
  }
  loadingText = nullptr;
}

// --- the home screen ---

void Hedgewick::LoadHomeScreen() {
  // Several paths can ask for the home screen, such as start-up, the end of a match and the end of
  // an advert. The first one builds it and later calls do nothing while it is up.
  if (HomeScreenMain || !services.MakeHomescreen) return;
  HomeScreenMain = services.MakeHomescreen();
  MultiplayerSettings::IsFriendInviteGame = false;
  // RemoveStage empties the player list, so the local player has to be entered again for each new
  // home screen.
  InitMultiplayer();
  AddChildAt(HomeScreenMain, 0);
  HomeScreenMain->AddEventListener(
      services::IHomescreen::COMPLETE, [this](Event&) { HomeScreenLoaded(); }, 0, this);
  HomeScreenMain->Load();
  if (services.Ads) services.Ads->LoadFreeCoinVideoAds();
}

void Hedgewick::HomeScreenLoaded() {
  if (!HomeScreenMain) return;
  HomeScreenMain->RemoveEventListenersOf(this);
  Delay(MEMORY_CHECK_S, [] { analytics::MemoryTracker::gcAndCheck(); });
  RemoveLoadingImage();
  analytics::Analytics::AddPageView("Homescreen");
  if (ShopTimeBasedUpgradeManager) ShopTimeBasedUpgradeManager->Start();
  auto profile = services.Profile ? services.Profile->Profile() : nullptr;
  // The first home screen after the first Facebook login on this device pays once, when the
  // cloud has told whether the guest's progress moves.
  if (profile && profile->CurrentProfileType == 1 && !profile->HasLoggedToFacebookBefore && Shop &&
      !facebookTransferUndecided) {
    // A save with the starting 80 diamonds shows 85 in both counters afterwards. While the
    // transfer is undecided, neither the payment nor the flag is made, so a later home screen can
    // still pay.
    Shop->TotalDiamonds += LOGIN_TO_FACEBOOK_DIAMONDS_REWARD;
    Shop->TotalCurrentDiamonds += LOGIN_TO_FACEBOOK_DIAMONDS_REWARD;
    profile->HasLoggedToFacebookBefore = true;
    services.Profile->Save();
  }
  auto* manager = services.ProfileManager.get();
  // Done for the first home screen of the run; the flag is cleared near the end of this method,
  // after this test.
  if (isInitalHomescreen && manager != nullptr) {
    manager->InitPushNotificationManager();
    if (services.Register24HoursLocalNotification) services.Register24HoursLocalNotification();
  }
  bool tutorialPending = Settings && Settings->ShowHomescreenTutorial;
  // The permission request waits until the home-screen tutorial is over. A missing profile counts
  // as one that has not been asked yet.
  if (!tutorialPending && !(profile && profile->RequestedPushNotifications) && manager != nullptr) {
    manager->AskFirstTimeForPushNotificationToken();
  }
  if (services.Ads) services.Ads->CacheInterstitialAd(services::IAdsManager::VIDEO);
  isInitalHomescreen = false;
  if (manager != nullptr) manager->InitNotificationsClient();
}

void Hedgewick::RemoveHomeScreen() {
  if (!HomeScreenMain) return;
  auto screen = HomeScreenMain;
  // The field is cleared before the screen is taken down, so code that runs during the removal
  // already sees no home screen.
  HomeScreenMain = nullptr;
  screen->RemoveEventListenersOf(this);
  screen->RemoveFromParent(true);
}

void Hedgewick::InitMultiplayer() {
  MultiplayerSettings::ResetPlayers();
  // Without the player's attributes the list stays empty.
  if (!BrotherUpgrade) return;
  auto heroAt = [this] {
    auto hero = upgrades::UpgradeManager::GetPlayerInfoForAttributes(BrotherUpgrade);
    return hero ? hero : std::make_shared<info::PlayerInfo>();
  };
  auto local = heroAt();
  local->InfoUser = CurrentUserInfo();
  local->Attributes = BrotherUpgrade;
  local->AssetTypeId = BrotherUpgrade->SkinId;
  // Entry 1 of the checkpoints is used when it exists and is not zero: {0, 4} sets 4, while {3}
  // and {3, 0} leave the value that the player info came with.
  if (Settings && Settings->MapCheckpoint.size() > 1 && Settings->MapCheckpoint[1] != 0) {
    local->PlayerMaxSeason = Settings->MapCheckpoint[1];
  }
  MultiplayerSettings::AddPlayer(local);
  // The tutorial match needs a second player without a connection. The brother gets the attributes
  // of the same BrotherUpgrade object as the local player, so both have equal values, and differs
  // in user and asset type.
  if (Settings && Settings->ShowGameTutorial) {
    auto brother = heroAt();
    brother->InfoUser = std::make_shared<users::UserInfo>();
    brother->InfoUser->Id = "tutorialID";
    brother->InfoUser->Name = services.Text("Tutorial.BrotherName");
    brother->InfoUser->Version = settings::StaticSettings::Version();
    brother->Attributes = BrotherUpgrade;
    brother->AssetTypeId = 1;
    MultiplayerSettings::AddPlayer(brother);
  }
}

void Hedgewick::ShowTutorial() {
  InitMultiplayer();
  // The tutorial director starts the match offline and listens for "stage_before_started".
  if (services.StartGameTutorial) {
    services.StartGameTutorial();
  } else {
    StartGame(false);
  }
}

// --- the match ---

void Hedgewick::OnPlayOffline() {
  popups::PopUpManager::addEventListener(
      events::PopUpEvent::POPUP_CLOSE,
      [this](Event& e) {
        e.StopPropagation();
        // The listener is removed before StartGame, which itself closes all pop-ups and could
        // otherwise bring the same event back here.
        popups::PopUpManager::removeEventListener(events::PopUpEvent::POPUP_CLOSE, this, "play_offline");
        StartGame(false);
      },
      0, this, "play_offline");
}

void Hedgewick::OnPlayMultiplayer() {
  if (!services.MatchMakingPanel) return;
  // These listeners stay until the panel closes, when OnRoomPanelClose removes them all; they are
  // added before ShowPanel so that no early event is missed.
  services.MatchMakingPanel->AddEventListener(
      services::IRoomPanelManager::ROOM_READY, [this](Event& e) { OnRoomReady(e, false); }, 0, this);
  services.MatchMakingPanel->AddEventListener(
      services::IRoomPanelManager::FLASH_POPUP_CLOSE, [this](Event&) { OnRoomPanelClose(); }, 0, this);
  services.MatchMakingPanel->ShowPanel("", nullptr);
}

void Hedgewick::StartGame(bool online) {
  // InGame is true from here on, before any stage exists, so a background during the waits below
  // is treated as a match.
  InGame = true;
  startingOnlineGame = online;
  if (!online) MultiplayerSettings::IsFriendInviteGame = false;
  popups::PopUpManager::RemoveAllPopUps();
  // Each start takes its own number, and RemoveStage raises it too. If start 4 is waiting and
  // another begins as 5, the delayed steps of 4 see the difference and stop, so two starts cannot
  // both build a stage.
  std::uint64_t token = ++startGameToken;
  auto proceed = [this, online, token] {
    // A start that was cancelled (the match is over before it began) does nothing.
    if (token != startGameToken || !InGame) return;
    if (online) {
      MultiplayerSettings::OnlineGame = true;
      if (MultiplayerSettings::IsHost && MultiplayerSettings::RoomInfo && services.MatchMaking) {
        services.MatchMaking->MarkRoomAsDeleted(MultiplayerSettings::RoomInfo->RoomId);
      }
    } else {
      MultiplayerSettings::OnlineGame = false;
      // An offline player is the host of its own match, whatever role the last online match left
      // behind.
      MultiplayerSettings::IsHost = true;
    }
    LoadStage();
  };
  // With no home screen to hide, the stage is loaded in the same call, without a cover or waits.
  if (!HomeScreenMain) {
    proceed();
    return;
  }
  ShowLoading();
  // The cover is made while the home screen is still visible, then the screen is removed behind
  // it. Until the stage is built this takes 0.5 + 1.5 = 2 s on a device and 0.5 + 0.5 = 1 s
  // elsewhere.
  Delay(COVER_TO_REMOVE_HOME_S, [this, proceed, token] {
    if (token != startGameToken) return;
    RemoveHomeScreen();
    Delay(utils::MobileVersion::MobileDevice() ? STAGE_WAIT_ON_DEVICE_S : STAGE_WAIT_ELSEWHERE_S, proceed);
  });
}

void Hedgewick::LoadStage() {
  if (CurrentStage || !services.MakeStage) return;
  CurrentStage = services.MakeStage();
  AddChildAt(CurrentStage, 0);
  // All three listeners are in place before Load, so a stage that loads at once is not missed.
  CurrentStage->AddEventListener(
      StageEvent::STAGE_FINISH, [this](Event& e) { StageFinish(&e); }, 0, this);
  CurrentStage->AddEventListener(
      StageEvent::STAGE_LOADED, [this](Event&) { StageLoaded(); }, 0, this);
  CurrentStage->AddEventListener(
      StageEvent::STAGE_BEFORE_STARTED,
      [this](Event& e) {
        // The stage's event is sent on from the root as a new event with the same type and
        // parameters, so listeners need not know the stage itself.
        Event copy(e.type, e.params);
        DispatchEvent(copy);
      },
      0, this);
  CurrentStage->Load();
  if (services.Ads) services.Ads->LoadInGameVideoAds();
}

void Hedgewick::StageLoaded() {
  if (!CurrentStage) return;
  CurrentStage->RemoveEventListener(StageEvent::STAGE_LOADED, this);
  CurrentStage->StartStage();
  // The match starts under the cover, which stays 0.2 s longer and hides the first moments.
  Delay(COVER_AFTER_START_S, [this] { RemoveLoadingImage(); });
}

void Hedgewick::RemoveStage() {
  MultiplayerSettings::AllPlayersInfo = {};
  if (CurrentStage) {
    auto stage = CurrentStage;
    CurrentStage = nullptr;
    stage->RemoveEventListenersOf(this);
    stage->RemoveFromParent(true);
  }
  InGame = false;
  startingOnlineGame = false;
  // Runs without a stage as well: a match given up during its waits is cancelled here, because its
  // delayed steps no longer hold the current number.
  ++startGameToken;
}

void Hedgewick::StageFinish(Event* e) {
  if (e != nullptr) e->StopPropagation();
  // Taken first, while the stage is still on the screen to be copied. For the same reason
  // HardQuitted is read below before RemoveStage lets the stage go.
  CreateLoadingImage();
  bool tutorialPending = Settings && (Settings->ShowGameTutorial || Settings->ShowHomescreenTutorial);
  // Whether this match counts is decided from this match alone, not from an earlier flag.
  bool counts = !tutorialPending && CurrentStage && !CurrentStage->HardQuitted();
  if (counts) {
    MustShowOffers = true;
    if (services.RateApp) services.RateApp->IncrementEventCount();
  }
  RemoveStage();
  if (counts && services.Ads) {
    // Keeps the advert from counting as a regular background, which would close pop-ups and
    // rebuild the home screen on the return. OnAdFinish sets it back in each of its endings.
    IsRegularAppInBackgroundCycle = false;
    adStartedSeen = false;
    services.Ads->AddEventListener(
        services::IAdsManager::AD_FINISH, [this](Event& ev) { OnAdFinish(ev); }, 0, this);
    services.Ads->AddEventListener(
        services::IAdsManager::AD_STARTED, [this](Event& ev) { OnAdStarted(ev); }, 0, this);
    AfterSettledFrameRate([this] {
      services.Ads->ShowInterstitialAd(services::IAdsManager::VIDEO,
                                       services::IAdsManager::PLACEMENT_HEDGEWICK_ENDGAME);
    });
    return;
  }
  AfterSettledFrameRate([this] { LoadHomeScreen(); });
}

void Hedgewick::OnAdStarted(Event& e) {
  services.Ads->RemoveEventListener(services::IAdsManager::AD_STARTED, this);
  e.StopPropagation();
  adStartedSeen = true;
  // The stage is already gone, so this takes the path outside a match: the frame hook and the
  // renderer stop while the advert plays.
  AppInBackground(nullptr);
}

void Hedgewick::OnAdFinish(Event& e) {
  services.Ads->RemoveEventListener(services::IAdsManager::AD_FINISH, this);
  services.Ads->RemoveEventListener(services::IAdsManager::AD_STARTED, this);
  if (!adStartedSeen) {
    // Nothing took the screen: no background cycle ran, so the home screen comes at once.
    IsRegularAppInBackgroundCycle = true;
    LoadHomeScreen();
    return;
  }
  adStartedSeen = false;
  // This only schedules the return, so the flag set below takes effect before DelayedReturn runs.
  // For an advert reported as not shown, the flag is regular again by then, and the return itself
  // registers the user and so brings the home screen.
  AppInFront(nullptr);
  const auto* shown = e.Params<bool>();
  if (shown != nullptr && !*shown) {
    IsRegularAppInBackgroundCycle = true;
    return;
  }
  // An advert that was shown, or that came without a result, loads the home screen directly. The
  // flag stays off for another 0.7 s after that, so the return at 0.5 s does not rebuild the
  // screen.
  AfterSettledFrameRate([this] {
    LoadHomeScreen();
    Delay(REGULAR_AFTER_AD_S, [this] { IsRegularAppInBackgroundCycle = true; });
  });
}

void Hedgewick::ForceHomescreenReload(bool registerUser) {
  if (entry != nullptr) entry->LoadSplashScreen();
  popups::PopUpManager::RemoveAllPopUps();
  RemoveHomeScreen();
  // With false, the splash stays up and no new home screen is requested here; that is left to the
  // caller.
  if (registerUser && services.ProfileManager) services.ProfileManager->RegisterUser(false);
}

void Hedgewick::Resize() {
  if (CurrentStage) CurrentStage->Resize();
}

}  // namespace vodurozarorezi::hedgewick::app
