// What typed record members read from: the decoder, positioned at one member's value. Each Read
// parses one whole value straight into the field; a value in another form than the field's own
// (a reference, a double for an integer, null for a string) is read as an AmfValue and converted,
// so a typed read accepts exactly what the AmfValue conversion accepts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/AmfValue.h"
#include "platform/codec/ByteArray.h"
#include "platform/codec/detail/ReadContext.h"

namespace platform::codec::detail {

// How a container of the member's type was met: read inline (go on with its items), in another
// form (nothing consumed: read it as an AmfValue), or not at all (the decode has failed).
enum class Form { Inline, Other, Failed };

class FieldSource {
 public:
  virtual bool Read(bool& out) = 0;
  virtual bool Read(std::int32_t& out) = 0;
  virtual bool Read(std::uint32_t& out) = 0;
  virtual bool Read(double& out) = 0;
  virtual bool Read(std::string& out) = 0;
  virtual bool Read(ByteArray& out) = 0;
  virtual bool Read(std::vector<std::int32_t>& out) = 0;
  virtual bool Read(std::vector<std::uint32_t>& out) = 0;
  virtual bool Read(std::vector<double>& out) = 0;
  virtual bool Read(AmfValue& out) = 0;

  // An inline typed object, decoded with its members read in place.
  virtual Form ReadRecord(std::shared_ptr<RecordBase>& out) = 0;
  // An inline object vector: `count` items follow, each read by the element's own reader.
  virtual Form BeginObjectVector(std::size_t& count) = 0;
  // An inline anonymous object: NextKey gives its member names in order, each followed by a value.
  virtual Form BeginObject() = 0;
  virtual bool NextKey(std::string& key, bool& more) = 0;
  // Closes the innermost container begun.
  virtual bool End() = 0;

  virtual ReadContext& Context() = 0;

 protected:
  ~FieldSource() = default;
};

}  // namespace platform::codec::detail
