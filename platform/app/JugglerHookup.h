// Drives a juggler from the frame loop: in the Tweens phase of every frame it advances the
// juggler by the frame's time (the shared clock's milliseconds since the last frame, as
// seconds). While it lives, its juggler is Juggler::getInstance(). Destroying it unhooks.
#pragma once

#include <memory>

#include "platform/runtime/Application.h"
#include "platform/tween/Juggler.h"

namespace platform::app {

class JugglerHookup {
 public:
  explicit JugglerHookup(runtime::Application& app,
                         std::shared_ptr<tween::Juggler> juggler = std::make_shared<tween::Juggler>());
  ~JugglerHookup();
  JugglerHookup(const JugglerHookup&) = delete;
  JugglerHookup& operator=(const JugglerHookup&) = delete;

  tween::Juggler& GetJuggler() { return *juggler; }
  const std::shared_ptr<tween::Juggler>& Shared() const { return juggler; }

 private:
  runtime::Application& app;
  std::shared_ptr<tween::Juggler> juggler;
  runtime::Application::HookId hook;
  tween::Juggler* previous;
};

}  // namespace platform::app
