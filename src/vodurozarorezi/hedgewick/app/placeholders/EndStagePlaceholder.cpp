/*
 * Shows the results of a finished stage and turns the first accepted key press into one answer
 * event. The constructor does the setup: it composes the results text, draws the panel and
 * registers the key listener. That listener captures this, so Dispose has to detach it, and the
 * destructor calls Dispose for a holder that did not.
 */
#include "vodurozarorezi/hedgewick/app/placeholders/EndStagePlaceholder.h"

#include <string>

#include "platform/runtime/RuntimeEvents.h"
#include "vodurozarorezi/hedgewick/app/placeholders/PlaceholderScreen.h"

namespace vodurozarorezi::hedgewick::app::placeholders {

using platform::runtime::KeyboardEvent;

EndStagePlaceholder::EndStagePlaceholder(platform::runtime::Application& application, std::int32_t waveReached,
                                         std::shared_ptr<interfaces::panels::enstagepanel::PlayerScoreInfo> score)
    : app(application) {
  name = "EndStagePlaceholder";
  std::string results = "wave " + std::to_string(waveReached);
  // A null score leaves just the wave on the line. With GoldGain 30 and GoldGainFromXp 5 the coins
  // read 35.
  if (score) {
    results += "  xp " + std::to_string(score->XpGain) + "  coins " +
               std::to_string(score->GoldGain + score->GoldGainFromXp) + "  diamonds " +
               std::to_string(score->GemGain) + "  kills " + std::to_string(score->MonsterKilled);
  }
  PlaceholderScreen::Build(*this, BACK_WIDTH, BACK_HEIGHT, 0x3B2B5B, "END OF STAGE",
                           "R to replay, another key to leave");
  auto line = PlaceholderScreen::Text(BACK_WIDTH, BACK_HEIGHT * 0.15, results, 10);
  line->y = BACK_HEIGHT * 0.7;
  AddChild(line);
  keyListener = app.AddEventListener(KeyboardEvent::KEY_DOWN, [this](platform::core::Event& e) {
    auto* key = dynamic_cast<KeyboardEvent*>(&e);
    if (key == nullptr || key->keyCode == KeyboardEvent::BACK || answered) return;
    // Set before the dispatch, so a key arriving while the answer is handled cannot send a second
    // one.
    answered = true;
    DispatchEventWith(key->keyCode == 'r' || key->keyCode == 'R' ? RETRY : FINISH);
  });
}

EndStagePlaceholder::~EndStagePlaceholder() { Dispose(); }

void EndStagePlaceholder::Dispose() {
  if (disposed) return;
  disposed = true;
  // An id of 0 means no listener was registered, and the instance check keeps the app reference
  // from being used after that application is gone.
  if (keyListener != 0 && platform::runtime::Application::getInstance() == &app) app.RemoveEventListener(keyListener);
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::app::placeholders
