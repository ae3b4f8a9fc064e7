// The game-data manager's two events: the load barrier passed, and the join exchange finished.
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

class SocketGameDataEvent : public platform::core::Event {
 public:
  static inline const std::string ALLPLAYER_READY = "allplayer_ready";
  static inline const std::string CONNECTION_READY = "game_ready";

  explicit SocketGameDataEvent(const std::string& type) : Event(type) {}
};

}  // namespace vodurozarorezi::hedgewick::socketgamedata
