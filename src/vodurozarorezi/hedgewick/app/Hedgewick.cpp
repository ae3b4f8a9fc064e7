#include "vodurozarorezi/hedgewick/app/Hedgewick.h"

#include <sstream>

#include "platform/codec/Amf3.h"
#include "platform/codec/XmlDocument.h"
#include "platform/controls/Theme.h"
#include "platform/core/Clock.h"
#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "platform/runtime/RuntimeEvents.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/analytics/MemoryTracker.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/app/Main.h"
#include "vodurozarorezi/hedgewick/app/RootLinks.h"
#include "vodurozarorezi/hedgewick/app/SaveMerge.h"
#include "vodurozarorezi/hedgewick/app/StartGameEvent.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/save/ProfileSaveRules.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/hedgewick/stages/StageKinds.h"
#include "vodurozarorezi/hedgewick/stages/StageObjectFactory.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/tickers/Tickers.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"

namespace vodurozarorezi::hedgewick::app {

using platform::core::Event;
using platform::core::Trace;
using platform::runtime::LifecycleEvent;
using services::CloudResult;

namespace {
std::string VersionText() {
  std::ostringstream text;
  text << settings::StaticSettings::Version();
  return text.str();
}
}  // namespace

std::shared_ptr<Hedgewick> Hedgewick::Create(platform::runtime::Application& app, platform::app::StageHost& host,
                                             Main* entry, services::AppServices services) {
  std::shared_ptr<Hedgewick> root(new Hedgewick(app, host, entry, std::move(services)));
  root->Construct();
  // The framework puts the root beneath the two layers once it is made.
  host.GetStage()->AddChildAt(root, 0);
  return root;
}

Hedgewick::Hedgewick(platform::runtime::Application& application, platform::app::StageHost& stageHost,
                     Main* entryObject, services::AppServices appServices)
    : app(application), host(stageHost), entry(entryObject), services(std::move(appServices)) {}

Hedgewick::~Hedgewick() { Dispose(); }

void Hedgewick::Construct() {
  // The pop-up layer, and the toast layer above it.
  PopupSprite = std::make_shared<platform::display::Sprite>();
  TickerSprite = std::make_shared<platform::display::Sprite>();
  popups::PopUpManager::SetAddToContainer(PopupSprite);
  host.GetStage()->AddChild(PopupSprite);
  host.GetStage()->AddChild(TickerSprite);
  // The links through which the save, the shop and the stats reach the root go up at once.
  instance = this;
  links = std::make_shared<RootLinks>(*this);
  links->Register();
  settings::StaticSettings::SetOfflineModeSource([this] { return offlineMode; });
  analytics::MemoryTracker::SetStage(host.GetStage());
  // The class aliases of every stored or sent record, the kinds of the match's objects, and
  // what the profile manager reads of the game's save.
  aliases::ClassAliasTable::RegisterAllClasses();
  stages::StageKinds::RegisterAll(stages::StageObjectFactory::Shared());
  save::ProfileSaveRules::Install(userprofile::ProfileManagerServices::Current());
  // The per-frame callback.
  HookFrame();
  // The application's lifecycle: going to the background and coming back.
  for (const auto& type : {LifecycleEvent::EXIT, LifecycleEvent::SUSPEND, LifecycleEvent::DEACTIVATE}) {
    appListeners.push_back(app.AddEventListener(type, [this](Event& e) { AppInBackground(&e); }));
  }
  appListeners.push_back(app.AddEventListener(LifecycleEvent::ACTIVATE, [this](Event& e) { AppInFront(&e); }));
  // After the entry object has kept the new arguments (it listens first, at a higher priority).
  appListeners.push_back(app.AddEventListener(
      LifecycleEvent::INVOKE, [this](Event&) { OnInvoke(); }, -1));
  // A background cycle does not count as regular until sign-in ends.
  IsRegularAppInBackgroundCycle = false;
  // Private rooms, for the whole run.
  if (services.InviteFriends) {
    services.InviteFriends->AddEventListener(
        services::IRoomPanelManager::ROOM_READY, [this](Event& e) { OnRoomReady(e, true); }, 0, this);
    services.InviteFriends->AddEventListener(
        services::IRoomPanelManager::FLASH_POPUP_CLOSE, [this](Event&) { OnRoomPanelClose(); }, 0, this);
  }
  // A room link that fails while a room panel waits on it ends the attempt at once: the panel
  // shows the failure rather than waiting for the watchdog.
  if (services.Socket) {
    services.Socket->AddEventListener(
        services::ISocketConnection::SOCKET_ERROR, [this](Event&) { OnRoomLinkError(); }, 0, this);
  }
  // The pre-game launcher.
  auto* launcher = StartGameManager::getInstance();
  if (services.MakePreGamePanel) launcher->SetPanelFactory(services.MakePreGamePanel);
  launcher->AddEventListener(
      StartGameEvent::PLAY_OFFLINE, [this](Event&) { OnPlayOffline(); }, 0, this);
  launcher->AddEventListener(
      StartGameEvent::PLAY_MULTIPLAYER, [this](Event&) { OnPlayMultiplayer(); }, 0, this);
  // Analytics.
  analytics::Analytics::InitTracker(settings::StaticSettings::GoogleAnalyticsTrackerId(),
                                    settings::StaticSettings::GetAppName(), VersionText(), true);
  // The stored profile is read before anything that reads or saves it starts.
  LoadProfile(0);
}

void Hedgewick::LoadProfile(std::size_t attempt) {
  if (disposed) return;
  if (!services.Profile || services.Profile->Load()) {
    StartServices();
    return;
  }
  const double wait = PROFILE_RETRY_S[std::min(attempt, PROFILE_RETRY_S.size() - 1)];
  if (platform::tween::Juggler::getInstance() == nullptr) {
    Trace("app: the saved game cannot be read, and nothing can wait to try again");
    return;
  }
  std::ostringstream text;
  text << "app: the saved game cannot be read now; trying again in " << wait << " s";
  Trace(text.str());
  Delay(wait, [this, attempt] { LoadProfile(attempt + 1); });
}

void Hedgewick::StartServices() {
  // Game-service sign-in; off a device it fails during Init, before the assets exist.
  if (services.GameServices) {
    services.GameServices->AddEventListener(
        services::IGameServicesManager::SIGN_IN_SUCESS, [this](Event& e) { SignInFinish(e); }, 0, this);
    services.GameServices->AddEventListener(
        services::IGameServicesManager::SIGN_IN_FAIL, [this](Event& e) { SignInFinish(e); }, 0, this);
    services.GameServices->Init();
  }
  // The video networks, in their default order.
  if (services.Ads) {
    services.Ads->StartNetworks(settings::StaticSettings::VungleAppId(), VIDEO_PLACEMENTS,
                                settings::StaticSettings::AppLovinSdkKey(),
                                {services::IAdsManager::AD_NETWORK_VUNGLE, services::IAdsManager::AD_NETWORK_APPLOVIN});
  }
  // The global bundle.
  if (services.GlobalAssets) {
    services.GlobalAssets->AddEventListener(
        services::IGlobalAssets::COMPLETE, [this](Event& e) { GlobalAssetComplete(e); }, 0, this);
    services.GlobalAssets->Load();
  }
}

void Hedgewick::Dispose() {
  if (disposed) return;
  disposed = true;
  life.End();
  ClearWatchdog();
  if (onlineTimeout) onlineTimeout->Stop();
  onlineTimeout = nullptr;
  UnhookFrame();
  for (auto id : appListeners) app.RemoveEventListener(id);
  appListeners.clear();
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
  for (platform::core::EventDispatcher* d : std::initializer_list<platform::core::EventDispatcher*>{
           services.InviteFriends.get(), services.MatchMakingPanel.get(), services.GameServices.get(),
           services.GlobalAssets.get(), services.Ads.get(), services.SocketGameData.get(), services.Social.get(),
           services.Socket.get()}) {
    if (d != nullptr) d->RemoveEventListenersOf(this);
  }
  StartGameManager::getInstance()->RemoveEventListenersOf(this);
  popups::PopUpManager::removeEventListenersOf(this);
  if (CurrentStage) {
    CurrentStage->RemoveEventListenersOf(this);
    CurrentStage->RemoveFromParent(true);
    CurrentStage = nullptr;
  }
  RemoveHomeScreen();
  RemoveLoadingImage();
  popups::PopUpManager::RemoveAllPopUps();
  InGame = false;
  ReleaseUpgradeManager();
  tickers::Tickers::getInstance()->Dispose();
  if (platform::controls::Theme::Current() == Theme) platform::controls::Theme::SetCurrent(nullptr);
  Theme = nullptr;
  DefaultInfoManager = nullptr;
  settings::StaticSettings::SetOfflineModeSource(nullptr);
  if (links) links->Withdraw();
  links = nullptr;
  RemoveFromParent();
  if (PopupSprite) PopupSprite->RemoveFromParent(true);
  if (TickerSprite) TickerSprite->RemoveFromParent(true);
  PopupSprite = nullptr;
  TickerSprite = nullptr;
  if (instance == this) instance = nullptr;
  Sprite::Dispose();
}

void Hedgewick::Delay(double seconds, std::function<void()> call) {
  auto* juggler = platform::tween::Juggler::getInstance();
  if (juggler == nullptr) {
    call();
    return;
  }
  auto delayed = juggler->DelayCall(life.Guard(std::move(call)), seconds);
  delayed->SetOwner(this);
}

assets::GlobalAsset* Hedgewick::GlobalAssetManager() const {
  return services.GlobalAssets ? services.GlobalAssets->Bundle() : nullptr;
}

std::shared_ptr<users::UserInfo> Hedgewick::CurrentUserInfo() const {
  auto profile = services.Profile ? services.Profile->Profile() : nullptr;
  auto card = profile ? profile->CurrentUserInfo() : std::make_shared<users::UserInfo>();
  card->Lvl = BrotherUpgrade ? info::InfoManager::GetLevelFromExperience(BrotherUpgrade->Experience) : 1;
  card->Version = settings::StaticSettings::Version();
  return card;
}

// --- start-up ---

void Hedgewick::GlobalAssetComplete(Event& e) {
  services.GlobalAssets->RemoveEventListenersOf(this);
  e.StopPropagation();
  MakeTables();
  MakeTheme();
  MakeTickerStyle();
  if (services.LoadGameServiceConfig) services.LoadGameServiceConfig(services.GlobalAssets->GameServiceConfig());
  PrepareRatePrompt();
  globalReady = true;
  BackEndAndGlobalReady();
}

void Hedgewick::SignInFinish(Event& e) {
  services.GameServices->RemoveEventListenersOf(this);
  if (services.ProfileManager) services.ProfileManager->RegisterUser(false);
  e.StopPropagation();
  IsRegularAppInBackgroundCycle = true;
}

void Hedgewick::BackEndAndGlobalReady() {
  if (!globalReady || !backEndReady) return;
  // A registration that ends while a match runs (a profile change, a login's return) builds
  // nothing behind it: the match's end builds the home screen.
  if (InGame || CurrentStage) return;
  if (Settings && Settings->ShowGameTutorial) {
    ShowTutorial();
  } else {
    LoadHomeScreen();
  }
}

void Hedgewick::BackEndReady(bool offline, CloudResult cloud) {
  if (disposed) return;
  AdoptSave(offline, cloud);
  backEndReady = true;
  BackEndAndGlobalReady();
}

void Hedgewick::AdoptSave(bool offline, const CloudResult& cloud) {
  auto& profileStore = *services.Profile;
  Settings = nullptr;
  Shop = nullptr;
  BrotherUpgrade = nullptr;
  ReleaseUpgradeManager();
  offlineMode = offline;
  bool resync = false;
  bool transferred = false;
  std::shared_ptr<save::HedgewickSave> keptGuestSave;
  // The merge with a fetched cloud record.
  if (!offline && cloud.status == CloudResult::Status::Received && cloud.record) {
    switch (SaveMerge::Decide(*profileStore.CurrentUserProfileData(), *cloud.record)) {
      case SaveMerge::Decision::UploadLocal: profileStore.SaveOnline(); break;
      case SaveMerge::Decision::AdoptCloud:
        profileStore.SetCurrentUserProfileData(cloud.record);
        resync = true;
        break;
      case SaveMerge::Decision::Nothing: break;
    }
  }
  // The first Facebook login on this device moves the guest's progress, but only when the
  // back office said it holds nothing for this user; a failed fetch leaves everything alone.
  auto profile = profileStore.Profile();
  bool noCloudSave = cloud.status == CloudResult::Status::NoSave || cloud.status == CloudResult::Status::NotFetched;
  bool firstFacebookLogin = !offline && profile && profile->CurrentProfileType == 1 &&
                            !profile->HasLoggedToFacebookBefore && !profileStore.GuestTransferDone();
  // A failed fetch decides nothing: the transfer, and the first-login reward, wait for one that
  // tells what the cloud holds.
  facebookTransferUndecided = firstFacebookLogin && cloud.status == CloudResult::Status::Failed;
  if (firstFacebookLogin && noCloudSave) {
    auto current = std::dynamic_pointer_cast<save::HedgewickSave>(profileStore.CurrentUserProfileData()->GameData);
    if (current) keptGuestSave = platform::codec::DeepCopyRecord(current);
    transferred = RunFirstFacebookTransfer();
    resync = resync || transferred;
  }
  // Whether the registration reached the back office.
  if (offline) {
    analytics::Analytics::AddEventView("BackOffice", "RegisterUserFailed", "RegisterUser Failed");
  } else {
    analytics::Analytics::AddEventView("BackOffice", "RegisterUserSuccess", "RegisterUser Success");
  }
  // The save of the record: a new one when there is none, else its parts become the root's.
  auto record = profileStore.CurrentUserProfileData();
  auto local = std::dynamic_pointer_cast<save::HedgewickSave>(record->GameData);
  if (!local && transferred && keptGuestSave) {
    local = keptGuestSave;
    record->GameData = local;
  }
  if (!local) {
    MakeNewSave();
    local = UserGameData;
  } else {
    TakeParts(local);
    profileStore.Save();
  }
  // A hero past level 1 has seen the home screen: no home tutorial.
  if (BrotherUpgrade && BrotherUpgrade->Level > 1) Settings->ShowHomescreenTutorial = false;
  UserGameData = local;
  // The sound groups follow the save's settings.
  auto* sound = sounds::SoundManager::getInstance();
  if (auto music = sound->getGroup("Music")) music->setMute(Settings->Music_Mute);
  if (auto sfx = sound->getGroup("SFX")) sfx->setMute(Settings->Sound_Mute);
  // A record that changed here is registered again, without its readiness callback.
  if (resync && services.ProfileManager) services.ProfileManager->RegisterUser(true);
}

bool Hedgewick::RunFirstFacebookTransfer() {
  auto& profileStore = *services.Profile;
  auto profile = profileStore.Profile();
  auto fresh = save::HedgewickSave::Create(true);
  fresh->Shop->TotalCoins = fresh->Shop->TotalCurrentCoins = NEW_SAVE_COINS;
  fresh->Shop->TotalDiamonds = fresh->Shop->TotalCurrentDiamonds = NEW_SAVE_DIAMONDS;
  fresh->Settings->ShowGameTutorial = false;
  fresh->Settings->ShowHomescreenTutorial = false;
  auto guestRecord = std::make_shared<userprofile::UserProfileData>();
  guestRecord->soName = GUEST_RECORD_PREFIX + profile->GuestUserId;
  guestRecord->GameData = fresh;
  profileStore.TransferAccountFromGuestToFacebook(guestRecord);
  // Marked at once, so a run that ends before the home screen cannot move progress twice.
  profileStore.MarkGuestTransferDone();
  profileStore.SaveOnline();
  return true;
}

void Hedgewick::TakeParts(const std::shared_ptr<save::HedgewickSave>& local) {
  if (!local->Settings) local->Settings = std::make_shared<settings::GameSettings>();
  if (!local->Shop) local->Shop = std::make_shared<::vodurozarorezi::shop::ShopManager>();
  if (!local->PlayerUpgrade) local->PlayerUpgrade = std::make_shared<attributes::PlayerAttributes>();
  if (!local->TimerBasedUpgradeManager) {
    local->TimerBasedUpgradeManager = std::make_shared<hedgewick::shop::TimeBasedUpgradeManager>();
  }
  if (local->RepairTraps()) Trace("app: a save that had lost its traps got back those of its line-up");
  Settings = local->Settings;
  Shop = local->Shop;
  BrotherUpgrade = local->PlayerUpgrade;
  ShopTimeBasedUpgradeManager = local->TimerBasedUpgradeManager;
  ShopTimeBasedUpgradeManager->BindTo(BrotherUpgrade);
}

void Hedgewick::ReleaseUpgradeManager() { platform::core::DisposeAndReset(ShopTimeBasedUpgradeManager); }

void Hedgewick::MakeNewSave() {
  // A new save owns the first trap: it is made the one way every new save is.
  auto fresh = save::HedgewickSave::Create(true);
  fresh->Shop->TotalCoins = fresh->Shop->TotalCurrentCoins = NEW_SAVE_COINS;
  fresh->Shop->TotalDiamonds = fresh->Shop->TotalCurrentDiamonds = NEW_SAVE_DIAMONDS;
  TakeParts(fresh);
  services.Profile->CurrentUserProfileData()->GameData = fresh;
  UserGameData = fresh;
  services.Profile->Save();
  RequestPromo();
}

void Hedgewick::RequestPromo() {
  Trace("app: a new player's save was made");
  if (services.RequestWelcomePromotion && Settings) services.RequestWelcomePromotion(Settings->Lang);
}

}  // namespace vodurozarorezi::hedgewick::app
