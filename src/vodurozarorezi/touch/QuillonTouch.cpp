// Touch thresholds.
#include "vodurozarorezi/touch/QuillonTouch.h"

#include <cmath>
#include <memory>

#include "platform/runtime/Application.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::touch {

// Turns a density into a whole number of pixels, rounding halves up: 160 gives 12.698, so 13. The
// negated comparison also catches not a number, which yields 0 like zero, negative and infinite
// values.
std::uint32_t QuillonTouch::SlopForDpi(double dpi) {
  if (!(dpi > 0) || !std::isfinite(dpi)) return 0;
  return static_cast<std::uint32_t>(std::floor(0.07936507936507936 * dpi + 0.5));
}

std::uint32_t QuillonTouch::DEFAULT_SLOP() {
  // Worked out once, so a later change of density has no effect. Without an application 160 is
  // assumed.
  static const std::uint32_t slop = [] {
    const auto* app = platform::runtime::Application::getInstance();
    return SlopForDpi(app != nullptr ? app->Screen().dpi : 160);
  }();
  return slop;
}

// MinVelocity reads the other two members, so they must stay declared before it. A scale of 1
// gives an offset of 75 and a velocity of 150 / 500 = 0.3 per millisecond.
QuillonTouch::QuillonTouch(double uiScale) : MinOffset(25 + 50 * uiScale), MinVelocity(2 * MinOffset / MaxDuration) {}

QuillonTouch* QuillonTouch::getInstance() {
  static std::unique_ptr<QuillonTouch> instance;
  if (!instance) instance = std::make_unique<QuillonTouch>(utils::ScaleRatio::getInstance()->Scale);
  return instance.get();
}

}  // namespace vodurozarorezi::touch
