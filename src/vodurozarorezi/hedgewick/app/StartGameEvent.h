// What the pre-game launcher reports once a completed pre-game panel has left the screen.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::hedgewick::app {

class StartGameEvent : public platform::core::Event {
 public:
  static inline const std::string PLAY_OFFLINE = "play_offline";
  static inline const std::string PLAY_MULTIPLAYER = "play_multiplayer";
  static inline const std::string IN_GAME_SELECTION_COMPLETED = "in_game_selection_completed";

  explicit StartGameEvent(std::string type, std::any params = {}) : Event(std::move(type), std::move(params)) {}
};

}  // namespace vodurozarorezi::hedgewick::app
