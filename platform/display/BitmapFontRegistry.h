// Fonts by name for every TextField. A text field holds its font, so an unregistered font stays
// alive while any text uses it: unregistering lets the registry's hold go, and the font (with its
// page textures) is released when the last text field lets go too.
#pragma once

#include <memory>
#include <string>

#include "platform/display/BitmapFont.h"

namespace platform::display {

class BitmapFontRegistry {
 public:
  // Registers under `name` (the font's own name when empty), replacing an earlier one.
  static void Register(std::shared_ptr<BitmapFont> font, const std::string& name = {});
  static std::shared_ptr<BitmapFont> Get(const std::string& name);
  // Removes the name and releases the registry's hold on the font.
  static void Unregister(const std::string& name);
  static bool Has(const std::string& name);
  // Forgets every font (tests, shutdown).
  static void Clear();
};

}  // namespace platform::display
