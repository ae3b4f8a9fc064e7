// AMF 3 decoding into the value model and into registered records.
#include "platform/codec/Amf3Reader.h"

#include <bit>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/codec/Amf3Markers.h"
#include "platform/codec/AmfNodes.h"

namespace platform::codec {
namespace {

// Rough cost of one shared node (control block and allocator overhead) in the budget.
constexpr std::size_t NODE_OVERHEAD = 48;

// Turns a value into the edge a back-reference may hold. Kinds held through AmfRef, recognised by
// their `Get()`, become weak so that a cycle does not own itself; the other kinds hold no pointer
// and are copied unchanged.
AmfValue WeakOf(const AmfValue& v) {
  return std::visit(
      [&v](const auto& r) -> AmfValue {
        using R = std::decay_t<decltype(r)>;
        if constexpr (requires { r.Get(); }) {
          return R::Weak(r.Get());
        } else {
          return v;
        }
      },
      v.storage);
}

// Decodes one value by recursive descent: Read guards the depth, ReadMarked dispatches on the
// marker byte, and the container readers call Read again for their children. Strings, complex
// values and traits are collected in three tables as they appear, and references are indexes into
// them, so entries must be added in exactly the order the data introduces them. A step that fails
// returns false and its caller stops at once, since `pos` and the tables can no longer be relied
// on to match the data.
class Decoder {
 public:
  Decoder(std::span<const std::uint8_t> data, std::size_t start, const ClassRegistry& registry, AmfLimits limits)
      : data(data), pos(start), registry(registry), limits(limits), ctx(limits.maxAllocation) {}

  Result<AmfValue> Run() {
    AmfValue v;
    if (!Read(v)) {
      std::string message = ctx.Failed() ? ctx.Error() : "malformed data";
      return CodecError{"amf: " + message, errorPos.value_or(pos)};
    }
    return v;
  }
  std::size_t Position() const { return pos; }

 private:
  // `complete` stays false while the children of the value are still being read, which is how
  // RefHeader recognises a reference that closes a cycle. The table's own strong edge keeps
  // half-built nodes alive until the decoder is destroyed.
  struct Entry {
    AmfValue value;
    bool complete = false;
  };
  // `members` runs parallel to `names` and is filled only when `record` is set; a null slot stands
  // for a name the record does not declare.
  struct Traits {
    std::string className;
    bool dynamic = false;
    std::vector<std::string> names;
    const RecordType* record = nullptr;
    std::vector<const MemberInfo*> members;
  };

  // Keeps the position of the first failure, so later failures cannot move the reported offset.
  bool Fail(std::string message) {
    if (!errorPos) errorPos = pos;
    return ctx.Fail(std::move(message));
  }
  // Callers charge before they allocate, so a length taken from the data is held against the
  // budget before it costs memory.
  bool Charge(std::size_t n) {
    if (ctx.Charge(n)) return true;
    if (!errorPos) errorPos = pos;
    return false;
  }
  // Relies on `pos` never passing the end, or the unsigned subtraction would wrap; the readers
  // therefore check before they advance.
  std::size_t Left() const { return data.size() - pos; }

  bool U8(std::uint8_t& b) {
    if (Left() < 1) return Fail("data ends early");
    b = data[pos++];
    return true;
  }
  // The first three bytes give seven bits each, with the top bit meaning "more follows"; a fourth
  // byte gives all eight, for 29 bits in total. Bytes 81 00 give 1 << 7 | 0 = 128, and FF FF FF FF
  // gives 0x1FFFFFFF.
  bool U29(std::uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b;
      if (!U8(b)) return false;
      if (i == 3) {
        v = v << 8 | b;
        return true;
      }
      v = v << 7 | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return true;
  }
  bool BigEndian(std::uint64_t& v, std::size_t n) {
    if (Left() < n) return Fail("data ends early");
    v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v << 8 | data[pos++];
    return true;
  }
  bool Raw(std::size_t n, std::string& out) {
    if (n > Left())
      return Fail("length " + std::to_string(n) + " exceeds the " + std::to_string(Left()) + " bytes left");
    if (!Charge(n)) return false;
    out.assign(reinterpret_cast<const char*>(data.data() + pos), n);
    pos += n;
    return true;
  }
  // A count of items that each take at least `width` bytes must fit in the bytes left.
  bool Count(std::uint32_t header, std::size_t width, std::size_t& n) {
    n = header >> 1;
    // Dividing the bytes left avoids a product that could overflow. With 10 bytes left and a width
    // of 4 the limit is 2, so a count of 3 fails before anything is allocated.
    if (n > Left() / width)
      return Fail("count " + std::to_string(n) + " exceeds the " + std::to_string(Left()) + " bytes left");
    return true;
  }

