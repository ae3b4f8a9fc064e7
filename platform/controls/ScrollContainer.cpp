// Scroll container: layout, touch scrolling and the per-frame animation.
#include "platform/controls/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/Density.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameEvent.h"
#include "platform/gesture/Gesture.h"

namespace platform::controls {

ScrollContainer::ScrollContainer()
    : minimumDragDistance(Density::InchesToPoints(0.04)),
      content(std::make_shared<display::Sprite>()),
      layout(std::make_shared<VerticalLayout>()) {
  // Items go into this one sprite, so Apply scrolls them together by moving it, while the bars are
  // children of the container itself and stay in place.
  AddChild(content);
  AddEventListener(display::TouchEvent::TOUCH, [this](core::Event& e) { OnTouch(e); });
  AddEventListener(core::FrameEvent::ENTER_FRAME, [this](core::Event& e) { OnFrame(e); });
}

std::shared_ptr<display::DisplayObject> ScrollContainer::AddItem(std::shared_ptr<display::DisplayObject> item) {
  auto added = content->AddChild(std::move(item));
  Invalidate();
  return added;
}

std::shared_ptr<display::DisplayObject> ScrollContainer::RemoveItem(const display::DisplayObject* item, bool dispose) {
  auto removed = content->RemoveChild(item, dispose);
  Invalidate();
  return removed;
}

void ScrollContainer::RemoveItems(bool dispose) {
  content->RemoveChildren(0, -1, dispose);
  Invalidate();
}

void ScrollContainer::SetLayout(std::shared_ptr<Layout> value) {
  layout = std::move(value);
  Invalidate();
}

void ScrollContainer::CopySettings() {
  for (detail::ScrollAxis* axis : {&horizontal, &vertical}) {
    // These limits protect the arithmetic in ScrollAxis: a rate of 1 would make log(rate) zero in
    // Step, and an elasticity of 0 would be a divisor in Drag.
    axis->decelerationRate = std::clamp(decelerationRate, 0.5, 0.99999);
    axis->elasticity = std::clamp(elasticity, 0.01, 1.0);
    axis->elasticSnapMs = elasticSnapDuration * 1000;
    axis->pageThrowMs = pageThrowDuration * 1000;
  }
  horizontal.pageSize = snapToPages ? (pageWidth > 0 ? pageWidth : ExplicitWidth()) : 0;
  vertical.pageSize = snapToPages ? (pageHeight > 0 ? pageHeight : ExplicitHeight()) : 0;
}

// Auto depends on axis.max, so Draw has to set that first. On also lets content that fits be
// pulled, with the elastic edges returning it.
bool ScrollContainer::Scrolls(const detail::ScrollAxis& axis, ScrollPolicy policy) const {
  if (policy == ScrollPolicy::Off) return false;
  return policy == ScrollPolicy::On || axis.max > 0;
}

void ScrollContainer::Draw() {
  double w = ExplicitWidth(), h = ExplicitHeight();
  std::vector<std::shared_ptr<display::DisplayObject>> items = content->Children();
  // Without a layout the content counts as 0 by 0, so there is no range to scroll and the items
  // keep the places they have.
  contentSize = layout ? layout->Arrange(items, w, h) : ContentSize{};
  horizontal.max = std::max(0.0, contentSize.width - w);
  vertical.max = std::max(0.0, contentSize.height - h);
  horizontal.enabled = Scrolls(horizontal, horizontalScrollPolicy);
  vertical.enabled = Scrolls(vertical, verticalScrollPolicy);
  CopySettings();
  // A drag may hold the position past an edge, and clamping here would pull the content from under
  // the finger. An axis that is still moving is left alone by Clamp itself.
  if (!dragging) {
    horizontal.Clamp();
    vertical.Clamp();
  }
  if (clipContent) {
    if (!clip) clip = std::make_shared<display::Quad>(std::max(1.0, w), std::max(1.0, h));
    clip->Resize(std::max(1.0, w), std::max(1.0, h));
    if (Mask() != clip) SetMask(clip);
  } else if (Mask()) {
    SetMask(nullptr);
  }
  if (hasScrollBars && !vBar) {
    auto make = [this](Direction d) {
      auto bar = scrollBarFactory ? scrollBarFactory(d) : std::make_shared<ScrollBar>(d);
      if (bar) AddChild(bar);
      return bar;
    };
    hBar = make(Direction::Horizontal);
    vBar = make(Direction::Vertical);
  }
  double thickness = 4 * Density::Scale();
  if (vBar) {
    // A width already set on the bar, for instance by the factory, wins over the default
    // thickness.
    double t = vBar->ExplicitWidth() > 0 ? vBar->ExplicitWidth() : thickness;
    vBar->x = w - t;
    vBar->y = 0;
    vBar->SetSize(t, h);
  }
  if (hBar) {
    double t = hBar->ExplicitHeight() > 0 ? hBar->ExplicitHeight() : thickness;
    hBar->x = 0;
    hBar->y = h - t;
    hBar->SetSize(w, t);
  }
  Apply();
}

void ScrollContainer::Apply() {
  // The content moves against the position: at 30 it sits at -30, which brings later items into
  // view.
  content->x = -horizontal.position;
  content->y = -vertical.position;
  if (vBar) {
    vBar->SetRange(0, vertical.max, ExplicitHeight());
    vBar->SetValue(vertical.position);
    vBar->Validate();
  }
  if (hBar) {
    hBar->SetRange(0, horizontal.max, ExplicitWidth());
    hBar->SetValue(horizontal.position);
    hBar->Validate();
  }
}

double ScrollContainer::MaxHorizontalScrollPosition() {
  // Draw computes max, so a pending change to the items or the layout has to be worked in before
  // it is read.
  Validate();
  return horizontal.max;
}

double ScrollContainer::MaxVerticalScrollPosition() {
  Validate();
  return vertical.max;
}

void ScrollContainer::SetHorizontalScrollPosition(double value) { ScrollToPosition(value, vertical.position, 0); }

void ScrollContainer::SetVerticalScrollPosition(double value) { ScrollToPosition(horizontal.position, value, 0); }

void ScrollContainer::ScrollToPosition(double h, double v, double seconds) {
  Validate();
  double ms = std::max(0.0, seconds) * 1000;
  // With 0 ms EaseTo sets the position at once and the Apply below shows it; otherwise it only
  // starts the move, which OnFrame carries on.
  horizontal.EaseTo(std::clamp(h, 0.0, horizontal.max), ms);
  vertical.EaseTo(std::clamp(v, 0.0, vertical.max), ms);
  Apply();
}

void ScrollContainer::ScrollToPageIndex(int h, int v, double seconds) {
  Validate();
  double pw = pageWidth > 0 ? pageWidth : ExplicitWidth();
  double ph = pageHeight > 0 ? pageHeight : ExplicitHeight();
  ScrollToPosition(h * pw, v * ph, seconds);
}

int ScrollContainer::HorizontalPageIndex() const {
  double pw = pageWidth > 0 ? pageWidth : ExplicitWidth();
  // Rounds to the nearest page: at position 460 with pages of 300, floor(1.53 + 0.5) gives 2.
  return pw > 0 ? static_cast<int>(std::floor(horizontal.position / pw + 0.5)) : 0;
}

int ScrollContainer::VerticalPageIndex() const {
  double ph = pageHeight > 0 ? pageHeight : ExplicitHeight();
  return ph > 0 ? static_cast<int>(std::floor(vertical.position / ph + 0.5)) : 0;
}

bool ScrollContainer::IsScrolling() const { return dragging || horizontal.Moving() || vertical.Moving(); }

void ScrollContainer::StopScrolling() {
  // Stopping comes first because Clamp leaves a moving axis untouched.
  horizontal.Stop();
  vertical.Stop();
  horizontal.Clamp();
  vertical.Clamp();
  Apply();
}

std::shared_ptr<display::DisplayObject> ScrollContainer::HitTest(const display::Point& local) {
  if (!visible || !touchable) return nullptr;
  if (local.x < 0 || local.y < 0 || local.x >= ExplicitWidth() || local.y >= ExplicitHeight()) return nullptr;
  if (auto hit = DisplayObjectContainer::HitTest(local)) return hit;
  return shared_from_this();  // the gaps between items still take the drag
}

// Follows one finger at a time: touchId is -1 while none is held, and other touches are ignored
// until the followed one ends. A touch is at first only a candidate and becomes a drag once it has
// moved far enough.
void ScrollContainer::OnTouch(core::Event& event) {
  auto* touches = dynamic_cast<display::TouchEvent*>(&event);
  if (touches == nullptr || IsDisposed()) return;
  double now = core::Clock::Current().NowMs();
  if (touchId < 0) {
    const display::Touch* began = touches->GetTouch(this, display::TouchPhase::Began);
    if (!began) return;
    touchId = began->id;
    touchStartX = began->globalX;
    touchStartY = began->globalY;
    dragging = false;
    // A finger on a moving list stops it where it is.
    horizontal.Stop();
    vertical.Stop();
    return;
  }
  const display::Touch* touch = touches->GetTouch(this, std::nullopt, touchId);
  if (!touch) return;
  display::Point at = GlobalToLocal({touch->globalX, touch->globalY});
  display::Point start = GlobalToLocal({touchStartX, touchStartY});
  if (touch->phase == display::TouchPhase::Moved) {
    if (!dragging) {
      // An axis that is not enabled adds nothing to the distance, so a sideways swipe over a list
      // that scrolls only vertically starts no drag.
      double dx = horizontal.enabled ? at.x - start.x : 0;
      double dy = vertical.enabled ? at.y - start.y : 0;
      if (std::hypot(dx, dy) <= minimumDragDistance) return;
      // Set before Validate, so that a Draw run from there does not clamp the position the drag is
      // about to start from.
      dragging = true;
      gesture::Gesture::CancelTouchInside(*this, touchId);
      Validate();
      // From where the finger went down, so the content stays under it.
      horizontal.BeginDrag(start.x, now);
      vertical.BeginDrag(start.y, now);
    }
    horizontal.Drag(at.x, now);
    vertical.Drag(at.y, now);
    Apply();
  } else if (touch->phase == display::TouchPhase::Ended) {
    touchId = -1;
    if (!dragging) {
      horizontal.Clamp();
      vertical.Clamp();
      return;
    }
    // OnFrame skips the axes while this is set, so it has to be cleared for the throw or snap that
    // Release starts to run.
    dragging = false;
    // The settings are public fields and may have changed since the last Draw.
    CopySettings();
    horizontal.Release(now);
    vertical.Release(now);
    Apply();
  }
}

void ScrollContainer::OnFrame(core::Event& event) {
  auto* frame = dynamic_cast<core::FrameEvent*>(&event);
  if (frame == nullptr || dragging) return;
  bool moving = horizontal.Moving() || vertical.Moving();
  if (!moving) return;
  // Step leaves an idle axis as it is, so one moving axis is enough to step both.
  horizontal.Step(frame->passedMs);
  vertical.Step(frame->passedMs);
  Apply();
}

void ScrollContainer::Dispose() {
  if (IsDisposed()) return;
  SetMask(nullptr);
  clip.reset();
  hBar.reset();
  vBar.reset();
  Control::Dispose();
}

}  // namespace platform::controls
