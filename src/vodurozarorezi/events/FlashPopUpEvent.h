// The pop-up event of static managers whose dispatcher is the runtime's own: the matchmaking and
// private-room managers send "flash_popup_close" when their panel closes. Params are carried
// unchanged, and a copy carries the same params.
#pragma once

#include <any>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::events {

class FlashPopUpEvent : public platform::core::Event {
 public:
  static inline const std::string FLASH_POPUP_CLOSE = "flash_popup_close";

  explicit FlashPopUpEvent(std::string type, std::any params = {}, bool bubbles = false);
};

}  // namespace vodurozarorezi::events
