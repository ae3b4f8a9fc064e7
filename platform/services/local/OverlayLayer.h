// The layer above the game where the local services draw their screens (login sheet, dialogs,
// picker, house ads, banners, service lists). It sits on top of its parent (the stage), is
// width x height points, and keeps itself above the game's own children whenever a panel shows.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/services/AnswerQueue.h"

namespace platform::services::local {

class OverlayLayer {
 public:
  OverlayLayer(std::shared_ptr<display::DisplayObjectContainer> parent, double width, double height,
               AnswerQueue& queue = AnswerQueue::Main());
  ~OverlayLayer();
  OverlayLayer(const OverlayLayer&) = delete;
  OverlayLayer& operator=(const OverlayLayer&) = delete;

  // Puts the panel on top of the other overlays.
  void Show(const std::shared_ptr<display::DisplayObject>& panel);
  // Takes the panel off the screen at once and disposes it at the next poll of the queue, so a
  // panel may be hidden from inside its own button's touch handler.
  void Hide(const std::shared_ptr<display::DisplayObject>& panel);
  bool IsShown(const display::DisplayObject* panel) const;

  double Width() const { return width; }
  double Height() const { return height; }
  const std::shared_ptr<display::Sprite>& Root() const { return root; }

 private:
  std::weak_ptr<display::DisplayObjectContainer> parent;
  AnswerQueue& queue;
  core::Lifetime life;
  std::shared_ptr<display::Sprite> root = std::make_shared<display::Sprite>();
  double width;
  double height;
};

}  // namespace platform::services::local
