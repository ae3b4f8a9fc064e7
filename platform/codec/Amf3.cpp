// One-call AMF 3 helpers.
#include "platform/codec/Amf3.h"

#include "platform/codec/detail/Amf3Reader.h"
#include "platform/codec/detail/Amf3Writer.h"

namespace platform::codec {

// Each encoding or decoding runs on its own writer or reader, so no state carries over between
// calls, and DeepCopy chains the two.
ByteArray EncodeAmf3(const AmfValue& value, const ClassRegistry& registry) {
  Amf3Writer writer(registry);
  writer.WriteValue(value);
  return writer.TakeBytes();
}

core::Result<AmfValue> DecodeAmf3(std::span<const std::uint8_t> bytes, const ClassRegistry& registry,
                                  AmfLimits limits) {
  Amf3Reader reader(bytes, registry, limits);
  auto value = reader.ReadValue();
  // With 10 bytes and a value ending at position 7, the error reports 3 bytes following.
  if (value && !reader.AtEnd())
    return core::Error{"amf: " + std::to_string(bytes.size() - reader.Position()) + " bytes follow the value",
                       reader.Position()};
  return value;
}

core::Result<AmfValue> DeepCopy(const AmfValue& value, const ClassRegistry& registry) {
  auto bytes = EncodeAmf3(value, registry);
  // The size is left uncapped because the value is already in memory; nesting stays limited to
  // 512.
  return DecodeAmf3(bytes, registry, AmfLimits{512, std::numeric_limits<std::size_t>::max()});
}

}  // namespace platform::codec
