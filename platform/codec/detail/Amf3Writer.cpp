// AMF 3 encoding of the value model and of records.
#include "platform/codec/detail/Amf3Writer.h"

#include <bit>
#include <stdexcept>

#include "platform/codec/AmfNodes.h"
#include "platform/codec/detail/Amf3Markers.h"

namespace platform::codec {

void Amf3Writer::WriteValue(const AmfValue& value) {
  strings.clear();
  objects.clear();
  objectCount = 0;
  traits.clear();
  Write(value);
  keepAlive.clear();
}

void Amf3Writer::WriteU29(std::uint32_t v) {
  v &= 0x1FFFFFFF;
  if (v < 0x80) {
    WriteU8(static_cast<std::uint8_t>(v));
  } else if (v < 0x4000) {
    WriteU8(static_cast<std::uint8_t>((v >> 7) | 0x80));
    WriteU8(static_cast<std::uint8_t>(v & 0x7F));
  } else if (v < 0x200000) {
    WriteU8(static_cast<std::uint8_t>((v >> 14) | 0x80));
    WriteU8(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
    WriteU8(static_cast<std::uint8_t>(v & 0x7F));
  } else {
    WriteU8(static_cast<std::uint8_t>((v >> 22) | 0x80));
    WriteU8(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
    WriteU8(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
    WriteU8(static_cast<std::uint8_t>(v & 0xFF));
  }
}

void Amf3Writer::WriteInteger(std::int32_t v) {
  if (v < amf3::INT_MIN_29 || v > amf3::INT_MAX_29) {
    WriteDouble(v);
    return;
  }
  WriteU8(amf3::INTEGER);
  WriteU29(static_cast<std::uint32_t>(v));
}

void Amf3Writer::WriteBigEndian(std::uint64_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) WriteU8(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Amf3Writer::WriteDouble(double d) {
  WriteU8(amf3::DOUBLE);
  WriteBigEndian(std::bit_cast<std::uint64_t>(d), 8);
}

void Amf3Writer::WriteInlineLength(std::size_t n) {
  if (n > amf3::MAX_INLINE_LENGTH) throw std::length_error("amf: length " + std::to_string(n) + " is too large");
  WriteU29(static_cast<std::uint32_t>(n << 1 | 1));
}

void Amf3Writer::WriteUtf8Vr(const std::string& s) {
  if (s.empty()) {
    WriteU8(0x01);
    return;
  }
  auto it = strings.find(s);
  if (it != strings.end()) {
    WriteU29(it->second << 1);
    return;
  }
  WriteInlineLength(s.size());
  strings.emplace(s, static_cast<std::uint32_t>(strings.size()));
  out.insert(out.end(), s.begin(), s.end());
}

bool Amf3Writer::WriteReference(std::uint8_t marker, const std::shared_ptr<const void>& node) {
  WriteU8(marker);
  auto it = objects.find(node.get());
  if (it != objects.end()) {
    WriteU29(it->second << 1);
    return true;
  }
  objects.emplace(node.get(), objectCount++);
  keepAlive.push_back(node);
  return false;
}

bool Amf3Writer::WriteTraitsReference(const std::string& key) {
  auto it = traits.find(key);
  if (it != traits.end()) {
    WriteU29(it->second << 2 | 1);
    return true;
  }
  traits.emplace(key, static_cast<std::uint32_t>(traits.size()));
  return false;
}

void Amf3Writer::Write(const AmfValue& value) {
  std::visit(
      [this](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, Undefined>) {
          WriteU8(amf3::UNDEFINED);
        } else if constexpr (std::is_same_v<V, Null>) {
          WriteU8(amf3::NULL_MARKER);
        } else if constexpr (std::is_same_v<V, bool>) {
          WriteU8(v ? amf3::TRUE_MARKER : amf3::FALSE_MARKER);
        } else if constexpr (std::is_same_v<V, std::int32_t>) {
          WriteInteger(v);
        } else if constexpr (std::is_same_v<V, double>) {
          WriteDouble(v);
        } else if constexpr (std::is_same_v<V, std::string>) {
          WriteU8(amf3::STRING);
          WriteUtf8Vr(v);
        } else if constexpr (std::is_same_v<V, Date>) {
          WriteU8(amf3::DATE);
          WriteU29(1);
          ++objectCount;
          WriteBigEndian(std::bit_cast<std::uint64_t>(v.ms), 8);
        } else if constexpr (std::is_same_v<V, Xml>) {
          WriteU8(v.document ? amf3::XML_DOC : amf3::XML);
          WriteInlineLength(v.text.size());
          ++objectCount;
          out.insert(out.end(), v.text.begin(), v.text.end());
        } else {
          auto node = v.Get();
          if (!node) {
            WriteU8(amf3::NULL_MARKER);
            return;
          }
          using N = typename decltype(node)::element_type;
          constexpr std::uint8_t marker = std::is_same_v<N, AmfObject> || std::is_same_v<N, RecordBase> ? amf3::OBJECT
                                          : std::is_same_v<N, AmfArray>                                 ? amf3::ARRAY
                                          : std::is_same_v<N, AmfBytes>        ? amf3::BYTE_ARRAY
                                          : std::is_same_v<N, AmfIntVector>    ? amf3::VECTOR_INT
                                          : std::is_same_v<N, AmfUintVector>   ? amf3::VECTOR_UINT
                                          : std::is_same_v<N, AmfDoubleVector> ? amf3::VECTOR_DOUBLE
                                          : std::is_same_v<N, AmfObjectVector> ? amf3::VECTOR_OBJECT
                                                                               : amf3::DICTIONARY;
          if (WriteReference(marker, node)) return;
          if constexpr (std::is_same_v<N, AmfObject>) {
            WriteObject(*node);
          } else if constexpr (std::is_same_v<N, RecordBase>) {
            WriteRecord(*node);
          } else if constexpr (std::is_same_v<N, AmfArray>) {
            WriteArray(*node);
          } else if constexpr (std::is_same_v<N, AmfBytes>) {
            WriteInlineLength(node->bytes.size());
            out.insert(out.end(), node->bytes.begin(), node->bytes.end());
          } else if constexpr (std::is_same_v<N, AmfObjectVector>) {
            WriteObjectVector(*node);
          } else if constexpr (std::is_same_v<N, AmfDictionary>) {
            WriteDictionary(*node);
          } else {
            WriteInlineLength(node->items.size());
            WriteU8(node->fixed ? 1 : 0);
            constexpr int width = sizeof(node->items[0]);
            for (auto item : node->items) {
              if constexpr (std::is_same_v<N, AmfDoubleVector>) {
                WriteBigEndian(std::bit_cast<std::uint64_t>(item), width);
              } else {
                WriteBigEndian(static_cast<std::uint32_t>(item), width);
              }
            }
          }
        }
      },
      value.storage);
}

void Amf3Writer::WriteObject(const AmfObject& o) {
  std::size_t sealed = std::min(o.sealedCount, o.members.size());
  std::string key = "o" + o.className + '\0' + (o.dynamic ? 'd' : 's');
  for (std::size_t i = 0; i < sealed; ++i) key += '\0' + o.members[i].name;
  if (!WriteTraitsReference(key)) {
    if (sealed > amf3::MAX_SEALED_MEMBERS) throw std::length_error("amf: too many sealed members");
    WriteU29(static_cast<std::uint32_t>(sealed << 4 | (o.dynamic ? 0x08 : 0) | 0x03));
    WriteUtf8Vr(o.className);
    for (std::size_t i = 0; i < sealed; ++i) WriteUtf8Vr(o.members[i].name);
  }
  for (std::size_t i = 0; i < sealed; ++i) Write(o.members[i].value);
  if (!o.dynamic) return;
  for (std::size_t i = sealed; i < o.members.size(); ++i) {
    if (o.members[i].name.empty()) continue;  // an empty name would end the member list
    WriteUtf8Vr(o.members[i].name);
    Write(o.members[i].value);
  }
  WriteU8(0x01);
}

void Amf3Writer::WriteRecord(const RecordBase& r) {
  const RecordType& type = r.AmfType();
  std::string alias = registry.AliasOf(type.id);
  std::string key = "r" + alias + '\0' + type.name;
  if (!WriteTraitsReference(key)) {
    WriteU29(static_cast<std::uint32_t>(type.members.size() << 4 | 0x03));
    WriteUtf8Vr(alias);
    for (const auto& m : type.members) WriteUtf8Vr(m.name);
  }
  for (const auto& m : type.members) Write(m.get(r, registry));
}

void Amf3Writer::WriteArray(const AmfArray& a) {
  WriteInlineLength(a.dense.size());
  for (const auto& m : a.associative) {
    if (m.name.empty()) continue;
    WriteUtf8Vr(m.name);
    Write(m.value);
  }
  WriteU8(0x01);
  for (const auto& v : a.dense) Write(v);
}

void Amf3Writer::WriteObjectVector(const AmfObjectVector& v) {
  WriteInlineLength(v.items.size());
  WriteU8(v.fixed ? 1 : 0);
  WriteUtf8Vr(v.typeName);
  for (const auto& item : v.items) Write(item);
}

void Amf3Writer::WriteDictionary(const AmfDictionary& d) {
  WriteInlineLength(d.entries.size());
  WriteU8(d.weakKeys ? 1 : 0);
  for (const auto& [k, v] : d.entries) {
    Write(k);
    Write(v);
  }
}

}  // namespace platform::codec
