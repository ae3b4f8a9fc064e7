// The stage view inside the Application: logical size, content scale, touches and frames.
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/app/StageHost.h"
#include "platform/core/FrameEvent.h"
#include "platform/display/DisplayEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace platform::display {
namespace {

class StageHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves host null, which TearDown's reset accepts.
    if (!harness.Ready()) GTEST_SKIP() << "no GL context";
    host = std::make_unique<app::StageHost>(harness.App(), 320, 180);
  }
  void TearDown() override { host.reset(); }
  // Declared before host, so the application outlives the stage host built on it.
  harness::Harness harness;
  std::unique_ptr<app::StageHost> host;
};

// The factor is viewport width over stage width: 640 / 320 = 2, then 560 / 320 = 1.75, and 560 /
// 280 = 2 once the stage is narrowed. Device x 40 is the viewport's left edge and so stage x 0.
TEST_F(StageHostTest, LogicalStageIsScaledOntoTheViewport) {
  EXPECT_EQ(host->ContentScaleFactor(), 2);
  EXPECT_EQ(host->ToStage(640, 360), (Point{320, 180}));
  host->SetViewPort({40, 0, 560, 360});
  EXPECT_DOUBLE_EQ(host->ContentScaleFactor(), 1.75);
  EXPECT_EQ(host->ToStage(40, 0), (Point{0, 0}));
  host->SetStageSize(280, 180);
  EXPECT_EQ(host->ContentScaleFactor(), 2);
  EXPECT_EQ(app::StageHost::getInstance(), host.get());
}

TEST_F(StageHostTest, RawTouchesBecomeTouchEventsInStageCoordinates) {
  auto quad = std::make_shared<Quad>(20, 20);
  quad->x = 10;
  quad->y = 10;
  host->GetStage()->AddChild(quad);
  std::vector<std::pair<TouchPhase, Point>> seen;
  // A raw pointer, because a shared one captured by the quad's own listener would keep the quad
  // alive for ever.
  DisplayObject* q = quad.get();
  quad->AddEventListener(TouchEvent::TOUCH, [&seen, q](core::Event& e) {
    for (const Touch* t : static_cast<TouchEvent&>(e).GetTouches(q)) seen.push_back({t->phase, t->GetLocation(q)});
  });
  harness.Touch(3, TouchPhase::Began, 40, 40);  // device pixels: stage (20, 20)
  harness.Touch(3, TouchPhase::Moved, 200, 100);
  harness.Touch(3, TouchPhase::Ended, 200, 100);
  // All three phases were posted before this one frame, and each still arrives on its own and in
  // order.
  harness.Step(1, 16);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].second, (Point{10, 10}));
  EXPECT_EQ(seen[2].first, TouchPhase::Ended);
  // Device (200, 100) is stage (100, 50), less the quad's place (10, 10). That lies outside the 20
  // by 20 quad, so a touch stays with the object it began on.
  EXPECT_EQ(seen[2].second, (Point{90, 40}));
}

TEST_F(StageHostTest, FramesSendEnterFrameAndRenderUnlessStopped) {
  double passed = 0;
  host->GetStage()->AddEventListener(DisplayEvent::ENTER_FRAME,
                                     [&](core::Event& e) { passed += static_cast<core::FrameEvent&>(e).passedMs; });
  host->GetStage()->AddChild(std::make_shared<Quad>(10, 10));
  harness.Step(2, 20);
  EXPECT_EQ(passed, 40);
  EXPECT_EQ(host->LastFrameStats().drawCalls, 1);
  // The quad covers 20 by 20 device pixels from the corner at factor 2, so (5, 5) lies inside it.
  EXPECT_EQ(harness.ReadFramebuffer().At(5, 5), (image::Rgba{255, 255, 255, 255})) << "the harness sees the frame";
  EXPECT_EQ(host->Screenshot().At(5, 5), (image::Rgba{255, 255, 255, 255}));
  host->SetRendering(false);
  host->GetStage()->AddChild(std::make_shared<Quad>(10, 10, 0xFF0000));
  harness.Step(1, 20);
  EXPECT_EQ(host->LastFrameStats().drawCalls, 1) << "no new frame was drawn";
  // ENTER_FRAME goes on while rendering is off: 40 + 20 = 60.
  EXPECT_EQ(passed, 60);
}

}  // namespace
}  // namespace platform::display
