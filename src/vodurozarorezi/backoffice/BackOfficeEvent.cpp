// The back office's events.
#include "vodurozarorezi/backoffice/BackOfficeEvent.h"

namespace vodurozarorezi::backoffice {

BackOfficeEvent::BackOfficeEvent(std::string eventType, std::any eventParams)
    : Event(std::move(eventType), std::move(eventParams)) {}

}  // namespace vodurozarorezi::backoffice
