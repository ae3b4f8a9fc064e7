// JSON parsing with positioned errors.
#include "platform/codec/Json.h"

namespace platform::codec {
namespace {
struct TooDeep {
  std::size_t depth;
};
}  // namespace

core::Result<nlohmann::json> Json::Parse(std::string_view text, std::size_t maxDepth) {
  auto guard = [maxDepth](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (static_cast<std::size_t>(depth) > maxDepth) throw TooDeep{static_cast<std::size_t>(depth)};
    return true;
  };
  try {
    return nlohmann::json::parse(text.begin(), text.end(), guard);
  } catch (const nlohmann::json::parse_error& e) {
    return core::Error{std::string("json: ") + e.what(), e.byte > 0 ? e.byte - 1 : 0};
  } catch (const TooDeep&) {
    return core::Error{"json: nesting deeper than " + std::to_string(maxDepth), 0};
  } catch (const nlohmann::json::exception& e) {
    // A number beyond double (out_of_range) or bytes that are not UTF-8 (type_error) in text
    // that is otherwise well formed.
    return core::Error{std::string("json: ") + e.what(), 0};
  }
}

}  // namespace platform::codec
