// Internal to the local services: JSON documents in the service store. A document that is
// missing, not JSON or of the wrong kind reads as the fallback (and is traced), so a damaged
// entry never stops a service.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/codec/Json.h"
#include "platform/core/Trace.h"
#include "platform/services/ServiceStore.h"

namespace platform::services::local {

inline nlohmann::json LoadJson(const ServiceStore& store, const std::string& key, nlohmann::json fallback) {
  auto text = store.Read(key);
  if (!text) return fallback;
  auto parsed = codec::Json::Parse(*text);
  if (!parsed) {
    core::Trace("services: ignoring damaged entry " + key + " (" + parsed.Error().message + ")");
    return fallback;
  }
  nlohmann::json& doc = parsed.Value();
  bool sameKind = doc.type() == fallback.type() || (doc.is_number() && fallback.is_number());
  if (!sameKind) {
    core::Trace("services: ignoring damaged entry " + key);
    return fallback;
  }
  return std::move(doc);
}

inline void SaveJson(ServiceStore& store, const std::string& key, const nlohmann::json& doc) {
  // Text that is not UTF-8 is kept with replacement characters rather than lost.
  if (!store.Write(key, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)))
    core::Trace("services: could not keep " + key);
}

// A string field, or "" when absent or not a string.
inline std::string TextField(const nlohmann::json& obj, const char* name) {
  if (!obj.is_object()) return {};
  auto it = obj.find(name);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace platform::services::local
