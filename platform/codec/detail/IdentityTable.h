// The object reference table of one AMF 3 encoding: the address of each complex value written,
// with its index. Open addressing with linear probing over a power-of-two array kept at most half
// full, so that adding an object allocates nothing but the table's own growth. Clearing only
// starts a new generation.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/codec/detail/WarmUp.h"

namespace platform::codec::detail {

class IdentityTable {
 public:
  void Clear() {
    count = 0;
    if (++generation == 0) {
      slots.assign(slots.size(), Slot{});
      generation = 1;
    }
  }

  std::optional<std::uint32_t> Find(const void* p) const {
    if (slots.empty()) return std::nullopt;
    for (std::size_t i = Hash(p) & Mask();; i = (i + 1) & Mask()) {
      if (slots[i].generation != generation) return std::nullopt;
      if (slots[i].address == p) return slots[i].index;
    }
  }

  void Add(const void* p, std::uint32_t index) {
    if ((count + 1) * 2 > slots.size()) Grow();
    Place(Slot{p, index, generation});
    ++count;
  }

  // Starts loading the slots into the cache (see StringRefTable::Warm).
  void Warm() const { WarmUp(slots); }

  std::size_t Capacity() const { return slots.size(); }
  void Release() {
    slots = {};
    count = 0;
  }

 private:
  struct Slot {
    const void* address = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
  };

  static std::size_t Hash(const void* p) {
    auto v = reinterpret_cast<std::uintptr_t>(p);
    return static_cast<std::size_t>((v >> 4) * 0x9E3779B97F4A7C15ull >> 32);
  }
  std::size_t Mask() const { return slots.size() - 1; }

  void Place(const Slot& s) {
    std::size_t i = Hash(s.address) & Mask();
    while (slots[i].generation == generation) i = (i + 1) & Mask();
    slots[i] = s;
  }

  void Grow() {
    std::vector<Slot> old(slots.empty() ? 64 : slots.size() * 2);
    old.swap(slots);
    for (const Slot& s : old)
      if (s.generation == generation) Place(s);
  }

  std::vector<Slot> slots;
  std::size_t count = 0;
  // Slots of other generations are empty; 0 is never current.
  std::uint32_t generation = 1;
};

}  // namespace platform::codec::detail
