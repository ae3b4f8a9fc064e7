// Scrolling by touch: a list follows the finger, is thrown on with inertia that settles the same
// at any frame rate, springs back from its edges and snaps to pages; scroll bars follow.
#include <cmath>

#include "ControlsFixture.h"
#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/VerticalLayout.h"
#include "platform/gesture/TapGesture.h"

namespace platform::controls {
namespace {

using Phase = display::TouchPhase;

class ScrollContainerTest : public ControlsFixture {
 protected:
  // 50 rows of 100 points in a 400 x 600 view: 4400 points of scrolling.
  std::shared_ptr<ScrollContainer> List(double frameMs = 16) {
    auto list = std::make_shared<ScrollContainer>();
    list->SetSize(400, 600);
    for (int i = 0; i < 50; ++i) list->AddItem(std::make_shared<display::Quad>(400, 100));
    stage->AddChild(list);
    Frame(frameMs);
    return list;
  }
  double Settle(ScrollContainer& list, double frameMs = 16) {
    for (int i = 0; i < 2000 && list.IsScrolling(); ++i) Frame(frameMs);
    EXPECT_FALSE(list.IsScrolling());
    return list.VerticalScrollPosition();
  }
};

TEST_F(ScrollContainerTest, ADragOfFiftyItemsEndsWhereInertiaSettles) {
  auto list = List();
  EXPECT_DOUBLE_EQ(list->MaxVerticalScrollPosition(), 4400);
  // 200 points up in ten moves of 16 ms: 1.25 points per ms at the release
  Drag(200, 500, 200, 300, 10);
  double released = list->VerticalScrollPosition();
  EXPECT_NEAR(released, 200, 21);  // at most one frame of throw after the lift
  double settled = Settle(*list);
  // an exponential slow-down of 0.998 per ms from 1.25 points per ms to the stop at 0.02
  double rate = -std::log(0.998);
  EXPECT_GT(settled, 200 + (1.25 - 0.02) / rate - 1);
  EXPECT_LT(settled, 200 + 1.25 / rate);
  Frames(30);
  EXPECT_DOUBLE_EQ(list->VerticalScrollPosition(), settled);
  EXPECT_DOUBLE_EQ(list->Content().y, -settled);
  // the item under a point is the one the position says
  auto hit = stage->HitTest({200, 50});
  EXPECT_EQ(hit, list->GetItemAt(static_cast<int>((settled + 50) / 100)));

  // the scroll bar's thumb: 600 * 600 / 5000 = 72 points long, placed by the position
  ScrollBar* bar = list->VerticalScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_DOUBLE_EQ(bar->Value(), settled);
  EXPECT_NEAR(bar->Thumb().QuadHeight(), 72, 1e-9);
  EXPECT_NEAR(bar->Thumb().y, (600 - 72) * settled / 4400, 1e-9);
  EXPECT_FALSE(list->HorizontalScrollBar()->visible);
}

TEST_F(ScrollContainerTest, InertiaDoesNotDependOnTheFrameRate) {
  auto fast = List(8);
  Drag(200, 500, 200, 300, 20, 8);
  double atFast = Settle(*fast, 8);
  stage->RemoveChildren();
  auto slow = List(32);
  Drag(200, 500, 200, 300, 5, 32);
  double atSlow = Settle(*slow, 32);
  EXPECT_NEAR(atFast, atSlow, 3);
}

TEST_F(ScrollContainerTest, EdgesAreElasticAndSpringBack) {
  auto list = List();
  // pulled down by 150 past the top: the content follows by a third
  Touch(Phase::Began, 200, 100);
  Frame();
  Touch(Phase::Moved, 200, 250);
  Frame();
  EXPECT_NEAR(list->VerticalScrollPosition(), -150 * 0.33, 1e-9);
  Frames(5);  // holding still
  Touch(Phase::Ended, 200, 250);
  Frame();
  EXPECT_LT(list->VerticalScrollPosition(), 0);
  EXPECT_EQ(Settle(*list), 0);

  // thrown hard towards the end: it stops exactly at the end
  list->SetVerticalScrollPosition(4300);
  Drag(200, 500, 200, 200, 5);
  EXPECT_EQ(Settle(*list), 4400);
}

TEST_F(ScrollContainerTest, ScrollToPositionAnimatesAndClamps) {
  auto list = List();
  list->ScrollToPosition(0, 1000, 0.5);
  Frames(16);  // 256 ms: on the way
  double mid = list->VerticalScrollPosition();
  EXPECT_GT(mid, 500);
  EXPECT_LT(mid, 1000);
  Frames(20);
  EXPECT_EQ(list->VerticalScrollPosition(), 1000);
  list->ScrollToPosition(0, 99999);
  EXPECT_EQ(list->VerticalScrollPosition(), 4400);
  EXPECT_EQ(list->VerticalScrollBar()->Value(), 4400);
  list->ScrollToPosition(50, -5);  // nothing to scroll sideways
  EXPECT_EQ(list->HorizontalScrollPosition(), 0);
  EXPECT_EQ(list->VerticalScrollPosition(), 0);
}

TEST_F(ScrollContainerTest, PageSnappingSettlesOnAPage) {
  auto pages = std::make_shared<ScrollContainer>();
  pages->SetLayout(std::make_shared<HorizontalLayout>());
  pages->snapToPages = true;
  pages->SetSize(400, 300);
  for (int i = 0; i < 5; ++i) pages->AddItem(std::make_shared<display::Quad>(400, 300));
  stage->AddChild(pages);
  Frame();
  struct Case {
    const char* what;
    double from, to;
    int moves;
    int page;
  };
  const Case cases[] = {
      {"a slow short drag falls back", 300, 180, 40, 0},
      {"a slow drag past half a page goes on", 350, 100, 80, 1},
      {"a quick flick goes to the next page", 300, 250, 2, 2},
      {"a flick back goes to the previous page", 100, 150, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Drag(c.from, 150, c.to, 150, c.moves);
    for (int i = 0; i < 100 && pages->IsScrolling(); ++i) Frame();
    EXPECT_EQ(pages->HorizontalPageIndex(), c.page);
    EXPECT_DOUBLE_EQ(pages->HorizontalScrollPosition(), c.page * 400.0);
  }
  EXPECT_EQ(pages->VerticalScrollPosition(), 0);
}

TEST_F(ScrollContainerTest, SmallMovesAndTouchesOutsideTheViewDoNotScroll) {
  auto list = List();
  list->y = 0;
  Drag(200, 300, 200, 295, 3);  // within 0.04 inch
  EXPECT_EQ(list->VerticalScrollPosition(), 0);
  EXPECT_FALSE(list->IsScrolling());
  Drag(600, 500, 600, 100, 5);  // beside the view
  EXPECT_EQ(list->VerticalScrollPosition(), 0);
  EXPECT_EQ(stage->HitTest({200, 700}), nullptr);
}

TEST_F(ScrollContainerTest, AScrollIsNoTapOnTheRowUnderTheFinger) {
  auto list = List();
  gesture::TapGesture tap(list->GetItemAt(2));  // rows 200..300
  gesture::TapGesture outside(stage);           // not inside the list: keeps its touches
  int taps = 0, stageTaps = 0;
  tap.AddEventListener(gesture::GestureEvent::RECOGNIZED, [&](core::Event&) { ++taps; });
  outside.AddEventListener(gesture::GestureEvent::RECOGNIZED, [&](core::Event&) { ++stageTaps; });
  Drag(200, 250, 200, 220, 3);  // 30 points: within the tap's slop, past the scroll threshold
  Settle(*list);
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(stageTaps, 1);
  list->SetVerticalScrollPosition(0);
  Touch(Phase::Began, 200, 250);  // a plain tap on the row
  Frame();
  Touch(Phase::Ended, 200, 250);
  Frame();
  EXPECT_EQ(taps + stageTaps, 3);
}

}  // namespace
}  // namespace platform::controls