  // The low header bit tells inline text from a reference: 0x0B is 5 bytes of inline text (11 >>
  // 1), while 0x02 refers to string 1.
  bool Utf8Vr(std::string& out) {
    std::uint32_t h;
    if (!U29(h)) return false;
    if (!(h & 1)) {
      std::size_t index = h >> 1;
      if (index >= strings.size()) return Fail("reference to missing string " + std::to_string(index));
      // A reference copies the text, so it is charged again; otherwise a few bytes of repeated
      // references could multiply a long string outside the budget.
      if (!Charge(strings[index].size())) return false;
      out = strings[index];
      return true;
    }
    if (!Raw(h >> 1, out)) return false;
    // The empty string never enters the table. Adding it would shift the index of every string
    // after it.
    if (!out.empty()) {
      if (!Charge(out.size() + sizeof(std::string))) return false;
      strings.push_back(out);
    }
    return true;
  }

  // Reads the header of a referenceable value: either resolves a reference into `out` (and sets
  // `isRef`) or leaves the inline header in `header`.
  bool RefHeader(std::uint32_t& header, bool& isRef, AmfValue& out) {
    if (!U29(header)) return false;
    isRef = !(header & 1);
    if (!isRef) return true;
    std::size_t index = header >> 1;
    if (index >= objects.size()) return Fail("reference to missing object " + std::to_string(index));
    const Entry& e = objects[index];
    // A finished value is shared strongly, an unfinished one weakly. If an array at index 0 has an
    // element that refers to object 0, the array is still incomplete, so the element gets a weak
    // edge to it.
    out = e.complete ? e.value : WeakOf(e.value);
    return true;
  }
  // Returns an index, not a reference, because nested reads push more entries and may reallocate
  // the vector.
  std::size_t Push(AmfValue v, bool complete) {
    objects.push_back({std::move(v), complete});
    return objects.size() - 1;
  }

  // A null result means the budget is used up and the error is already recorded, so callers just
  // return false.
  template <class T>
  std::shared_ptr<T> NewNode() {
    if (!Charge(sizeof(T) + NODE_OVERHEAD + sizeof(Entry))) return nullptr;
    return std::make_shared<T>();
  }

  bool Read(AmfValue& out) {
    // Scalars count as a level too: with a limit of 128 the root is read at depth 0 and a value at
    // depth 128 is refused. The limit also bounds the recursion on the call stack.
    if (depth >= limits.maxDepth) return Fail("nesting deeper than " + std::to_string(limits.maxDepth));
    ++depth;
    bool ok = ReadMarked(out);
    --depth;
    return ok;
  }

