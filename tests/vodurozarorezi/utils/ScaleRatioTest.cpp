/*
 * Builds a ScaleRatio from made-up device measures and checks the resolution class and the scales
 * it derives. Density is corrected for content scale and then divided by a reference density, 326
 * for phones and 264 for tablets; the interface scale follows from that result.
 */
#include <gtest/gtest.h>

#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::utils {
namespace {

ScaleRatio::DeviceMeasure Phone(double dpi, double w, double h) {
  ScaleRatio::DeviceMeasure m;
  m.screenDpi = dpi;
  m.nativeWidth = w;
  m.nativeHeight = h;
  return m;
}

TEST(ScaleRatioTest, ResolutionThreshold) {
  struct Case {
    double w, h;
    const char* resolution;
    double textScale, textureScale;
  };
  // The longer side decides in either orientation: 1280 is still low, and 1281 is the first high
  // value.
  for (const Case& c : {Case{1280, 720, "low", 2, 0.5}, Case{720, 1280, "low", 2, 0.5}, Case{1281, 720, "high", 1, 1},
                        Case{2560, 1440, "high", 1, 1}}) {
    ScaleRatio s(Phone(326, c.w, c.h));
    EXPECT_EQ(s.Resolution, c.resolution) << c.w << "x" << c.h;
    EXPECT_EQ(s.TextScale, c.textScale);
    EXPECT_EQ(s.TextureScale(), c.textureScale);
  }
}

TEST(ScaleRatioTest, ScalesFromTheCorrectedDensity) {
  struct Case {
    const char* name;
    ScaleRatio::DeviceMeasure m;
    double scale, interfaceScale, stageTextScale;
    int originalDpi;
  };
  auto tablet = Phone(264, 2048, 1536);
  tablet.isTablet = true;
  auto retina = Phone(652, 2048, 1536);  // content scale 2 over a native contents scale of 2
  retina.contentScaleFactor = 2;
  retina.supportsHighResolutions = true;
  retina.nativeContentsScaleFactor = 2;
  auto scaledContent = Phone(652, 1920, 1080);
  scaledContent.contentScaleFactor = 2;
  // The expected interface scales fit 0.85 + 0.5 x Scale with a floor of 1: a Scale of 0.5 gives
  // 1.1, while 65 / 326 would give about 0.95 and is raised.
  const std::vector<Case> cases = {
      {"phone at 326", Phone(326, 1920, 1080), 1, 1.35, 1, 326},
      {"tablet at 264", tablet, 1, 1.35, 1, 264},
      {"half density", Phone(163, 800, 480), 0.5, 1.1, 0.5, 326},
      {"very low density: interface scale raised to 1", Phone(65, 800, 480), 65 / 326.0, 1, 65 / 326.0, 326},
      {"native scale undoes content scale", retina, 2, 1.85, 1, 326},
      {"content scale without high resolutions", scaledContent, 1, 1.35, 1, 326},
  };
  for (const auto& c : cases) {
    ScaleRatio s(c.m);
    EXPECT_DOUBLE_EQ(s.Scale, c.scale) << c.name;
    EXPECT_DOUBLE_EQ(s.InterfaceScale, c.interfaceScale) << c.name;
    EXPECT_DOUBLE_EQ(s.StageTextScale, c.stageTextScale) << c.name;
    EXPECT_EQ(s.originalDPI, c.originalDpi) << c.name;
  }
}

TEST(ScaleRatioTest, TheCorrectedDensityIsWhole) {
  // 326.9 is cut to 326 and gives exactly 1; rounding to 327 would give about 1.003.
  ScaleRatio s(Phone(326.9, 1920, 1080));
  EXPECT_DOUBLE_EQ(s.Scale, 1);
}

}  // namespace
}  // namespace vodurozarorezi::utils
