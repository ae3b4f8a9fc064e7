#include "vodurozarorezi/hedgewick/app/LocalApp.h"

#include "platform/services/AnswerQueue.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/app/GameServicesSignIn.h"
#include "vodurozarorezi/hedgewick/app/GlobalAssetsBundle.h"
#include "vodurozarorezi/hedgewick/app/LocalProfileStore.h"
#include "vodurozarorezi/hedgewick/app/NoAdsManager.h"
#include "vodurozarorezi/hedgewick/app/OfflineProfileManager.h"
#include "vodurozarorezi/hedgewick/app/ProfileManagerBridge.h"
#include "vodurozarorezi/hedgewick/app/StartGameManager.h"
#include "vodurozarorezi/hedgewick/app/placeholders/HomePlaceholder.h"
#include "vodurozarorezi/hedgewick/app/placeholders/PreGamePlaceholder.h"
#include "vodurozarorezi/hedgewick/app/placeholders/StagePlaceholder.h"
#include "vodurozarorezi/hedgewick/app/services/MultiplayerSettings.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"
#include "vodurozarorezi/userprofile/UserProfile.h"

namespace vodurozarorezi::hedgewick::app {

services::AppServices LocalApp::MakeServices(platform::runtime::Application& app, platform::display::StageHost& host) {
  services::AppServices s;
  auto stage = host.GetStage();
  s.MakeHomescreen = [&app, stage] {
    return std::make_shared<placeholders::HomePlaceholder>(app, stage->StageWidth(), stage->StageHeight(), [] {
      auto* root = Hedgewick::getInstance();
      if (root == nullptr) return;
      root->InitMultiplayer();
      services::MultiplayerSettings::IsHost = true;
      StartGameManager::getInstance()->StartNewGame(StartGameManager::PLAY_OFFLINE);
    });
  };
  s.MakeStage = [&app, stage] {
    return std::make_shared<placeholders::StagePlaceholder>(app, stage->StageWidth(), stage->StageHeight(), [] {
      auto* root = Hedgewick::getInstance();
      return root != nullptr && root->IsAppInBackground();
    });
  };
  s.MakePreGamePanel = [&app](std::int32_t type) {
    return std::make_shared<placeholders::PreGamePlaceholder>(app, type);
  };
  auto profile = std::make_shared<LocalProfileStore>();
  s.Profile = profile;
  // The profile manager registers through the back-office client once one is wired; until
  // then every registration ends offline.
  if (userprofile::ProfileServices::Current().BackOffice != nullptr) {
    userprofile::ProfileManagerServices::Current().Host = ProfileManagerBridge::Shared().get();
    s.ProfileManager = ProfileManagerBridge::Shared();
  } else {
    s.ProfileManager = std::make_shared<OfflineProfileManager>();
  }
  assets::GlobalAsset::SaveAccess access;
  access.SaveSettings = [profile]() -> std::shared_ptr<settings::GameSettings> {
    auto save = std::dynamic_pointer_cast<save::HedgewickSave>(profile->CurrentUserProfileData()->GameData);
    return save ? save->Settings : nullptr;
  };
  access.RootSettings = []() -> std::shared_ptr<settings::GameSettings> {
    auto* root = Hedgewick::getInstance();
    return root ? root->Settings : nullptr;
  };
  s.GlobalAssets = std::make_shared<GlobalAssetsBundle>(access);
  s.GameServices = std::make_shared<GameServicesSignIn>(nullptr);
  s.Ads = std::make_shared<NoAdsManager>();
  // Until the tutorials exist, the stage tutorial ends as soon as it starts, as its director
  // does at its end: marked done in the save, then the stage finished without an event.
  s.StartGameTutorial = [] {
    auto* root = Hedgewick::getInstance();
    if (root == nullptr || !root->Settings) return;
    root->Settings->ShowGameTutorial = false;
    root->Services().Profile->Save();
    root->StageFinish();
  };
  s.Text = [](const std::string& key) { return resources::Resources::GetValue(key).value_or(key); };
  return s;
}

LocalApp::LocalApp(platform::runtime::Application& application, const std::string& installFolder) : app(application) {
  platform::services::AnswerQueue::Main().AttachTo(app);
  Main::Options options;
  options.installFolder = installFolder;
  // The saved language once the profile exists, else the device's; "" before the profile.
  options.captionCulture = [] {
    if (!userprofile::UserProfile::HasInstance()) return std::string();
    auto save = std::dynamic_pointer_cast<save::HedgewickSave>(userprofile::UserProfile::getInstance()->UserGameData());
    if (save && save->Settings) return save->Settings->Lang;
    return settings::GameSettings::DeviceLanguage();
  };
  options.createRoot = [this](platform::display::StageHost& host) {
    root = Hedgewick::Create(app, host, entry.get(), MakeServices(app, host));
  };
  options.resizeRoot = [this] {
    if (root) root->Resize();
  };
  entry = std::make_unique<Main>(app, std::move(options));
}

LocalApp::~LocalApp() {
  if (root) root->Dispose();
  root.reset();
  StartGameManager::Destroy();
  entry.reset();
}

}  // namespace vodurozarorezi::hedgewick::app
