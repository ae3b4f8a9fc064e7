/*
 * Shows a small panel that reports one key press and can be closed with or without the pop-up
 * manager. The key listener sends COMPLETED once; Close then takes the panel off the manager's
 * list if it is there, sends POPUP_CLOSE and disposes. The done, closing and disposed flags keep
 * each of these steps from running twice.
 */
#include "vodurozarorezi/hedgewick/app/placeholders/PreGamePlaceholder.h"

#include <algorithm>

#include "platform/runtime/RuntimeEvents.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/app/placeholders/PlaceholderScreen.h"
#include "vodurozarorezi/popups/PopUpManager.h"

namespace vodurozarorezi::hedgewick::app::placeholders {

using platform::runtime::KeyboardEvent;

PreGamePlaceholder::PreGamePlaceholder(platform::runtime::Application& application, std::int32_t gameType)
    : app(application) {
  name = "PreGamePlaceholder";
  PlaceholderScreen::Build(*this, BACK_WIDTH, BACK_HEIGHT, 0x2B4A6B, "PRE-GAME " + std::to_string(gameType),
                           "press a key to start");
  keyListener = app.AddEventListener(KeyboardEvent::KEY_DOWN, [this](platform::core::Event& e) {
    auto* key = dynamic_cast<KeyboardEvent*>(&e);
    if (key == nullptr || key->keyCode == KeyboardEvent::BACK || done) return;
    done = true;
    DispatchEventWith(COMPLETED);
  });
}

PreGamePlaceholder::~PreGamePlaceholder() { Dispose(); }

void PreGamePlaceholder::Close() {
  if (disposed || closing) return;
  closing = true;
  // Keys pressed while the removal is under way must no longer send COMPLETED.
  done = true;
  // Needs a panel held by a shared_ptr. Captured by the removal callback, self keeps the panel
  // alive until that has run.
  auto self = std::dynamic_pointer_cast<popups::IPopUp>(shared_from_this());
  const auto* open = popups::PopUpManager::AllPopUp();
  // A panel the manager does not list has nothing to be removed from, so it closes at once.
  if (open == nullptr || std::find(open->begin(), open->end(), self) == open->end()) {
    DispatchEventWith(events::PopUpEvent::POPUP_CLOSE, false, false);
    Dispose();
    return;
  }
  popups::PopUpManager::RemovePopUp(self, [this, self] {
    DispatchEventWith(events::PopUpEvent::POPUP_CLOSE, false, false);
    Dispose();
  });
}

// Sends the event with true where Close sends false, and leaves disposal to a later call.
void PreGamePlaceholder::ForceClose() { DispatchEventWith(events::PopUpEvent::POPUP_CLOSE, false, true); }

void PreGamePlaceholder::Dispose() {
  if (disposed) return;
  disposed = true;
  // The application may already be gone when the last holder lets go at the end of the run.
  if (keyListener != 0 && platform::runtime::Application::getInstance() == &app) app.RemoveEventListener(keyListener);
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::app::placeholders
