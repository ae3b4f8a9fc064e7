// Glue between the Application and the display list: owns the Stage (a logical size in points,
// independent of the viewport), the renderer's Painter and the TouchProcessor. In the
// Application's Frame phase it delivers touches and sends enter-frame events; in the Render phase
// it draws the stage into the viewport. Raw touches (device pixels) become stage coordinates
// through the viewport. The content scale factor is viewport pixels per stage point.
#pragma once

#include <memory>

#include "platform/display/Painter.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/runtime/Application.h"

namespace platform::display {

class StageHost {
 public:
  // stageWidth/Height are points; the viewport starts as the whole screen.
  StageHost(runtime::Application& app, double stageWidth, double stageHeight);
  ~StageHost();
  StageHost(const StageHost&) = delete;
  StageHost& operator=(const StageHost&) = delete;

  // The host made last and still alive (RenderTexture draws through its painter).
  static StageHost* getInstance();

  const std::shared_ptr<display::Stage>& GetStage() const { return stage; }
  TouchProcessor& Touches() { return *touches; }
  // Null until the first frame is rendered (or when the app has no GL context).
  Painter* GetPainter() { return painter.get(); }

  const Rectangle& ViewPort() const { return viewPort; }
  void SetViewPort(const Rectangle& value);
  double ContentScaleFactor() const { return stage->ContentScaleFactor(); }
  // Changes the logical stage size; the content scale follows.
  void SetStageSize(double width, double height);

  // Stops and restarts drawing (background); frames still run.
  bool Rendering() const { return rendering; }
  void SetRendering(bool value) { rendering = value; }
  const RenderStats& LastFrameStats() const { return lastStats; }

  // A device-pixel point of the window in stage coordinates.
  Point ToStage(double deviceX, double deviceY) const;

  // The framebuffer as the last frame left it (RGBA, top row first).
  image::PixelImage Screenshot() const;

  // What the Render hook does; tests call it to draw without stepping a frame.
  void Render();
  // Makes textures and shaders again after the GL context was lost.
  void ContextLost();

 private:
  void UpdateScale();
  void OnFrame(double passedMs);

  runtime::Application& app;
  std::shared_ptr<display::Stage> stage;
  std::unique_ptr<Painter> painter;
  std::unique_ptr<TouchProcessor> touches;
  Rectangle viewPort;
  bool viewPortSet = false;
  bool rendering = true;
  RenderStats lastStats;
  runtime::Application::HookId frameHook = 0;
  runtime::Application::HookId renderHook = 0;
  core::ListenerId resizeListener = 0;
};

}  // namespace platform::display
