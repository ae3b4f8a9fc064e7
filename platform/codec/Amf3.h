// One-call AMF 3 encoding, decoding and deep copies of values and records.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>

#include "platform/codec/AmfLimits.h"
#include "platform/codec/AmfValue.h"
#include "platform/codec/ByteArray.h"
#include "platform/codec/ClassRegistry.h"
#include "platform/codec/Record.h"
#include "platform/codec/detail/AmfNodes.h"
#include "platform/core/Result.h"

namespace platform::codec {

ByteArray EncodeAmf3(const AmfValue& value, const ClassRegistry& registry = ClassRegistry::getInstance());

// Decodes one value that must span all of the bytes.
core::Result<AmfValue> DecodeAmf3(std::span<const std::uint8_t> bytes,
                                  const ClassRegistry& registry = ClassRegistry::getInstance(), AmfLimits limits = {});

// Decodes one value that must be a record of type T (or derive from it).
template <class T>
core::Result<std::shared_ptr<T>> DecodeAmf3Record(std::span<const std::uint8_t> bytes,
                                                  const ClassRegistry& registry = ClassRegistry::getInstance(),
                                                  AmfLimits limits = {}) {
  auto value = DecodeAmf3(bytes, registry, limits);
  if (!value) return value.Error();
  if (auto typed = value.Value().template As<T>()) return typed;
  return core::Error{"amf: the value is " + KindName(value.Value()) + ", not the expected record", 0};
}

// A deep copy through the encoding: types come back as their aliases say, so a record whose type
// has no alias comes back as an anonymous object. Fails only for values that cannot be read back
// (nesting deeper than the limit, a cycle through typed members).
core::Result<AmfValue> DeepCopy(const AmfValue& value, const ClassRegistry& registry = ClassRegistry::getInstance());

// The deep copy of a record, or null when its type did not survive the copy.
template <class T>
std::shared_ptr<T> DeepCopyRecord(const std::shared_ptr<T>& record,
                                  const ClassRegistry& registry = ClassRegistry::getInstance()) {
  auto copy = DeepCopy(AmfValue(record), registry);
  return copy ? copy.Value().template As<T>() : nullptr;
}

}  // namespace platform::codec