  bool ReadMarked(AmfValue& out) {
    std::uint8_t marker;
    if (!U8(marker)) return false;
    switch (marker) {
      case amf3::UNDEFINED: out = Undefined{}; return true;
      case amf3::NULL_MARKER: out = Null{}; return true;
      case amf3::FALSE_MARKER: out = false; return true;
      case amf3::TRUE_MARKER: out = true; return true;
      // Bit 28 carries the sign. Shifting left by 3 moves it to bit 31 and the arithmetic shift
      // back copies it down: 0x1FFFFFFF becomes 0xFFFFFFF8, which is -8, and then -1.
      case amf3::INTEGER: {
        std::uint32_t v;
        if (!U29(v)) return false;
        // Sign-extend the 29-bit value.
        out = static_cast<std::int32_t>(v << 3) >> 3;
        return true;
      }
      case amf3::DOUBLE: {
        std::uint64_t v;
        if (!BigEndian(v, 8)) return false;
        out = std::bit_cast<double>(v);
        return true;
      }
      case amf3::STRING: {
        std::string s;
        if (!Utf8Vr(s)) return false;
        out = std::move(s);
        return true;
      }
      case amf3::XML_DOC:
      case amf3::XML: return ReadXml(out, marker == amf3::XML_DOC);
      case amf3::DATE: return ReadDate(out);
      case amf3::ARRAY: return ReadArray(out);
      case amf3::OBJECT: return ReadObject(out);
      case amf3::BYTE_ARRAY: return ReadBytes(out);
      case amf3::VECTOR_INT: return ReadPrimitiveVector<AmfIntVector>(out);
      case amf3::VECTOR_UINT: return ReadPrimitiveVector<AmfUintVector>(out);
      case amf3::VECTOR_DOUBLE: return ReadPrimitiveVector<AmfDoubleVector>(out);
      case amf3::VECTOR_OBJECT: return ReadObjectVector(out);
      case amf3::DICTIONARY: return ReadDictionary(out);
      default: {
        // Steps back so that the reported position is that of the marker itself.
        --pos;
        return Fail("unknown marker " + std::to_string(marker));
      }
    }
  }

  bool ReadXml(AmfValue& out, bool document) {
    std::uint32_t h;
    bool isRef;
    if (!RefHeader(h, isRef, out)) return false;
    if (isRef) return true;
    Xml x{{}, document};
    if (!Raw(h >> 1, x.text)) return false;
    out = x;
    // XML and dates are held by value, yet they still take a slot in the object table, because
    // later references count them.
    Push(std::move(x), true);
    return true;
  }

  bool ReadDate(AmfValue& out) {
    std::uint32_t h;
    bool isRef;
    if (!RefHeader(h, isRef, out)) return false;
    if (isRef) return true;
    std::uint64_t v;
    if (!BigEndian(v, 8)) return false;
    out = Date{std::bit_cast<double>(v)};
    Push(out, true);
    return true;
  }

