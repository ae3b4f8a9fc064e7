// Colour operations on display objects over the colour-matrix filter and image colours: panels
// tint their backs, widgets grey out what is unavailable, the map colours its ghosts and pins.
// Each call makes its own filter and hands it to the object, which then holds it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplayObject.h"
#include "platform/skeleton/Armature.h"

namespace vodurozarorezi::utils {

class ColorizeObject {
 public:
  // A new filter with the hue, saturation, brightness and contrast adjustments (each -1..1, 0
  // leaves the colour) applied in that order becomes the object's filter.
  static void Colorize(platform::display::DisplayObject& object, double hue = 0, double saturation = 0,
                       double brightness = 0, double contrast = 0);
  // Releases the object's filter, if any, and clears it.
  static void Decolorize(platform::display::DisplayObject& object);
  // A new filter tinting towards `tint` by `amount` becomes the object's filter.
  static void Tint(platform::display::DisplayObject& object, std::uint32_t tint, double amount = 1);
  // Colours every image among the displays of every slot (shown or not) of the armature;
  // 0xFFFFFF gives them their own colours back. Child armatures are left alone.
  static void ColorizeArmature(const platform::skeleton::Armature& armature, std::uint32_t color = 0xFF0000);
  // Animates the object's brightness from start to end in `time` seconds on the frame loop's
  // juggler (at once without one, or with a time of 0). An end of exactly 0 takes the filter off.
  static void BrightnessAnimation(const std::shared_ptr<platform::display::DisplayObject>& object,
                                  double startBrightness, double endBrightness, double time = 1);
};

}  // namespace vodurozarorezi::utils
