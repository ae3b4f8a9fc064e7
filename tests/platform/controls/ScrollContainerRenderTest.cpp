// What a scrolled list draws: rows shifted by the position, nothing outside the view, and the
// scroll bar's thumb at the right edge. Saves the frame as scroll-container.png.
#include <gtest/gtest.h>

#include <memory>

#include "harness/Harness.h"
#include "platform/app/StageHost.h"
#include "platform/controls/ScrollContainer.h"

namespace platform::controls {
namespace {

using image::Rgba;

TEST(ScrollContainerRenderTest, DrawsTheScrolledRowsClippedToTheView) {
  harness::Harness harness;
  if (!harness.Ready()) GTEST_SKIP() << "no GL context";
  app::StageHost host(harness.App(), 320, 180);
  display::Stage& stage = *host.GetStage();
  stage.color = 0x000000;
  auto list = std::make_shared<ScrollContainer>();
  list->x = 20;
  list->y = 20;
  list->SetSize(100, 100);
  for (int i = 0; i < 20; ++i) list->AddItem(std::make_shared<display::Quad>(100, 30, i % 2 ? 0x0000FF : 0xFF0000));
  stage.AddChild(list);
  list->SetVerticalScrollPosition(45);  // row 1 (blue) shows from the top to 15, then row 2 (red)
  host.Render();
  image::PixelImage frame = host.Screenshot();
  frame.SavePng(std::string(HW_TEST_BINARY_DIR) + "/scroll-container.png");
  double sx = frame.Width() / 320.0, sy = frame.Height() / 180.0;
  auto at = [&](double x, double y) { return frame.At(static_cast<int>(x * sx), static_cast<int>(y * sy)); };

  EXPECT_EQ(at(50, 25), (Rgba{0, 0, 255, 255}));  // row 1, scrolled up
  EXPECT_EQ(at(50, 45), (Rgba{255, 0, 0, 255}));  // row 2
  EXPECT_EQ(at(50, 130), (Rgba{0, 0, 0, 255}));   // below the view: clipped
  EXPECT_EQ(at(50, 10), (Rgba{0, 0, 0, 255}));    // above the view: clipped
  Rgba thumb = at(118, 32);                       // thumb near the top of the bar
  EXPECT_GT(thumb.g, 150);                        // the white thumb over the rows
  Rgba track = at(118, 110 - 15);
  EXPECT_LT(track.g, 100);
}

}  // namespace
}  // namespace platform::controls
