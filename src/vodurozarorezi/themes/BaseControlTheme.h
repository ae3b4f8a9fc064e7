// The UI-controls theme that every game theme builds on: scroll containers get thumb-only scroll
// bars that sit flush against their edges (the gutter is 0). The theme keeps the atlas, the
// DPI flag, the scale and the stage text scale it was made with.
#pragma once

#include <memory>

#include "platform/controls/ScrollBar.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/Theme.h"
#include "platform/display/TextureAtlas.h"

namespace vodurozarorezi::themes {

class BaseControlTheme : public platform::controls::Theme {
 public:
  explicit BaseControlTheme(std::shared_ptr<platform::display::TextureAtlas> textureAtlas, bool scaleToDPI = true,
                            double scale = 1, double stageTextScale = 1);

  virtual bool ScaleToDPI() const { return scaleToDPI; }
  const std::shared_ptr<platform::display::TextureAtlas>& TextureAtlas() const { return atlas; }
  double Scale() const { return scale; }
  double StageTextScale() const { return stageTextScale; }
  double ScrollBarGutter() const { return scrollBarGutter; }

 protected:
  // Registers the default styles of scroll containers and scroll bars.
  virtual void Initialize();
  virtual void setScrollerStyles(platform::controls::ScrollContainer& scroller);
  virtual void setScrollContainerStyles(platform::controls::ScrollContainer& container);
  virtual void setSimpleScrollBarStyles(platform::controls::ScrollBar& scrollBar);
  // A simple scroll bar: the thumb only.
  static std::shared_ptr<platform::controls::ScrollBar> scrollBarFactory(platform::controls::Direction direction);

 private:
  std::shared_ptr<platform::display::TextureAtlas> atlas;
  bool scaleToDPI;
  double scale;
  double stageTextScale;
  double scrollBarGutter = 0;
};

}  // namespace vodurozarorezi::themes
