/*
 * Moves one sprite tree through two stages of drawing. Until Attach, a Render hook paints the tree
 * with the layer's own painter. Attach drops that hook and painter, hands the tree to the stage
 * and leaves a Frame hook to keep its scale, offset and place on top. A null host marks the first
 * stage.
 */
#include "vodurozarorezi/hedgewick/app/NativeLayer.h"

namespace vodurozarorezi::hedgewick::app {

using platform::runtime::FramePhase;

NativeLayer::NativeLayer(platform::runtime::Application& application) : app(application) {
  renderHook = app.AddFrameHook(FramePhase::Render, [this](double) { Render(); });
}

NativeLayer::~NativeLayer() {
  // Both hooks capture this, so they go before the members they use.
  app.RemoveFrameHook(frameHook);
  app.RemoveFrameHook(renderHook);
  root->RemoveFromParent();
}

void NativeLayer::Attach(platform::app::StageHost& stageHost) {
  host = &stageHost;
  app.RemoveFrameHook(renderHook);
  renderHook = 0;
  painter.reset();
  host->GetStage()->AddChild(root);
  // After the game's own frame work, so nothing the game adds covers the layer.
  frameHook = app.AddFrameHook(FramePhase::Frame, [this](double) { OnFrame(); });
  OnFrame();
}

void NativeLayer::Prepare() {
  if (host == nullptr && app.HasWindow() && !painter) painter = std::make_unique<platform::display::Painter>(true);
}

void NativeLayer::OnFrame() {
  if (host == nullptr) return;
  auto stage = host->GetStage();
  // A factor of zero or less counts as 1, which keeps the divisions finite. With factor 2 and a
  // viewport x of 100, root gets scale 0.5 and x -50.
  double scale = host->ContentScaleFactor() > 0 ? host->ContentScaleFactor() : 1;
  root->scaleX = root->scaleY = 1 / scale;
  root->x = -host->ViewPort().x / scale;
  root->y = -host->ViewPort().y / scale;
  if (root->Parent() != stage.get() || stage->GetChildIndex(root.get()) != stage->NumChildren() - 1) {
    stage->AddChild(root);
  }
}

void NativeLayer::Render() {
  if (host != nullptr || !app.HasWindow()) return;
  if (!painter) painter = std::make_unique<platform::display::Painter>(true);
  const auto& s = app.Screen();
  platform::display::Rectangle viewport{0, 0, static_cast<double>(s.width), static_cast<double>(s.height)};
  painter->BeginFrame(viewport, s.width, s.height, s.width, s.height, 0x000000);
  painter->RenderObject(*root);
  painter->EndFrame();
}

}  // namespace vodurozarorezi::hedgewick::app
