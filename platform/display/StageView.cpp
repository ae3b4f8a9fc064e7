// The stage with its painter, touches and viewport.
#include "platform/display/StageView.h"

namespace platform::display {
namespace {
// Runs a Stage without a window: the owner passes in screen size, touches and frame times and
// calls Render. Viewport, stage size and content scale depend on each other, so each method that
// changes the viewport or the stage size ends in UpdateScale. The most recently built view is kept
// in a static pointer for getInstance.
StageView*& Instance() {
  static StageView* instance = nullptr;
  return instance;
}
}  // namespace

StageView::StageView(double stageWidth, double stageHeight, ScreenSize screenSize, bool gpu)
    : stage(std::make_shared<display::Stage>(stageWidth, stageHeight)),
      touches(std::make_unique<TouchProcessor>(*stage)),
      screen(screenSize) {
  // Reads the member, not Screen(), because a virtual call in a constructor does not reach a
  // derived class's override.
  viewPort = {0, 0, static_cast<double>(screen.width), static_cast<double>(screen.height)};
  UpdateScale();
  if (gpu) painter = std::make_unique<Painter>(true);
  Instance() = this;
}

StageView::~StageView() {
  // Cleared only if no newer view has taken the slot.
  if (Instance() == this) Instance() = nullptr;
  touches.reset();
  stage->Dispose();
  painter.reset();
}

StageView* StageView::getInstance() { return Instance(); }

void StageView::SetViewPort(const Rectangle& value) {
  viewPort = value;
  viewPortSet = true;
  UpdateScale();
}

void StageView::SetStageSize(double width, double height) {
  stage->SetStageSize(width, height);
  UpdateScale();
}

void StageView::SetScreenSize(ScreenSize value) {
  screen = value;
  FitViewPortToScreen();
}

void StageView::FitViewPortToScreen() {
  // Once SetViewPort has been called, the viewport no longer follows the screen.
  if (viewPortSet) return;
  // Goes through the virtual Screen(), so a derived view can supply the live size.
  const ScreenSize s = Screen();
  viewPort = {0, 0, static_cast<double>(s.width), static_cast<double>(s.height)};
  UpdateScale();
}

void StageView::UpdateScale() {
  double w = stage->StageWidth();
  // A viewport 960 pixels wide over 320 points gives 3; a width that is not positive gives 1,
  // which avoids a division by zero.
  stage->SetContentScaleFactor(w > 0 && viewPort.width > 0 ? viewPort.width / w : 1);
}

// Each axis has its own factor, so a viewport with other proportions than the stage still maps
// edge to edge.
Point StageView::ToStage(double deviceX, double deviceY) const {
  double sx = viewPort.width > 0 ? stage->StageWidth() / viewPort.width : 1;
  double sy = viewPort.height > 0 ? stage->StageHeight() / viewPort.height : 1;
  return {(deviceX - viewPort.x) * sx, (deviceY - viewPort.y) * sy};
}

void StageView::Touch(const core::RawTouch& raw) {
  Point p = ToStage(raw.x, raw.y);
  touches->Enqueue(raw.id, raw.phase, p.x, p.y);
  // Advancing right after queuing means the touch is handled before this call returns, not at the
  // next frame.
  touches->Advance();
}

void StageView::AdvanceTime(double passedMs) { stage->AdvanceTime(passedMs); }

void StageView::Render() {
  if (!rendering || !painter) return;
  const ScreenSize s = Screen();
  painter->BeginFrame(viewPort, s.width, s.height, stage->StageWidth(), stage->StageHeight(), stage->color);
  painter->RenderObject(*stage);
  painter->EndFrame();
  lastStats = painter->Stats();
}

image::PixelImage StageView::Screenshot() const {
  const ScreenSize s = Screen();
  // Without a painter the caller still gets an image of the screen's size.
  if (!painter) return image::PixelImage(s.width, s.height);
  return painter->ReadPixels(s.width, s.height);
}

void StageView::ContextLost() {
  if (painter) painter->ContextLost();
}

}  // namespace platform::display
