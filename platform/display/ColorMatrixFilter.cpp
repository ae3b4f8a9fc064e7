// Colour matrix composition: each adjustment is applied after the matrix built so far.
#include "platform/display/ColorMatrixFilter.h"

#include <cmath>
#include <numbers>

namespace platform::display {
namespace {
// Composes colour adjustments into one 4x5 matrix: each adjustment builds a matrix of its own and
// hands it to Concat, which multiplies it onto the stored values. The result therefore depends on
// call order. These three weights add up to 1, which lets saturation and hue changes leave greys
// as they are.
constexpr double LUMA_R = 0.299;
constexpr double LUMA_G = 0.587;
constexpr double LUMA_B = 0.114;
constexpr ColorMatrixFilter::Values IDENTITY{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}  // namespace

ColorMatrixFilter::ColorMatrixFilter() : values(IDENTITY) {}
ColorMatrixFilter::ColorMatrixFilter(const Values& matrix) : values(matrix) {}

void ColorMatrixFilter::Reset() { values = IDENTITY; }

// Each colour channel becomes 255 minus itself, so 200 turns into 55, and alpha is kept.
void ColorMatrixFilter::Invert() { Concat({-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0}); }

void ColorMatrixFilter::AdjustSaturation(double sat) {
  // Shifted so that -1 becomes factor 0 (pure luma grey), 0 becomes 1 (no change) and 1 becomes 2.
  sat += 1;
  double inv = 1 - sat, r = inv * LUMA_R, g = inv * LUMA_G, b = inv * LUMA_B;
  Concat({r + sat, g, b, 0, 0, r, g + sat, b, 0, 0, r, g, b + sat, 0, 0, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::AdjustContrast(double value) {
  // The offset holds mid-grey still: for 0.5, s is 1.5 and o is -64, so 128 stays 128 while 200
  // becomes 236.
  double s = value + 1, o = 128 * (1 - s);
  Concat({s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::AdjustBrightness(double value) {
  double v = value * 255;
  Concat({1, 0, 0, 0, v, 0, 1, 0, 0, v, 0, 0, 1, 0, v, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::AdjustHue(double value) {
  // The range -1..1 becomes half a turn either way; the factors in each colour row still add up to
  // 1.
  value *= std::numbers::pi;
  double c = std::cos(value), s = std::sin(value);
  Concat({LUMA_R + c * (1 - LUMA_R) + s * -LUMA_R,
          LUMA_G + c * -LUMA_G + s * -LUMA_G,
          LUMA_B + c * -LUMA_B + s * (1 - LUMA_B),
          0,
          0,
          LUMA_R + c * -LUMA_R + s * 0.143,
          LUMA_G + c * (1 - LUMA_G) + s * 0.14,
          LUMA_B + c * -LUMA_B + s * -0.283,
          0,
          0,
          LUMA_R + c * -LUMA_R + s * -(1 - LUMA_R),
          LUMA_G + c * -LUMA_G + s * LUMA_G,
          LUMA_B + c * (1 - LUMA_B) + s * LUMA_B,
          0,
          0,
          0,
          0,
          0,
          1,
          0});
}

void ColorMatrixFilter::Tint(std::uint32_t color, double amount) {
  double r = ((color >> 16) & 255) / 255.0, g = ((color >> 8) & 255) / 255.0, b = (color & 255) / 255.0;
  // Keeps a share q of the original colour and adds the tint scaled by the pixel's luma, so at
  // amount 1 white becomes the tint and black stays black.
  double q = 1 - amount, ra = amount * r, ga = amount * g, ba = amount * b;
  Concat({q + ra * LUMA_R,
          ra * LUMA_G,
          ra * LUMA_B,
          0,
          0,
          ga * LUMA_R,
          q + ga * LUMA_G,
          ga * LUMA_B,
          0,
          0,
          ba * LUMA_R,
          ba * LUMA_G,
          q + ba * LUMA_B,
          0,
          0,
          0,
          0,
          0,
          1,
          0});
}

void ColorMatrixFilter::Concat(const Values& m) {
  // Built in a separate array because each new row reads all four old rows.
  Values r{};
  for (int y = 0; y < 4; ++y) {
    int i = y * 5;
    for (int x = 0; x < 5; ++x) {
      // The offset of m joins only the last column. Brightness 0.2 and then contrast 0.5 gives 1.5
      // * 51 - 64 = 12.5; the other order gives -64 + 51 = -13.
      r[i + x] = m[i] * values[x] + m[i + 1] * values[x + 5] + m[i + 2] * values[x + 10] + m[i + 3] * values[x + 15] +
                 (x == 4 ? m[i + 4] : 0);
    }
  }
  values = r;
}

}  // namespace platform::display
