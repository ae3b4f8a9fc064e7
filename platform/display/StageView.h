// The stage as a screen shows it, with no window behind it: owns the Stage (a logical size in
// points, independent of the viewport), the renderer's Painter and the TouchProcessor. Raw
// touches (device pixels) become stage coordinates through the viewport; the content scale
// factor is viewport pixels per stage point. platform::app::StageHost drives one from the
// Application's frame loop.
#pragma once

#include <memory>

#include "platform/core/RawTouch.h"
#include "platform/display/Painter.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/RenderStats.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/image/PixelImage.h"

namespace platform::display {

class StageView {
 public:
  // The screen's size in device pixels.
  struct ScreenSize {
    int width = 0;
    int height = 0;
  };

  // stageWidth/Height are points; the viewport starts as the whole screen. With `gpu` the view
  // draws through a Painter on the current GL context; without it there is no painter.
  StageView(double stageWidth, double stageHeight, ScreenSize screen, bool gpu);
  virtual ~StageView();
  StageView(const StageView&) = delete;
  StageView& operator=(const StageView&) = delete;

  // The view made last and still alive (RenderTexture draws through its painter).
  static StageView* getInstance();

  const std::shared_ptr<display::Stage>& GetStage() const { return stage; }
  TouchProcessor& Touches() { return *touches; }
  // Null when the view has no GL context.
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

  // A device-pixel point of the screen in stage coordinates.
  Point ToStage(double deviceX, double deviceY) const;

  // Delivers a device touch to the stage at once.
  void Touch(const core::RawTouch& raw);
  // Sends enter-frame events to the objects on the stage.
  void AdvanceTime(double passedMs);
  // Draws the stage into the viewport.
  void Render();
  // The framebuffer as the last frame left it (RGBA, top row first).
  image::PixelImage Screenshot() const;
  // Makes textures and shaders again after the GL context was lost.
  void ContextLost();

  // The screen changed size; the viewport follows it unless it was set.
  void SetScreenSize(ScreenSize value);

 protected:
  // The screen's current size; a view on a window reads it from there.
  virtual ScreenSize Screen() const { return screen; }
  void FitViewPortToScreen();

 private:
  void UpdateScale();

  std::shared_ptr<display::Stage> stage;
  std::unique_ptr<Painter> painter;
  std::unique_ptr<TouchProcessor> touches;
  ScreenSize screen;
  Rectangle viewPort;
  bool viewPortSet = false;
  bool rendering = true;
  RenderStats lastStats;
};

}  // namespace platform::display
