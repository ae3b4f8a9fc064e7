// The string reference table of one AMF 3 encoding. Each string is held as its place in the
// output (the writer puts its bytes there once), so adding a string allocates nothing but the
// table's own growth. Open addressing with linear probing over a power-of-two array.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/codec/ByteArray.h"

namespace platform::codec::detail {

class StringRefTable {
 public:
  void Clear() {
    if (count != 0) slots.assign(slots.size(), Slot{});
    count = 0;
  }

  // The index of a string added before, looked up in `out`.
  std::optional<std::uint32_t> Find(std::string_view s, const ByteArray& out) const {
    if (slots.empty()) return std::nullopt;
    const std::uint32_t h = Hash(s);
    for (std::size_t i = h & Mask();; i = (i + 1) & Mask()) {
      const Slot& slot = slots[i];
      if (slot.length == EMPTY) return std::nullopt;
      if (slot.hash == h && slot.length == s.size() && Same(s, out, slot.offset)) return slot.index;
    }
  }

  // Adds the string whose bytes are at out[offset, offset + s.size()); it gets the next index.
  void Add(std::string_view s, std::size_t offset) {
    if ((count + 1) * 4 > slots.size() * 3) Grow();
    Place(Slot{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(s.size()), Hash(s), count++});
  }

 private:
  static constexpr std::uint32_t EMPTY = 0xFFFFFFFF;
  struct Slot {
    std::uint32_t offset = 0;
    std::uint32_t length = EMPTY;
    std::uint32_t hash = 0;
    std::uint32_t index = 0;
  };

  static std::uint32_t Hash(std::string_view s) { return static_cast<std::uint32_t>(std::hash<std::string_view>{}(s)); }
  static bool Same(std::string_view s, const ByteArray& out, std::uint32_t offset) {
    return std::string_view(reinterpret_cast<const char*>(out.data()) + offset, s.size()) == s;
  }
  std::size_t Mask() const { return slots.size() - 1; }

  void Place(const Slot& s) {
    std::size_t i = s.hash & Mask();
    while (slots[i].length != EMPTY) i = (i + 1) & Mask();
    slots[i] = s;
  }

  void Grow() {
    std::vector<Slot> old(slots.empty() ? 64 : slots.size() * 2);
    old.swap(slots);
    for (const Slot& s : old)
      if (s.length != EMPTY) Place(s);
  }

  std::vector<Slot> slots;
  std::uint32_t count = 0;
};

}  // namespace platform::codec::detail
