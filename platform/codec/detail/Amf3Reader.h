// Reads AMF 3 from bytes that may come from anywhere: every length, count and reference is
// checked against the data, nesting and the memory a decode may hold are bounded, and bad input
// gives an error with its byte offset. Each ReadValue is one top-level value with its own tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/codec/AmfLimits.h"
#include "platform/codec/AmfValue.h"
#include "platform/codec/ClassRegistry.h"
#include "platform/core/Result.h"

namespace platform::codec {

class Amf3Reader {
 public:
  Amf3Reader(std::span<const std::uint8_t> bytes, const ClassRegistry& registry = ClassRegistry::getInstance(),
             AmfLimits limits = {})
      : bytes(bytes), registry(registry), limits(limits) {}

  core::Result<AmfValue> ReadValue();
  std::size_t Position() const { return position; }
  bool AtEnd() const { return position >= bytes.size(); }

 private:
  std::span<const std::uint8_t> bytes;
  const ClassRegistry& registry;
  AmfLimits limits;
  std::size_t position = 0;
};

}  // namespace platform::codec
