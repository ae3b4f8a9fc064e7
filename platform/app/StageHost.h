// Puts a display::StageView on the Application: in the Frame phase it sends enter-frame events,
// in the Render phase it draws the stage into the viewport, and the Application's raw touches
// reach the stage as they arrive. Its painter exists when the Application has a window.
#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/display/StageView.h"
#include "platform/runtime/Application.h"

namespace platform::app {

class StageHost : public display::StageView {
 public:
  // stageWidth/Height are points; the viewport starts as the whole screen.
  StageHost(runtime::Application& app, double stageWidth, double stageHeight);
  ~StageHost() override;

  // The host made last and still alive.
  static StageHost* getInstance();

 protected:
  ScreenSize Screen() const override;

 private:
  runtime::Application& app;
  runtime::Application::HookId frameHook = 0;
  runtime::Application::HookId renderHook = 0;
  core::ListenerId resizeListener = 0;
};

}  // namespace platform::app
