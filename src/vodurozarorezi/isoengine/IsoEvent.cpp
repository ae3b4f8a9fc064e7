/*
 * Wraps the payload pointer in the base event's std::any, leaving it empty for a null pointer, and
 * reads it back as null when absent.
 */
#include "vodurozarorezi/isoengine/IsoEvent.h"

namespace vodurozarorezi::isoengine {

IsoEvent::IsoEvent(std::string type, std::shared_ptr<IsoEventParams> params, bool bubbles, bool cancelable)
    : Event(std::move(type), params ? std::any(std::move(params)) : std::any(), bubbles, cancelable) {}

std::shared_ptr<IsoEventParams> IsoEvent::ParamsOf(const platform::core::Event& event) {
  const auto* params = event.Params<std::shared_ptr<IsoEventParams>>();
  return params ? *params : nullptr;
}

}  // namespace vodurozarorezi::isoengine
