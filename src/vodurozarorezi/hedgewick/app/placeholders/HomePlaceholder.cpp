#include "vodurozarorezi/hedgewick/app/placeholders/HomePlaceholder.h"

#include "platform/runtime/RuntimeEvents.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/app/placeholders/PlaceholderScreen.h"

namespace vodurozarorezi::hedgewick::app::placeholders {

using platform::runtime::KeyboardEvent;

HomePlaceholder::HomePlaceholder(platform::runtime::Application& application, double width, double height,
                                 std::function<void()> play)
    : app(application), onPlay(std::move(play)) {
  name = "HomePlaceholder";
  PlaceholderScreen::Build(*this, width, height, 0x3F7A3A, "HOME", "press a key to play");
}

HomePlaceholder::~HomePlaceholder() { Dispose(); }

void HomePlaceholder::Load() {
  auto* juggler = platform::tween::Juggler::getInstance();
  auto finish = [this] {
    if (disposed || loaded) return;
    loaded = true;
    keyListener = app.AddEventListener(KeyboardEvent::KEY_DOWN, [this](platform::core::Event& e) {
      auto* key = dynamic_cast<KeyboardEvent*>(&e);
      if (key == nullptr || key->keyCode == KeyboardEvent::BACK || asked || !onPlay) return;
      asked = true;
      onPlay();
    });
    DispatchEventWith(COMPLETE);
  };
  if (juggler == nullptr) {
    finish();
    return;
  }
  juggler->DelayCall(finish, 0)->SetOwner(this);
}

void HomePlaceholder::Dispose() {
  if (disposed) return;
  disposed = true;
  // The application may already be gone when the last holder lets go at the end of the run.
  if (keyListener != 0 && platform::runtime::Application::getInstance() == &app) app.RemoveEventListener(keyListener);
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::app::placeholders
