// Writes AMF 3: each WriteValue is one top-level value with its own reference tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/codec/AmfValue.h"
#include "platform/codec/ByteArray.h"
#include "platform/codec/ClassRegistry.h"

namespace platform::codec {

class Amf3Writer {
 public:
  explicit Amf3Writer(const ClassRegistry& registry = ClassRegistry::getInstance()) : registry(registry) {}

  void WriteValue(const AmfValue& value);
  const ByteArray& Bytes() const { return out; }
  ByteArray TakeBytes() { return std::move(out); }

 private:
  void Write(const AmfValue& value);
  void WriteU8(std::uint8_t b) { out.push_back(b); }
  void WriteU29(std::uint32_t v);
  void WriteInteger(std::int32_t v);
  void WriteDouble(double d);
  void WriteBigEndian(std::uint64_t v, int bytes);
  void WriteUtf8Vr(const std::string& s);
  void WriteInlineLength(std::size_t n);
  // True when the node was written before (a reference went out); otherwise registers it.
  bool WriteReference(std::uint8_t marker, const std::shared_ptr<const void>& node);
  // True when the traits were written before (a reference went out); otherwise registers them.
  bool WriteTraitsReference(const std::string& key);
  void WriteObject(const struct AmfObject& o);
  void WriteRecord(const RecordBase& r);
  void WriteArray(const struct AmfArray& a);
  void WriteObjectVector(const struct AmfObjectVector& v);
  void WriteDictionary(const struct AmfDictionary& d);

  const ClassRegistry& registry;
  ByteArray out;
  std::unordered_map<std::string, std::uint32_t> strings;
  std::unordered_map<const void*, std::uint32_t> objects;
  std::uint32_t objectCount = 0;
  std::unordered_map<std::string, std::uint32_t> traits;
  // Holds every node written so that a temporary node's address is never reused within one value.
  std::vector<std::shared_ptr<const void>> keepAlive;
};

}  // namespace platform::codec
