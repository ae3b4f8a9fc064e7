// The string reference table of one AMF 3 encoding. Each string is held as its place in the
// output (the writer puts its bytes there once), so adding a string allocates nothing but the
// table's own growth. Open addressing with linear probing over a power-of-two array kept at most
// half full: most lookups miss (a string met for the first time), and a miss probes to a gap.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/codec/ByteArray.h"
#include "platform/codec/detail/WarmUp.h"

namespace platform::codec::detail {

class StringRefTable {
 public:
  // Empties the table; costs the slots the last value used, or one pass when it used many.
  void Clear() {
    if (entries.size() * 8 > slots.size()) {
      std::fill(slots.begin(), slots.end(), Slot{});
    } else {
      for (const Entry& e : entries) slots[e.slot] = Slot{};
    }
    entries.clear();
  }

  // The index of a string added before, looked up in `out`; h is Hash(s).
  std::optional<std::uint32_t> Find(std::string_view s, std::uint32_t h, const ByteArray& out) const {
    if (slots.empty()) return std::nullopt;
    for (std::size_t i = h & Mask();; i = (i + 1) & Mask()) {
      const Slot& slot = slots[i];
      if (slot.number == 0) return std::nullopt;
      if (slot.hash != h) continue;
      const Entry& e = entries[slot.number - 1];
      if (e.length == s.size() && Same(s, out, e.offset)) return slot.number - 1;
    }
  }

  // Adds the string whose bytes are at out[offset, offset + s.size()); it gets the next index.
  // A string is hashed once for its lookup and its addition.
  void Add(std::string_view s, std::uint32_t h, std::size_t offset) {
    if ((entries.size() + 1) * 2 > slots.size()) Grow();
    entries.push_back(Entry{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(s.size()), 0});
    Place(Slot{h, static_cast<std::uint32_t>(entries.size())});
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

  // Starts loading the slots into the cache, line after line, so that the lookups of an encoding
  // that follows do not each wait for memory: after the thread slept they are spread over a table
  // that is no longer cached.
  void Warm() const { WarmUp(slots); }

  std::size_t Capacity() const { return slots.size(); }
  void Release() {
    slots = {};
    entries = {};
  }

 private:
  // Eight bytes, so that the table a save needs stays small; the rest of a string's place is in
  // its entry, read only when the hash matches.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t number = 0;  // the string's index + 1; 0 for an empty slot
  };
  struct Entry {
    std::uint32_t offset;
    std::uint32_t length;
    std::uint32_t slot;
  };

  static bool Same(std::string_view s, const ByteArray& out, std::uint32_t offset) {
    return std::string_view(reinterpret_cast<const char*>(out.data()) + offset, s.size()) == s;
  }
  std::size_t Mask() const { return slots.size() - 1; }

  void Place(const Slot& s) {
    std::size_t i = s.hash & Mask();
    while (slots[i].number != 0) i = (i + 1) & Mask();
    slots[i] = s;
    entries[s.number - 1].slot = static_cast<std::uint32_t>(i);
  }

  void Grow() {
    std::vector<Slot> old(slots.empty() ? 64 : slots.size() * 2);
    old.swap(slots);
    for (const Slot& s : old)
      if (s.number != 0) Place(s);
  }

  std::vector<Slot> slots;
  std::vector<Entry> entries;  // by index
};

}  // namespace platform::codec::detail
