// Blur, drop-shadow and glow settings and the room they need around an object.
#include "platform/display/BlurFilter.h"

#include <cmath>

namespace platform::display {

// Builds blur filters and works out how far their result reaches past the object. Both factories
// start from an equal blur on each axis and switch on the single colour and the object itself, and
// Padding derives its margins from the same public fields at each call.
BlurFilter::BlurFilter(double blurX, double blurY, double res) : blurX(blurX), blurY(blurY) { resolution = res; }

std::shared_ptr<BlurFilter> BlurFilter::CreateDropShadow(double distance, double angle, std::uint32_t color,
                                                         double alpha, double blur, double resolution) {
  auto f = std::make_shared<BlurFilter>(blur, blur, resolution);
  f->uniformColor = true;
  f->color = color;
  f->alpha = alpha;
  // The angle is in radians: distance 4 at 0.785 gives about 2.83 on each axis.
  f->offsetX = std::cos(angle) * distance;
  f->offsetY = std::sin(angle) * distance;
  f->drawObject = true;
  return f;
}

std::shared_ptr<BlurFilter> BlurFilter::CreateGlow(std::uint32_t color, double alpha, double blur, double resolution) {
  auto f = std::make_shared<BlurFilter>(blur, blur, resolution);
  f->uniformColor = true;
  f->color = color;
  f->alpha = alpha;
  f->drawObject = true;
  return f;
}

FragmentFilter::Margin BlurFilter::Padding() const {
  // Three sigmas, rounded up: a blur of 1 needs ceil(4.5) = 5 points.
  double mx = std::ceil(std::abs(blurX) * SIGMA_PER_BLUR * 3), my = std::ceil(std::abs(blurY) * SIGMA_PER_BLUR * 3);
  Margin m{mx, my, mx, my};
  // Only the side the copy moves towards grows: blur 1 with offsetX -4 gives left 9 and right 5.
  if (offsetX > 0)
    m.right += offsetX;
  else
    m.left -= offsetX;
  if (offsetY > 0)
    m.bottom += offsetY;
  else
    m.top -= offsetY;
  return m;
}

}  // namespace platform::display
