// The interface toolkit's general event: a type and any params, carried unchanged. Every button
// and tappable widget sends "item_tapped"; panels that finish a task send "completed".
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::events {

class GenericEvent : public platform::core::Event {
 public:
  static inline const std::string OBJECT_TAPPED = "item_tapped";
  static inline const std::string COMPLETED = "completed";

  explicit GenericEvent(std::string type, std::any params = {}, bool bubbles = false);
};

}  // namespace vodurozarorezi::events
