// A view of a given size onto content laid out by a vertical or horizontal layout (gap, padding,
// alignment). A finger that moves further than minimumDragDistance scrolls the content along the
// axes that have more content than view (or as the policies say); past an edge the content
// follows only by `elasticity` and springs back on release. A release throws the content on with
// the finger's velocity, slowing down by decelerationRate per millisecond. With snapToPages a
// release settles on the nearest page (the next one for a flick). Scroll bars show the position;
// the theme may make them through scrollBarFactory. Once it scrolls, the touch no longer counts
// for the recognizers of its items (a drag over a row is not a tap on it). Animations run on the stage's frames.
//
// Sections: items | layout | scroll position | settings | internals
#pragma once

#include <functional>
#include <memory>

#include "platform/controls/Control.h"
#include "platform/controls/Layout.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/detail/ScrollAxis.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

namespace platform::controls {

enum class ScrollPolicy { Auto, On, Off };

class ScrollContainer : public Control {
 public:
  ScrollContainer();
  std::string Kind() const override { return "ScrollContainer"; }

  // --- items (the content) ---
  std::shared_ptr<display::DisplayObject> AddItem(std::shared_ptr<display::DisplayObject> item);
  std::shared_ptr<display::DisplayObject> RemoveItem(const display::DisplayObject* item, bool dispose = false);
  void RemoveItems(bool dispose = false);
  int NumItems() const { return content->NumChildren(); }
  std::shared_ptr<display::DisplayObject> GetItemAt(int index) const { return content->GetChildAt(index); }
  display::Sprite& Content() { return *content; }

  // --- layout ---
  const std::shared_ptr<Layout>& GetLayout() const { return layout; }
  void SetLayout(std::shared_ptr<Layout> value);
  // Lays the items out again (after an item changed its size).
  void InvalidateLayout() { Invalidate(); }

  // --- scroll position ---
  double HorizontalScrollPosition() const { return horizontal.position; }
  double VerticalScrollPosition() const { return vertical.position; }
  void SetHorizontalScrollPosition(double value);
  void SetVerticalScrollPosition(double value);
  double MaxHorizontalScrollPosition();
  double MaxVerticalScrollPosition();
  // Moves there in `seconds` (0: at once); positions are clamped to the range.
  void ScrollToPosition(double h, double v, double seconds = 0);
  void ScrollToPageIndex(int h, int v, double seconds = 0);
  int HorizontalPageIndex() const;
  int VerticalPageIndex() const;
  bool IsScrolling() const;
  bool IsDragging() const { return dragging; }
  void StopScrolling();

  // --- settings ---
  ScrollPolicy horizontalScrollPolicy = ScrollPolicy::Auto;
  ScrollPolicy verticalScrollPolicy = ScrollPolicy::Auto;
  double decelerationRate = 0.998;
  double elasticity = 0.33;
  double elasticSnapDuration = 0.5;  // seconds
  bool snapToPages = false;
  double pageWidth = 0;  // 0: the view's size
  double pageHeight = 0;
  double pageThrowDuration = 0.5;  // seconds
  double minimumDragDistance;      // stage points; 0.04 inches by default
  bool clipContent = true;
  bool hasScrollBars = true;
  std::function<std::shared_ptr<ScrollBar>(Direction)> scrollBarFactory;

  ScrollBar* HorizontalScrollBar() const { return hBar.get(); }
  ScrollBar* VerticalScrollBar() const { return vBar.get(); }

  std::shared_ptr<display::DisplayObject> HitTest(const display::Point& local) override;
  void Dispose() override;

 protected:
  void Draw() override;

 private:
  void OnTouch(core::Event& event);
  void OnFrame(core::Event& event);
  void CopySettings();
  void Apply();
  bool Scrolls(const detail::ScrollAxis& axis, ScrollPolicy policy) const;

  std::shared_ptr<display::Sprite> content;
  std::shared_ptr<display::Quad> clip;
  std::shared_ptr<Layout> layout;
  std::shared_ptr<ScrollBar> hBar;
  std::shared_ptr<ScrollBar> vBar;
  detail::ScrollAxis horizontal;
  detail::ScrollAxis vertical;
  ContentSize contentSize;
  std::int64_t touchId = -1;
  double touchStartX = 0;
  double touchStartY = 0;
  bool dragging = false;
};

}  // namespace platform::controls
