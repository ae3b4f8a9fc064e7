// The full-screen house ad that the local ad networks play in place of a video: a picture of the
// game, a countdown ("countdown") and, once it reaches 0, a close button ("close").
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform::services::local {

class HouseAdPanel : public display::Sprite {
 public:
  HouseAdPanel(double layerWidth, double layerHeight, const std::string& caption, int seconds,
               std::function<void()> onClose);

  // Shows the seconds left; at 0 the countdown gives way to the close button.
  void SetRemaining(int seconds);
  int Remaining() const { return remaining; }

 private:
  void DrawPicture(double width, double height);

  std::shared_ptr<display::TextField> countdown;
  std::shared_ptr<display::Sprite> close;
  int remaining = 0;
};

}  // namespace platform::services::local
