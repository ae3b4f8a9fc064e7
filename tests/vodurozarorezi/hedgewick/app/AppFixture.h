// Doubles of the services the root drives, and a fixture that runs the entry object and the
// root headless on a 711 x 400 Android screen with the manual clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/RuntimeEvents.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/app/LocalApp.h"
#include "vodurozarorezi/hedgewick/app/Main.h"
#include "vodurozarorezi/hedgewick/app/StartGameEvent.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/match/StageEvent.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/popups/PopUpManager.h"

namespace app_test {

namespace app = vodurozarorezi::hedgewick::app;
namespace svc = vodurozarorezi::hedgewick::app::services;
namespace match = vodurozarorezi::hedgewick::match;
namespace mp = vodurozarorezi::hedgewick::multiplayer;
namespace up = vodurozarorezi::userprofile;

// Load finishes nothing by itself: it counts the request and runs the hook, and the test sends
// COMPLETE through Complete() when it wants loading to end. The getters return null, so code under
// test must cope with absent assets.
class FakeGlobalAssets : public svc::IGlobalAssets {
 public:
  void Load() override {
    ++loads;
    // The hook is optional, and it runs inside Load, which lets a test act or complete in the
    // middle of the call.
    if (onLoad) onLoad();
  }
  std::function<void()> onLoad;
  void Dispose() override {}
  std::shared_ptr<platform::display::TextureAtlas> InterfaceAtlas() const override { return nullptr; }
  std::shared_ptr<pugi::xml_document> Configuration() const override { return nullptr; }
  std::shared_ptr<pugi::xml_document> GameServiceConfig() const override { return nullptr; }
  vodurozarorezi::hedgewick::assets::GlobalAsset* Bundle() const override { return nullptr; }
  void Complete() { DispatchEventWith(COMPLETE); }
  int loads = 0;
};

class FakeGameServices : public svc::IGameServicesManager {
 public:
  // Off a device the outcome comes during Init.
  void Init() override {
    ++inits;
    // With the flag set, the failure event is dispatched before Init returns, so a listener has to
    // be attached before Init is called. Without it the test picks the moment and the outcome
    // through Finish.
    if (failDuringInit) Finish(false);
  }
  bool failDuringInit = false;
  void Finish(bool ok) { DispatchEventWith(ok ? SIGN_IN_SUCESS : SIGN_IN_FAIL); }
  int inits = 0;
};

class FakeProfileManager : public svc::IProfileManager {
 public:
  void RegisterUser(bool ignore) override { calls.push_back(ignore ? "RegisterUser(ignore)" : "RegisterUser"); }
  bool IsFacebookLoginPending() const override { return pending; }
  void SetFacebookLoginPending(bool v) override { pending = v; }
  void InitPushNotificationManager() override { calls.push_back("InitPush"); }
  void AskFirstTimeForPushNotificationToken() override { calls.push_back("AskPush"); }
  void InitNotificationsClient() override { calls.push_back("InitNotifications"); }
  void DisconnectNotificationsClient() override { calls.push_back("DisconnectNotifications"); }
  // Matches whole entries, so Count("RegisterUser") leaves out the calls recorded as
  // "RegisterUser(ignore)".
  int Count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
  // Start also writes the keep-alive, gift notification and promotion hooks into this list, so
  // their order relative to the profile calls can be checked.
  std::vector<std::string> calls;
  bool pending = false;
};

class FakeProfileStore : public svc::IProfileStore {
 public:
  FakeProfileStore() {
    // The guest id and the suffix of the record name agree, so the profile and its record describe
    // the same guest from the start.
    profile->GuestUserId = "Guest1";
    record->soName = "HedgewickSoUserProfileData_Guest1";
  }
  bool Load() override {
    ++loads;
    // The attempt is counted even when the store is set to be unreadable.
    return available;
  }
  std::shared_ptr<up::UserProfile> Profile() override { return profile; }
  std::shared_ptr<up::UserProfileData> CurrentUserProfileData() override { return record; }
  // Replaces the fixture's record as well, so a test that reads store->record afterwards sees the
  // new one.
  void SetCurrentUserProfileData(std::shared_ptr<up::UserProfileData> r) override { record = std::move(r); }
  // Only notes the call and the guest's record. It does not mark the transfer as done; that flag
  // changes through MarkGuestTransferDone alone.
  void TransferAccountFromGuestToFacebook(std::shared_ptr<up::UserProfileData> guest) override {
    ++transfers;
    guestRecord = std::move(guest);
  }
  bool GuestTransferDone() const override { return transferDone; }
  void MarkGuestTransferDone() override { transferDone = true; }
  void Save() override { ++saves; }
  void SaveOnline() override { ++uploads; }

