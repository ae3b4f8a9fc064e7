// A named look of interface text: bitmap font, size (a ceiling for auto-scaled text), colour
// and horizontal alignment ("left", "right", "center"; empty when not set, which centres).
#pragma once

#include <cstdint>
#include <string>

namespace vodurozarorezi::utils {

struct TextFormat {
  std::string font;
  double size = 12;
  std::uint32_t color = 0x000000;
  std::string align;
};

}  // namespace vodurozarorezi::utils
