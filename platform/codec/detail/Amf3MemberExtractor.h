// Walks AMF 3 bytes value by value, keeping the reference tables a reader keeps; from one chosen
// value on it also writes what it reads, as a writer that started at that value would write it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codec/ByteArray.h"

namespace platform::codec::detail {

class Amf3MemberExtractor {
 public:
  explicit Amf3MemberExtractor(std::span<const std::uint8_t> in) : in(in) {}

  // The named sealed member of the object the input holds, written on its own.
  std::optional<ByteArray> Member(std::string_view name);

 private:
  static constexpr std::int64_t EMPTY = -1;  // the string index of "", which is never in the table
  struct Traits {
    bool dynamic = false;
    std::int64_t className = EMPTY;
    std::vector<std::int64_t> members;
  };

  bool Value(int depth);
  bool Object(int depth);
  bool Array(int depth);
  // Reads a string; *index is its place in the input's table (EMPTY for "").
  bool String(std::int64_t* index = nullptr);
  // Reads the U29 of an object-table value; inlined when its body follows. A reference is written
  // renumbered, an inline U29 as it is when writeInline.
  bool Reference(std::uint32_t& header, bool& inlined, bool writeInline = true);
  bool ReadU29(std::uint32_t& v);
  bool Skip(std::size_t n);  // copied when writing
  bool Byte();
  void WriteU29(std::uint32_t v);
  void WriteString(std::int64_t index);
  void WriteTraits(std::size_t index);
  std::string_view Text(std::int64_t index) const;

  std::span<const std::uint8_t> in;
  std::size_t pos = 0;
  bool writing = false;
  ByteArray out;
  // The input's tables, each entry with its index in the output once written there (-1 before).
  std::vector<std::pair<std::size_t, std::size_t>> strings;  // offset and length in the input
  std::vector<std::int64_t> stringOut;
  std::int64_t stringsWritten = 0;
  std::vector<Traits> traits;
  std::vector<std::int64_t> traitsOut;
  std::int64_t traitsWritten = 0;
  // Objects are numbered alike in both, from the first one inside the chosen value.
  std::size_t objects = 0;
  std::size_t objectsBefore = 0;
};

}  // namespace platform::codec::detail
