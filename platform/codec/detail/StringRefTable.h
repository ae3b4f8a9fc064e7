// The string reference table of one AMF 3 encoding. Each string is held as its place in the
// output (the writer puts its bytes there once), so adding a string allocates nothing but the
// table's own growth. Open addressing with linear probing over a power-of-two array kept at most
// half full: most lookups miss (a string met for the first time), and a miss probes to a gap.
// Clearing only starts a new generation, so a table kept between encodings costs nothing to empty.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/codec/ByteArray.h"

namespace platform::codec::detail {

class StringRefTable {
 public:
  void Clear() {
    count = 0;
    if (++generation == 0) {
      slots.assign(slots.size(), Slot{});
      generation = 1;
    }
  }

  // The index of a string added before, looked up in `out`; h is Hash(s).
  std::optional<std::uint32_t> Find(std::string_view s, std::uint32_t h, const ByteArray& out) const {
    if (slots.empty()) return std::nullopt;
    for (std::size_t i = h & Mask();; i = (i + 1) & Mask()) {
      const Slot& slot = slots[i];
      if (slot.generation != generation) return std::nullopt;
      if (slot.hash == h && slot.length == s.size() && Same(s, out, slot.offset)) return slot.index;
    }
  }

  // Adds the string whose bytes are at out[offset, offset + s.size()); it gets the next index.
  // A string is hashed once for its lookup and its addition.
  void Add(std::string_view s, std::uint32_t h, std::size_t offset) {
    if ((count + 1) * 2 > slots.size()) Grow();
    Place(Slot{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(s.size()), h, count++, generation});
  }

  // A multiplicative hash over 8-byte words: the strings are our own data, not an adversary's,
  // and most are short names and ids.
  static std::uint32_t Hash(std::string_view s) {
    constexpr std::uint64_t K = 0x9E3779B97F4A7C15ull;
    std::uint64_t h = s.size() * K;
    const char* p = s.data();
    std::size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      h = (std::rotl(h, 5) ^ w) * K;
    }
    if (n != 0) {
      // The last word overlaps the one before when there is one: one whole load, no partial copy.
      std::uint64_t w = 0;
      if (s.size() >= 8) {
        std::memcpy(&w, s.data() + s.size() - 8, 8);
      } else {
        std::memcpy(&w, p, n);
      }
      h = (std::rotl(h, 5) ^ w) * K;
    }
    // A product carries a word's bits only upwards: fold the high bits down before masking.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h);
  }

  std::size_t Capacity() const { return slots.size(); }
  void Release() {
    slots = {};
    count = 0;
  }

 private:
  struct Slot {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t hash = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
  };

  static bool Same(std::string_view s, const ByteArray& out, std::uint32_t offset) {
    return std::string_view(reinterpret_cast<const char*>(out.data()) + offset, s.size()) == s;
  }
  std::size_t Mask() const { return slots.size() - 1; }

  void Place(const Slot& s) {
    std::size_t i = s.hash & Mask();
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
  std::uint32_t count = 0;
  // Slots of other generations are empty; 0 is never current.
  std::uint32_t generation = 1;
};

}  // namespace platform::codec::detail
