// The game's touch thresholds, worked out once from the screen's density and the UI scale.
// The map view reads MinOffset: the least travel of a quick touch that counts as a swipe.
#pragma once

#include <cstdint>

namespace vodurozarorezi::touch {

class QuillonTouch {
 public:
  // round(DPI / 12.6) native pixels, from the screen's reported DPI at the first call.
  static std::uint32_t DEFAULT_SLOP();
  static std::uint32_t SlopForDpi(double dpi);

  // Made at the first call, from the UI scale (ScaleRatio's Scale) at that moment.
  static QuillonTouch* getInstance();

  explicit QuillonTouch(double uiScale);

  std::uint32_t MaxDuration = 500;  // ms
  double MinOffset;                 // 25 + 50 x the UI scale
  double MinVelocity;               // 2 x MinOffset / MaxDuration
};

}  // namespace vodurozarorezi::touch
