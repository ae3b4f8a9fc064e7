// The overlay layer stays above the game and disposes hidden panels only at the next poll.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/display/Quad.h"
#include "platform/services/local/OverlayLayer.h"

using platform::display::Quad;
using platform::display::Sprite;

// Drives the overlay layer over a headless parent to pin down two rules: Show brings the layer's
// root back to the top of the parent, and Hide detaches a panel at once but leaves its disposal to
// the next poll of the queue.
TEST(OverlayLayer, ShowPutsTheLayerAboveWhatTheGameAddedSince) {
  services_test::ServiceClock clock;
  services_test::HeadlessOverlay overlay(clock.queue);
  auto first = std::make_shared<Sprite>();
  overlay.layer->Show(first);
  auto gameObject = std::make_shared<Quad>(10, 10);
  overlay.parent->AddChild(gameObject);
  // Index -1 means the last child, which is drawn on top. The game's object now covers the layer,
  // and the second Show has to undo that.
  EXPECT_EQ(overlay.parent->GetChildAt(-1), gameObject);
  auto second = std::make_shared<Sprite>();
  overlay.layer->Show(second);
  EXPECT_EQ(overlay.parent->GetChildAt(-1), overlay.layer->Root());
  EXPECT_EQ(overlay.layer->Root()->GetChildAt(-1), second);
}

TEST(OverlayLayer, HideTakesThePanelOffAtOnceAndDisposesItAtThePoll) {
  services_test::ServiceClock clock;
  services_test::HeadlessOverlay overlay(clock.queue);
  auto panel = std::make_shared<Sprite>();
  auto stranger = std::make_shared<Sprite>();
  overlay.layer->Show(panel);
  overlay.layer->Hide(panel);
  overlay.layer->Hide(stranger);  // not shown: left alone
  EXPECT_FALSE(overlay.layer->IsShown(panel.get()));
  // Until the poll the panel is off the layer but still intact, so code that is holding it can
  // finish.
  EXPECT_FALSE(panel->IsDisposed());
  clock.Step(0);
  EXPECT_TRUE(panel->IsDisposed());
  // The layer disposes only panels it was showing; hiding a foreign sprite must not destroy it.
  EXPECT_FALSE(stranger->IsDisposed());
}
