// AMF 3 decoding into the value model and into registered records.
#include "platform/codec/detail/Amf3Reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/codec/Record.h"
#include "platform/codec/detail/Amf3Markers.h"
#include "platform/codec/detail/Amf3Untyped.h"
#include "platform/codec/detail/AmfNodes.h"
#include "platform/codec/detail/FieldSource.h"
#include "platform/core/NumberConversion.h"

namespace platform::codec {
namespace {

// Rough cost of one shared node (control block and allocator overhead) in the budget.
constexpr std::size_t NODE_OVERHEAD = 48;

// Decodes one AMF 3 value from a byte span into the value model, or into records where the class
// name has a record type. ReadValue first runs a Decoder in typed mode, where record members are
// read straight into their fields, and on failure runs a new one untyped from the same position;
// DecodeAmf3Untyped takes the untyped way at once. Each decode leases reference tables, fills them
// in the order the values appear and empties them at its end. Its readers share one byte budget,
// one nesting depth and one first error position.
AmfValue WeakOf(const AmfValue& v) {
  return std::visit(
      [&v](const auto& r) -> AmfValue {
        using R = std::decay_t<decltype(r)>;
        // Alternatives that have Get refer to a node and are turned into their weak form; plain
        // values such as numbers and strings come back as a copy.
        if constexpr (requires { r.Get(); }) {
          return R::Weak(r.Get());
        } else {
          return v;
        }
      },
      v.storage);
}

// Big-endian items of a primitive vector, swapped in one tight loop the compiler vectorises.
template <class Item>
void SwapIn(const std::uint8_t* from, std::vector<Item>& out) {
  using Bits = std::conditional_t<sizeof(Item) == 8, std::uint64_t, std::uint32_t>;
  // The loop steps through the input by sizeof(Bits), so an item of another width would be read
  // from the wrong offsets.
  static_assert(sizeof(Bits) == sizeof(Item));
  Item* items = out.data();
  for (std::size_t i = 0, n = out.size(); i < n; ++i) {
    Bits b;
    // The items can start at any byte offset in the input, so they are copied out rather than read
    // through a cast pointer.
    std::memcpy(&b, from + i * sizeof(Bits), sizeof(Bits));
    if constexpr (std::endian::native == std::endian::little) {
      if constexpr (sizeof(Bits) == 8) {
        b = __builtin_bswap64(b);
      } else {
        b = __builtin_bswap32(b);
      }
    }
    // On a little-endian machine the input bytes 00 00 01 02 load as 0x02010000 and are swapped to
    // 0x00000102, which is 258.
    items[i] = std::bit_cast<Item>(b);
  }
}

// One decode. With `typed` set, record members are parsed straight into their fields. Values that
// went straight into a field hold a placeholder in the reference table; a reference to one, like
// any failure, ends the typed decode, and the caller repeats it untyped (which also gives the error
// texts). Such data is rare: the writer shares only records, and records are always in the table.
// The reference tables of one decode. A thread keeps one set between decodes, so that their room
// is not allocated and freed again for every save read.
struct Tables {
  // A slot of the object table: an index into `values` or `records`, or a placeholder for a value
  // that went straight into a typed field.
  enum class Slot : std::uint8_t { Placeholder, Value, Record };
  // complete turns true once the value has been read to its end. A reference that arrives earlier
  // comes from inside the value itself and is given out weak.
  struct Entry {
    std::uint32_t index = 0;
    Slot slot = Slot::Placeholder;
    bool complete = false;
  };
  // A string of the string table, where it lies in the input.
  struct StringRef {
    std::size_t offset = 0;
    std::size_t size = 0;
  };
  // The names are views into the input, so they hold only while those bytes do. With a record,
  // members runs parallel to names, with null for a name the record does not declare; without one
  // it stays empty.
  struct Traits {
    std::string_view className;
    bool dynamic = false;
    std::vector<std::string_view> names;
    const RecordType* record = nullptr;
    std::vector<const MemberInfo*> members;
  };
  // A container a typed reader is inside of.
  struct Open {
    // entry is the object slot that End marks complete. traits and nextSealed serve NextKey and
    // stay 0 for an object vector.
    std::size_t entry = 0;
    std::size_t traits = 0;
    std::size_t nextSealed = 0;
  };

