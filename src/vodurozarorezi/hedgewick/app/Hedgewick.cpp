#include "vodurozarorezi/hedgewick/app/Hedgewick.h"

#include "platform/codec/Amf3.h"
#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/runtime/RuntimeEvents.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/analytics/MemoryTracker.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/app/Main.h"
#include "vodurozarorezi/hedgewick/app/SaveMerge.h"
#include "vodurozarorezi/hedgewick/app/StartGameEvent.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::hedgewick::app {

using platform::core::Event;
using platform::core::Trace;
using platform::runtime::LifecycleEvent;
using services::CloudResult;

std::shared_ptr<Hedgewick> Hedgewick::Create(platform::runtime::Application& app, platform::display::StageHost& host,
                                             Main* entry, services::AppServices services) {
  std::shared_ptr<Hedgewick> root(new Hedgewick(app, host, entry, std::move(services)));
  root->Construct();
  // The framework puts the root beneath the two layers once it is made.
  host.GetStage()->AddChildAt(root, 0);
  return root;
}

Hedgewick::Hedgewick(platform::runtime::Application& application, platform::display::StageHost& stageHost,
                     Main* entryObject, services::AppServices appServices)
    : app(application), host(stageHost), entry(entryObject), services(std::move(appServices)) {}

Hedgewick::~Hedgewick() { Dispose(); }

void Hedgewick::Construct() {
  // 1. The pop-up layer, and the toast layer above it.
  PopupSprite = std::make_shared<platform::display::Sprite>();
  TickerSprite = std::make_shared<platform::display::Sprite>();
  popups::PopUpManager::SetAddToContainer(PopupSprite);
  host.GetStage()->AddChild(PopupSprite);
  host.GetStage()->AddChild(TickerSprite);
  // 2-3.
  instance = this;
  analytics::MemoryTracker::SetStage(host.GetStage());
  // 5. The class aliases of every stored or sent record.
  aliases::ClassAliasTable::RegisterAllClasses();
  // 7. The per-frame callback.
  HookFrame();
  // 8. The application's lifecycle.
  for (const auto& type : {LifecycleEvent::EXIT, LifecycleEvent::SUSPEND, LifecycleEvent::DEACTIVATE}) {
    appListeners.push_back(app.AddEventListener(type, [this](Event& e) { AppInBackground(&e); }));
  }
  appListeners.push_back(app.AddEventListener(LifecycleEvent::ACTIVATE, [this](Event& e) { AppInFront(&e); }));
  // 9. Not regular until sign-in ends.
  IsRegularAppInBackgroundCycle = false;
  // 10. Private rooms, for the whole run.
  if (services.InviteFriends) {
    services.InviteFriends->AddEventListener(
        services::IRoomPanelManager::ROOM_READY, [this](Event& e) { OnRoomReady(e, true); }, 0, this);
    services.InviteFriends->AddEventListener(
        services::IRoomPanelManager::FLASH_POPUP_CLOSE, [this](Event&) { OnRoomPanelClose(); }, 0, this);
  }
  // 11. The pre-game launcher.
  auto* launcher = StartGameManager::getInstance();
  if (services.MakePreGamePanel) launcher->SetPanelFactory(services.MakePreGamePanel);
  launcher->AddEventListener(
      StartGameEvent::PLAY_OFFLINE, [this](Event&) { OnPlayOffline(); }, 0, this);
  launcher->AddEventListener(
      StartGameEvent::PLAY_MULTIPLAYER, [this](Event&) { OnPlayMultiplayer(); }, 0, this);
  // 12. Analytics.
  analytics::Analytics::InitTracker(analytics::Analytics::BuildTrackingId(), "Hedgewick",
                                    std::to_string(services.Version), true);
  // 13. Game-service sign-in; off a device it fails during Init, before the assets exist.
  if (services.GameServices) {
    services.GameServices->AddEventListener(
        services::IGameServicesManager::SIGN_IN_SUCESS, [this](Event& e) { SignInFinish(e); }, 0, this);
    services.GameServices->AddEventListener(
        services::IGameServicesManager::SIGN_IN_FAIL, [this](Event& e) { SignInFinish(e); }, 0, this);
    services.GameServices->Init();
  }
  // 15. The global bundle.
  if (services.GlobalAssets) {
    services.GlobalAssets->AddEventListener(
        services::IGlobalAssets::COMPLETE, [this](Event& e) { GlobalAssetComplete(e); }, 0, this);
    services.GlobalAssets->Load();
  }
}

