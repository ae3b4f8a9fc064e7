// The social login sheet: the local identities to pick from ("identity0", ...), a name being
// typed for a new identity with its button ("create"), and "cancel".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace platform::services::local {

class LoginSheet : public display::Sprite {
 public:
  struct Actions {
    std::function<void(int index)> pick;
    std::function<void(const std::string& name)> create;
    std::function<void()> cancel;
  };

  static constexpr std::size_t MAX_NAME = 20;

  LoginSheet(double layerWidth, double layerHeight, const std::vector<std::string>& names, Actions actions);

  // Typing: printable ASCII is added up to MAX_NAME characters.
  void Type(char c);
  void Backspace();
  const std::string& TypedName() const { return typed; }

 private:
  void ShowTyped();

  std::shared_ptr<display::TextField> entry;
  std::string typed;
};

}  // namespace platform::services::local
