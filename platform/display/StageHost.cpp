// The stage inside the Application: frame and render hooks, touches and the viewport.
#include "platform/display/StageHost.h"

#include "platform/display/DisplayEvent.h"
#include "platform/runtime/RuntimeEvents.h"

namespace platform::display {
namespace {
// Ties a Stage to the Application's loop. The constructor registers a frame hook, a render hook, a
// touch handler and a resize listener, which all capture the host, and the destructor takes them
// back. Touches pass through ToStage and are processed as they arrive, the frame hook advances the
// stage, and the render hook draws it through the painter.
StageHost*& Instance() {
  static StageHost* instance = nullptr;
  return instance;
}
}  // namespace

StageHost::StageHost(runtime::Application& app, double stageWidth, double stageHeight)
    : app(app),
      stage(std::make_shared<display::Stage>(stageWidth, stageHeight)),
      touches(std::make_unique<TouchProcessor>(*stage)) {
  viewPort = {0, 0, static_cast<double>(app.Screen().width), static_cast<double>(app.Screen().height)};
  UpdateScale();
  // Without a window there is no painter; frames and touches still work, and Render returns early.
  if (app.Window() != nullptr) painter = std::make_unique<Painter>(true);
  frameHook = app.AddFrameHook(runtime::FramePhase::Frame, [this](double ms) { OnFrame(ms); });
  renderHook = app.AddFrameHook(runtime::FramePhase::Render, [this](double) { Render(); });
  app.SetTouchHandler([this](const runtime::RawTouch& raw) {
    Point p = ToStage(raw.x, raw.y);
    touches->Enqueue(raw.id, raw.phase, p.x, p.y);
    touches->Advance();
  });
  resizeListener = app.AddEventListener(runtime::ScreenEvent::RESIZE, [this](core::Event&) {
    if (viewPortSet) return;
    // The constructor's parameter hides the member app and is not captured, hence the explicit
    // this.
    const auto& s = this->app.Screen();
    viewPort = {0, 0, static_cast<double>(s.width), static_cast<double>(s.height)};
    UpdateScale();
  });
  Instance() = this;
}

// Callbacks are removed first so none can reach a host that is being torn down. The touch
// processor was built on the stage and goes before the stage is disposed.
StageHost::~StageHost() {
  app.RemoveFrameHook(frameHook);
  app.RemoveFrameHook(renderHook);
  app.RemoveEventListener(resizeListener);
  app.SetTouchHandler(nullptr);
  // A host made later may have taken the slot, and it must keep it.
  if (Instance() == this) Instance() = nullptr;
  touches.reset();
  stage->Dispose();
  painter.reset();
}

StageHost* StageHost::getInstance() { return Instance(); }

void StageHost::SetViewPort(const Rectangle& value) {
  viewPort = value;
  viewPortSet = true;
  UpdateScale();
}

void StageHost::SetStageSize(double width, double height) {
  stage->SetStageSize(width, height);
  UpdateScale();
}

void StageHost::UpdateScale() {
  double w = stage->StageWidth();
  // Only the width counts: a viewport 1536 pixels wide over 768 points gives 2. A zero or negative
  // width falls back to 1.
  stage->SetContentScaleFactor(w > 0 && viewPort.width > 0 ? viewPort.width / w : 1);
}

// With a viewport at x 100, 1536 wide, over 768 points, device x 868 becomes (868 - 100) * 0.5 =
// 384. Results are not clamped, so a touch beside the viewport lands outside the stage.
Point StageHost::ToStage(double deviceX, double deviceY) const {
  double sx = viewPort.width > 0 ? stage->StageWidth() / viewPort.width : 1;
  double sy = viewPort.height > 0 ? stage->StageHeight() / viewPort.height : 1;
  return {(deviceX - viewPort.x) * sx, (deviceY - viewPort.y) * sy};
}

void StageHost::OnFrame(double passedMs) { stage->AdvanceTime(passedMs); }

void StageHost::Render() {
  if (!rendering || !painter) return;
  const auto& s = app.Screen();
  painter->BeginFrame(viewPort, s.width, s.height, stage->StageWidth(), stage->StageHeight(), stage->color);
  painter->RenderObject(*stage);
  painter->EndFrame();
  // A skipped frame leaves the previous statistics in place.
  lastStats = painter->Stats();
}

image::PixelImage StageHost::Screenshot() const {
  const auto& s = app.Screen();
  if (!painter) return image::PixelImage(s.width, s.height);
  return painter->ReadPixels(s.width, s.height);
}

void StageHost::ContextLost() {
  if (painter) painter->ContextLost();
}

}  // namespace platform::display
