// A parsed JSON document read through views that keep it alive, for readers of the game's files
// that should not depend on the parsing library (the loader hands these out). A view of a member
// that is not there, or of an element past the end, is absent: it reads as every fallback, so a
// reader walks a document without checking each step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Result.h"

namespace platform::codec {

class JsonValue {
 public:
  JsonValue() = default;  // absent

  // The same bounded parse as Json::Parse: errors carry the byte offset, nesting deeper than
  // maxDepth is an error.
  static core::Result<JsonValue> Parse(std::string_view text, std::size_t maxDepth = 256);

  bool Exists() const { return node != nullptr; }
  explicit operator bool() const { return Exists(); }
  bool IsNull() const;
  bool IsObject() const;
  bool IsArray() const;
  bool IsString() const;
  bool IsBool() const;
  bool IsNumber() const;
  // A number written without a fraction or exponent.
  bool IsInteger() const;

  // Members of an object, elements of an array; 0 for anything else.
  std::size_t Size() const;
  // The member of an object; absent when this is no object or has no such member.
  JsonValue operator[](std::string_view key) const;
  bool Contains(std::string_view key) const { return (*this)[key].Exists(); }
  // The element of an array; absent when this is no array or the index is past its end.
  JsonValue At(std::size_t index) const;
  // An array's elements in order (none for anything else).
  std::vector<JsonValue> Elements() const;
  // An object's members by name (none for anything else).
  std::vector<std::pair<std::string, JsonValue>> Members() const;

  // The value when it is of that kind, else the fallback.
  std::string String(std::string_view fallback = {}) const;
  bool Bool(bool fallback = false) const;
  double Number(double fallback = 0) const;
  // Integers beyond 64 signed bits give the fallback.
  std::int64_t Integer(std::int64_t fallback = 0) const;

  // The value as compact JSON text ("" when absent).
  std::string Dump() const;

 private:
  JsonValue(std::shared_ptr<const void> document, const void* node) : document(std::move(document)), node(node) {}
  JsonValue Child(const void* child) const { return JsonValue(document, child); }

  std::shared_ptr<const void> document;
  const void* node = nullptr;  // a node of the document's tree
};

}  // namespace platform::codec
