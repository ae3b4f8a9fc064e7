// The shop-panel navigator's event.
#include "vodurozarorezi/hedgewick/events/ShopEvent.h"

namespace vodurozarorezi::hedgewick::events {

ShopEvent::ShopEvent(std::string eventType, std::any eventParams)
    : Event(std::move(eventType), std::move(eventParams)) {}

}  // namespace vodurozarorezi::hedgewick::events