  std::shared_ptr<up::UserProfile> profile = std::make_shared<up::UserProfile>();
  std::shared_ptr<up::UserProfileData> record = std::make_shared<up::UserProfileData>();
  std::shared_ptr<up::UserProfileData> guestRecord;
  int transfers = 0, saves = 0, uploads = 0, loads = 0;
  bool transferDone = false;
  bool available = true;  // whether Load can read the store
};

class FakeAds : public svc::IAdsManager {
 public:
  void StartNetworks(const std::string& appId, const std::vector<std::string>& placements, const std::string&,
                     const std::vector<std::string>& order) override {
    // One line per start: app id, number of placements, first network. An id "app" with three
    // placements and "x" first gives "app 3 x". The order list must not be empty, since front() is
    // read.
    started.push_back(appId + " " + std::to_string(placements.size()) + " " + order.front());
  }
  std::vector<std::string> started;
  void CacheInterstitialAd(const std::string&) override {}
  std::uint64_t ShowInterstitialAd(const std::string&, const std::string& placement) override {
    shown.push_back(placement);
    // The size after the push serves as the show's number, so the first show gets 1 and 0 is never
    // handed out.
    return shown.size();
  }
  void CancelShow(std::uint64_t) override {}
  void LoadInGameVideoAds() override {}
  void LoadFreeCoinVideoAds() override {}
  std::vector<std::string> shown;
};

class FakeRate : public svc::IRateApp {
 public:
  void Init(const std::string& id, const svc::RateTexts& t) override {
    appId = id;
    texts = t;
  }
  void SetAutoPrompt(bool value) override { autoPrompt = value; }
  void IncrementEventCount() override { ++count; }
  void ShowRateApp() override { ++shown; }
  int count = 0;
  int shown = 0;
  // Starts as true so that a call to SetAutoPrompt(false) leaves a visible change.
  bool autoPrompt = true;
  std::string appId;
  svc::RateTexts texts;
};

class FakeSocket : public svc::ISocketConnection {
 public:
  void Init(const std::string& address, std::int32_t port, const std::string& userId) override {
    // Address, port and user share one entry, in the form "Init host:9000 Guest1", so one
    // comparison covers all three.
    calls.push_back("Init " + address + ":" + std::to_string(port) + " " + userId);
    // The link counts as connected as soon as Init returns; no event is sent and no failure can be
    // played.
    connected = true;
  }
  void Disconnect() override {
    calls.push_back("Disconnect");
    connected = false;
  }
  void StopKeepAlive() override { calls.push_back("StopKeepAlive"); }
  bool IsConnected() const override { return connected; }
  std::vector<std::string> calls;
  bool connected = false;
};

class FakeSocketGameData : public svc::ISocketGameDataManager {
 public:
  void ChangeHost(const std::string& userId) override { calls.push_back("ChangeHost " + userId); }
  void Reconnect() override { calls.push_back("Reconnect"); }
  std::vector<std::string> calls;
};

class FakeMatchMaking : public svc::IMatchMaking {
 public:
  bool IsRunning() const override { return running; }
  // Clears the flag before recording, and records the call even if nothing was running.
  void Stop() override {
    running = false;
    calls.push_back("Stop");
  }
  void MarkRoomAsDeleted(const std::string& roomId) override { calls.push_back("MarkRoomAsDeleted " + roomId); }
  std::vector<std::string> calls;
  bool running = false;
};

// Stands in for both the matchmaking panel and the invite panel, as two separate instances. Tests
// play the other side by calling RoomReady and Close.
class FakeRoomPanel : public svc::IRoomPanelManager {
 public:
  void ShowPanel(const std::string& roomId, std::shared_ptr<vodurozarorezi::users::UserInfo>) override {
    shown.push_back(roomId);
    open = true;
  }
  bool IsOpen() const override { return open; }
  bool IsRoomOwner() const override { return owner; }
  void RoomReady(const std::string& roomId, std::int32_t port = 9000) {
    // Sends the room's address, port and id as the event's data and leaves the panel open; closing
    // it is a separate step.
    DispatchEventWith(ROOM_READY, false, svc::MatchMakingResult{"127.0.0.1", port, roomId});
  }
  void Close() {
    // The flag drops before the event goes out, so a listener that asks IsOpen already gets false.
    open = false;
    DispatchEventWith(FLASH_POPUP_CLOSE);
  }
  std::vector<std::string> shown;
  bool open = false;
  bool owner = false;
};

class FakeSocial : public svc::ISocialManager {
 public:
  bool IsFacebookAuthenticated() const override { return authenticated; }
  void ProccessFacebookArgs(const std::string& arguments) override { processed.push_back(arguments); }
  std::vector<std::string> processed;
  bool authenticated = false;
};

class FakeMessageBox : public svc::IMessageBox {
 public:
  void Show(const std::string& textKey, int iconType) override {
    // The key and the icon number are joined, so "key" with icon 2 is recorded as "key 2".
    shown.push_back(textKey + " " + std::to_string(iconType));
  }
  std::vector<std::string> shown;
};

// A match that loads in one frame and starts at once, for the tests of the root's flow around
// it (the real match takes seconds to load its bundle; GameTest plays it).
class QuickStage : public match::IStage {
 public:
  void Load() override {
    if (auto* juggler = platform::tween::Juggler::getInstance()) {
      // The event goes through the juggler instead of being sent from Load directly. The stage is
      // set as owner of the delayed call so that Dispose can find and cancel it.
      juggler->DelayCall([this] { DispatchEventWith(match::StageEvent::STAGE_LOADED); }, 0)->SetOwner(this);
    }
  }
  void StartStage() override {
    // Both events are sent within this one call, the announcement first, so listeners see them in
    // that order with no frame between.
    DispatchEventWith(match::StageEvent::STAGE_BEFORE_STARTED);
    DispatchEventWith(match::StageEvent::STAGE_STARTED);
  }
  void UpdateStage() override { ++updates; }
  void Resize() override {}
  bool HardQuitted() const override { return hardQuitted; }
  void Dispose() override {
    // The delayed call holds a bare pointer to this stage. Without the removal it could still fire
    // after the stage is disposed or gone.
    if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
    Sprite::Dispose();
  }
  std::int64_t updates = 0;
  bool hardQuitted = false;
};

// A home screen that is ready in one frame with its intro over, for the tests of the root's flow
// around it (the real screen loads its bundle for seconds and plays its intro; GameTest and the
// home screen's own tests play it).
class QuickHome : public svc::IHomescreen {
 public:
  void Load() override {
    auto* juggler = platform::tween::Juggler::getInstance();
    // Without a juggler there is nothing to wait on, so the screen reports ready at once;
    // QuickStage sends nothing in that case.
    if (!juggler) return Ready();
    juggler->DelayCall([this] { Ready(); }, 0)->SetOwner(this);
  }
  bool IsHomescreenAnimationCompleted() const override { return ready; }
  void Dispose() override {
    if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
    Sprite::Dispose();
  }

