// The toolkit's general event.
#include "vodurozarorezi/events/GenericEvent.h"

namespace vodurozarorezi::events {

GenericEvent::GenericEvent(std::string eventType, std::any eventParams, bool eventBubbles)
    : Event(std::move(eventType), std::move(eventParams), eventBubbles) {}

}  // namespace vodurozarorezi::events
