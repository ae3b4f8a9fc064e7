// The countdown: its texts and bar while counting, the zero text and "complete" a second after
// the end, nothing after disposal, the title choices, and the widget as drawn.
#include "WidgetFixture.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/components/UpgradingWidget.h"
#include "vodurozarorezi/utils/TimeString.h"

namespace vodurozarorezi::hedgewick::interfaces::components {
namespace {

using widgets_test::WidgetTest;

// Drives a countdown widget through frames of chosen length and reads back its texts, bar and
// events. Make sets the end relative to the clock's date, counts COMPLETE in a counter of the
// fixture and puts the widget on the stage. A test then steps frames, checks the state and
// disposes the widget itself.
class UpgradingWidgetTest : public WidgetTest {
 protected:
  double Now() { return env.Clock().DateMs(); }
  std::shared_ptr<UpgradingWidget> Make(double endIn, double total, const std::string& useTitle = "",
                                        bool shortTitle = false) {
    auto widget = std::make_shared<UpgradingWidget>(Now() + endIn, total, 4, shortTitle, useTitle);
    // The counter belongs to the fixture, so it adds up the events of every widget made in one
    // test.
    widget->AddEventListener(UpgradingWidget::COMPLETE, [this](platform::core::Event&) { ++completes; });
    env.GetStage().AddChild(widget);
    return widget;
  }
  int completes = 0;
};

TEST_F(UpgradingWidgetTest, CountsDownWithTheBarAndCompletesOneSecondAfterTheEnd) {
  auto widget = Make(3000, 10000);
  EXPECT_EQ(widget->TimeLeftTitle()->Text()->Text(), *utils::TimeString::GetTimeLeftString(Now() + 3000));
  // The bar shows the elapsed share: 3000 of 10000 ms are left, so 7000 / 10000 = 0.7.
  EXPECT_NEAR(widget->BarWidth(), 0.7 * widget->FullBarWidth(), 0.01);
  EXPECT_GT(widget->FullBarWidth(), 50);
  // Two frames of 1000 ms leave 1000 of 10000 ms, hence a bar of 0.9 and a timer still running.
  env.Step(2, 1000);
  EXPECT_NEAR(widget->BarWidth(), 0.9 * widget->FullBarWidth(), 0.01);
  EXPECT_TRUE(widget->Counting());
  env.Step(10, 100);  // the end: zero text, timer stopped
  EXPECT_EQ(widget->TimeLeftTitle()->Text()->Text(), utils::TimeString::GetNullTimeLeftString());
  EXPECT_FALSE(widget->Counting());
  const double lastWidth = widget->BarWidth();
  // Eight frames plus the frame of the end make 900 ms, just short of the second; the two after
  // them pass it.
  env.Step(8, 100);  // the frame of the end already counts towards the second
  EXPECT_EQ(completes, 0);
  env.Step(2, 100);
  EXPECT_EQ(completes, 1);
  env.Step(5, 1000);
  EXPECT_EQ(completes, 1) << "once";
  EXPECT_EQ(widget->BarWidth(), lastWidth);
  widget->Dispose();
}

TEST_F(UpgradingWidgetTest, AnEndAlreadyPastShowsZeroAtOnceAndABarelyStartedBarIsFiveWide) {
  auto past = Make(-5000, 10000);
  EXPECT_EQ(past->TimeLeftTitle()->Text()->Text(), utils::TimeString::GetNullTimeLeftString());
  EXPECT_FALSE(past->Counting());
  // One frame of 1001 ms is enough, since the second runs from the creation of a widget whose end
  // is already past.
  env.Step(1, 1001);
  EXPECT_EQ(completes, 1);
  // All of the total is still left, so the elapsed share is 0 and only the minimum gives the bar a
  // width.
  auto fresh = Make(100000, 100000);
  EXPECT_EQ(fresh->BarWidth(), UpgradingWidget::MIN_BAR_WIDTH);
  past->Dispose();
  fresh->Dispose();
}

TEST_F(UpgradingWidgetTest, DisposalCancelsTheTimerAndThePendingComplete) {
  auto counting = Make(2000, 10000);
  counting->Dispose();
  EXPECT_FALSE(counting->Counting());
  EXPECT_EQ(counting->Parent(), nullptr);
  // An end 1 ms in the past leaves only the pending complete. Disposal comes 500 ms into its
  // second, and the five seconds after it would reveal an event that was not cancelled.
  auto ended = Make(-1, 10000);
  env.Step(1, 500);
  ended->Dispose();
  env.Step(5, 1000);
  EXPECT_EQ(completes, 0);
}

TEST_F(UpgradingWidgetTest, TitlesAndTaps) {
  struct Case {
    std::string useTitle;
    bool shortTitle;
    std::string shown;
  };
  // A given title wins over the short flag; without one, the flag decides whether the 4 passed by
  // Make follows after a non-breaking space.
  for (const Case& c : std::vector<Case>{
           {"", false, "Upgrading\u00A04"}, {"", true, "Upgrading"}, {"Free coins", true, "Free coins"}}) {
    auto widget = Make(60000, 120000, c.useTitle, c.shortTitle);
    EXPECT_EQ(widget->Title()->Text()->Text(), c.shown);
    widget->Dispose();
  }
  auto widget = Make(60000, 120000);
  widget->x = 400;
  widget->y = 200;
  int taps = 0;
  widget->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event&) { ++taps; });
  env.Tap(400, 212);
  env.Step();
  EXPECT_EQ(taps, 1);
  widget->Hide();
  EXPECT_FALSE(widget->Armature()->Display()->visible);
  widget->Dispose();
}

TEST_F(UpgradingWidgetTest, CountdownMatchesTheReference) {
  env.AddBackdrop();
  // Built without Make because the sixth argument, which turns the title's stroke on, is not one
  // that Make passes. With 95000 of 200000 ms left the bar stands at 0.525.
  auto widget = std::make_shared<UpgradingWidget>(Now() + 95000, 200000, 4, false, "", true);
  env.GetStage().AddChild(widget);
  EXPECT_TRUE(widget->Title()->Stroke());
  widget->x = 200;
  widget->y = 50;
  env.ExpectLooksLike("upgrading_widget", 50, 0, 300, 100);
  widget->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::components
