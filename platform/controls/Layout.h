// Places the items of a scroll container. A layout gets the items and the size of the view and
// returns the size of the content it made (padding included), from which the scroll range
// follows. Items are measured by their bounds in the content's space and moved so that their
// bounds land where the layout wants them.
#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::controls {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct ContentSize {
  double width = 0;
  double height = 0;
};

class Layout {
 public:
  virtual ~Layout() = default;

  double gap = 0;
  double paddingTop = 0;
  double paddingRight = 0;
  double paddingBottom = 0;
  double paddingLeft = 0;
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;

  void SetPadding(double all) { paddingTop = paddingRight = paddingBottom = paddingLeft = all; }

  virtual ContentSize Arrange(const std::vector<std::shared_ptr<display::DisplayObject>>& items, double viewWidth,
                              double viewHeight) const = 0;

 protected:
  enum class Axis { Horizontal, Vertical };
  // The items in one line along the axis, `gap` apart, inside the padding; each is aligned across
  // the line within the view's size across it (less the padding), and when the line is shorter
  // than the view, the alignment along the axis places the whole line. The horizontal and the
  // vertical layout are this routine, each over its own axis.
  ContentSize ArrangeAlong(Axis axis, const std::vector<std::shared_ptr<display::DisplayObject>>& items,
                           double viewWidth, double viewHeight) const;
  // Moves an item so that its bounds' top left corner is at (x, y) of its parent.
  static void Place(display::DisplayObject& item, double x, double y);
  static display::Rectangle Measure(const display::DisplayObject& item);
};

}  // namespace platform::controls
