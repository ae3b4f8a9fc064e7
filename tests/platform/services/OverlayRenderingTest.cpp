// Draws the login sheet, the house ad and a native dialog over a stage and compares each frame
// with its committed reference picture (tests/platform/services/references). Run with
// HW_UPDATE_REFERENCES=1 to write the references again after a deliberate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "harness/Harness.h"
#include "platform/app/StageHost.h"
#include "platform/display/Quad.h"
#include "platform/image/OutsideImage.h"
#include "platform/runtime/Device.h"
#include "platform/services/AnswerQueue.h"
#include "platform/services/ServiceStore.h"
#include "platform/services/local/LocalAdNetwork.h"
#include "platform/services/local/LocalNativeDialogs.h"
#include "platform/services/local/LocalSocialLogin.h"
#include "platform/services/local/detail/LoginSheet.h"
#include "support/services/MemoryServiceStore.h"

using namespace platform::services;
using platform::image::OutsideImage;
using platform::image::PixelImage;

namespace {

// Draws the overlay panels of the local services at 1280 x 720 and compares the pixels with stored
// pictures. The fixture builds a stage with a green ground and puts the overlay on it; a test then
// opens a panel, calls Frame so that queued answers and drawing take effect, and passes a picture
// name to ExpectLooksLike. That name gives both the output file in the binary directory and the
// reference in the source directory, so tests must not share one.
platform::runtime::Application::Options Options() {
  auto options = harness::Harness::DefaultOptions();
  options.width = 1280;
  options.height = 720;
  return options;
}

class OverlayRendering : public ::testing::Test {
 protected:
  // After a skip the host and overlay stay null. GoogleTest still runs TearDown then, which works
  // because resetting a null pointer does nothing.
  void SetUp() override {
    if (!h.Ready()) GTEST_SKIP() << "no GL context";
    platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
    host = std::make_unique<platform::app::StageHost>(h.App(), 1280, 720);
    auto ground = std::make_shared<platform::display::Quad>(1280, 720, 0x7BA05B);
    // Two vertices get a darker green, so the ground is a gradient rather than one flat colour.
    ground->SetVertexColor(0, 0x4F7A3A);
    ground->SetVertexColor(1, 0x4F7A3A);
    host->GetStage()->AddChild(ground);
    overlay = std::make_shared<local::OverlayLayer>(host->GetStage(), 1280, 720, queue);
  }
  // Takes things down in the reverse order of building: the overlay sits on the host's stage, so
  // it goes first, and both go while the queue and the application still exist.
  void TearDown() override {
    overlay.reset();
    host.reset();
    queue.Clear();
    platform::runtime::Device::ResetToDefaults();
  }

  // Runs one frame in two parts. The first step moves time on by ms, the poll delivers the answers
  // that have come due, and the second step of 0 ms lets the display take in what those answers
  // changed without moving time again.
  void Frame(double ms = 16) {
    h.Step(1, ms);
    queue.Poll();
    h.Step(1, 0);
  }

  // Saves the frame to the binary directory before comparing, so that it can be looked at when the
  // comparison fails. With HW_UPDATE_REFERENCES set to exactly "1" it overwrites the reference and
  // returns, so such a run compares nothing. A missing reference fails the test.
  void ExpectLooksLike(const std::string& name) {
    PixelImage shot = host->Screenshot();
    ASSERT_FALSE(shot.Empty());
    auto out = std::filesystem::path(HW_TEST_BINARY_DIR) / (name + ".png");
    shot.SavePng(out.string());
    auto ref = std::filesystem::path(HW_TEST_SOURCE_DIR) / "references" / (name + ".png");
    const char* update = std::getenv("HW_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1") {
      ASSERT_TRUE(shot.SavePng(ref.string()));
      return;
    }
    auto expected = OutsideImage::Load(ref.string());
    ASSERT_TRUE(expected.Ok()) << "missing reference " << ref << " (the frame is in " << out << ")";
    // Software rasterisers round a little differently between versions.
    EXPECT_LE(PixelImage::MaxChannelDifference(shot, *expected), 24) << "see " << out;
  }

  // Declared first so that it is destroyed last, after everything that relies on its application.
  harness::Harness h{Options()};
  AnswerQueue queue;
  std::unique_ptr<platform::app::StageHost> host;
  std::shared_ptr<local::OverlayLayer> overlay;
};

}  // namespace

TEST_F(OverlayRendering, LoginSheet) {
  MemoryServiceStore store;
  local::LocalIdentities ids(store);
  for (const char* name : {"Ann", "Bo", "Carla"}) ids.Create(name);
  local::LocalSocialLogin social(store, overlay, queue);
  social.Start("app");
  social.Login("public_profile,user_friends");
  // The name is typed but not confirmed, so the picture shows three identities and an entry in
  // progress.
  for (char c : std::string("Dee")) social.Sheet()->Type(c);
  Frame();
  ExpectLooksLike("login_sheet");
}

TEST_F(OverlayRendering, HouseAd) {
  local::LocalAdNetwork ads("ad_vungle", {true, false, 0, 5}, overlay, queue);
  ads.Start("app", {});
  ads.Load("end");
  // Delivers the answer to Load before Play asks for the ad.
  Frame();
  ads.Play("end");
  Frame(2000);
  ASSERT_NE(ads.Panel(), nullptr);
  // The ad was set up with 5 seconds and the frame moved 2000 ms, so 5 - 2 = 3 remain.
  EXPECT_EQ(ads.Panel()->Remaining(), 3);
  ExpectLooksLike("house_ad");
}

TEST_F(OverlayRendering, NativeDialog) {
  local::LocalNativeDialogs dialogs(overlay, queue);
  dialogs.ShowAlert("Rate Hedgewick", "If you enjoy playing, would you mind taking a moment to rate it?",
                    {"Rate", "Later", "Never"});
  Frame();
  ExpectLooksLike("native_dialog");
}

TEST_F(OverlayRendering, NativePicker) {
  local::LocalNativeDialogs dialogs(overlay, queue);
  dialogs.ShowPicker("Select a language",
                     {"English", "Francais", "Deutsch", "Espanol", "Italiano", "Portugues", "Russkiy", "Nihongo"}, 1,
                     "Cancel", {0, 0});
  Frame();
  ExpectLooksLike("native_picker");
}
