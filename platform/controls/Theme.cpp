// Style registry.
#include "platform/controls/Theme.h"

namespace platform::controls {

void Theme::SetStyle(const std::string& name, Styler styler) {
  // An empty styler removes the name, so Apply never finds a stored function it cannot call.
  if (styler) {
    styles[name] = std::move(styler);
  } else {
    styles.erase(name);
  }
}

void Theme::RemoveStyle(const std::string& name) { styles.erase(name); }

bool Theme::HasStyle(const std::string& name) const { return styles.count(name) != 0; }

bool Theme::Apply(const std::string& name, Control& control) const {
  auto it = styles.find(name);
  if (it == styles.end()) return false;
  // Runs a copy, so a styler may replace or remove its own entry while it runs.
  Styler styler = it->second;
  styler(control);
  return true;
}

}  // namespace platform::controls
