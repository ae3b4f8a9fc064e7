#include "vodurozarorezi/hedgewick/app/LocalApp.h"

#include "platform/core/Dispose.h"
#include "platform/net/SocketContext.h"
#include "platform/services/AnswerQueue.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/app/FlowPanels.h"
#include "vodurozarorezi/hedgewick/app/GlobalAssetsBundle.h"
#include "vodurozarorezi/hedgewick/app/HomescreenLink.h"
#include "vodurozarorezi/hedgewick/app/LocalBackOffice.h"
#include "vodurozarorezi/hedgewick/app/LocalProfileStore.h"
#include "vodurozarorezi/hedgewick/app/ProfileManagerBridge.h"
#include "vodurozarorezi/hedgewick/app/RoomLink.h"
#include "vodurozarorezi/hedgewick/app/RootStageLink.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/app/TutorialRootLink.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/LoadingText.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/multiplayer/RoomGameDataLink.h"
#include "vodurozarorezi/hedgewick/multiplayer/SocketGameDataManager.h"
#include "vodurozarorezi/hedgewick/shop/GiftsManager.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Info.h"
#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/socketconnection/NotificationsClient.h"
#include "vodurozarorezi/socketconnection/SocketConnection.h"
#include "vodurozarorezi/socketconnection/SocketConnectionPooler.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileManager.h"