  std::vector<StringRef> strings;
  std::vector<Open> open;
  std::vector<Entry> objects;
  std::vector<AmfValue> values;
  std::vector<std::shared_ptr<RecordBase>> records;
  std::vector<Traits> traits;
  // Set by TablesLease and dropped by Clear, so it is the Decoder's destructor that frees the set
  // for the next decode.
  bool inUse = false;

  // Empties the tables; room past what a large save needs is given back.
  void Clear() {
    // Counts entries, not bytes: a vector with room for 100000 entries gives its storage up, and
    // one with room for 60000 is emptied but keeps it.
    constexpr std::size_t KEEP = 1 << 16;
    auto clear = [](auto& v) {
      v.clear();
      // clear leaves the capacity as it is; swapping with an empty temporary is what returns the
      // memory.
      if (v.capacity() > KEEP) std::decay_t<decltype(v)>().swap(v);
    };
    clear(strings);
    clear(open);
    clear(objects);
    clear(values);
    clear(records);
    clear(traits);
    inUse = false;
  }
};

// The thread's tables, or fresh ones when a decode is already using them.
class TablesLease {
 public:
  // A decode started while another runs on the same thread gets own, so it cannot disturb the
  // outer one's indexes. own has to stay declared before tables, so that it is constructed before
  // inUse is set through the reference.
  TablesLease() : tables(Shared().inUse ? own : Shared()) { tables.inUse = true; }
  Tables& Get() { return tables; }

