// The back office's events.
#include "vodurozarorezi/events/BackOfficeEvent.h"

namespace vodurozarorezi::events {

BackOfficeEvent::BackOfficeEvent(std::string eventType, std::any eventParams)
    : Event(std::move(eventType), std::move(eventParams)) {}

}  // namespace vodurozarorezi::events
