// AMF 3 encoding of the value model and of records.
#include "platform/codec/detail/Amf3Writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/codec/detail/Amf3Markers.h"
#include "platform/codec/detail/AmfNodes.h"
#include "platform/codec/detail/IdentityTable.h"
#include "platform/codec/detail/StringRefTable.h"

namespace platform::codec {

namespace detail {

// Encodes a tree of values as AMF 3 by appending to one output buffer. WriteValue borrows the
// thread's reference tables, restarts the object and traits counters and starts a recursive Write
// that picks the encoding by the kind of value; record members come back in through the typed
// overloads. A repeated string, object or set of traits goes out as an index into what came
// before, so the counters must advance exactly where a reader adds an entry, or later references
// hit the wrong one.
struct WriteTables {
  StringRefTable strings;
  IdentityTable objects;
  std::unordered_map<std::string, std::uint32_t> objectTraits;
  // Keyed by the descriptor's address, so no key string is built per record. The numbers come from
  // the same traitCount as those in objectTraits: both maps share one index space.
  std::unordered_map<const RecordType*, std::uint32_t> recordTraits;
  std::vector<std::pair<std::type_index, std::string>> aliases;
  // Holds every node written so that a temporary node's address is never reused within one value.
  std::vector<std::shared_ptr<const void>> keepAlive;

  // Runs when the tables are borrowed. Addresses left in objects may belong to nodes freed since
  // the last value, and a stale entry would turn a new node into a false reference.
  void Clear() {
    strings.Clear();
    objects.Clear();
    objectTraits.clear();
    recordTraits.clear();
    aliases.clear();
  }
  // Gives back the room of an unusually large value instead of keeping it for the thread.
  void Trim() {
    constexpr std::size_t KEPT_SLOTS = 1 << 17;
    // Lets go of the written nodes now; otherwise the thread would hold them until its next value.
    keepAlive.clear();
    if (strings.Capacity() > KEPT_SLOTS) strings.Release();
    if (objects.Capacity() > KEPT_SLOTS) objects.Release();
    if (keepAlive.capacity() > KEPT_SLOTS) keepAlive = {};
  }
};

}  // namespace detail

namespace {

// The traits key of an anonymous dynamic object without sealed members, as WriteObject builds it.
const std::string& AnonymousTraits() {
  // The explicit length is needed because the text holds a zero character, at which a plain C
  // string would stop.
  static const std::string key("o\0d", 3);
  return key;
}

// What a thread keeps between values: the tables, so that they are grown once, and the sizes of
// the last values with nodes it wrote, so that a writer reserves its buffer once. A save writes a
// large value and small ones in turn, and the room for the large one must not fall short of it.
thread_local std::unique_ptr<detail::WriteTables> spareTables;

// A ring of the last eight sizes whose maximum is the room to reserve. After one value of 5000
// bytes and seven small ones Room() still gives 5000; the eighth small one overwrites it.
class SizeHint {
 public:
  std::size_t Room() const { return *std::max_element(sizes.begin(), sizes.end()); }
  void Wrote(std::size_t size) {
    sizes[next] = size;
    next = (next + 1) % sizes.size();
  }

 private:
  std::array<std::size_t, 8> sizes{};
  std::size_t next = 0;
};
thread_local SizeHint sizeHint;

// Scalars take a few bytes; only values with nodes get the room of the last ones.
bool HasNodes(const AmfValue& value) {
  // Decided by the type of the alternative, not its content, so a handle whose Get() gives null
  // counts as having nodes too.
  return std::visit(
      [](const auto& v) {
        return requires { v.Get(); };
      },
      value.storage);
}

// Lends the thread's tables to one WriteValue and takes them back, also when it throws.
class BorrowedTables {
 public:
  // Moving out of spareTables leaves it null, so a second WriteValue begun on this thread
  // meanwhile gets tables of its own instead of clearing these.
  BorrowedTables() : tables(spareTables ? std::move(spareTables) : std::make_unique<detail::WriteTables>()) {
    tables->Clear();
  }
  ~BorrowedTables() {
    tables->Trim();
    // If a nested borrower has already put its tables back, these are simply freed.
    if (!spareTables) spareTables = std::move(tables);
  }
  BorrowedTables(const BorrowedTables&) = delete;
  BorrowedTables& operator=(const BorrowedTables&) = delete;
  detail::WriteTables* Get() const { return tables.get(); }

