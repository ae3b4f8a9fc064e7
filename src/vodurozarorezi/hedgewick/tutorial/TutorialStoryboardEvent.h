// The event a tutorial step sends when a tap hits its arrow. It does not bubble.
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::hedgewick::tutorial {

class TutorialStoryboardEvent : public platform::core::Event {
 public:
  static inline const std::string ARROW_CLICKED = "arrow_clicked";

  explicit TutorialStoryboardEvent(const std::string& type, std::any params = {})
      : platform::core::Event(type, std::move(params)) {}
};

}  // namespace vodurozarorezi::hedgewick::tutorial
