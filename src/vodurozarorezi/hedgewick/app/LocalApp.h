// The game as the app plays it: the entry object, the root with the placeholder screens, the
// global bundle, the sound engine, the outside services of a phone played by the local
// stand-ins, and the back office (LocalBackOffice).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Application.h"
#include "platform/sound/SoundEngine.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/app/LocalBackOffice.h"
#include "vodurozarorezi/hedgewick/app/LocalStandIns.h"
#include "vodurozarorezi/hedgewick/app/Main.h"

namespace vodurozarorezi::hedgewick::app {

class LocalApp {
 public:
  using ServiceChange = std::function<void(services::AppServices&)>;

  // installFolder holds the launch images and "assets/"; analytics lines go to analyticsFile
  // (empty: the user's data folder). change, when given, sees the services just before the
  // root gets them (tests put doubles there of what the local game does not have yet).
  LocalApp(platform::runtime::Application& app, const std::string& installFolder,
           std::filesystem::path analyticsFile = {}, ServiceChange change = {});
  ~LocalApp();

  Main& Entry() { return *entry; }
  Hedgewick* Root() { return root.get(); }
  // Null until the root is made.
  LocalStandIns* StandIns() { return standIns.get(); }

  // The services the root is given, without the outside services (standIns fills those, tests
  // put doubles in their place).
  static services::AppServices MakeServices(platform::app::StageHost& host);

 private:
  platform::runtime::Application& app;
  std::filesystem::path analyticsFile;
  std::unique_ptr<platform::sound::SoundEngine> sound;
  std::unique_ptr<LocalStandIns> standIns;
  std::unique_ptr<LocalBackOffice> backOffice;
  std::unique_ptr<Main> entry;
  std::shared_ptr<Hedgewick> root;
};

}  // namespace vodurozarorezi::hedgewick::app
