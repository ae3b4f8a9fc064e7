// The layer above the GPU-drawn game where the launch image and its caption lie, in device
// pixels. Before the display framework runs it draws itself (on black); once a StageHost is
// attached it rides on top of that stage, scaled from device pixels to points, and stays the
// top child every frame.
#pragma once

#include <memory>

#include "platform/app/StageHost.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Application.h"

namespace vodurozarorezi::hedgewick::app {

class NativeLayer {
 public:
  explicit NativeLayer(platform::runtime::Application& app);
  ~NativeLayer();
  NativeLayer(const NativeLayer&) = delete;
  NativeLayer& operator=(const NativeLayer&) = delete;

  const std::shared_ptr<platform::display::Sprite>& Root() const { return root; }
  void Attach(platform::app::StageHost& host);
  // Makes the painter, and with it the GL programs, before the first frame draws.
  void Prepare();
  // Hidden while the game takes a snapshot of its own stage.
  void SetVisible(bool value) { root->visible = value; }

 private:
  void OnFrame();
  void Render();

  platform::runtime::Application& app;
  std::shared_ptr<platform::display::Sprite> root = std::make_shared<platform::display::Sprite>();
  std::unique_ptr<platform::display::Painter> painter;
  platform::app::StageHost* host = nullptr;
  platform::runtime::Application::HookId frameHook = 0;
  platform::runtime::Application::HookId renderHook = 0;
};

}  // namespace vodurozarorezi::hedgewick::app
