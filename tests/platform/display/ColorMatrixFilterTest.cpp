// Colour matrix composition: adjustments compose in call order and reset to the identity.
#include <gtest/gtest.h>

#include "platform/display/ColorMatrixFilter.h"

namespace platform::display {
namespace {

// Applies the matrix to a straight colour in 0..255.
std::array<double, 4> Apply(const ColorMatrixFilter::Values& m, std::array<double, 4> c) {
  // The matrix has four rows of five: four factors for the colour's components, then an offset in
  // 0..255 units. Nothing is clamped, so a result may leave that range and still be compared
  // exactly.
  std::array<double, 4> r{};
  for (int row = 0; row < 4; ++row)
    r[row] = m[row * 5] * c[0] + m[row * 5 + 1] * c[1] + m[row * 5 + 2] * c[2] + m[row * 5 + 3] * c[3] + m[row * 5 + 4];
  return r;
}

TEST(ColorMatrixFilterTest, AdjustmentsComposeInCallOrder) {
  // Both filters get the same two adjustments in opposite order, so equal results would mean that
  // the order is lost.
  ColorMatrixFilter a, b;
  a.AdjustBrightness(0.2);
  a.AdjustContrast(0.5);  // brightness first, then contrast
  b.AdjustContrast(0.5);
  b.AdjustBrightness(0.2);
  std::array<double, 4> grey{100, 100, 100, 255};
  // (100 + 51) * 1.5 - 64 = 162.5 versus 100 * 1.5 - 64 + 51 = 137
  EXPECT_NEAR(Apply(a.Matrix(), grey)[0], 162.5, 1e-9);
  EXPECT_NEAR(Apply(b.Matrix(), grey)[0], 137, 1e-9);
}

TEST(ColorMatrixFilterTest, KnownAdjustments) {
  struct Case {
    const char* name;
    std::function<void(ColorMatrixFilter&)> adjust;
    std::array<double, 4> in, out;
  };
  // Red alone shows the grey weight: 255 * 0.299 = 76.245 in all three channels. A full white tint
  // gives the same grey, and an amount of 0 leaves the colour untouched. Inverting maps 100 to 255
  // - 100 = 155 and keeps the alpha of 7.
  const Case cases[] = {
      {"desaturate",
       [](ColorMatrixFilter& f) { f.AdjustSaturation(-1); },
       {255, 0, 0, 255},
       {76.245, 76.245, 76.245, 255}},
      {"hue by zero", [](ColorMatrixFilter& f) { f.AdjustHue(0); }, {10, 20, 30, 40}, {10, 20, 30, 40}},
      {"full tint", [](ColorMatrixFilter& f) { f.Tint(0xFFFFFF, 1); }, {255, 0, 0, 255}, {76.245, 76.245, 76.245, 255}},
      {"no tint", [](ColorMatrixFilter& f) { f.Tint(0x00FF00, 0); }, {255, 0, 0, 255}, {255, 0, 0, 255}},
      {"invert", [](ColorMatrixFilter& f) { f.Invert(); }, {255, 0, 100, 7}, {0, 255, 155, 7}},
      {"reset",
       [](ColorMatrixFilter& f) {
         f.AdjustHue(0.5);
         f.Reset();
       },
       {1, 2, 3, 4},
       {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Adjustments accumulate in a filter, so each case starts with a new one.
    ColorMatrixFilter f;
    c.adjust(f);
    auto got = Apply(f.Matrix(), c.in);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.out[i], 1e-6);
  }
}

}  // namespace
}  // namespace platform::display
