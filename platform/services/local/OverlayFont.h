// The platform layer's own text face for the overlays it draws (login sheet, dialogs, house ads,
// banners): a 5x8 pixel font of printable ASCII, built in code and registered once with the font
// registry. Other characters draw as "?".
#pragma once

#include <string>

namespace platform::services::local {

class OverlayFont {
 public:
  static inline const std::string NAME = "services-overlay";
  // Registers the font when the registry does not hold it (again after a registry Clear).
  static const std::string& Ensure();
  // Replaces characters the font lacks by "?".
  static std::string Printable(const std::string& text);
};

}  // namespace platform::services::local
