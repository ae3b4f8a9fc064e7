// The game as the app plays it today: the entry object, the root with the placeholder screens,
// the global bundle, game-service sign-in over the local game service, and the offline
// registration path.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Application.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/app/Main.h"

namespace vodurozarorezi::hedgewick::app {

class LocalApp {
 public:
  // installFolder holds the launch images and "assets/".
  LocalApp(platform::runtime::Application& app, const std::string& installFolder);
  ~LocalApp();

  Main& Entry() { return *entry; }
  Hedgewick* Root() { return root.get(); }
  // The services the root is given; tests replace parts before the root is made.
  static services::AppServices MakeServices(platform::runtime::Application& app, platform::display::StageHost& host);

 private:
  platform::runtime::Application& app;
  std::unique_ptr<Main> entry;
  std::shared_ptr<Hedgewick> root;
};

}  // namespace vodurozarorezi::hedgewick::app
