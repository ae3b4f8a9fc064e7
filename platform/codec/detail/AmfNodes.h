// The complex values of the AMF 3 model: anonymous objects, arrays, byte arrays, vectors, dictionaries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codec/AmfValue.h"
#include "platform/codec/ByteArray.h"

namespace platform::codec {

struct AmfMember {
  std::string name;
  AmfValue value;
};

// An object without a C++ type. Written with `className` as its alias ("" is anonymous); the
// first `sealedCount` members are the sealed members of its traits, the rest are dynamic (and
// are written only when `dynamic` is set).
// A decoded object whose alias has no C++ type comes back anonymous and dynamic with every field.
struct AmfObject {
  std::string className;
  bool dynamic = true;
  std::size_t sealedCount = 0;
  std::vector<AmfMember> members;

  const AmfValue* Get(std::string_view name) const;
  // Replaces the member of that name, or appends a dynamic one.
  void Set(std::string name, AmfValue value);
};

struct AmfArray {
  std::vector<AmfValue> dense;
  std::vector<AmfMember> associative;
};

struct AmfBytes {
  ByteArray bytes;
};

template <class T>
struct AmfVector {
  bool fixed = false;
  std::vector<T> items;
};

struct AmfObjectVector {
  bool fixed = false;
  // Alias of the element type ("" when it has none).
  std::string typeName;
  std::vector<AmfValue> items;
};

struct AmfDictionary {
  bool weakKeys = false;
  std::vector<std::pair<AmfValue, AmfValue>> entries;
};

}  // namespace platform::codec
