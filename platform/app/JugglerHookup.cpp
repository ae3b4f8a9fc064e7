// Frame-loop hook of the main juggler.
#include "platform/app/JugglerHookup.h"

namespace platform::app {

// Advances one juggler from the frame loop and installs it as the global instance, keeping the
// previous one so that destruction can put it back.
JugglerHookup::JugglerHookup(runtime::Application& application, std::shared_ptr<tween::Juggler> value)
    : app(application),
      juggler(value ? std::move(value) : std::make_shared<tween::Juggler>()),
      previous(tween::Juggler::getInstance()) {
  std::weak_ptr<tween::Juggler> weak = juggler;
  hook = app.AddFrameHook(runtime::FramePhase::Tweens, [weak](double passedMs) {
    if (auto j = weak.lock()) j->AdvanceTime(passedMs / 1000.0);
  });
  tween::Juggler::SetInstance(juggler.get());
}

JugglerHookup::~JugglerHookup() {
  app.RemoveFrameHook(hook);
  // Restores only while this juggler is still the current one, so an instance set later stays in
  // place.
  if (tween::Juggler::getInstance() == juggler.get()) tween::Juggler::SetInstance(previous);
}

}  // namespace platform::app