namespace vodurozarorezi::hedgewick::app {

namespace {

// The room link's game-data manager, with the link it listens to.
struct OnlineGameData {
  OnlineGameData(multiplayer::SocketGameDataManager::Hooks hooks)
      : link(*socketconnection::SocketConnection::getInstance(),
             *socketconnection::SocketConnectionPooler::getInstance()),
        manager(link, std::move(hooks)) {}
  // Members are built in declaration order and destroyed in reverse. The manager is constructed
  // with a reference to the link, so the link has to stay declared first.
  multiplayer::RoomGameDataLink link;
  multiplayer::SocketGameDataManager manager;
};

// The hooks let the game-data manager act on the root, the profile and the message box without
// holding them. Each of these is looked up when the hook fires, and a missing one skips its
// action.
std::shared_ptr<multiplayer::SocketGameDataManager> MakeGameDataManager() {
  multiplayer::SocketGameDataManager::Hooks hooks;
  hooks.HeroFromAttributes = [](const std::shared_ptr<attributes::PlayerAttributes>& attributes) {
    return upgrades::UpgradeManager::GetPlayerInfoForAttributes(attributes);
  };
  hooks.AddRecentPlayer = [](const std::shared_ptr<users::UserInfo>& user) {
    if (userprofile::UserProfile::HasInstance())
      userprofile::UserProfile::getInstance()->AddPlayerToRecentPlayers(user);
  };
  hooks.ShowCouldNotConnect = [] {
    if (auto* root = Hedgewick::getInstance()) root->ShowCouldNotConnect();
  };
  hooks.StartGame = [](bool online) {
    if (auto* root = Hedgewick::getInstance()) root->StartGame(online);
  };
  hooks.LoadStage = [] {
    if (auto* root = Hedgewick::getInstance()) root->LoadStage();
  };
  // The message box reports no close: what waits for it goes on at once.
  hooks.ShowWarning = [](const std::string& text, std::function<void()> closed) {
    auto* root = Hedgewick::getInstance();
    if (root && root->Services().MessageBox) root->Services().MessageBox->Show(text, 2);
    // The callback runs even when there is no root or message box, so the flow that waits on the
    // warning does not stall.
    if (closed) closed();
  };
  // A key without a text is returned as it is, so a missing translation shows its key instead of
  // an empty message.
  hooks.Text = [](const std::string& key) { return resources::Resources::GetValue(key).value_or(key); };
  auto both = std::make_shared<OnlineGameData>(std::move(hooks));
  // An aliasing pointer: it points at the manager but shares ownership of the whole
  // OnlineGameData, so the link lives as long as anyone holds the manager.
  return std::shared_ptr<multiplayer::SocketGameDataManager>(both, &both->manager);
}

}  // namespace

// Builds the service table before the root exists. Services that need the root therefore look it
// up when called, and the home screen and loading text read the stage's size at the moment they
// are made.
services::AppServices LocalApp::MakeServices(platform::app::StageHost& host) {
  services::AppServices s;
  auto stage = host.GetStage();
  HomescreenLink::Install();
  s.MakeHomescreen = [stage] { return HomescreenLink::Make(stage->StageWidth(), stage->StageHeight()); };
  auto gameData = MakeGameDataManager();
  s.SocketGameData = gameData;
  s.MakeStage = [gameData]() -> std::shared_ptr<match::IStage> {
    auto link = std::make_shared<RootStageLink>(FlowPanels::MakeEndStagePanel, FlowPanels::MakeSettingsPanel);
    auto stage = std::make_shared<stages::Stage>(std::make_shared<stages::stagemap::map1::Map1Info>(), link);
    // The stage is given a plain pointer. The manager is kept alive by the share this factory
    // captures and by the SocketGameData entry.
    stage->ConnectGameData(gameData.get());
    return stage;
  };
  s.MakePreGamePanel = FlowPanels::MakePreGamePanel;
  s.MakeLoadingText = [stage]() -> std::shared_ptr<platform::display::DisplayObject> {
    return std::make_shared<interfaces::homescreen::LoadingText>(stage->StageWidth(), stage->StageHeight());
  };
  auto profile = std::make_shared<LocalProfileStore>();
  s.Profile = profile;
  // The profile manager registers through the back-office client (LocalBackOffice).
  userprofile::ProfileManagerServices::Current().Host = ProfileManagerBridge::Shared().get();
  // The Host set above is a plain pointer into this same shared bridge, which the destructor
  // compares against before clearing it.
  s.ProfileManager = ProfileManagerBridge::Shared();
  LocalBackOffice::Install(s);
  assets::GlobalAsset::SaveAccess access;
  access.SaveSettings = [profile]() -> std::shared_ptr<settings::GameSettings> {
    // The profile's game data is held under a more general type. If it is not a HedgewickSave the
    // cast gives null, and so does this accessor.
    auto save = std::dynamic_pointer_cast<save::HedgewickSave>(profile->CurrentUserProfileData()->GameData);
    return save ? save->Settings : nullptr;
  };
  // Separate from the accessor above: this one reads the settings the root currently holds, and
  // gives null until a root exists.
  access.RootSettings = []() -> std::shared_ptr<settings::GameSettings> {
    auto* root = Hedgewick::getInstance();
    return root ? root->Settings : nullptr;
  };
  s.GlobalAssets = std::make_shared<GlobalAssetsBundle>(access);
  s.Register24HoursLocalNotification = [] { shop::GiftsManager::Register24HoursLocalNotification(); };
  // The stage tutorial's director; it reaches the root through the link.
  tutorial::GameTutorial::SetRoot(std::make_shared<TutorialRootLink>());
  s.StartGameTutorial = [] {
    if (auto* director = tutorial::GameTutorial::getInstance()) director->StartGameTutorial();
  };
  // The room link and the inbox notification link; both sign in with the back office's secret.
  s.Socket = std::make_shared<RoomLink>(*socketconnection::SocketConnection::getInstance(), LocalBackOffice::SecretOf);
  auto* notifications = socketconnection::NotificationsClient::getInstance();
  // The room link and the notification link are given the same secret function, so both ask the
  // back office when they need the secret instead of keeping a copy made here.
  notifications->Link().SetSecretSource(LocalBackOffice::SecretOf);
  userprofile::ProfileManagerServices::Current().NotificationsClient = notifications;
  s.Text = [](const std::string& key) { return resources::Resources::GetValue(key).value_or(key); };
  return s;
}

// Nothing of the root is built here directly: createRoot and resizeRoot are handed to Main, which
// is made last, once the options are complete. Both callbacks capture this, so Main must not
// outlive the LocalApp.
LocalApp::LocalApp(platform::runtime::Application& application, const std::string& installFolder,
                   std::filesystem::path analytics, ServiceChange change)
    : app(application),
      analyticsFile(std::move(analytics)),
      backOffice(std::make_unique<LocalBackOffice>(application)) {
  platform::services::AnswerQueue::Main().AttachTo(app);
  // The interface sounds and the music go through the mixer (silently without an audio device).
  // The device is looked for while the launch image comes up; the mixer keeps time meanwhile.
  sound = platform::sound::SoundEngine::OpenInBackground();
  sound->AttachTo(app);
  platform::net::SocketContext::Main().AttachTo(app);
  Main::Options options;
  options.installFolder = installFolder;
  // The saved language once the profile exists, else the device's; "" before the profile.
  options.captionCulture = [] {
    // The instance is tested first, so asking for the caption language does not depend on a
    // profile being there. A profile whose save has no settings falls through to the device's
    // language.
    if (!userprofile::UserProfile::HasInstance()) return std::string();
    auto save = std::dynamic_pointer_cast<save::HedgewickSave>(userprofile::UserProfile::getInstance()->UserGameData());
    if (save && save->Settings) return save->Settings->Lang;
    return settings::GameSettings::DeviceLanguage();
  };
  options.createRoot = [this, installFolder, change = std::move(change)](platform::app::StageHost& host) {
    standIns = std::make_unique<LocalStandIns>(
        app, host, analyticsFile,
        LocalStandIns::GameServiceSettings(std::filesystem::path(installFolder) / "assets/config/GameService.xml"));
    auto services = MakeServices(host);
    standIns->Fill(services);
    if (change) change(services);
    root = Hedgewick::Create(app, host, entry.get(), std::move(services));
    FlowPanels::Install(*root, standIns.get());
  };
  options.resizeRoot = [this] {
    // Main may report a resize before the root has been created, and then there is nothing to lay
    // out.
    if (root) root->Resize();
  };
  entry = std::make_unique<Main>(app, std::move(options));
}

LocalApp::~LocalApp() {
  FlowPanels::Withdraw();
  tutorial::GameTutorial::Reset();
  platform::core::DisposeAndReset(root);
  HomescreenLink::Withdraw();
  StartGameManager::Destroy();
  // The root was created with a plain pointer to Main, so Main is freed only after the root is
  // gone.
  entry.reset();
  // The profile and its manager listen to the stand-ins, which go next.
  userprofile::UserProfileManager::DropInstance();
  userprofile::UserProfile::DropInstance();
  // Host is cleared only if it still points at this bridge, so a host set by someone else in the
  // meantime is left in place.
  if (userprofile::ProfileManagerServices::Current().Host == ProfileManagerBridge::Shared().get())
    userprofile::ProfileManagerServices::Current().Host = nullptr;
  standIns.reset();
  sound.reset();
  backOffice.reset();
}

}  // namespace vodurozarorezi::hedgewick::app
