// The panel tests' world: the real built global bundle (skeleton, high-resolution atlas and the
// three Latin fonts) installed as the global factory, the theme, a 711 x 400 stage on the
// harness with the frame juggler, and the analytics facade on a fake service on a phone profile.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/app/StageHost.h"
#include "platform/codec/JsonValue.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/image/OutsideImage.h"
#include "platform/runtime/Device.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "support/services/MockAnalytics.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/JsonTextureAtlas.h"

namespace panels_test {

// Builds the world that the panel tests run in, from asset files on disk up to a stage with a
// pop-up layer. File helpers feed the skeleton factory, which is loaded once and shared, and the
// bitmap fonts, which are registered anew for each test. PanelTest installs these in the program's
// static registries in SetUp and clears the registries in TearDown, so a derived fixture calls the
// base SetUp first and the base TearDown last. A file that cannot be opened reads as an empty
// string, which leaves the failure to the parsers.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string AssetPath(const std::string& relative) { return std::string(HW_ASSET_DIR) + "/" + relative; }

// The global factory over the built skeleton and the high-resolution atlas; null when the
// bundle has not been built.
inline std::shared_ptr<platform::skeleton::SkeletonFactory> LoadGlobalFactory() {
  auto data = platform::skeleton::SkeletonData::Parse(ReadFile(AssetPath("global/skeleton.json")));
  auto pixels = platform::image::OutsideImage::Load(AssetPath("global/high/texture.png"));
  // Any part that fails to load ends in null, which PanelTest::SetUp reports as a bundle that is
  // not built.
  if (!data || !pixels) return nullptr;
  platform::display::TextureOptions options;
  options.scale = 0.75;
  auto json = platform::codec::JsonValue::Parse(ReadFile(AssetPath("global/high/texture.json")));
  if (!json) return nullptr;
  auto atlas = std::make_shared<vodurozarorezi::utils::JsonTextureAtlas>(
      platform::display::Texture::FromImage(*pixels, options), &json.Value());
  auto factory = std::make_shared<platform::skeleton::SkeletonFactory>();
  factory->AddSkeletonData(data.Value(), "skeleton");
  factory->AddTextureAtlas(atlas, "texture");
  return factory;
}

// Loaded once for the whole test program: armatures built from it are independent.
inline std::shared_ptr<platform::skeleton::SkeletonFactory> GlobalFactory() {
  // The static is filled on the first call, and a null result is kept as well: a failed load is
  // not tried again in the same run.
  static auto factory = LoadGlobalFactory();
  return factory;
}

inline void RegisterFonts() {
  for (const std::string name : {"Vuzazero", "VuzazeroShadow", "VuzazeroBig"}) {
    const std::string base = AssetPath("fonts/latin/" + name + "/high/" + name);
    auto pixels = platform::image::OutsideImage::Load(base + ".png");
    // A font that is missing or does not parse is skipped without a message, and the others are
    // still registered.
    if (!pixels) continue;
    platform::display::TextureOptions options;
    options.scale = 1.25;
    auto font = platform::display::BitmapFont::FromXml(platform::display::Texture::FromImage(*pixels, options),
                                                       ReadFile(base + ".xml"));
    if (font) platform::display::BitmapFontRegistry::Register(font.Value(), name);
  }
}

// Scales the window only. With scale 2 it is 1422 x 800 while the stage in SetUp stays 711 x 400,
// so tests keep the same stage coordinates.
inline platform::runtime::Application::Options Window(int scale) {
  auto options = harness::Harness::DefaultOptions();
  options.width = 711 * scale;
  options.height = 400 * scale;
  return options;
}

class PanelTest : public ::testing::Test {
 protected:
  explicit PanelTest(int windowScale = 1) : h(Window(windowScale)) {}

  void SetUp() override {
    factory = GlobalFactory();
    // FAIL returns from this function only. The test body is skipped, but a derived SetUp that
    // called this one runs on, and TearDown still runs with theme, host and layer null.
    if (!factory) FAIL() << "the global bundle is not built at " << HW_ASSET_DIR;
    vodurozarorezi::hedgewick::assets::GlobalAsset::GlobalFactory = factory;
    RegisterFonts();
    theme = std::make_shared<vodurozarorezi::themes::HedgewickTheme>(factory->GetTextureAtlas(), true, 1, 1, 1);
    vodurozarorezi::popups::PopUpOptions::SetDeviceScale(1);
    host = std::make_unique<platform::app::StageHost>(h.App(), 711, 400);
    hookup = std::make_unique<platform::app::JugglerHookup>(h.App());
    layer = std::make_shared<platform::display::Sprite>();
    host->GetStage()->AddChild(layer);
    // Pop-ups are added to this layer, so a test can count its children to see whether a panel has
    // gone.
    vodurozarorezi::popups::PopUpManager::SetAddToContainer(layer);
    platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
    // Records just the screen's name. ON_CALL sets behaviour without expecting a call, so tests
    // that send no page view pass too.
    ON_CALL(*analytics, SendScreenView)
        .WillByDefault(
            [this](const std::string& name, const std::map<std::string, std::string>&) { pageViews.push_back(name); });
    vodurozarorezi::analytics::Analytics::SetService(analytics);
    vodurozarorezi::analytics::Analytics::InitTracker("UA-TEST", "Hedgewick", "1.0", false);
  }
  void TearDown() override {
    // What is cleared here is static and would otherwise carry over into the next test of the
    // program.
    vodurozarorezi::popups::PopUpManager::Reset();
    vodurozarorezi::popups::PopUpOptions::SetDeviceScale(std::nullopt);
    // The recording lambda holds this fixture, so the facade has to let go of the service before
    // the fixture is destroyed.
    vodurozarorezi::analytics::Analytics::SetService(nullptr);
    platform::runtime::Device::ResetToDefaults();
    // Drops only the global reference; the static in GlobalFactory keeps the loaded art for the
    // next test.
    vodurozarorezi::hedgewick::assets::GlobalAsset::GlobalFactory.reset();
    platform::display::BitmapFontRegistry::Clear();
    vodurozarorezi::armature::AnimationClock::Install(nullptr);
  }

  std::vector<std::string> PageViews() const { return pageViews; }
  // Runs whole frames of 50 ms. Adding 0.5 rounds to the nearest count: 0.6 / 0.05 may come out
  // just under 12 and would be cut to 11 without it.
  void Seconds(double seconds) { h.Step(static_cast<int>(seconds / 0.05 + 0.5), 50); }

  // Declared first and so destroyed last, because host and hookup are built on its App.
  harness::Harness h;
  std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
  std::shared_ptr<vodurozarorezi::themes::HedgewickTheme> theme;
  std::unique_ptr<platform::app::StageHost> host;
  std::unique_ptr<platform::app::JugglerHookup> hookup;
  std::shared_ptr<platform::display::Sprite> layer;
  std::shared_ptr<::testing::NiceMock<platform::services::fakes::MockAnalytics>> analytics =
      std::make_shared<::testing::NiceMock<platform::services::fakes::MockAnalytics>>();
  std::vector<std::string> pageViews;
};

}  // namespace panels_test
