// The look shared by the stand-in screens: a full-stage coloured back, the screen's name and a
// line of help, in the platform's built-in overlay font.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace vodurozarorezi::hedgewick::app::placeholders {

class PlaceholderScreen {
 public:
  // Fills `into` with a back of width x height, the title and the help line.
  static void Build(platform::display::Sprite& into, double width, double height, std::uint32_t color,
                    const std::string& title, const std::string& help);
  static std::shared_ptr<platform::display::TextField> Text(double width, double height, const std::string& text,
                                                            double size);
};

}  // namespace vodurozarorezi::hedgewick::app::placeholders
