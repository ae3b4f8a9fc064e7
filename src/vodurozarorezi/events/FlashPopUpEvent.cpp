// The runtime-dispatched pop-up event.
#include "vodurozarorezi/events/FlashPopUpEvent.h"

namespace vodurozarorezi::events {

FlashPopUpEvent::FlashPopUpEvent(std::string eventType, std::any eventParams, bool eventBubbles)
    : Event(std::move(eventType), std::move(eventParams), eventBubbles) {}

}  // namespace vodurozarorezi::events
