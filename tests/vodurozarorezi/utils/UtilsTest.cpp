/*
 * Tests the helpers of Utils by calling them directly and comparing the results with values worked
 * out by hand. They cover random text, number formatting, date parsing, packaged paths, scales in
 * the display tree and a call that waits for a steady frame rate. The random seed, the device
 * profile and the packaged root outlive a single call, so the tests that change the profile or the
 * root put them back at their end. The display tests build small trees of their own, and the frame
 * rate test steps a harness by hand, so no real time passes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "harness/Harness.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Device.h"
#include "vodurozarorezi/utils/Random.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::utils {
namespace {

using platform::display::Point;
using platform::display::Sprite;

// The fixed seed makes a failing draw repeatable. A digit string may not begin with 0, so its
// length as a number equals its length as text.
TEST(UtilsTest, RandomTextsAndNumbers) {
  Random::Seed(5);
  for (int i = 0; i < 500; ++i) {
    const std::string digits = Utils::GenerateRandomNumberString(10);
    ASSERT_EQ(digits.size(), 10u);
    ASSERT_NE(digits[0], '0');
    ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    const std::string id = Utils::GenerateRandomString(8);
    ASSERT_EQ(id.size(), 8u);
    ASSERT_EQ(id.find_first_not_of(Utils::DEFAULT_ALPHABET), std::string::npos);
  }
  // Length 0 has no first digit to choose and gives empty text.
  EXPECT_EQ(Utils::GenerateRandomNumberString(0), "");
  EXPECT_EQ(Utils::GenerateRandomString(3, "é"), "ééé") << "characters, not bytes";
  // 800 to 1000 holds 201 whole numbers, so 5000 draws leave ample room to meet both ends, and the
  // set remembers which values came up.
  std::set<double> seen;
  for (int i = 0; i < 5000; ++i) {
    const double n = Utils::RandomNumber(800, 1000);
    ASSERT_EQ(n, std::floor(n));
    ASSERT_GE(n, 800);
    ASSERT_LE(n, 1000);
    seen.insert(n);
  }
  EXPECT_TRUE(seen.count(800) && seen.count(1000)) << "both ends are reached";
}

TEST(UtilsTest, NumberHelpers) {
  struct Round {
    double num;
    int decimals;
    double expected;
  };
  // Halves round up towards positive infinity: 2.5 gives 3, but -2.5 gives -2, where std::round
  // would give -3.
  for (const Round& c :
       {Round{1.55, 2, 1.55}, Round{2.5, 0, 3}, Round{-2.5, 0, -2}, Round{1.005, 1, 1.0}, Round{123.456, 1, 123.5}}) {
    EXPECT_DOUBLE_EQ(Utils::roundWithDecimals(c.num, c.decimals), c.expected) << c.num << " " << c.decimals;
  }
  EXPECT_EQ(Utils::InterpolateColorsCompact(0x000000, 0xFFFFFF, 0), 0x000000u);
  // Half of 0xFF is 127.5 and each channel expects 0x7F, which is 127, so the fraction is dropped,
  // not rounded.
  EXPECT_EQ(Utils::InterpolateColorsCompact(0x000000, 0xFFFFFF, 0.5), 0x7F7F7Fu);
  EXPECT_EQ(Utils::InterpolateColorsCompact(0xFF0000, 0x0000FF, 1), 0x0000FFu);
  // Both x values come first, then both y values: the distance from (0, 0) to (3, 4) is 5. Read as
  // x, y, x, y the same numbers would give 1.
  EXPECT_EQ(Utils::DistanceTwoPoints(0, 3, 0, 4), 5);
  EXPECT_EQ(Utils::GetPercentWithinRange(10, 20, 15), 50);
  // The second argument is the least total width, not a number of zeros to add: 7 gains two zeros,
  // and 1234 is already longer and stays whole.
  EXPECT_EQ(Utils::GetNumberWithNumOfZero(7, 3), "007");
  EXPECT_EQ(Utils::GetNumberWithNumOfZero(1234, 3), "1234");
  EXPECT_EQ(Utils::InsertInVector<int>(1, {1, 3}, 2), (std::vector<int>{1, 2, 3}));
  // An index past the end appends, so 9 on a vector of one element is accepted.
  EXPECT_EQ(Utils::InsertInVector<int>(9, {1}, 2), (std::vector<int>{1, 2}));
  EXPECT_EQ(Utils::GetStringFromByteArray(Utils::GetByteArrayFromString("Zm9v")), "Zm9v");
  EXPECT_EQ(Utils::GetObbPath("x"), "");
}

// Results are milliseconds since 1970 in UTC. The expected values are whole numbers that a double
// holds exactly, so they can be compared for equality. A zone offset is subtracted: 10:20:30+02:00
// is 08:20:30 UTC, and -05:30 adds five and a half hours. Text without a zone reads as UTC. March
// 1 is day 59 because 31 + 28 days go before it, and digits of a second beyond the milliseconds
// are cut off.
TEST(UtilsTest, XsdDateTimes) {
  const double day = 1767225600000.0;  // 2026-01-01T00:00:00Z
  const double at102030 = day + ((10 * 60 + 20) * 60 + 30) * 1000.0;
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  const std::vector<Case> cases = {
      {"2026-01-01T10:20:30.250+02:00", at102030 - 2 * 3600000.0 + 250},
      {"2026-01-01T10:20:30-05:30", at102030 + 5.5 * 3600000.0},
      {"2026-01-01T10:20:30.250Z", at102030 + 250},
      {"2026-01-01T10:20:30.250", at102030 + 250},
      {"2026-01-01t10:20:30z", at102030},
      {"2026-01-01T10:20:30+0200", at102030 - 2 * 3600000.0},
      {"2026-01-01", day},
      {"2026-03-01", day + 59 * 86400000.0},
      {"2026-01-0", std::nullopt},
      {"", std::nullopt},
      {"2026-01-01T10", std::nullopt},
      {"20x6-01-01", std::nullopt},
      {"2026-01-01T10:20:3x", std::nullopt},
      // Outside input: long digit runs and overlong offsets are refused, never overflowed.
      {"2026-01-01T10:20:30+99999999999999999999", std::nullopt},
      {"2026-01-01T10:20:30-02:999999999999", std::nullopt},
      {"2026-01-01T10:20:30+020", std::nullopt},
      {"2026-01-01T10:20:30+", std::nullopt},
      {"2026-01-01T10:20:30.12345678901234567890123Z", at102030 + 123},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::xsdDateTimeToDate(c.text), c.expected) << c.text;
}

TEST(UtilsTest, AndroidSdkVersionFollowsTheDeviceProfile) {
  using platform::runtime::Device;
  using platform::runtime::DeviceProfile;
  // Only the first entry spells out std::pair; the list takes its element type from it, and the
  // other braces convert to that type.
  for (auto [profile, sdk] :
       {std::pair{DeviceProfile::Android, 33}, {DeviceProfile::IOS, 0}, {DeviceProfile::Desktop, 0}}) {
    Device::SetProfile(profile);
    EXPECT_EQ(Utils::AndroidSdkVersion(), sdk);
  }
  // The profile is set on Device itself, not on an object of this test, so it would otherwise stay
  // in force for tests that run later.
  Device::ResetToDefaults();
}

TEST(UtilsTest, FilePathsCheckThePackagedFiles) {
  const auto root = std::filesystem::path(HW_TEST_BINARY_DIR) / "packaged";
  std::filesystem::create_directories(root / "assets");
  std::ofstream(root / "assets" / "a.png") << "x";
  Utils::SetPackagedRoot(root.string());
  // With true as second argument a path comes back only if the file is there. Without it, as for
  // missing.png below, a well-formed path comes back unchecked.
  EXPECT_EQ(Utils::GetFilePath("assets/a.png", true), "assets/a.png");
  EXPECT_EQ(Utils::GetFilePath("assets/missing.png", true), "");
  EXPECT_EQ(Utils::GetFilePath("assets/missing.png"), "assets/missing.png");
  // Outside the packaged files nothing is found, whether or not the file exists.
  std::ofstream(root / "outside.png") << "x";
  // The length 17 counts 12 characters, the zero byte and 4 more. Without it the string would end
  // at the zero byte and become the valid path assets/a.png.
  const std::string nul("assets/a.png\0../x", 17);
  for (const std::string& path :
       std::vector<std::string>{"/etc/passwd", (root / "outside.png").string(), "assets/../outside.png", "..",
                                "C:/x.png", "assets\\..\\x", "", nul}) {
    EXPECT_FALSE(Utils::IsPackagedPath(path)) << path;
    EXPECT_EQ(Utils::GetFilePath(path, true), "") << path;
    // These paths are refused even when no check for the file is asked for, so the form of the
    // path is judged separately from its existence.
    EXPECT_EQ(Utils::GetFilePath(path), "") << path;
  }
  EXPECT_TRUE(Utils::IsPackagedPath("assets/flags/DE.png"));
  Utils::SetPackagedRoot("");
}

std::shared_ptr<platform::display::Quad> Box(double w, double h) {
  return std::make_shared<platform::display::Quad>(w, h);
}

// Scales multiply up the tree: the box has 0.5 x 1 in a panel of 2 x 3, which gives 1 x 3, and its
// size of 10 x 20 becomes 10 x 60. With the panel as the end object the panel's own scale is left
// out. The object without size keeps its own 4 x 1 instead of the chained 8 x 3.
TEST(UtilsTest, ScalesBetweenObjects) {
  auto root = std::make_shared<Sprite>();
  auto panel = std::make_shared<Sprite>();
  panel->scaleX = 2;
  panel->scaleY = 3;
  root->AddChild(panel);
  auto box = Box(10, 20);
  box->scaleX = 0.5;
  panel->AddChild(box);
  EXPECT_EQ(Utils::GetScaleFromObjectToObject(*box), (Point{1, 3}));
  EXPECT_EQ(Utils::GetScaleFromObjectToObject(*box, panel.get()), (Point{0.5, 1}));
  EXPECT_EQ(Utils::GetSizeFromObjectToObject(*box), (Point{10, 60}));
  auto flat = Box(0, 0);
  flat->scaleX = 4;
  panel->AddChild(flat);
  const Point kept = Utils::GetScaleFromObjectToObject(*flat);
  EXPECT_EQ(kept, (Point{4, 1})) << "no infinity or NaN for an object without size";
}

TEST(UtilsTest, LiftingKeepsThePlaceOnScreenAndPutsBack) {
  auto root = std::make_shared<Sprite>();
  auto panel = std::make_shared<Sprite>();
  panel->x = 100;
  panel->y = 50;
  panel->scaleX = panel->scaleY = 2;
  root->AddChild(panel);
  auto top = std::make_shared<Sprite>();
  root->AddChild(top);
  auto box = Box(10, 10);
  box->x = 5;
  box->y = 5;
  panel->AddChild(box);
  Utils::SetObjectOnStage(box, top.get());
  EXPECT_EQ(box->Parent(), top.get());
  // The box's origin lay at 100 + 5 * 2 = 110 and 50 + 5 * 2 = 60 before the lift, and must still
  // lie there. The box takes on the panel's scale of 2 because its new parent has none.
  EXPECT_EQ(box->LocalToGlobal({0, 0}), (Point{110, 60}));
  EXPECT_EQ((Point{box->scaleX, box->scaleY}), (Point{2, 2}));
  Utils::SetObjectOnStage(box, top.get());  // a second record, from the top layer
  Utils::SetObjectOnStageBack(box);         // uses the older record
  EXPECT_EQ(box->Parent(), panel.get());
  EXPECT_EQ((Point{box->x, box->y}), (Point{5, 5}));
  EXPECT_EQ(box->scaleX, 1);
  // The record still left was taken while the box was on the top layer, so this call moves it
  // there and not to the panel.
  Utils::SetObjectOnStageBack(box);
  EXPECT_EQ(box->Parent(), top.get());
  // An object that was never lifted has no record, and putting it back leaves it where it is.
  auto never = Box(1, 1);
  panel->AddChild(never);
  Utils::SetObjectOnStageBack(never);
  EXPECT_EQ(never->Parent(), panel.get());
}

TEST(UtilsTest, CallsOnceTheFrameRateIsSteady) {
  struct Case {
    double frameMs;
    double expectedSeconds;  // when the call comes, within one frame
  };
  // 200 steps last about 3.3, 8 and 20 seconds for the three cases, so each expected time lies
  // well inside its run, and a second call would still be counted.
  for (const Case& c : {Case{1000.0 / 60, 1.0}, Case{40, 4.8}, Case{100, 5.0}}) {
    harness::Harness h;
    ASSERT_TRUE(h.Ready());
    double calledAt = -1;
    double elapsed = 0;
    int calls = 0;
    Utils::CallFunctionWhenFPSNotLocked([&] {
      ++calls;
      calledAt = elapsed;
    });
    for (int i = 0; i < 200; ++i) {
      // The time moves on before the step, so a call made during the step notes the end of that
      // frame.
      elapsed += c.frameMs / 1000;
      h.Step(1, c.frameMs);
    }
    EXPECT_EQ(calls, 1) << c.frameMs;
    EXPECT_NEAR(calledAt, c.expectedSeconds, c.frameMs / 1000 + 1e-9) << c.frameMs;
  }
}

}  // namespace
}  // namespace vodurozarorezi::utils