 private:
  std::unique_ptr<detail::WriteTables> tables;
};

}  // namespace

void Amf3Writer::WriteValue(const AmfValue& value) {
  BorrowedTables borrowed;
  tables = borrowed.Get();
  // Indices count from zero within one top-level value, so both counters restart together with the
  // cleared tables, even when out already holds earlier values.
  objectCount = 0;
  traitCount = 0;
  const std::size_t start = out.size();
  const bool nodes = HasNodes(value);
  if (nodes) {
    out.reserve(start + sizeHint.Room());
    tables->strings.Warm();
    tables->objects.Warm();
  }
  Write(value);
  tables = nullptr;
  if (nodes) sizeHint.Wrote(out.size() - start);
}

ByteArray Amf3Writer::TakeBytes() {
  // The reservation follows the largest recent value and may far exceed this one. With 1000 bytes
  // written, a capacity above 2256 asks for a shrink; smaller slack is not worth a copy.
  if (out.capacity() > 2 * out.size() + 256) out.shrink_to_fit();
  return std::move(out);
}

// Seven bits to a byte, highest first, with the top bit set while more follow: 300 becomes 82 2C
// in hex. The mask reduces a negative integer to 29-bit two's complement, so -1 becomes FF FF FF
// FF.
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
    // A fourth byte has no continuation bit and carries eight bits of data, hence shifts of 22, 15
    // and 8 rather than multiples of seven. 0x200000 gives 80 C0 80 00.
    WriteU8(static_cast<std::uint8_t>((v >> 22) | 0x80));
    WriteU8(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
    WriteU8(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
    WriteU8(static_cast<std::uint8_t>(v & 0xFF));
  }
}

void Amf3Writer::WriteInteger(std::int32_t v) {
  // Outside the 29-bit range WriteU29 would cut off high bits. A double holds any 32-bit integer
  // exactly, so the number survives, though its type on the wire changes.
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

template <class E>
void Amf3Writer::WriteItems(const std::vector<E>& items) {
  constexpr std::size_t width = sizeof(E);
  const std::size_t at = out.size();
  out.resize(at + items.size() * width);
  // Taken after the resize, which may move the buffer. The loop then fills exactly the bytes
  // added, highest byte of an item first whatever the host's byte order.
  std::uint8_t* p = out.data() + at;
  for (E item : items) {
    std::uint64_t v;
    if constexpr (std::is_same_v<E, double>) {
      v = std::bit_cast<std::uint64_t>(item);
    } else {
      v = static_cast<std::uint32_t>(item);
    }
    for (std::size_t i = 0; i < width; ++i) *p++ = static_cast<std::uint8_t>(v >> (8 * (width - 1 - i)));
  }
}

void Amf3Writer::WriteInlineLength(std::size_t n) {
  // Checked before the shift because WriteU29 would mask a larger number without notice. The low
  // bit 1 means the content follows, 0 would mean a reference: length 5 is written as 11.
  if (n > amf3::MAX_INLINE_LENGTH) throw std::length_error("amf: length " + std::to_string(n) + " is too large");
  WriteU29(static_cast<std::uint32_t>(n << 1 | 1));
}

void Amf3Writer::WriteUtf8Vr(std::string_view s) {
  // An empty string is an inline length of zero and gets no table entry, as AMF 3 does not refer
  // back to it; an entry would shift the index of later strings.
  if (s.empty()) {
    WriteU8(0x01);
    return;
  }
  const std::uint32_t hash = detail::StringRefTable::Hash(s);
  if (auto index = tables->strings.Find(s, hash, out)) {
    WriteU29(*index << 1);
    return;
  }
  WriteInlineLength(s.size());
  // The length is already out and the characters are not, so out.size() is the offset at which the
  // string begins. Adding it before the length or after the insert would record a wrong place.
  tables->strings.Add(s, hash, out.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.data());
  out.insert(out.end(), bytes, bytes + s.size());
}

bool Amf3Writer::WriteReference(std::uint8_t marker, const std::shared_ptr<const void>& node) {
  WriteU8(marker);
  if (auto index = tables->objects.Find(node.get())) {
    WriteU29(*index << 1);
    return true;
  }
  // Registered before the caller writes the contents, so a node that contains itself finds its own
  // index and the recursion ends. A root object that points back to itself gives the marker and
  // then 0.
  tables->objects.Add(node.get(), objectCount++);
  tables->keepAlive.push_back(node);
  return false;
}

bool Amf3Writer::WriteTraitsReference(const std::string& key) {
  // The number is used only if the key is new, and traitCount moves on only then. A reference has
  // low bits 01, for no object reference but a traits reference: index 3 is written as 13.
  auto [it, added] = tables->objectTraits.try_emplace(key, traitCount);
  if (!added) {
    WriteU29(it->second << 2 | 1);
    return true;
  }
  ++traitCount;
  return false;
}

const std::string& Amf3Writer::Alias(std::type_index type) {
  // A value tends to need few types, so a plain scan does. The returned reference points into the
  // vector and holds until the next alias is added; pass it on at once.
  for (const auto& [t, alias] : tables->aliases)
    if (t == type) return alias;
  return tables->aliases.emplace_back(type, registry.AliasOf(type)).second;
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
          // A date has no node address to look up, so it is written in full each time. A reader
          // still gives it an object index, and without this step later object references would be
          // off by one.
          ++objectCount;
          WriteBigEndian(std::bit_cast<std::uint64_t>(v.ms), 8);
        } else if constexpr (std::is_same_v<V, Xml>) {
          WriteU8(v.document ? amf3::XML_DOC : amf3::XML);
          WriteInlineLength(v.text.size());
          ++objectCount;
          out.insert(out.end(), v.text.begin(), v.text.end());
        } else {
          auto node = v.Get();
          // A null handle takes no object index, so this must come before WriteReference.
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
            WriteRecordBody(*node);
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
            WriteItems(node->items);
          }
        }
      },
      value.storage);
}

