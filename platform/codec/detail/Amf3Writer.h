// Writes AMF 3: each WriteValue is one top-level value with its own reference tables. Records are
// written member by member straight from their fields.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/codec/AmfValue.h"
#include "platform/codec/ByteArray.h"
#include "platform/codec/ClassRegistry.h"
#include "platform/codec/detail/FieldSink.h"

namespace platform::codec {

class Amf3Writer;
namespace detail {
ByteArray EncodeAmf3Untyped(const AmfValue& value, const ClassRegistry& registry);
struct WriteTables;
}  // namespace detail

class Amf3Writer final : private detail::FieldSink {
 public:
  explicit Amf3Writer(const ClassRegistry& registry = ClassRegistry::getInstance()) : registry(registry) {}

  void WriteValue(const AmfValue& value);
  const ByteArray& Bytes() const { return out; }
  ByteArray TakeBytes();

 private:
  friend ByteArray detail::EncodeAmf3Untyped(const AmfValue& value, const ClassRegistry& registry);

  void Write(const AmfValue& value) override;
  void Write(bool v) override;
  void Write(std::int32_t v) override;
  void Write(std::uint32_t v) override;
  void Write(double v) override;
  void WriteDate(double ms) override;
  void Write(const std::string& v) override;
  void Write(const ByteArray& v) override;
  void Write(const std::vector<std::int32_t>& v) override;
  void Write(const std::vector<std::uint32_t>& v) override;
  void Write(const std::vector<double>& v) override;
  void WriteRecord(const RecordBase* record) override;
  void BeginObjectVector(std::size_t count, std::type_index element) override;
  void BeginObject() override;
  bool Key(const std::string& name) override;
  void EndObject() override;

  void WriteU8(std::uint8_t b) { out.push_back(b); }
  void WriteU29(std::uint32_t v);
  void WriteInteger(std::int32_t v);
  void WriteDouble(double d);
  void WriteBigEndian(std::uint64_t v, int bytes);
  template <class E>
  void WriteItems(const std::vector<E>& items);
  void WriteUtf8Vr(std::string_view s);
  void WriteInlineLength(std::size_t n);
  // True when the node was written before (a reference went out); otherwise registers it.
  bool WriteReference(std::uint8_t marker, const std::shared_ptr<const void>& node);
  // True when the traits were written before (a reference went out); otherwise registers them.
  bool WriteTraitsReference(const std::string& key);
  void WriteObject(const struct AmfObject& o);
  void WriteRecordBody(const RecordBase& r);
  void WriteArray(const struct AmfArray& a);
  void WriteObjectVector(const struct AmfObjectVector& v);
  void WriteDictionary(const struct AmfDictionary& d);
  // The alias a type is written under, looked up once per value.
  const std::string& Alias(std::type_index type);

  const ClassRegistry& registry;
  // False only for the baseline that converts each member to an AmfValue first.
  bool typedMembers = true;
  ByteArray out;
  std::uint32_t objectCount = 0;
  std::uint32_t traitCount = 0;
  // The reference tables of the value being written, borrowed from the thread for its duration.
  detail::WriteTables* tables = nullptr;
};

}  // namespace platform::codec
