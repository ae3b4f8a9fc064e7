// Identity and edge kind of AMF values.
#include "platform/codec/AmfValue.h"

#include "platform/codec/Record.h"
#include "platform/codec/detail/AmfNodes.h"

namespace platform::codec {

// Answers questions about a value by visiting its storage and testing at compile time whether the
// held kind has the AmfRef calls, so scalar kinds fall through to false or null. An expired weak
// edge still counts as weak but has no identity.
bool AmfValue::IsWeak() const {
  return std::visit(
      [](const auto& v) {
        if constexpr (requires { v.IsWeak(); }) {
          return v.IsWeak();
        } else {
          return false;
        }
      },
      storage);
}

const void* AmfValue::Identity() const {
  return std::visit(
      [](const auto& v) -> const void* {
        if constexpr (requires { v.Get(); }) {
          return v.Get().get();
        } else {
          return nullptr;
        }
      },
      storage);
}

// The pointer leads into `members`, so a Set that appends can invalidate it.
const AmfValue* AmfObject::Get(std::string_view name) const {
  for (const auto& m : members)
    if (m.name == name) return &m.value;
  return nullptr;
}

void AmfObject::Set(std::string name, AmfValue value) {
  for (auto& m : members)
    if (m.name == name) {
      m.value = std::move(value);
      return;
    }
  members.push_back({std::move(name), std::move(value)});
}

}  // namespace platform::codec