void Amf3Writer::WriteObject(const AmfObject& o) {
  // sealedCount may exceed the members present; the clamp keeps the loops below within the vector.
  std::size_t sealed = std::min(o.sealedCount, o.members.size());
  // The key holds all that the traits header depends on: class name, dynamic flag and sealed names
  // in order. Zero characters part them, so that the names "ab", "c" and "a", "bc" give different
  // keys.
  std::string key = "o" + o.className + '\0' + (o.dynamic ? 'd' : 's');
  for (std::size_t i = 0; i < sealed; ++i) key += '\0' + o.members[i].name;
  if (!WriteTraitsReference(key)) {
    if (sealed > amf3::MAX_SEALED_MEMBERS) throw std::length_error("amf: too many sealed members");
    // The low bits 011 say inline object, inline traits, not externalizable; 0x08 marks dynamic
    // and the count sits above. Two sealed members on a dynamic object give 32 + 8 + 3 = 43.
    WriteU29(static_cast<std::uint32_t>(sealed << 4 | (o.dynamic ? 0x08 : 0) | 0x03));
    WriteUtf8Vr(o.className);
    for (std::size_t i = 0; i < sealed; ++i) WriteUtf8Vr(o.members[i].name);
  }
  // Sealed values go without names, matched by position to the traits. Members past the sealed
  // ones are written as name and value pairs, and only for a dynamic object.
  for (std::size_t i = 0; i < sealed; ++i) Write(o.members[i].value);
  if (!o.dynamic) return;
  for (std::size_t i = sealed; i < o.members.size(); ++i) {
    if (o.members[i].name.empty()) continue;  // an empty name would end the member list
    WriteUtf8Vr(o.members[i].name);
    Write(o.members[i].value);
  }
  WriteU8(0x01);
}

void Amf3Writer::WriteRecordBody(const RecordBase& r) {
  const RecordType& type = r.AmfType();
  // Relies on AmfType() giving the same descriptor object for records of one type; another address
  // would only cost a second copy of the traits.
  auto [it, added] = tables->recordTraits.try_emplace(&type, traitCount);
  if (!added) {
    WriteU29(it->second << 2 | 1);
  } else {
    ++traitCount;
    // Records are written as sealed and not dynamic, so no end mark follows the values. Three
    // members give 3 * 16 + 3 = 51.
    WriteU29(static_cast<std::uint32_t>(type.members.size() << 4 | 0x03));
    WriteUtf8Vr(Alias(type.id));
    for (const auto& m : type.members) WriteUtf8Vr(m.name);
  }
  if (typedMembers) {
    for (const auto& m : type.members) m.write(r, *this);
  } else {
    for (const auto& m : type.members) Write(m.get(r, registry));
  }
}

