// The armature tests' world: a factory over a small skeleton and a headless atlas made here, a
// headless stage with a touch processor on the manual clock, and the fixed-metric font "Fixed".
//
// Armatures: "Test/Panel" (a "Back" of 100 x 40 scaled 2 x 1, the 200 x 200 placeholder "Place"
// at 10, 20, a "Other" dot drawn above it, and "Box" holding "Test/CheckBox"), "Test/CheckBox",
// "Test/Button" ("Back" and "Text"), "Test/Plain" (no "Back") and "Test/Scaled" (a placeholder
// scaled 2 x 0.5).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/core/Trace.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/BitmapFontRegistry.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"
#include "platform/display/TouchProcessor.h"
#include "platform/gesture/Gesture.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"

namespace vodurozarorezi::armature {

// Supplies the data and the set-up that the armature tests share. The image names in the skeleton
// are atlas region names, so the JSON and TestAtlas() must change together, and the sizes the
// tests expect follow from the region sizes times the bone scales. TestFactory() joins the two,
// and the fixture holds one such factory per test. SetUp() installs the clock, the trace sink and
// the font globally and TearDown() takes them back, while Tap() drives the stage by hand through
// the touch processor.
inline const char* TEST_SKELETON = R"({
  "format": "hw-skeleton", "version": 1,
  "armatures": [
    { "name": "Test/Panel",
      "bones": [
        { "name": "Back", "transform": { "scaleX": 2 } },
        { "name": "Place", "transform": { "x": 10, "y": 20 } },
        { "name": "Other" },
        { "name": "Box", "transform": { "x": 50, "y": 300 } } ],
      "slots": [
        { "name": "Back", "bone": "Back", "displays": [ { "type": "image", "name": "back" } ] },
        { "name": "Place", "bone": "Place", "displays": [ { "type": "image", "name": "place" } ] },
        { "name": "Other", "bone": "Other", "displays": [ { "type": "image", "name": "dot" } ] },
        { "name": "Box", "bone": "Box", "displays": [ { "type": "armature", "name": "Test/CheckBox" } ] } ] },
    { "name": "Test/CheckBox",
      "bones": [
        { "name": "Back" },
        { "name": "Border", "transform": { "x": 5, "y": 6, "scaleX": 1.5, "scaleY": 0.5 } },
        { "name": "Unchecked", "transform": { "x": 5, "y": 7 } },
        { "name": "Checked", "transform": { "x": 5, "y": 8 } },
        { "name": "Text", "transform": { "x": 30 } } ],
      "slots": [
        { "name": "Back", "bone": "Back", "displays": [ { "type": "image", "name": "back" } ] },
        { "name": "Border", "bone": "Border", "displays": [ { "type": "image", "name": "box" } ] },
        { "name": "Unchecked", "bone": "Unchecked", "displays": [ { "type": "image", "name": "box" } ] },
        { "name": "Checked", "bone": "Checked", "displays": [ { "type": "image", "name": "dot" } ] },
        { "name": "Text", "bone": "Text", "displays": [ { "type": "image", "name": "text" } ] } ] },
    { "name": "Test/Button",
      "bones": [ { "name": "Back" }, { "name": "Text", "transform": { "x": 10, "y": 10 } } ],
      "slots": [
        { "name": "Back", "bone": "Back", "displays": [ { "type": "image", "name": "back" } ] },
        { "name": "Text", "bone": "Text", "displays": [ { "type": "image", "name": "text" } ] } ] },
    { "name": "Test/Plain",
      "bones": [ { "name": "b" } ],
      "slots": [ { "name": "b", "bone": "b", "displays": [ { "type": "image", "name": "place" } ] } ] },
    { "name": "Test/Scaled",
      "bones": [ { "name": "Place", "transform": { "x": 10, "y": 10, "scaleX": 2, "scaleY": 0.5 } } ],
      "slots": [ { "name": "Place", "bone": "Place", "displays": [ { "type": "image", "name": "place" } ] } ] }
  ] })";

inline std::shared_ptr<platform::skeleton::SkeletonData> TestSkeleton() {
  // Parsing reports failure in its result. Throwing the message makes a slip in the JSON show up
  // while the fixture is being constructed, before a test body runs.
  auto result = platform::skeleton::SkeletonData::Parse(TEST_SKELETON);
  if (!result) throw std::runtime_error(result.Error().message);
  return result.Value();
}

inline std::shared_ptr<platform::display::TextureAtlas> TestAtlas() {
  auto atlas = std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::Headless(512, 512));
  // Each rectangle is x, y, width, height. Changing a size changes expected values elsewhere:
  // "back" is 100 wide and its panel bone scales it by 2, hence the width of 200 in the holder's
  // test.
  atlas->AddRegion("back", {0, 0, 100, 40});
  atlas->AddRegion("place", {0, 64, 200, 200});
  atlas->AddRegion("dot", {256, 0, 10, 10});
  atlas->AddRegion("box", {256, 16, 20, 20});
  atlas->AddRegion("text", {300, 0, 80, 20});
  return atlas;
}

