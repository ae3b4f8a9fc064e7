// Items side by side, `gap` apart, inside the padding; each is aligned vertically within the
// view's height (less the padding). When the items are narrower than the view, horizontalAlign
// places the whole row.
#pragma once

#include "platform/controls/Layout.h"

namespace platform::controls {

class HorizontalLayout : public Layout {
 public:
  ContentSize Arrange(const std::vector<std::shared_ptr<display::DisplayObject>>& items, double viewWidth,
                      double viewHeight) const override;
};

}  // namespace platform::controls
