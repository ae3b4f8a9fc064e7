// Frame-loop hook of the main juggler.
#include "platform/tween/JugglerHookup.h"

namespace platform::tween {

JugglerHookup::JugglerHookup(runtime::Application& application, std::shared_ptr<Juggler> value)
    : app(application), juggler(value ? std::move(value) : std::make_shared<Juggler>()), previous(Juggler::instance) {
  // The hook holds the juggler weakly, so a frame that comes after it is gone does nothing.
  std::weak_ptr<Juggler> weak = juggler;
  hook = app.AddFrameHook(runtime::FramePhase::Tweens, [weak](double passedMs) {
    if (auto j = weak.lock()) j->AdvanceTime(passedMs / 1000.0);
  });
  Juggler::instance = juggler.get();
}

JugglerHookup::~JugglerHookup() {
  app.RemoveFrameHook(hook);
  // Restores the previous instance only while this juggler is still current, so one set in the
  // meantime stays.
  if (Juggler::instance == juggler.get()) Juggler::instance = previous;
}

}  // namespace platform::tween
