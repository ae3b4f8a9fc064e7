// The root of the display list: a logical width and height in points, independent of the
// viewport the renderer fills, the content scale factor (device pixels per point) and a
// background colour. Its own transform fields stay at their defaults. Every point inside the stage hits
// at least the stage itself.
#pragma once

#include <cstdint>

#include "platform/core/FrameEvent.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

class Stage : public DisplayObjectContainer {
 public:
  Stage(double stageWidth, double stageHeight, std::uint32_t color = 0x000000);

  double StageWidth() const { return stageWidth; }
  double StageHeight() const { return stageHeight; }
  // Sends DisplayEvent::RESIZE when the size changes.
  void SetStageSize(double width, double height);
  double ContentScaleFactor() const { return contentScaleFactor; }
  void SetContentScaleFactor(double value) { contentScaleFactor = value; }

  std::uint32_t color;

  // Sends a core::FrameEvent (DisplayEvent::ENTER_FRAME) to every object on the stage that
  // listens for it, the stage included, in tree order over a snapshot.
  void AdvanceTime(double passedMs);

  std::shared_ptr<DisplayObject> HitTest(const Point& local) override;

 private:
  double stageWidth;
  double stageHeight;
  double contentScaleFactor = 1;
};

}  // namespace platform::display
