// What the game-button and widget tests share: one headless application per test program with a
// 800 x 400 point stage at one pixel per point, the frame juggler, and the global bundle the build
// made (its factory, fonts, texts and the theme), loaded once. Rendering tests crop a part of the
// frame and compare it with a committed reference (HW_UPDATE_REFERENCES=1 writes them anew).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/app/StageHost.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/image/OutsideImage.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ScaleRatio.h"
#include "vodurozarorezi/utils/TimeString.h"

namespace widgets_test {

class Widgets : public ::testing::Environment {
 public:
  static constexpr int WIDTH = 800;
  static constexpr int HEIGHT = 400;

  static Widgets& Get() {
    static Widgets* env = static_cast<Widgets*>(::testing::AddGlobalTestEnvironment(new Widgets));
    return *env;
  }

  void SetUp() override {
    auto options = harness::Harness::DefaultOptions();
    options.width = WIDTH;
    options.height = HEIGHT;
    harnessPtr = std::make_unique<harness::Harness>(options);
    if (!harnessPtr->Ready()) return;
    host = std::make_unique<platform::app::StageHost>(harnessPtr->App(), WIDTH, HEIGHT);
    juggler = std::make_unique<platform::app::JugglerHookup>(harnessPtr->App());
    vodurozarorezi::utils::ScaleRatio::getInstance()->Resolution = "high";
    previousDir = std::filesystem::current_path();
    std::filesystem::current_path(HW_BUILT_ASSETS_ROOT);
    auto settings = std::make_shared<vodurozarorezi::hedgewick::settings::GameSettings>();
    settings->Lang = "en";
    settings->ShowGameTutorial = false;
    settings->ShowHomescreenTutorial = false;
    bundle = std::make_shared<vodurozarorezi::hedgewick::assets::GlobalAsset>(
        vodurozarorezi::hedgewick::assets::GlobalAsset::SaveAccess{[settings] { return settings; },
                                                                   [settings] { return settings; }});
    bundle->Load();
    auto manager = bundle->GetAssetManager();
    for (int i = 0; manager && i < 4000000 && (manager->Pump() || manager->IsLoading()); ++i) std::this_thread::yield();
    vodurozarorezi::utils::TimeString::SetTextSource(vodurozarorezi::resources::Resources::TextSource());
    const auto& factory = vodurozarorezi::hedgewick::assets::GlobalAsset::GlobalFactory;
    if (factory)
      theme = vodurozarorezi::themes::HedgewickTheme::Make(factory->GetTextureAtlas("texture"), true, 1, 1, 1);
  }

  void TearDown() override {
    ClearStage();
    vodurozarorezi::armature::ArmaturePooler::getInstance()->DisposeAll();
    if (bundle) bundle->Dispose();
    bundle.reset();
    vodurozarorezi::hedgewick::assets::GlobalAsset::GlobalFactory.reset();
    vodurozarorezi::hedgewick::assets::GlobalAsset::TutorialFactory.reset();
    theme.reset();
    juggler.reset();
    host.reset();
    harnessPtr.reset();
    if (!previousDir.empty()) std::filesystem::current_path(previousDir);
  }

  bool Ready() const {
    return harnessPtr && harnessPtr->Ready() && vodurozarorezi::hedgewick::assets::GlobalAsset::GlobalFactory;
  }
  harness::Harness& H() { return *harnessPtr; }
  platform::display::Stage& GetStage() { return *host->GetStage(); }
  platform::app::StageHost& Host() { return *host; }
  platform::tween::Juggler& GetJuggler() { return juggler->GetJuggler(); }
  platform::core::ManualClock& Clock() { return harnessPtr->Clock(); }

  void ClearStage() {
    if (host) host->GetStage()->RemoveChildren();
  }
  // A backdrop like a panel's cream inner back, so that texts and shadows show as in the game.
  void AddBackdrop(std::uint32_t color = 0xF3E6C8) {
    GetStage().AddChildAt(std::make_shared<platform::display::Quad>(WIDTH, HEIGHT, color), 0);
  }
  // One frame at `ms`, then the taps (stage points) of the next frame.
  void Step(int frames = 1, double ms = 16) { harnessPtr->Step(frames, ms); }
  void Tap(double x, double y) { harnessPtr->Tap(x, y); }

  // Renders the stage, saves the crop beside the test binary and compares it with the reference.
  void ExpectLooksLike(const std::string& name, int x, int y, int w, int h, int tolerance = 12) {
    host->Render();
    const platform::image::PixelImage shot = host->Screenshot();
    ASSERT_FALSE(shot.Empty());
    platform::image::PixelImage crop(w, h);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) crop.Set(i, j, shot.At(x + i, y + j));
    const std::string file = name + ".png";
    crop.SavePng(std::string(HW_TEST_BINARY_DIR) + "/" + file);
    const std::string reference = std::string(HW_TEST_SOURCE_DIR) + "/references/" + file;
    if (std::getenv("HW_UPDATE_REFERENCES") != nullptr) {
      std::filesystem::create_directories(std::string(HW_TEST_SOURCE_DIR) + "/references");
      ASSERT_TRUE(crop.SavePng(reference));
      return;
    }
    auto expected = platform::image::OutsideImage::Load(reference);
    ASSERT_TRUE(expected.Ok()) << reference;
    EXPECT_LE(platform::image::PixelImage::MaxChannelDifference(crop, *expected), tolerance) << name;
  }

 private:
  std::unique_ptr<harness::Harness> harnessPtr;
  std::unique_ptr<platform::app::StageHost> host;
  std::unique_ptr<platform::app::JugglerHookup> juggler;
  std::shared_ptr<vodurozarorezi::hedgewick::assets::GlobalAsset> bundle;
  std::shared_ptr<vodurozarorezi::themes::HedgewickTheme> theme;
  std::filesystem::path previousDir;
};

// The base of every test: skips without GL or the built bundle, clears the stage after.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!env.Ready()) GTEST_SKIP() << "no GL context or no built global bundle";
  }
  void TearDown() override { env.ClearStage(); }
  Widgets& env = Widgets::Get();
};

}  // namespace widgets_test

namespace widgets_test {
// Registers the environment before main runs the tests.
inline Widgets* const REGISTERED = &Widgets::Get();

// The texts shown below a display, depth first.
inline void CollectTexts(const platform::display::DisplayObject& object,
                         std::vector<const platform::display::TextField*>& out) {
  if (auto* field = dynamic_cast<const platform::display::TextField*>(&object)) out.push_back(field);
  if (auto* container = dynamic_cast<const platform::display::DisplayObjectContainer*>(&object))
    for (const auto& child : container->Children()) CollectTexts(*child, out);
}
inline std::vector<const platform::display::TextField*> TextsOf(const platform::display::DisplayObject& object) {
  std::vector<const platform::display::TextField*> out;
  CollectTexts(object, out);
  return out;
}
}  // namespace widgets_test
