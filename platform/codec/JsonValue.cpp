// JSON views over nlohmann::json trees.
#include "platform/codec/JsonValue.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/codec/Json.h"

namespace platform::codec {
namespace {
// Views into a shared nlohmann::json tree: Parse puts the tree on the heap, and a view pairs a
// shared pointer to it with the raw address of one node, which Tree casts back to its real type.
// Navigation hands out child views with the same owner, so a node address stays valid while any
// view of that document lives. Tree does not check for null, so its callers test the node first,
// directly or through one of the Is tests.
const nlohmann::json& Tree(const void* node) { return *static_cast<const nlohmann::json*>(node); }
}  // namespace

core::Result<JsonValue> JsonValue::Parse(std::string_view text, std::size_t maxDepth) {
  auto parsed = Json::Parse(text, maxDepth);
  if (!parsed) return parsed.Error();
  auto document = std::make_shared<const nlohmann::json>(std::move(parsed).Value());
  // Taken before document is moved from; the move passes on ownership but leaves the tree where it
  // is, so the address still holds.
  const void* root = document.get();
  return JsonValue(std::move(document), root);
}

bool JsonValue::IsNull() const { return node && Tree(node).is_null(); }
bool JsonValue::IsObject() const { return node && Tree(node).is_object(); }
bool JsonValue::IsArray() const { return node && Tree(node).is_array(); }
bool JsonValue::IsString() const { return node && Tree(node).is_string(); }
bool JsonValue::IsBool() const { return node && Tree(node).is_boolean(); }
bool JsonValue::IsNumber() const { return node && Tree(node).is_number(); }
bool JsonValue::IsInteger() const { return node && Tree(node).is_number_integer(); }

std::size_t JsonValue::Size() const { return IsObject() || IsArray() ? Tree(node).size() : 0; }

JsonValue JsonValue::operator[](std::string_view key) const {
  if (!IsObject()) return {};
  const auto& object = Tree(node);
  auto it = object.find(key);
  return it == object.end() ? JsonValue() : Child(&*it);
}

JsonValue JsonValue::At(std::size_t index) const {
  // The bounds check must come first, because the const operator[] of nlohmann::json does not
  // check the index.
  if (!IsArray() || index >= Tree(node).size()) return {};
  return Child(&Tree(node)[index]);
}

std::vector<JsonValue> JsonValue::Elements() const {
  std::vector<JsonValue> out;
  if (!IsArray()) return out;
  out.reserve(Tree(node).size());
  for (const auto& element : Tree(node)) out.push_back(Child(&element));
  return out;
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::Members() const {
  std::vector<std::pair<std::string, JsonValue>> out;
  if (!IsObject()) return out;
  out.reserve(Tree(node).size());
  // items() gives references into the tree, so &value is the address of the stored node and not of
  // a loop copy.
  for (const auto& [key, value] : Tree(node).items()) out.emplace_back(key, Child(&value));
  return out;
}

std::string JsonValue::String(std::string_view fallback) const {
  return IsString() ? Tree(node).get_ref<const std::string&>() : std::string(fallback);
}

bool JsonValue::Bool(bool fallback) const { return IsBool() ? Tree(node).get<bool>() : fallback; }

double JsonValue::Number(double fallback) const { return IsNumber() ? Tree(node).get<double>() : fallback; }

std::int64_t JsonValue::Integer(std::int64_t fallback) const {
  if (!IsInteger()) return fallback;
  const auto& value = Tree(node);
  // A stored unsigned value can exceed the signed range: 9223372036854775808 would wrap to a
  // negative number in the final conversion, so it gives the fallback.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return fallback;
  return value.get<std::int64_t>();
}

std::string JsonValue::Dump() const { return node ? Tree(node).dump() : std::string(); }

}  // namespace platform::codec
