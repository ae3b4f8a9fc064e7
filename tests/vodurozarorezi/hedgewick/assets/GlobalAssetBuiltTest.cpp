// The global bundle over the assets the build made, on the headless application: everything the
// start-up needs loads and deciphers, and the launch caption of each of the eight cultures is
// drawn with that culture's fonts after switching to it (saved as global-captions.png).
#include <chrono>
#include <filesystem>
#include <thread>

#include "BundleTestSupport.h"
#include "harness/Harness.h"
#include "platform/app/StageHost.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/resources/HardcodedResources.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

namespace fs = std::filesystem;
using platform::display::TextField;

// The harness is declared before the host because the host is built on harness.App(). Members are
// destroyed in reverse order, so the host would go first even without the explicit reset in
// TearDown.
class GlobalAssetBuiltTest : public bundles::BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    previous = fs::current_path();
    // The bundle opens its files by relative path, so the working directory has to be the built
    // assets root before a test calls Load.
    fs::current_path(HW_BUILT_ASSETS_ROOT);
    host = std::make_unique<platform::app::StageHost>(harness.App(), 640, 360);
  }
  void TearDown() override {
    // The bundle is disposed while the host and the assets folder are still in place. The base
    // TearDown comes last and clears the shared registries.
    asset->Dispose();
    host.reset();
    fs::current_path(previous);
    BundleTest::TearDown();
  }
  // Frames until `done`.
  bool StepUntil(const std::function<bool()>& done) { return harness.StepUntil(done); }

  fs::path previous;
  harness::Harness harness;
  std::unique_ptr<platform::app::StageHost> host;
  std::shared_ptr<GlobalAsset> asset = std::make_shared<GlobalAsset>();
};

TEST_F(GlobalAssetBuiltTest, StartUpFilesLoadAndCaptionsShowInEveryLanguage) {
  bundles::SetResolution("low");
  platform::runtime::Device::SetLanguage("en");
  // Both counters only grow. The first load is awaited as completes == 1, and the switch at index
  // i as added == i + 1, so an extra ADDED event would make a later wait fail.
  int completes = 0, added = 0;
  asset->AddEventListener(BaseAsset::COMPLETE, [&](platform::core::Event&) { ++completes; });
  asset->AddEventListener(GlobalAsset::ADDED, [&](platform::core::Event&) { ++added; });
  asset->Load();
  ASSERT_TRUE(StepUntil([&] { return completes == 1; }));
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(asset->LoadErrors().empty()) << asset->LoadErrors().front();
  ASSERT_TRUE(GlobalAsset::HedgewickConfig);
  EXPECT_FALSE(GlobalAsset::HedgewickConfig->Root().Empty());
  ASSERT_TRUE(GlobalAsset::GameServiceConfig);
  EXPECT_EQ(GlobalAsset::GameServiceConfig->Root().Name(), "gamescore");
  ASSERT_TRUE(GlobalAsset::GlobalFactory);
  EXPECT_NE(GlobalAsset::GlobalFactory->BuildArmature("Buttons/GreenButton", "skeleton", "texture"), nullptr);
  EXPECT_EQ(resources::Resources::GetValue("Button.Close"), "Close");
  EXPECT_TRUE(Registered(GlobalAsset::BUTTON_CLICK_URL));

  auto stage = host->GetStage();
  auto back = std::make_shared<platform::display::Quad>(640, 360, 0x2E5D8C);
  stage->AddChild(back);
  std::vector<std::shared_ptr<TextField>> captions;
  for (std::size_t i = 0; i < GlobalAsset::CULTURES.size(); ++i) {
    const std::string& culture = GlobalAsset::CULTURES[i];
    SCOPED_TRACE(culture);
    asset->AddCulture(culture);
    ASSERT_TRUE(StepUntil([&] { return added == static_cast<int>(i) + 1; }));
    EXPECT_TRUE(asset->LoadErrors().empty());
    EXPECT_EQ(asset->CharacterSet(), GlobalAsset::CharacterSetOf(culture));
    ASSERT_TRUE(resources::Resources::GetValue("Generic.Loading"));
    const std::string caption = resources::HardcodedResources::GetConnectingString(culture);
    auto field = std::make_shared<TextField>(600, 40, caption, "Vuzazero");
    field->x = 20;
    // Rows are 42 points apart and 40 high. With eight cultures the last starts at 10 + 42 * 7 =
    // 304 and ends at 344, inside the 360-point stage.
    field->y = 10 + 42.0 * static_cast<double>(i);
    stage->AddChild(field);
    // Laid out now, while this culture's font is the registered one; the field keeps it.
    EXPECT_FALSE(field->TextBounds().IsEmpty());
    // Counts the UTF-8 bytes that are not continuation bytes (binary 10xxxxxx), which gives the
    // number of code points. A two-byte Cyrillic letter counts once, so the glyph count is
    // compared with characters and not with bytes.
    const std::size_t visible = static_cast<std::size_t>(std::count_if(
        caption.begin(), caption.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    EXPECT_EQ(field->Glyphs().size(), visible) << "a character has no glyph in " << caption;
    captions.push_back(field);
  }
  host->Render();
  const std::string png = std::string(HW_TEST_BINARY_DIR) + "/global-captions.png";
  ASSERT_TRUE(harness.SaveFramebuffer(png));
  // Every row shows light text on the dark background.
  auto image = harness.ReadFramebuffer();
  // The framebuffer may have another size than the 640 x 360 stage. If it were 1280 x 720, both
  // factors would be 2 and stage row 12 would be read at pixel row 24.
  const double scaleY = image.Height() / 360.0, scaleX = image.Width() / 640.0;
  for (std::size_t i = 0; i < captions.size(); ++i) {
    int light = 0;
    // The scan stays 2 points inside each field: row 0 covers 12 to 48 and row 1 covers 54 to 90,
    // so one caption's pixels are not counted for its neighbour.
    for (int y = static_cast<int>((12 + 42.0 * i) * scaleY); y < static_cast<int>((48 + 42.0 * i) * scaleY); ++y)
      for (int x = static_cast<int>(20 * scaleX); x < static_cast<int>(400 * scaleX); ++x)
        if (image.At(x, y).r > 200 && image.At(x, y).g > 200) ++light;
    // The background 0x2E5D8C has red 46 and green 93, far below the limit of 200, so the counted
    // pixels come from the text.
    EXPECT_GT(light, 20) << GlobalAsset::CULTURES[i];
  }
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::assets