 private:
  void Ready() {
    // Set before the event, so a listener that asks IsHomescreenAnimationCompleted while handling
    // COMPLETE gets true.
    ready = true;
    DispatchEventWith(COMPLETE);
  }
  bool ready = false;
};

inline platform::runtime::Application::Options Screen711() {
  auto options = harness::Harness::DefaultOptions();
  options.width = 711;
  options.height = 400;
  return options;
}

// Ties the doubles, the harness and the program together. SetUp resets the process-wide state, a
// test adjusts the doubles and then calls Start or StartToHome, and TearDown takes the program
// down before the statics it uses.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The harness is a member and therefore already exists at this point, while the entry object
    // and the root are made later and see the Android profile.
    platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
    mp::MultiplayerSettings::Reset();
    app::Hedgewick::InGame = false;
  }
  void TearDown() override {
    // Disposes the root and releases the entry object first, while the managers cleared below
    // still exist. If Start was never called, game is null and this does nothing.
    game.reset();
    app::StartGameManager::Destroy();
    vodurozarorezi::popups::PopUpManager::Reset();
    mp::MultiplayerSettings::Reset();
    platform::runtime::Device::ResetToDefaults();
  }

  // Starts the entry object; the root gets the doubles (a quick match and home screen).
  void Start() {
    app::Main::Options options;
    options.installFolder = HW_APP_INSTALL_DIR;
    // Runs later, when the entry object asks for its root, and not during Start. It reads
    // entry.get(), which is null until the entry's constructor has returned and the pointer is
    // assigned.
    options.createRoot = [this](platform::app::StageHost& host) {
      // Begins with the program's own services and replaces them one by one, so a service not
      // named below stays the real one.
      auto s = app::LocalApp::MakeServices(host);
      s.GlobalAssets = assets;
      s.GameServices = signIn;
      // The tutorial director's part: it starts a plain offline match.
      s.StartGameTutorial = nullptr;
      s.MakeStage = [] { return std::make_shared<QuickStage>(); };
      s.MakeHomescreen = [] { return std::make_shared<QuickHome>(); };
      s.ProfileManager = manager;
      s.Profile = store;
      s.StopBackOfficeKeepAlive = [this] { manager->calls.push_back("StopKeepAlive"); };
      s.Register24HoursLocalNotification = [this] { manager->calls.push_back("GiftNotification"); };
      s.RequestWelcomePromotion = [this](const std::string& culture) { manager->calls.push_back("Promo " + culture); };
      s.Ads = ads;
      s.RateApp = rate;
      // The flag is read when the root is created, so a test has to set it before that happens.
      if (!realRoomLink) s.Socket = socket;
      s.SocketGameData = gameData;
      s.MatchMaking = matchMaking;
      s.MatchMakingPanel = matchMakingPanel;
      s.InviteFriends = invite;
      s.Social = social;
      s.MessageBox = messageBox;
      // The original maker is copied into the capture before the assignment replaces it. Reading
      // s.MakeLoadingText inside the lambda would make it call itself.
      s.MakeLoadingText = [this, make = s.MakeLoadingText] {
        ++loadingTitles;
        return make();
      };
      root = app::Hedgewick::Create(h.App(), host, entry.get(), std::move(s));
    };
    entry = std::make_unique<app::Main>(h.App(), std::move(options));
    game = std::make_unique<Game>(this);
  }
  // Runs frames of 50 ms for `ms`.
  void Run(double ms) { h.Step(static_cast<int>(ms / 50), 50); }
  // Both start-up paths done, offline, with a save that asks for no tutorial.
  void StartToHome() {
    auto save = std::make_shared<vodurozarorezi::hedgewick::save::HedgewickSave>();
    save->Settings = std::make_shared<vodurozarorezi::hedgewick::settings::GameSettings>();
    save->Settings->ShowGameTutorial = false;
    save->Settings->ShowHomescreenTutorial = false;
    // The save has to be in the store before Start, because the root may read the tutorial flags
    // from it while starting.
    store->record->GameData = save;
    Start();
    // Runs 1100 / 50 = 22 frames, after which the root is expected to have been created.
    Run(1100);
    // A failure here leaves only this helper, not the calling test, so the calls below are skipped
    // while the test itself goes on.
    ASSERT_TRUE(root);
    // Only now are the outcomes delivered that the doubles hold back: assets loaded, sign-in
    // failed, back end ready. They go through the root's listeners, so the root must exist first.
    assets->Complete();
    signIn->Finish(false);
    root->BackEndReady(true);
    Run(200);
  }

  struct Game {
    explicit Game(AppTest* test) : t(test) {}
    AppTest* t;
    // The order is fixed: the root was given a pointer to the entry object, so it is disposed and
    // released before the entry goes.
    ~Game() {
      if (t->root) t->root->Dispose();
      t->root.reset();
      t->entry.reset();
    }
  };

  // Declared first and so destroyed last, after the doubles and the program objects that ran on
  // it.
  harness::Harness h{Screen711()};
  std::shared_ptr<FakeGlobalAssets> assets = std::make_shared<FakeGlobalAssets>();
  std::shared_ptr<FakeGameServices> signIn = std::make_shared<FakeGameServices>();
  std::shared_ptr<FakeProfileManager> manager = std::make_shared<FakeProfileManager>();
  std::shared_ptr<FakeProfileStore> store = std::make_shared<FakeProfileStore>();
  std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
  std::shared_ptr<FakeRate> rate = std::make_shared<FakeRate>();
  std::shared_ptr<FakeSocket> socket = std::make_shared<FakeSocket>();
  // Keeps the program's own room link instead of the double.
  bool realRoomLink = false;
  std::shared_ptr<FakeSocketGameData> gameData = std::make_shared<FakeSocketGameData>();
  std::shared_ptr<FakeMatchMaking> matchMaking = std::make_shared<FakeMatchMaking>();
  std::shared_ptr<FakeRoomPanel> matchMakingPanel = std::make_shared<FakeRoomPanel>();
  std::shared_ptr<FakeRoomPanel> invite = std::make_shared<FakeRoomPanel>();
  std::shared_ptr<FakeSocial> social = std::make_shared<FakeSocial>();
  std::shared_ptr<FakeMessageBox> messageBox = std::make_shared<FakeMessageBox>();
  int loadingTitles = 0;  // loading titles made for the cover
  std::unique_ptr<app::Main> entry;
  std::shared_ptr<app::Hedgewick> root;
  // Declared last and so destroyed first, which means its destructor still finds root and entry
  // alive even if TearDown did not reset it.
  std::unique_ptr<Game> game;
};

}  // namespace app_test
