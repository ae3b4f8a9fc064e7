// A 4x5 colour matrix applied to every pixel (on straight, not premultiplied, colour). The
// adjust functions compose onto the current matrix in call order; each takes -1..1.
#pragma once

#include <array>
#include <cstdint>

#include "platform/display/FragmentFilter.h"

namespace platform::display {

class ColorMatrixFilter : public FragmentFilter {
 public:
  using Values = std::array<double, 20>;  // rows r, g, b, a: 4 factors and an offset (0..255)

  ColorMatrixFilter();
  explicit ColorMatrixFilter(const Values& matrix);

  // Back to the identity.
  void Reset();
  void Invert();
  void AdjustSaturation(double saturation);
  void AdjustContrast(double contrast);
  void AdjustBrightness(double brightness);
  void AdjustHue(double hue);
  // Moves the colours towards `color` by amount (0..1).
  void Tint(std::uint32_t color, double amount = 1);
  // Applies `other` after the current matrix.
  void Concat(const Values& other);

  const Values& Matrix() const { return values; }
  void SetMatrix(const Values& value) { values = value; }

 private:
  Values values;
};

}  // namespace platform::display
