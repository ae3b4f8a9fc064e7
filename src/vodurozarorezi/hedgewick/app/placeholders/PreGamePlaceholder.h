// The stand-in pre-game panel until the real one exists: a small pop-up that shows the game
// type and sends "completed" when a key other than the back key is pressed.
#pragma once

#include <cstdint>

#include "platform/runtime/Application.h"
#include "vodurozarorezi/hedgewick/app/services/IPreGamePanel.h"

namespace vodurozarorezi::hedgewick::app::placeholders {

class PreGamePlaceholder : public services::IPreGamePanel {
 public:
  static constexpr double BACK_WIDTH = 320;
  static constexpr double BACK_HEIGHT = 180;

  PreGamePlaceholder(platform::runtime::Application& app, std::int32_t gameType);
  ~PreGamePlaceholder() override;

  double BackWidth() const override { return BACK_WIDTH; }
  double BackHeight() const override { return BACK_HEIGHT; }
  void Close() override;
  void ForceClose() override;
  void Dispose() override;

 private:
  platform::runtime::Application& app;
  platform::core::ListenerId keyListener = 0;
  bool done = false;
  bool closing = false;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::app::placeholders
