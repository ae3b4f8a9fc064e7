// The profile's events.
#include "vodurozarorezi/events/UserProfileEvent.h"

namespace vodurozarorezi::events {

// The type and params are taken by value and moved on to the base event.
UserProfileEvent::UserProfileEvent(std::string eventType, std::any eventParams)
    : Event(std::move(eventType), std::move(eventParams)) {}

}  // namespace vodurozarorezi::events