  bool ReadBytes(AmfValue& out) {
    std::uint32_t h;
    bool isRef;
    if (!RefHeader(h, isRef, out)) return false;
    if (isRef) return true;
    std::size_t n = h >> 1;
    // Checked before the node is made, so an impossible length is reported as such and the
    // iterator range below stays inside the data.
    if (n > Left())
      return Fail("length " + std::to_string(n) + " exceeds the " + std::to_string(Left()) + " bytes left");
    auto node = NewNode<AmfBytes>();
    if (!node || !Charge(n)) return false;
    node->bytes.assign(data.begin() + static_cast<std::ptrdiff_t>(pos),
                       data.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
    out = node;
    Push(out, true);
    return true;
  }

  bool ReadArray(AmfValue& out) {
    std::uint32_t h;
    bool isRef;
    if (!RefHeader(h, isRef, out)) return false;
    if (isRef) return true;
    std::size_t n;
    if (!Count(h, 1, n)) return false;
    auto node = NewNode<AmfArray>();
    if (!node) return false;
    // The array enters the table before its children are read. They may refer back to it, and
    // their own entries must come after it.
    std::size_t index = Push(node, false);
    for (;;) {
      std::string name;
      if (!Utf8Vr(name)) return false;
      // An empty name ends the associative part; the `n` dense items follow it. Names met twice
      // are both kept, in order.
      if (name.empty()) break;
      AmfValue v;
      if (!Charge(sizeof(AmfMember)) || !Read(v)) return false;
      node->associative.push_back({std::move(name), std::move(v)});
    }
    if (!Charge(n * sizeof(AmfValue))) return false;
    node->dense.resize(n);
    for (auto& v : node->dense)
      if (!Read(v)) return false;
    objects[index].complete = true;
    out = node;
    return true;
  }

  template <class Node>
  bool ReadPrimitiveVector(AmfValue& out) {
    std::uint32_t h;
    bool isRef;
    if (!RefHeader(h, isRef, out)) return false;
    if (isRef) return true;
    using Item = typename decltype(Node::items)::value_type;
    // The item size in memory is also its size in the data: 4 bytes for the integer kinds, 8 for
    // double.
    constexpr std::size_t width = sizeof(Item);
    std::size_t n;
    std::uint8_t fixed;
    if (!U8(fixed) || !Count(h, width, n)) return false;
    auto node = NewNode<Node>();
    if (!node || !Charge(n * width)) return false;
    node->fixed = fixed != 0;
    node->items.resize(n);
    for (auto& item : node->items) {
      std::uint64_t v;
      BigEndian(v, width);  // the count check above guarantees the bytes are there
      if constexpr (std::is_same_v<Item, double>) {
        item = std::bit_cast<double>(v);
      } else {
        // Keeps the 32-bit pattern, so FF FF FF FF reads as -1 in an int vector and as 4294967295
        // in an unsigned one.
        item = static_cast<Item>(static_cast<std::uint32_t>(v));
      }
    }
    out = node;
    // Pushed only when finished, and complete at once: plain numbers cannot refer back to the
    // vector or add entries of their own.
    Push(out, true);
    return true;
  }

  bool ReadObjectVector(AmfValue& out) {
    std::uint32_t h;
    bool isRef;
    if (!RefHeader(h, isRef, out)) return false;
    if (isRef) return true;
    std::size_t n;
    std::uint8_t fixed;
    if (!U8(fixed) || !Count(h, 1, n)) return false;
    auto node = NewNode<AmfObjectVector>();
    if (!node) return false;
    node->fixed = fixed != 0;
    std::size_t index = Push(node, false);
    if (!Utf8Vr(node->typeName) || !Charge(n * sizeof(AmfValue))) return false;
    node->items.resize(n);
    for (auto& v : node->items)
      if (!Read(v)) return false;
    objects[index].complete = true;
    out = node;
    return true;
  }

  bool ReadDictionary(AmfValue& out) {
    std::uint32_t h;
    bool isRef;
    if (!RefHeader(h, isRef, out)) return false;
    if (isRef) return true;
    std::size_t n;
    std::uint8_t weakKeys;
    // Width 2, because a key and a value each take at least their marker byte.
    if (!Count(h, 2, n) || !U8(weakKeys)) return false;
    auto node = NewNode<AmfDictionary>();
    if (!node || !Charge(n * 2 * sizeof(AmfValue))) return false;
    node->weakKeys = weakKeys != 0;
    std::size_t index = Push(node, false);
    node->entries.resize(n);
    for (auto& [k, v] : node->entries)
      if (!Read(k) || !Read(v)) return false;
    objects[index].complete = true;
    out = node;
    return true;
  }

  bool ReadTraits(std::uint32_t h, std::size_t& index) {
    // RefHeader has used bit 0, so the bits above it describe the traits. 0x05 ends in 01 and
    // refers to traits 5 >> 2 = 1. 0x2B ends in 011, has the dynamic bit 8 set, and declares 43 >>
    // 4 = 2 sealed names.
    if ((h & 3) == 1) {
      index = h >> 2;
      if (index >= traits.size()) return Fail("reference to missing traits " + std::to_string(index));
      return true;
    }
    if ((h & 7) == 7) {
      std::string name;
      if (!Utf8Vr(name)) return false;
      return Fail("externalizable object '" + name + "' is not supported");
    }
    Traits t;
    t.dynamic = (h & 8) != 0;
    std::size_t count = h >> 4;
    if (count > Left()) return Fail("member count " + std::to_string(count) + " exceeds the bytes left");
    if (!Utf8Vr(t.className)) return false;
    // An object without a class name is accepted even by a restricted registry. Traits used again
    // by reference skip this check, having passed it when they were first read.
    if (!t.className.empty()) {
      if (registry.IsRestricted() && !registry.HasAlias(t.className))
        return Fail("alias '" + t.className + "' is not accepted here");
      t.record = registry.RecordFor(t.className);
      // A record type that cannot be created is treated like no record, so its data decodes as an
      // AmfObject.
      if (t.record && !t.record->create) t.record = nullptr;
    }
    if (!Charge(count * (sizeof(std::string) + sizeof(void*)))) return false;
    t.names.resize(count);
    for (auto& name : t.names)
      if (!Utf8Vr(name)) return false;
    if (t.record)
      for (const auto& name : t.names) t.members.push_back(t.record->Find(name));
    traits.push_back(std::move(t));
    index = traits.size() - 1;
    return true;
  }

  bool ReadObject(AmfValue& out) {
    std::uint32_t h;
    bool isRef;
    if (!RefHeader(h, isRef, out)) return false;
    if (isRef) return true;
    std::size_t ti;
    if (!ReadTraits(h, ti)) return false;
    if (traits[ti].record) return ReadRecord(ti, out);
    auto node = NewNode<AmfObject>();
    if (!node) return false;
    std::size_t index = Push(node, false);
    // `traits` is indexed afresh at each use here, since reading a member may add traits and move
    // the vector's storage.
    std::size_t sealed = traits[ti].names.size();
    for (std::size_t i = 0; i < sealed; ++i) {
      AmfValue v;
      if (!Charge(sizeof(AmfMember)) || !Read(v)) return false;
      node->members.push_back({traits[ti].names[i], std::move(v)});
    }
    // With sealed members a and b, a dynamic a overwrites slot 0 in place, and a dynamic c is
    // appended as slot 2.
    if (traits[ti].dynamic) {
      // A later member of the same name replaces the earlier one; the index keeps that linear.
      std::unordered_map<std::string, std::size_t> seen;
      for (std::size_t i = 0; i < node->members.size(); ++i) seen.emplace(node->members[i].name, i);
      for (;;) {
        std::string name;
        if (!Utf8Vr(name)) return false;
        if (name.empty()) break;
        AmfValue v;
        if (!Charge(sizeof(AmfMember) + name.size() + NODE_OVERHEAD) || !Read(v)) return false;
        auto [it, added] = seen.emplace(name, node->members.size());
        if (added) {
          node->members.push_back({std::move(name), std::move(v)});
        } else {
          node->members[it->second].value = std::move(v);
        }
      }
    }
    objects[index].complete = true;
    out = node;
    return true;
  }

  // Stores one decoded value through the member's setter. When the setter refuses it, the position
  // recorded is the one just after the value, and the member and class names are added to the
  // message.
  bool Assign(RecordBase& record, const MemberInfo* member, const AmfValue& v, const Traits& t) {
    if (!member) return true;  // a member the record does not declare
    if (member->set(record, v, ctx)) return true;
    if (!errorPos) errorPos = pos;
    ctx.AddContext("member '" + member->name + "' of '" + t.className + "': ");
    return false;
  }

  bool ReadRecord(std::size_t ti, AmfValue& out) {
    const RecordType* type = traits[ti].record;
    if (!Charge(type->size + NODE_OVERHEAD + sizeof(Entry))) return false;
    std::shared_ptr<RecordBase> record = type->create();
    std::size_t index = Push(AmfValue(record), false);
    std::size_t sealed = traits[ti].names.size();
    for (std::size_t i = 0; i < sealed; ++i) {
      AmfValue v;
      // The value is read even when the record lacks the member: its bytes must be consumed, and
      // the strings, objects and traits inside it take table slots that later references count.
      if (!Read(v) || !Assign(*record, traits[ti].members[i], v, traits[ti])) return false;
    }
    if (traits[ti].dynamic) {
      for (;;) {
        std::string name;
        if (!Utf8Vr(name)) return false;
        if (name.empty()) break;
        AmfValue v;
        if (!Read(v) || !Assign(*record, type->Find(name), v, traits[ti])) return false;
      }
    }
    objects[index].complete = true;
    out = AmfValue(record);
    return true;
  }

  std::span<const std::uint8_t> data;
  std::size_t pos;
  const ClassRegistry& registry;
  AmfLimits limits;
  ReadContext ctx;
  std::optional<std::size_t> errorPos;
  std::size_t depth = 0;
  std::vector<std::string> strings;
  std::vector<Entry> objects;
  std::vector<Traits> traits;
};

}  // namespace

Result<AmfValue> Amf3Reader::ReadValue() {
  // A new decoder for each call means the reference tables and the budget start afresh with each
  // value.
  Decoder decoder(bytes, position, registry, limits);
  auto result = decoder.Run();
  // On failure the position stays where it was, at the start of the value that could not be read.
  if (result.Ok()) position = decoder.Position();
  return result;
}

}  // namespace platform::codec
