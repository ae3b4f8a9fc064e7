/*
 * Wraps a shared payload in an event and reads it back; a null payload goes in as an empty any,
 * and ParamsOf gives null for it.
 */
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnEvent.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

SpawnEvent::SpawnEvent(std::string type, std::shared_ptr<SpawnParams> params)
    : Event(std::move(type), params ? std::any(std::move(params)) : std::any()) {}

std::shared_ptr<SpawnParams> SpawnEvent::ParamsOf(const platform::core::Event& event) {
  const auto* params = event.Params<std::shared_ptr<SpawnParams>>();
  return params ? *params : nullptr;
}

}  // namespace vodurozarorezi::hedgewick::stages::spawns
