// Default styles of scroll containers and scroll bars.
#include "vodurozarorezi/themes/BaseControlTheme.h"

namespace vodurozarorezi::themes {

using platform::controls::Control;
using platform::controls::Direction;
using platform::controls::ScrollBar;
using platform::controls::ScrollContainer;

BaseControlTheme::BaseControlTheme(std::shared_ptr<platform::display::TextureAtlas> textureAtlas, bool dpi,
                                   double themeScale, double textScale)
    : atlas(std::move(textureAtlas)), scaleToDPI(dpi), scale(themeScale), stageTextScale(textScale) {}

void BaseControlTheme::Initialize() {
  SetStyle("ScrollContainer", [this](Control& control) {
    if (auto* container = dynamic_cast<ScrollContainer*>(&control)) setScrollContainerStyles(*container);
  });
  SetStyle("ScrollBar", [this](Control& control) {
    if (auto* bar = dynamic_cast<ScrollBar*>(&control)) setSimpleScrollBarStyles(*bar);
  });
}

void BaseControlTheme::setScrollerStyles(ScrollContainer& scroller) { scroller.scrollBarFactory = scrollBarFactory; }

void BaseControlTheme::setScrollContainerStyles(ScrollContainer& container) { setScrollerStyles(container); }

// The bar is laid along its container's edge by the container; with a gutter of 0 it sits flush
// against it, so all that is left to style is the thumb-only look.
void BaseControlTheme::setSimpleScrollBarStyles(ScrollBar& scrollBar) { scrollBar.Track().visible = false; }

std::shared_ptr<ScrollBar> BaseControlTheme::scrollBarFactory(Direction direction) {
  auto bar = std::make_shared<ScrollBar>(direction);
  bar->Track().visible = false;
  return bar;
}

}  // namespace vodurozarorezi::themes