 private:
  static Tables& Shared() {
    thread_local Tables shared;
    return shared;
  }
  Tables own;
  Tables& tables;
};

class Decoder final : public detail::FieldSource {
 public:
  // start must not lie past the end of data, as the subtraction below is unsigned.
  Decoder(std::span<const std::uint8_t> data, std::size_t start, const ClassRegistry& registry, AmfLimits limits,
          bool typed, Tables& tables)
      : data(data),
        pos(start),
        registry(registry),
        limits(limits),
        ctx(limits.maxAllocation),
        typed(typed),
        tables(tables) {
    // Room for the tables of a typical save, so that they seldom grow; capped, as the input may be
    // large.
    std::size_t left = std::min(data.size() - start, std::size_t{1} << 20);
    // For 240000 bytes of input this makes room for 10000 objects, 3750 records and 7500 strings.
    objects.reserve(left / 24);
    records.reserve(left / 64);
    strings.reserve(left / 32);
  }
  // Runs on success and on failure alike, and also gives the tables back to the thread. The tables
  // therefore have to outlive the decoder.
  ~Decoder() { tables.Clear(); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  core::Result<AmfValue> Run() {
    AmfValue v;
    if (!Read(v)) {
      std::string message = ctx.Failed() ? ctx.Error() : "malformed data";
      // Not each failing path notes a position or a message, so both have a fallback: the current
      // position and a general text.
      return core::Error{"amf: " + message, errorPos.value_or(pos)};
    }
    return v;
  }
  std::size_t Position() const { return pos; }

  bool Read(AmfValue& out) override {
    // With maxDepth 2, an array in an array is accepted, but an integer inside the inner one is
    // already at depth 2 and fails.
    if (depth >= limits.maxDepth) return Fail("nesting deeper than " + std::to_string(limits.maxDepth));
    ++depth;
    bool ok = ReadMarked(out);
    --depth;
    return ok;
  }

 private:
  using Slot = Tables::Slot;
  using Entry = Tables::Entry;
  using StringRef = Tables::StringRef;
  using Traits = Tables::Traits;
  using Open = Tables::Open;
  // What the budget counts for one slot of the table (the value the slot holds included).
  static constexpr std::size_t ENTRY_COST = sizeof(AmfValue) + sizeof(void*);
  [[gnu::noinline, gnu::cold]] bool Fail(std::string message) {
    // The first position stays, because callers further out may fail again while the decode
    // unwinds.
    if (!errorPos) errorPos = pos;
    return ctx.Fail(std::move(message));
  }
  // For a charge the budget turned down: it notes where that happened but adds no message of its
  // own.
  [[gnu::noinline, gnu::cold]] bool Refused() {
    if (!errorPos) errorPos = pos;
    return false;
  }
  // Callers charge before they allocate, so that a large count in a small input is refused before
  // memory is taken for it.
  [[gnu::always_inline]] bool Charge(std::size_t n) { return ctx.Charge(n) || Refused(); }
  std::size_t Left() const { return data.size() - pos; }

  bool U8(std::uint8_t& b) {
    if (Left() < 1) return Fail("data ends early");
    b = data[pos++];
    return true;
  }
  // Takes the one-byte and two-byte forms without a loop: 0x81 0x05 is 1 << 7 | 5, which is 133.
  // Longer forms, and a lone last byte, go to LongU29, which starts again from the same position.
  [[gnu::always_inline]] bool U29(std::uint32_t& v) {
    if (Left() >= 2) {
      const std::uint8_t* p = data.data() + pos;
      if (!(p[0] & 0x80)) {
        v = p[0];
        pos += 1;
        return true;
      }
      if (!(p[1] & 0x80)) {
        v = (p[0] & 0x7Fu) << 7 | p[1];
        pos += 2;
        return true;
      }
    }
    return LongU29(v);
  }
  // Seven bits from each of the first three bytes and all eight of a fourth, 29 at most. Each byte
  // goes through U8, so input that stops midway is reported.
  bool LongU29(std::uint32_t& v) {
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
  // n must not exceed 8, or the first bytes are shifted out of v. Eight bytes take a single load
  // and swap instead of the loop.
  bool BigEndian(std::uint64_t& v, std::size_t n) {
    if (Left() < n) return Fail("data ends early");
    if (n == 8) {
      std::memcpy(&v, data.data() + pos, 8);
      if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
      pos += 8;
      return true;
    }
    v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v << 8 | data[pos++];
    return true;
  }
  bool Raw(std::size_t n, std::string& out) {
    // The length is compared with the bytes left before the budget is charged or the string grows.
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
    // Dividing the bytes left, rather than multiplying n, cannot overflow. With 20 bytes left and
    // a width of 8, a count of 2 passes and 3 fails.
    if (n > Left() / width)
      return Fail("count " + std::to_string(n) + " exceeds the " + std::to_string(Left()) + " bytes left");
    return true;
  }

  // A string, as a view into the input: the reference table keeps only where its strings lie.
  // `copies` more copies of the string are charged with it: the member that takes it.
  bool Utf8View(std::string_view& out, std::size_t copies = 0) {
    std::uint32_t h;
    if (!U29(h)) return false;
    StringRef ref;
    if (!(h & 1)) {
      std::size_t index = h >> 1;
      if (index >= strings.size()) return Fail("reference to missing string " + std::to_string(index));
      ref = strings[index];
      // Each reference pays for the text again, since callers copy it. Otherwise many two-byte
      // references to one long string could build far more than the budget allows.
      if (!Charge(ref.size * (1 + copies))) return false;
    } else {
      ref = {pos, h >> 1};
      if (ref.size > Left())
        return Fail("length " + std::to_string(ref.size) + " exceeds the " + std::to_string(Left()) + " bytes left");
      // The copy, and the table's entry for a string that is not empty.
      std::size_t entry = ref.size != 0 ? ref.size + sizeof(std::string) : 0;
      // A new string of 10 bytes with copies at 1 costs 20 for the copies, plus 10 and
      // sizeof(std::string) for the table entry.
      if (!Charge(ref.size * (1 + copies) + entry)) return false;
      pos += ref.size;
      // The empty string takes no slot; giving it one would shift the index of the strings after
      // it.
      if (ref.size != 0) strings.push_back(ref);
    }
    out = {reinterpret_cast<const char*>(data.data() + ref.offset), ref.size};
    return true;
  }
  bool Utf8Vr(std::string& out) {
    std::string_view view;
    if (!Utf8View(view)) return false;
    out.assign(view);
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
    switch (e.slot) {
      case Slot::Placeholder: return Fail("reference to a value read into a typed member");
      // An unfinished value is a container that encloses this reference. A strong reference there
      // would make the container own itself through its own contents.
      case Slot::Value: out = e.complete ? values[e.index] : WeakOf(values[e.index]); return true;
      case Slot::Record:
        if (e.complete) {
          out = AmfValue(records[e.index]);
        } else {
          out = AmfRef<RecordBase>::Weak(records[e.index]);
        }
        return true;
    }
    return false;
  }
  // Returns the slot, so that a container can be marked complete later. Containers are pushed
  // before their contents are read, because indexes follow the order of the headers: an array
  // takes 0 and the first object inside it 1.
  std::size_t Push(AmfValue v, bool complete) {
    values.push_back(std::move(v));
    objects.push_back({static_cast<std::uint32_t>(values.size() - 1), Slot::Value, complete});
    return objects.size() - 1;
  }
  std::size_t PushRecord(const std::shared_ptr<RecordBase>& record) {
    records.push_back(record);
    objects.push_back({static_cast<std::uint32_t>(records.size() - 1), Slot::Record, false});
    return objects.size() - 1;
  }
  // Holds the number of a value that went into a field. Without it, references to later objects
  // would land one slot too far on.
  std::size_t PushPlaceholder(bool complete) {
    objects.push_back({0, Slot::Placeholder, complete});
    return objects.size() - 1;
  }

  template <class T>
  std::shared_ptr<T> NewNode() {
    // A null result means that the budget refused the node, so callers have to test it before use.
    if (!Charge(sizeof(T) + NODE_OVERHEAD + ENTRY_COST)) return nullptr;
    return std::make_shared<T>();
  }

  bool ReadMarked(AmfValue& out) {
    std::uint8_t marker;
    if (!U8(marker)) return false;
    switch (marker) {
      case amf3::UNDEFINED: out = Undefined{}; return true;
      case amf3::NULL_MARKER: out = Null{}; return true;
      case amf3::FALSE_MARKER: out = false; return true;
      case amf3::TRUE_MARKER: out = true; return true;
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
    // Copied before the move below, as both the caller and the table need the value.
    out = x;
    Push(std::move(x), true);
    return true;
  }

  bool ReadDate(AmfValue& out) {
    std::uint32_t h;
    bool isRef;
    if (!RefHeader(h, isRef, out)) return false;
    if (isRef) return true;
    std::uint64_t v;
    // The header bits above the inline flag carry nothing for a date and are not looked at.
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
    // Each dense item takes at least its marker byte, hence the width of 1. The count is checked
    // here, although the named members come before the dense ones.
    if (!Count(h, 1, n)) return false;
    auto node = NewNode<AmfArray>();
    if (!node) return false;
    // In the table before any member is read, so that a member can refer back to the array and
    // nested values get the numbers after it.
    std::size_t index = Push(node, false);
    for (;;) {
      std::string name;
      if (!Utf8Vr(name)) return false;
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
    constexpr std::size_t width = sizeof(Item);
    std::size_t n;
    std::uint8_t fixed;
    // The flag byte lies between the header and the items, so it is consumed first and Count
    // compares the items with just the bytes that can hold them.
    if (!U8(fixed) || !Count(h, width, n)) return false;
    auto node = NewNode<Node>();
    if (!node || !Charge(n * width)) return false;
    node->fixed = fixed != 0;
    node->items.resize(n);
    SwapIn(data.data() + pos, node->items);  // the count check above guarantees the bytes are there
    pos += n * width;
    out = node;
    // Its items cannot refer to anything, so the node is pushed after they are read and is
    // complete at once.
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
    // An entry is a key and a value with at least a marker byte each, hence the width of 2.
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

  // h is odd here, as its low bit marks an inline object. Low bits 01 refer to earlier traits, so
  // 5 means entry 1; 011 defines new ones, so 0x23 means two sealed members and not dynamic; 111
  // is externalizable.
  bool ReadTraits(std::uint32_t h, std::size_t& index) {
    if ((h & 3) == 1) {
      index = h >> 2;
      if (index >= traits.size()) return Fail("reference to missing traits " + std::to_string(index));
      return true;
    }
    if ((h & 7) == 7) {
      std::string_view name;
      if (!Utf8View(name)) return false;
      return Fail("externalizable object '" + std::string(name) + "' is not supported");
    }
    Traits t;
    t.dynamic = (h & 8) != 0;
    std::size_t count = h >> 4;
    // Each name takes at least one byte, so a larger count cannot be real. The check comes before
    // names is resized to it.
    if (count > Left()) return Fail("member count " + std::to_string(count) + " exceeds the bytes left");
    if (!Utf8View(t.className)) return false;
    if (!t.className.empty()) {
      // Made before any object of the class is created. An object without a class name passes even
      // with a restricted registry.
      if (registry.IsRestricted() && !registry.HasAlias(t.className))
        return Fail("alias '" + std::string(t.className) + "' is not accepted here");
      t.record = registry.RecordFor(t.className);
      // A record type that cannot create an instance is treated as unknown, and its objects are
      // read as plain ones.
      if (t.record && !t.record->create) t.record = nullptr;
    }
    if (!Charge(count * (sizeof(std::string) + sizeof(void*)))) return false;
    t.names.resize(count);
    for (auto& name : t.names)
      if (!Utf8View(name)) return false;
    // Resolved once for the traits, so that further objects of the same class need no search by
    // name for their sealed members.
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
    // Untyped decodes create records too; the mode changes only how the members are filled.
    if (traits[ti].record) {
      std::shared_ptr<RecordBase> record;
      if (!ReadRecord(ti, record)) return false;
      out = AmfValue(std::move(record));
      return true;
    }
    auto node = NewNode<AmfObject>();
    if (!node) return false;
    std::size_t index = Push(node, false);
    // The count is copied, and traits is indexed anew on each round, because reading a member can
    // append traits and move the entries.
    std::size_t sealed = traits[ti].names.size();
    for (std::size_t i = 0; i < sealed; ++i) {
      AmfValue v;
      if (!Charge(sizeof(AmfMember)) || !Read(v)) return false;
      node->members.push_back({std::string(traits[ti].names[i]), std::move(v)});
    }
    if (traits[ti].dynamic) {
      // A later member of the same name replaces the earlier one; the index keeps that linear.
      std::unordered_map<std::string, std::size_t> seen;
      // Where sealed names repeat, emplace keeps the first index, so a dynamic member of that name
      // replaces the value of the first.
      for (std::size_t i = 0; i < node->members.size(); ++i) seen.emplace(node->members[i].name, i);
      for (;;) {
        std::string name;
        if (!Utf8Vr(name)) return false;
        if (name.empty()) break;
        AmfValue v;
        // The name's size and the overhead stand for the map's own copy of the name.
        if (!Charge(sizeof(AmfMember) + name.size() + NODE_OVERHEAD) || !Read(v)) return false;
        // After sealed members a and b, a dynamic c gets index 2 and is appended, while a dynamic
        // a finds index 0 and replaces that value. The map takes a copy of name, as the member
        // moves from it afterwards.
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

  bool Assign(RecordBase& record, const MemberInfo* member, const AmfValue& v, const Traits& t) {
    if (!member) return true;  // a member the record does not declare
    if (member->set(record, v, ctx)) return true;
    // The value has already been read by now, so the position is just past it, not at its marker.
    if (!errorPos) errorPos = pos;
    ctx.AddContext("member '" + member->name + "' of '" + std::string(t.className) + "': ");
    return false;
  }

  bool ReadRecord(std::size_t ti, std::shared_ptr<RecordBase>& record) {
    const RecordType* type = traits[ti].record;
    if (!Charge(type->size + NODE_OVERHEAD + ENTRY_COST)) return false;
    record = type->create();
    // In the table before its members are read, so that a child can refer back to its parent
    // record.
    std::size_t index = PushRecord(record);
    std::size_t sealed = traits[ti].names.size();
    for (std::size_t i = 0; i < sealed; ++i)
      if (!ReadMember(*record, traits[ti].members[i], ti)) return false;
    if (traits[ti].dynamic) {
      for (;;) {
        std::string_view name;
        if (!Utf8View(name)) return false;
        if (name.empty()) break;
        // Dynamic names are not part of the traits, so each one is looked up for each object.
        if (!ReadMember(*record, type->Find(name), ti)) return false;
      }
    }
    objects[index].complete = true;
    return true;
  }

  // In typed mode a declared member reads itself, calling back into the Read overloads and the
  // Begin and End methods below. An unknown member is still decoded in full and then dropped,
  // because its strings and objects take table slots that later references count on.
  bool ReadMember(RecordBase& record, const MemberInfo* member, std::size_t ti) {
    if (typed && member) return member->read(record, *this);
    AmfValue v;
    return Read(v) && Assign(record, member, v, traits[ti]);
  }

  // The typed readers. Each checks the nesting limit as Read does, takes the member's own inline
  // form straight into the field and leaves any other form to Read and the member's conversion.

  [[gnu::always_inline]] bool Enter() { return depth < limits.maxDepth || TooDeep(); }
  [[gnu::noinline, gnu::cold]] bool TooDeep() { return Fail("nesting deeper than " + std::to_string(limits.maxDepth)); }
  [[gnu::always_inline]] bool Peek(std::uint8_t& marker) {
    // Nothing is consumed on failure. The callers then go on to Converted, whose own Read reports
    // data that ended early.
    if (!Enter() || Left() < 1) return false;
    marker = data[pos];
    return true;
  }
  // Consumes `marker` and an inline header; leaves the position alone for anything else.
  bool InlineHeader(std::uint8_t marker, std::uint32_t& header) {
    std::size_t at = pos;
    if (Left() < 1 || data[pos] != marker) return false;
    ++pos;
    if (U29(header) && (header & 1)) return true;
    // A reference goes back to its marker, so that Converted can read the whole value from the
    // start.
    pos = at;
    return false;
  }
  template <class F>
  bool Converted(F& out) {
    // The general way: decode a complete value, then let the field type's own conversion accept or
    // refuse it.
    AmfValue v;
    return Read(v) && detail::Conv<F>::From(v, out, ctx);
  }
  std::int32_t Int29() {
    std::uint32_t v = 0;
    // The result is not tested here. A U29 that is cut short leaves its failure in ctx, and the
    // callers end by asking ctx.Failed().
    U29(v);
    return static_cast<std::int32_t>(v << 3) >> 3;
  }
  double Double() {
    std::uint64_t v = 0;
    BigEndian(v, 8);
    return std::bit_cast<double>(v);
  }

  bool Read(bool& out) override {
    std::uint8_t m;
    if (!Peek(m)) return Converted(out);
    if (m != amf3::TRUE_MARKER && m != amf3::FALSE_MARKER) return Converted(out);
    ++pos;
    out = m == amf3::TRUE_MARKER;
    return true;
  }
  template <class I>
  bool ReadInteger(I& out) {
    std::uint8_t m;
    if (!Peek(m)) return Converted(out);
    if (m == amf3::INTEGER) {
      ++pos;
      // An unsigned field takes a negative integer modulo 2^32, so -1 becomes 4294967295.
      out = static_cast<I>(Int29());
    } else if (m == amf3::DOUBLE && Left() >= 9) {
      // The nine bytes asked for are the marker, still unread at that test, and the eight of the
      // number. With fewer left, Converted takes over and reports the error.
      ++pos;
      double d = Double();
      if constexpr (std::is_signed_v<I>) {
        out = core::ToInt32(d);
      } else {
        out = core::ToUint32(d);
      }
    } else {
      return Converted(out);
    }
    return !ctx.Failed();
  }
  bool Read(std::int32_t& out) override { return ReadInteger(out); }
  bool Read(std::uint32_t& out) override { return ReadInteger(out); }
  bool Read(double& out) override {
    std::uint8_t m;
    if (!Peek(m)) return Converted(out);
    if (m == amf3::DOUBLE && Left() >= 9) {
      ++pos;
      out = Double();
    } else if (m == amf3::INTEGER) {
      ++pos;
      out = Int29();
    } else {
      return Converted(out);
    }
    return !ctx.Failed();
  }
  bool Read(std::string& out) override {
    std::uint8_t m;
    // A string reference is handled here as well: the string table keeps where each text lies, so
    // unlike an object reference it needs no stored value.
    if (!Peek(m) || m != amf3::STRING) return Converted(out);
    ++pos;
    std::string_view view;
    if (!Utf8View(view, 1)) return false;
    out.assign(view);
    return true;
  }
  bool Read(ByteArray& out) override {
    std::uint32_t h;
    if (!Enter() || !InlineHeader(amf3::BYTE_ARRAY, h)) return Converted(out);
    std::size_t n = h >> 1;
    // The cost covers a node and a table entry as well as the bytes twice over, although no node
    // is built: 1000 bytes count as 2000 plus the fixed part.
    if (n > Left() || !Charge(sizeof(AmfBytes) + NODE_OVERHEAD + ENTRY_COST + 2 * n)) return false;
    out.assign(data.begin() + static_cast<std::ptrdiff_t>(pos), data.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
    PushPlaceholder(true);
    return true;
  }
  template <class Item>
  bool ReadVector(std::uint8_t marker, std::vector<Item>& out) {
    std::uint32_t h;
    if (!Enter() || !InlineHeader(marker, h)) return Converted(out);
    std::size_t n;
    std::uint8_t fixed;
    if (!U8(fixed) || !Count(h, sizeof(Item), n)) return false;
    if (!Charge(sizeof(AmfVector<Item>) + NODE_OVERHEAD + ENTRY_COST + 2 * n * sizeof(Item))) return false;
    // The size has to be set first, since SwapIn reads as many items as the vector holds. Count
    // has already shown that the bytes are there.
    out.resize(n);
    SwapIn(data.data() + pos, out);
    pos += n * sizeof(Item);
    PushPlaceholder(true);
    return true;
  }
  bool Read(std::vector<std::int32_t>& out) override { return ReadVector(amf3::VECTOR_INT, out); }
  bool Read(std::vector<std::uint32_t>& out) override { return ReadVector(amf3::VECTOR_UINT, out); }
  bool Read(std::vector<double>& out) override { return ReadVector(amf3::VECTOR_DOUBLE, out); }

  // Inline means the record was read here. Other leaves the position at the marker, so that the
  // caller can read the value another way. Failed ends the typed decode.
  detail::Form ReadRecord(std::shared_ptr<RecordBase>& out) override {
    std::uint32_t h;
    if (!Enter()) return detail::Form::Failed;
    if (!InlineHeader(amf3::OBJECT, h)) return detail::Form::Other;
    std::size_t ti;
    // An object without a record type cannot be answered with Other any more, as ReadTraits has
    // moved the position and may have filled the tables.
    if (!ReadTraits(h, ti) || !traits[ti].record) return detail::Form::Failed;
    // Read, which usually counts the level, is bypassed here.
    ++depth;
    bool ok = ReadRecord(ti, out);
    --depth;
    return ok ? detail::Form::Inline : detail::Form::Failed;
  }
  // Opens a vector whose items the caller then reads one by one, count of them, before it calls
  // End. The raised depth and the entry on open last until then.
  detail::Form BeginObjectVector(std::size_t& count) override {
    std::uint32_t h;
    if (!Enter()) return detail::Form::Failed;
    if (!InlineHeader(amf3::VECTOR_OBJECT, h)) return detail::Form::Other;
    std::uint8_t fixed;
    std::string_view typeName;
    if (!U8(fixed) || !Count(h, 1, count)) return detail::Form::Failed;
    if (!Charge(sizeof(AmfObjectVector) + NODE_OVERHEAD + ENTRY_COST)) return detail::Form::Failed;
    // Pushed before the items, so that objects among them get the numbers after the vector's.
    open.push_back({PushPlaceholder(false), 0, 0});
    if (!Utf8View(typeName) || !Charge(count * sizeof(AmfValue))) return detail::Form::Failed;
    ++depth;
    return detail::Form::Inline;
  }
  detail::Form BeginObject() override {
    std::uint32_t h;
    if (!Enter()) return detail::Form::Failed;
    if (!InlineHeader(amf3::OBJECT, h)) return detail::Form::Other;
    std::size_t ti;
    // The reverse of ReadRecord's test: an object whose class has a record type is refused here
    // and left to the untyped decode.
    if (!ReadTraits(h, ti) || traits[ti].record) return detail::Form::Failed;
    if (!Charge(sizeof(AmfObject) + NODE_OVERHEAD + ENTRY_COST)) return detail::Form::Failed;
    open.push_back({PushPlaceholder(false), ti, 0});
    ++depth;
    return detail::Form::Inline;
  }
  // Gives the sealed names first, then the dynamic ones up to the empty name. While more is true,
  // the caller has to read the value before it asks for the next key, as the bytes of that value
  // come next in the input.
  bool NextKey(std::string& key, bool& more) override {
    // These references must not outlive the call: reading the value can grow open and traits and
    // move their entries.
    Open& o = open.back();
    const Traits& t = traits[o.traits];
    more = true;
    if (o.nextSealed < t.names.size()) {
      key.assign(t.names[o.nextSealed++]);
      return Charge(sizeof(AmfMember));
    }
    std::string_view name;
    if (!t.dynamic) {
      // key keeps its old content here, so the caller has to go by more.
      more = false;
      return true;
    }
    if (!Utf8View(name)) return false;
    more = !name.empty();
    key.assign(name);
    return !more || Charge(sizeof(AmfMember) + name.size() + NODE_OVERHEAD);
  }
  // Closes the innermost open container. It is due once for each Begin call that returned Inline,
  // in reverse order, or depth and open stay out of step.
  bool End() override {
    objects[open.back().entry].complete = true;
    open.pop_back();
    --depth;
    return true;
  }
  ReadContext& Context() override { return ctx; }

  std::span<const std::uint8_t> data;
  std::size_t pos;
  const ClassRegistry& registry;
  AmfLimits limits;
  ReadContext ctx;
  std::optional<std::size_t> errorPos;
  std::size_t depth = 0;
  bool typed;
  Tables& tables;
  // These aliases are initialised through tables, so they have to stay declared after it.
  std::vector<StringRef>& strings = tables.strings;
  std::vector<Open>& open = tables.open;
  std::vector<Entry>& objects = tables.objects;
  std::vector<AmfValue>& values = tables.values;
  std::vector<std::shared_ptr<RecordBase>>& records = tables.records;
  std::vector<Traits>& traits = tables.traits;
};

}  // namespace

core::Result<AmfValue> Amf3Reader::ReadValue() {
  for (bool typed : {true, false}) {
    // Declared before the decoder, so that the decoder's destructor can still clear it. As both
    // live inside the loop, the typed pass has given the tables back before the untyped one asks
    // for them.
    TablesLease tables;
    // The second pass gets a new context with the full budget, and with none of the first pass's
    // errors.
    Decoder decoder(bytes, position, registry, limits, typed, tables.Get());
    auto result = decoder.Run();
    if (result.Ok()) {
      // Moves on success only, so the second pass starts at the same byte, and after an error the
      // reader still stands at the value.
      position = decoder.Position();
      return result;
    }
    if (!typed) return result;
  }
  return core::Error{"amf: malformed data", position};
}

namespace detail {

// Unlike ReadValue, this wants the value to fill the input: a value of 10 bytes in a span of 12 is
// an error at position 10.
core::Result<AmfValue> DecodeAmf3Untyped(std::span<const std::uint8_t> bytes, const ClassRegistry& registry,
                                         AmfLimits limits) {
  TablesLease tables;
  Decoder decoder(bytes, 0, registry, limits, false, tables.Get());
  auto result = decoder.Run();
  if (result.Ok() && decoder.Position() != bytes.size())
    return core::Error{"amf: trailing bytes after the value", decoder.Position()};
  return result;
}

}  // namespace detail

}  // namespace platform::codec