void Amf3Writer::WriteArray(const AmfArray& a) {
  // The dense count comes first but the dense values come last, after the named members and the
  // empty name that ends them. Skipping empty names keeps that end mark from appearing early.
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

// The typed member writers: each gives the bytes of its member's AmfValue conversion.

void Amf3Writer::Write(bool v) { WriteU8(v ? amf3::TRUE_MARKER : amf3::FALSE_MARKER); }

void Amf3Writer::Write(std::int32_t v) { WriteInteger(v); }

void Amf3Writer::Write(std::uint32_t v) {
  // The test only makes the cast to a signed integer fit; WriteInteger may still choose a double
  // by its narrower range.
  if (v <= 0x7FFFFFFFu) {
    WriteInteger(static_cast<std::int32_t>(v));
  } else {
    WriteDouble(static_cast<double>(v));
  }
}

void Amf3Writer::Write(double v) { WriteDouble(v); }

void Amf3Writer::WriteDate(double ms) {
  WriteU8(amf3::DATE);
  WriteU29(1);
  ++objectCount;
  WriteBigEndian(std::bit_cast<std::uint64_t>(ms), 8);
}

void Amf3Writer::Write(const std::string& v) {
  WriteU8(amf3::STRING);
  WriteUtf8Vr(v);
}

void Amf3Writer::Write(const ByteArray& v) {
  WriteU8(amf3::BYTE_ARRAY);
  // Plain bytes and number vectors in a record have no shared node, so no reference to them is
  // written, but they take an object index all the same.
  ++objectCount;
  WriteInlineLength(v.size());
  out.insert(out.end(), v.begin(), v.end());
}

void Amf3Writer::Write(const std::vector<std::int32_t>& v) {
  WriteU8(amf3::VECTOR_INT);
  ++objectCount;
  WriteInlineLength(v.size());
  WriteU8(0);
  WriteItems(v);
}

void Amf3Writer::Write(const std::vector<std::uint32_t>& v) {
  WriteU8(amf3::VECTOR_UINT);
  ++objectCount;
  WriteInlineLength(v.size());
  WriteU8(0);
  WriteItems(v);
}

void Amf3Writer::Write(const std::vector<double>& v) {
  WriteU8(amf3::VECTOR_DOUBLE);
  ++objectCount;
  WriteInlineLength(v.size());
  WriteU8(0);
  WriteItems(v);
}

void Amf3Writer::WriteRecord(const RecordBase* record) {
  if (!record) {
    WriteU8(amf3::NULL_MARKER);
    return;
  }
  WriteU8(amf3::OBJECT);
  // Uses the same table as WriteReference, so a record met both here and as a value is written
  // once. The record is not added to keepAlive and must outlive the whole WriteValue.
  if (auto index = tables->objects.Find(record)) {
    WriteU29(*index << 1);
    return;
  }
  tables->objects.Add(record, objectCount++);
  WriteRecordBody(*record);
}

// Writes the header alone. The caller must follow it with exactly count elements, since nothing
// marks the end.
void Amf3Writer::BeginObjectVector(std::size_t count, std::type_index element) {
  WriteU8(amf3::VECTOR_OBJECT);
  ++objectCount;
  WriteInlineLength(count);
  WriteU8(0);
  WriteUtf8Vr(Alias(element));
}

void Amf3Writer::BeginObject() {
  WriteU8(amf3::OBJECT);
  ++objectCount;
  // The key equals the one WriteObject builds, so whichever path comes first writes the traits and
  // the other refers to them.
  if (WriteTraitsReference(AnonymousTraits())) return;
  WriteU29(0x0B);  // no sealed members, dynamic
  WriteUtf8Vr("");
}

bool Amf3Writer::Key(const std::string& name) {
  // On false nothing was written, so the caller must leave out the value too.
  if (name.empty()) return false;  // an empty name would end the member list
  WriteUtf8Vr(name);
  return true;
}

void Amf3Writer::EndObject() { WriteU8(0x01); }

namespace detail {

ByteArray EncodeAmf3Untyped(const AmfValue& value, const ClassRegistry& registry) {
  Amf3Writer writer(registry);
  // Sends record members through get and an AmfValue instead of their typed writers; must be set
  // before WriteValue.
  writer.typedMembers = false;
  writer.WriteValue(value);
  return writer.TakeBytes();
}

}  // namespace detail

void Amf3Writer::WriteDictionary(const AmfDictionary& d) {
  // The entry count bounds the pairs, so no end mark is needed, and a key may be any value,
  // written with its own marker.
  WriteInlineLength(d.entries.size());
  WriteU8(d.weakKeys ? 1 : 0);
  for (const auto& [k, v] : d.entries) {
    Write(k);
    Write(v);
  }
}

}  // namespace platform::codec