// Each call builds a separate factory over equal data, which lets a test ask for the same armature
// name from two different factories.
inline std::shared_ptr<platform::skeleton::SkeletonFactory> TestFactory() {
  auto factory = std::make_shared<platform::skeleton::SkeletonFactory>();
  factory->AddSkeletonData(TestSkeleton(), "skeleton");
  factory->AddTextureAtlas(TestAtlas(), "texture");
  return factory;
}

// Size 10, line height 12: every printable ASCII glyph is 6 x 8 at offset (0, 2) with advance 7,
// the space 4 wide; registered as "Fixed".
inline std::shared_ptr<platform::display::BitmapFont> FixedFont() {
  std::string chars;
  // The 94 glyphs from 33 to 126 lie 16 to a row in cells of 8 x 10. "A" is id 65, so n is 32 and
  // its cell starts at 0, 20. The last one, n = 93, starts at 104, 50 and still fits the 128 x 64
  // texture.
  for (int id = 33, n = 0; id < 127; ++id, ++n) {
    chars += "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string((n % 16) * 8) + "\" y=\"" +
             std::to_string((n / 16) * 10) +
             "\" width=\"6\" height=\"8\" xoffset=\"0\" yoffset=\"2\" xadvance=\"7\" page=\"0\"/>";
  }
  // The space has no pixels and a different advance, so it is written apart from the loop.
  chars +=
      "<char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"4\" "
      "page=\"0\"/>";
  const std::string xml =
      "<font><info face=\"Fixed\" size=\"10\" bold=\"0\"/><common lineHeight=\"12\" base=\"10\"/>"
      "<pages><page id=\"0\" file=\"fixed.png\"/></pages><chars>" +
      chars + "</chars></font>";
  // The texture needs no pixels, as the tests use only the metrics. A word's width follows from
  // them: "Flexible" is seven advances of 7 plus a last glyph of 6, which makes 55.
  auto result = platform::display::BitmapFont::FromXml(platform::display::Texture::Headless(128, 64), xml);
  if (!result) throw std::runtime_error(result.Error().message);
  return result.Value();
}

// Asks for size 10, the font's own size, so the metrics above apply without scaling.
inline utils::TextFormat Format(const std::string& align) { return utils::TextFormat{"Fixed", 10, 0xFFFFFF, align}; }

class ArmatureFixture : public ::testing::Test {
 protected:
  // A derived fixture with its own SetUp() calls this one first. From here on time moves only when
  // the manual clock is advanced.
  void SetUp() override {
    platform::core::Clock::Install(clock);
    platform::gesture::Gesture::SetScreenDensity(160, 1);  // slop: 4 x 13 points
    // The sink gets a view, so the line is copied into traces. It also captures this, which is why
    // TearDown() must remove it before the fixture is destroyed.
    platform::core::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
    platform::display::BitmapFontRegistry::Register(FixedFont(), "Fixed");
  }
  // The pool is a single instance that outlives the test. It is emptied first, while the font, the
  // sink and the clock are still installed, so that the next test can count its entries from zero.
  void TearDown() override {
    ArmaturePooler::getInstance()->DisposeAll();
    platform::display::BitmapFontRegistry::Clear();
    platform::core::SetTraceSink({});
    platform::core::Clock::Install(nullptr);
  }

  // A finger down at x, y, held for holdMs, and lifted at liftX, y.
  void Tap(double x, double y, double holdMs = 100, double liftX = -1) {
    // Down and up are each followed by their own Advance() with the clock moved in between, so the
    // processor sees a hold of holdMs rather than both events at one moment.
    touches.Enqueue(0, platform::display::TouchPhase::Began, x, y);
    touches.Advance();
    clock->Advance(holdMs);
    // A negative liftX stands for "lift where the finger went down", so a lift left of 0 can't be
    // asked for.
    touches.Enqueue(0, platform::display::TouchPhase::Ended, liftX < 0 ? x : liftX, y);
    touches.Advance();
    // Moves time on after the lift, so that the next Tap() does not begin at the same instant.
    clock->Advance(16);
  }

  // Searches every line since SetUp(), so expecting false covers the whole test up to that point.
  bool Traced(const std::string& part) const {
    for (const auto& t : traces)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<platform::core::ManualClock> clock = std::make_shared<platform::core::ManualClock>();
  std::shared_ptr<platform::display::Stage> stage = std::make_shared<platform::display::Stage>(800, 600);
  // Built from *stage, so it must stay declared below stage: members are initialised in the order
  // of their declaration.
  platform::display::TouchProcessor touches{*stage};
  std::shared_ptr<platform::skeleton::SkeletonFactory> factory = TestFactory();
  std::vector<std::string> traces;
};

}  // namespace vodurozarorezi::armature
