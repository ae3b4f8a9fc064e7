// The stage view inside the Application: frame and render hooks, touches and the screen.
#include "platform/app/StageHost.h"

#include "platform/runtime/RuntimeEvents.h"

namespace platform::app {
namespace {
// Ties a stage view to the application's frame phases, touches and resize event for as long as it
// lives. The callbacks capture a raw this pointer, so the destructor must take them back before
// the object goes.
StageHost*& Instance() {
  static StageHost* instance = nullptr;
  return instance;
}

// A free function because the constructor needs the size for its base class, before the app member
// that Screen() reads is set.
display::StageView::ScreenSize ScreenOf(const runtime::Application& app) {
  return {app.Screen().width, app.Screen().height};
}
}  // namespace

StageHost::StageHost(runtime::Application& application, double stageWidth, double stageHeight)
    : StageView(stageWidth, stageHeight, ScreenOf(application), application.HasWindow()), app(application) {
  frameHook = app.AddFrameHook(runtime::FramePhase::Frame, [this](double ms) { AdvanceTime(ms); });
  renderHook = app.AddFrameHook(runtime::FramePhase::Render, [this](double) { Render(); });
  app.SetTouchHandler([this](const core::RawTouch& raw) { Touch(raw); });
  resizeListener = app.AddEventListener(runtime::ScreenEvent::RESIZE, [this](core::Event&) { FitViewPortToScreen(); });
  Instance() = this;
}

StageHost::~StageHost() {
  app.RemoveFrameHook(frameHook);
  app.RemoveFrameHook(renderHook);
  app.RemoveEventListener(resizeListener);
  app.SetTouchHandler(nullptr);
  // Cleared only if it still names this host, so destroying an older host leaves a newer one
  // registered.
  if (Instance() == this) Instance() = nullptr;
}

StageHost* StageHost::getInstance() { return Instance(); }

display::StageView::ScreenSize StageHost::Screen() const { return ScreenOf(app); }

}  // namespace platform::app
