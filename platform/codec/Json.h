// JSON parsing (nlohmann::json underneath) with positioned errors and member access with defaults.
// Outside the platform this header is the way to nlohmann::json: nothing else includes the library.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Result.h"

namespace platform::codec {

class Json {
 public:
  // Errors carry the byte offset; deeper nesting than maxDepth is an error too.
  static core::Result<nlohmann::json> Parse(std::string_view text, std::size_t maxDepth = 256);

  // The member of an object when it is there and of the fallback's type, else the fallback.
  template <class T>
  static T Get(const nlohmann::json& object, std::string_view key, T fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
      return it->is_boolean() ? it->template get<bool>() : fallback;
    } else if constexpr (std::is_integral_v<T>) {
      return it->is_number_integer() ? it->template get<T>() : fallback;
    } else if constexpr (std::is_floating_point_v<T>) {
      return it->is_number() ? it->template get<T>() : fallback;
    } else {
      return it->is_string() ? it->template get<std::string>() : fallback;
    }
  }
  static std::string Get(const nlohmann::json& object, std::string_view key, const char* fallback) {
    return Get<std::string>(object, key, fallback);
  }
};

}  // namespace platform::codec
