// Pop-up events and the truthiness of their params.
#include "vodurozarorezi/events/PopUpEvent.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace vodurozarorezi::events {

// Builds pop-up events whose params are either a value that counts as true or the bool false. The
// constructor tests the params with Truthy and replaces an empty any, a zero, NaN or an empty
// string with false, so listeners need not handle each of those. ParamsTrue applies the same test
// to events of other classes.
PopUpEvent::PopUpEvent(std::string eventType, std::any eventParams, bool eventBubbles)
    : Event(std::move(eventType), Truthy(eventParams) ? std::move(eventParams) : std::any(false), eventBubbles) {}

bool PopUpEvent::Truthy(const std::any& value) {
  if (!value.has_value()) return false;
  if (auto* b = std::any_cast<bool>(&value)) return *b;
  if (auto* i = std::any_cast<int>(&value)) return *i != 0;
  if (auto* i = std::any_cast<std::int64_t>(&value)) return *i != 0;
  if (auto* u = std::any_cast<std::uint32_t>(&value)) return *u != 0;
  if (auto* d = std::any_cast<double>(&value)) return *d != 0 && !std::isnan(*d);
  if (auto* s = std::any_cast<std::string>(&value)) return !s->empty();
  if (auto* c = std::any_cast<const char*>(&value)) return *c && **c;
  if (auto* p = std::any_cast<std::shared_ptr<void>>(&value)) return *p != nullptr;
  if (std::any_cast<std::nullptr_t>(&value)) return false;
  // any_cast matches the exact stored type, so a type not listed above counts as true.
  return true;
}

bool PopUpEvent::ParamsTrue(const platform::core::Event& event) {
  auto* b = event.Params<bool>();
  return b ? *b : Truthy(event.params);
}

}  // namespace vodurozarorezi::events
