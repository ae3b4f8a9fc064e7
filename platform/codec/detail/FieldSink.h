// What typed record members write to: the encoder, at one member's value. Each call writes the
// whole value in the form the member's AmfValue conversion would have given, so a typed write
// gives the same bytes as converting the member first and writing the value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/codec/AmfValue.h"
#include "platform/codec/ByteArray.h"

namespace platform::codec::detail {

class FieldSink {
 public:
  virtual void Write(bool v) = 0;
  virtual void Write(std::int32_t v) = 0;
  virtual void Write(std::uint32_t v) = 0;
  virtual void Write(double v) = 0;
  virtual void WriteDate(double ms) = 0;
  virtual void Write(const std::string& v) = 0;
  virtual void Write(const ByteArray& v) = 0;
  virtual void Write(const std::vector<std::int32_t>& v) = 0;
  virtual void Write(const std::vector<std::uint32_t>& v) = 0;
  virtual void Write(const std::vector<double>& v) = 0;
  virtual void Write(const AmfValue& v) = 0;
  // A record, or null.
  virtual void WriteRecord(const RecordBase* record) = 0;
  // An object vector of `count` items named after the element type's alias; the items follow.
  virtual void BeginObjectVector(std::size_t count, std::type_index element) = 0;
  // An anonymous dynamic object: each Key is followed by its value, EndObject closes it. False
  // from Key when the member cannot be written (an empty name): its value is skipped.
  virtual void BeginObject() = 0;
  virtual bool Key(const std::string& name) = 0;
  virtual void EndObject() = 0;

 protected:
  ~FieldSink() = default;
};

}  // namespace platform::codec::detail
