// Items one below the other, `gap` apart, inside the padding; each is aligned horizontally
// within the view's width (less the padding). When the items are shorter than the view,
// verticalAlign places the whole column.
#pragma once

#include "platform/controls/Layout.h"

namespace platform::controls {

class VerticalLayout : public Layout {
 public:
  ContentSize Arrange(const std::vector<std::shared_ptr<display::DisplayObject>>& items, double viewWidth,
                      double viewHeight) const override;
};

}  // namespace platform::controls
