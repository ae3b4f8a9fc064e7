// The stand-in home screen until the real one exists: shows its name, sends "complete" one
// frame after Load (its intro counts as finished then), and asks for a single-player game when
// a key other than the back key is pressed.
#pragma once

#include <functional>

#include "platform/runtime/Application.h"
#include "vodurozarorezi/hedgewick/app/services/IHomescreen.h"

namespace vodurozarorezi::hedgewick::app::placeholders {

class HomePlaceholder : public services::IHomescreen {
 public:
  HomePlaceholder(platform::runtime::Application& app, double width, double height, std::function<void()> onPlay);
  ~HomePlaceholder() override;

  void Load() override;
  bool IsHomescreenAnimationCompleted() const override { return loaded; }
  void Dispose() override;

 private:
  platform::runtime::Application& app;
  std::function<void()> onPlay;
  platform::core::ListenerId keyListener = 0;
  bool loaded = false;
  bool asked = false;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::app::placeholders
