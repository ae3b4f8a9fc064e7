// A Gaussian blur; in its shadow and glow forms a blurred copy of the object in one colour is
// drawn beneath it (offset by distance along angle for a drop shadow), the colour's alpha
// multiplied by `alpha`, which may exceed 1 to strengthen it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/FragmentFilter.h"

namespace platform::display {

class BlurFilter : public FragmentFilter {
 public:
  // Blur in points in each direction (0 is sharp).
  explicit BlurFilter(double blurX = 1, double blurY = 1, double resolution = 1);

  static std::shared_ptr<BlurFilter> CreateDropShadow(double distance = 4, double angle = 0.785,
                                                      std::uint32_t color = 0x000000, double alpha = 0.5,
                                                      double blur = 1, double resolution = 0.5);
  static std::shared_ptr<BlurFilter> CreateGlow(std::uint32_t color = 0xFFFF00, double alpha = 1, double blur = 1,
                                                double resolution = 0.5);

  double blurX;
  double blurY;
  // Shadow and glow: the uniform colour and its alpha factor, and where the copy goes.
  bool uniformColor = false;
  std::uint32_t color = 0;
  double alpha = 1;
  double offsetX = 0;
  double offsetY = 0;
  // Shadow and glow draw the object itself above the blurred copy.
  bool drawObject = false;

  Margin Padding() const override;

  // The Gaussian sigma, in points, of a blur of 1.
  static constexpr double SIGMA_PER_BLUR = 1.5;
};

}  // namespace platform::display