void Hedgewick::Dispose() {
  if (disposed) return;
  disposed = true;
  *alive = false;
  ClearWatchdog();
  if (onlineTimeout) onlineTimeout->Stop();
  onlineTimeout = nullptr;
  UnhookFrame();
  for (auto id : appListeners) app.RemoveEventListener(id);
  appListeners.clear();
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
  for (platform::core::EventDispatcher* d : std::initializer_list<platform::core::EventDispatcher*>{
           services.InviteFriends.get(), services.MatchMakingPanel.get(), services.GameServices.get(),
           services.GlobalAssets.get(), services.Ads.get(), services.SocketGameData.get(), services.Social.get()}) {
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
  std::weak_ptr<bool> life = alive;
  auto delayed = juggler->DelayCall(
      [life, call = std::move(call)] {
        if (!life.expired()) call();
      },
      seconds);
  delayed->SetOwner(this);
}

std::shared_ptr<users::UserInfo> Hedgewick::CurrentUserInfo() const {
  auto card = std::make_shared<users::UserInfo>();
  if (services.Profile) {
    auto profile = services.Profile->Profile();
    if (profile) {
      bool facebook = profile->CurrentProfileType == 1;
      card->Id = facebook ? profile->FacebookId : profile->GuestUserId;
      card->Name = facebook ? profile->FacebookName : profile->GuestUserId;
      card->Country = profile->LastCountry;
      card->Type = profile->CurrentProfileType;
      card->Registered = profile->IsUserRegistered();
    }
  }
  if (Shop) card->Currency = Shop->TotalCoins;
  card->Lvl = BrotherUpgrade ? services.LevelFromExperience(BrotherUpgrade->Experience) : 1;
  card->Version = services.Version;
  return card;
}

// --- start-up ---

void Hedgewick::GlobalAssetComplete(Event& e) {
  services.GlobalAssets->RemoveEventListenersOf(this);
  e.StopPropagation();
  if (services.OnGlobalAssetsLoaded) services.OnGlobalAssetsLoaded();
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
  ShopTimeBasedUpgradeManager = nullptr;
  offlineMode = offline;
  bool resync = false;
  bool transferred = false;
  std::shared_ptr<save::HedgewickSave> keptGuestSave;
  // 2. The merge with a fetched cloud record.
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
  // 3. The first Facebook login on this device moves the guest's progress, but only when the
  // back office said it holds nothing for this user; a failed fetch leaves everything alone.
  auto profile = profileStore.Profile();
  bool noCloudSave = cloud.status == CloudResult::Status::NoSave || cloud.status == CloudResult::Status::NotFetched;
  if (!offline && noCloudSave && profile && profile->CurrentProfileType == 1 && !profile->HasLoggedToFacebookBefore &&
      !profileStore.GuestTransferDone()) {
    auto current = std::dynamic_pointer_cast<save::HedgewickSave>(profileStore.CurrentUserProfileData()->GameData);
    if (current) keptGuestSave = platform::codec::DeepCopyRecord(current);
    transferred = RunFirstFacebookTransfer();
    resync = resync || transferred;
  }
  // 4.
  if (offline) {
    analytics::Analytics::AddEventView("BackOffice", "RegisterUserFailed", "RegisterUser Failed");
  } else {
    analytics::Analytics::AddEventView("BackOffice", "RegisterUserSuccess", "RegisterUser Success");
  }
  // 5.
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
    if (!local->Settings) local->Settings = std::make_shared<settings::GameSettings>();
    if (!local->Shop) local->Shop = std::make_shared<::vodurozarorezi::shop::ShopManager>();
    if (!local->PlayerUpgrade) local->PlayerUpgrade = std::make_shared<attributes::PlayerAttributes>();
    if (!local->TimerBasedUpgradeManager) {
      local->TimerBasedUpgradeManager = std::make_shared<hedgewick::shop::TimeBasedUpgradeManager>();
    }
    Settings = local->Settings;
    Shop = local->Shop;
    BrotherUpgrade = local->PlayerUpgrade;
    ShopTimeBasedUpgradeManager = local->TimerBasedUpgradeManager;
    profileStore.Save();
  }
  // 8.
  if (BrotherUpgrade && BrotherUpgrade->Level > 1) Settings->ShowHomescreenTutorial = false;
  UserGameData = local;
  // 10.
  auto* sound = sounds::SoundManager::getInstance();
  if (auto music = sound->getGroup("Music")) music->setMute(Settings->Music_Mute);
  if (auto sfx = sound->getGroup("SFX")) sfx->setMute(Settings->Sound_Mute);
  // 11.
  if (resync && services.ProfileManager) services.ProfileManager->RegisterUser(true);
}

bool Hedgewick::RunFirstFacebookTransfer() {
  auto& profileStore = *services.Profile;
  auto profile = profileStore.Profile();
  auto fresh = std::make_shared<save::HedgewickSave>();
  fresh->Shop = std::make_shared<::vodurozarorezi::shop::ShopManager>();
  fresh->Shop->TotalCoins = fresh->Shop->TotalCurrentCoins = NEW_SAVE_COINS;
  fresh->Shop->TotalDiamonds = fresh->Shop->TotalCurrentDiamonds = NEW_SAVE_DIAMONDS;
  fresh->PlayerUpgrade = std::make_shared<attributes::PlayerAttributes>();
  fresh->Settings = std::make_shared<settings::GameSettings>();
  fresh->Settings->ShowGameTutorial = false;
  fresh->Settings->ShowHomescreenTutorial = false;
  fresh->TimerBasedUpgradeManager = std::make_shared<hedgewick::shop::TimeBasedUpgradeManager>();
  auto guestRecord = std::make_shared<userprofile::UserProfileData>();
  guestRecord->soName = GUEST_RECORD_PREFIX + profile->GuestUserId;
  guestRecord->GameData = fresh;
  profileStore.TransferAccountFromGuestToFacebook(guestRecord);
  // Marked at once, so a run that ends before the home screen cannot move progress twice.
  profileStore.MarkGuestTransferDone();
  profileStore.SaveOnline();
  return true;
}

void Hedgewick::MakeNewSave() {
  Settings = std::make_shared<settings::GameSettings>();
  Shop = std::make_shared<::vodurozarorezi::shop::ShopManager>();
  Shop->TotalCoins = Shop->TotalCurrentCoins = NEW_SAVE_COINS;
  Shop->TotalDiamonds = Shop->TotalCurrentDiamonds = NEW_SAVE_DIAMONDS;
  BrotherUpgrade = std::make_shared<attributes::PlayerAttributes>();
  ShopTimeBasedUpgradeManager = std::make_shared<hedgewick::shop::TimeBasedUpgradeManager>();
  auto fresh = std::make_shared<save::HedgewickSave>();
  fresh->Settings = Settings;
  fresh->Shop = Shop;
  fresh->PlayerUpgrade = BrotherUpgrade;
  fresh->TimerBasedUpgradeManager = ShopTimeBasedUpgradeManager;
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
