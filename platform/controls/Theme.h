// Styles controls by name. A theme maps a style name (a control's kind, such as "ScrollContainer",
// or a name the game gives a single control) to a function that sets the control up. A control
// asks the current theme once, before its first layout: first for its kind, then for its own
// style name. With no current theme controls keep their defaults.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::controls {

class Control;

class Theme {
 public:
  using Styler = std::function<void(Control&)>;
  virtual ~Theme() = default;

  void SetStyle(const std::string& name, Styler styler);
  void RemoveStyle(const std::string& name);
  bool HasStyle(const std::string& name) const;
  // Runs the style of the name; false when there is none.
  bool Apply(const std::string& name, Control& control) const;

  // The theme controls ask; nullptr for none. The caller keeps it alive.
  static std::shared_ptr<Theme> Current() { return current; }
  static void SetCurrent(std::shared_ptr<Theme> theme) { current = std::move(theme); }

 private:
  std::map<std::string, Styler> styles;
  static inline std::shared_ptr<Theme> current;
};

}  // namespace platform::controls
