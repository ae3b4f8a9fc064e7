/*
 * Plays the part of a match with nothing but a frame counter and a key press. Load reports
 * STAGE_LOADED, StartStage attaches the key listener and sends the two start events, UpdateStage
 * counts frames, and the first accepted key sends STAGE_FINISH. Keys have no effect before
 * StartStage, since no listener exists until then.
 */
#include "vodurozarorezi/hedgewick/app/placeholders/StagePlaceholder.h"

#include "platform/runtime/RuntimeEvents.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/app/placeholders/PlaceholderScreen.h"
#include "vodurozarorezi/hedgewick/app/services/StageEvent.h"

namespace vodurozarorezi::hedgewick::app::placeholders {

using platform::runtime::KeyboardEvent;
using services::StageEvent;

StagePlaceholder::StagePlaceholder(platform::runtime::Application& application, double width, double height,
                                   std::function<bool()> background)
    : app(application), inBackground(std::move(background)) {
  name = "StagePlaceholder";
  PlaceholderScreen::Build(*this, width, height, 0x6B4A2B, "STAGE", "press a key to leave");
  counter = PlaceholderScreen::Text(width, height * 0.1, "", 10);
  counter->y = height * 0.8;
  AddChild(counter);
}

StagePlaceholder::~StagePlaceholder() { Dispose(); }

void StagePlaceholder::Load() {
  auto loaded = [this] {
    if (!disposed) DispatchEventWith(StageEvent::STAGE_LOADED);
  };
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    // Owned by this, so Dispose can cancel the call while it is pending.
    juggler->DelayCall(loaded, 0)->SetOwner(this);
  } else {
    // With no juggler the event is sent inside Load, so its listeners must already be attached.
    loaded();
  }
}

void StagePlaceholder::StartStage() {
  // A repeated start would register a second listener and send the start events again.
  if (started || disposed) return;
  started = true;
  keyListener = app.AddEventListener(KeyboardEvent::KEY_DOWN, [this](platform::core::Event& e) {
    auto* key = dynamic_cast<KeyboardEvent*>(&e);
    if (key == nullptr || key->keyCode == KeyboardEvent::BACK || finished) return;
    finished = true;
    DispatchEventWith(StageEvent::STAGE_FINISH);
  });
  DispatchEventWith(StageEvent::STAGE_BEFORE_STARTED);
  DispatchEventWith(StageEvent::STAGE_STARTED);
}

void StagePlaceholder::UpdateStage() {
  // Frames in the background are not counted; an empty inBackground counts as foreground.
  if (disposed || (inBackground && inBackground())) return;
  ++updates;
  if (counter) counter->SetText("frames " + std::to_string(updates));
}

void StagePlaceholder::Dispose() {
  if (disposed) return;
  disposed = true;
  // The application may already be gone when the last holder lets go at the end of the run.
  if (keyListener != 0 && platform::runtime::Application::getInstance() == &app) app.RemoveEventListener(keyListener);
  // Drops a STAGE_LOADED call that has not run yet, as it captures this.
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::app::placeholders
