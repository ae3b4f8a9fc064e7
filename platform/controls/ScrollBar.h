// Shows where a scroll container's view is: a track and a thumb whose length is the visible share
// of the content and whose place follows the scroll position. It only shows; the container
// drives it. Thickness and colours are the theme's to set.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/controls/Control.h"
#include "platform/display/Quad.h"

namespace platform::controls {

enum class Direction { Horizontal, Vertical };

class ScrollBar : public Control {
 public:
  explicit ScrollBar(Direction direction);
  std::string Kind() const override { return "ScrollBar"; }

  Direction GetDirection() const { return direction; }
  // The range of the position and the visible part (in the same units, points of content).
  void SetRange(double minimum, double maximum, double page);
  void SetValue(double value);
  double Value() const { return value; }
  double Minimum() const { return minimum; }
  double Maximum() const { return maximum; }

  double minimumThumbLength = 8;
  // Thumb and track, for themes to colour or replace the look of.
  display::Quad& Thumb() { return *thumb; }
  display::Quad& Track() { return *track; }

 protected:
  void Draw() override;

 private:
  Direction direction;
  double minimum = 0;
  double maximum = 0;
  double page = 1;
  double value = 0;
  std::shared_ptr<display::Quad> track;
  std::shared_ptr<display::Quad> thumb;
};

}  // namespace platform::controls
