// Conversions between record member types and AMF values, and the typed readers and writers that
// decode a member straight from the bytes and encode it straight from the field (used by Members<T>;
// not for direct use).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/codec/AmfValue.h"
#include "platform/codec/ByteArray.h"
#include "platform/codec/detail/AmfNodes.h"
#include "platform/codec/detail/FieldSink.h"
#include "platform/codec/detail/FieldSource.h"
#include "platform/codec/detail/ReadContext.h"
#include "platform/core/NumberConversion.h"

namespace platform::codec {
// Gives each supported member type two routes to and from AMF 3: Read and Write move a field
// directly between the record and the source or sink, while To and From go through an AmfValue.
// The container readers switch to the second route, through ReadConverted and From, when the
// source reports another form. Vectors and maps call Conv of their element type, so nested types
// work as long as the innermost one has a converter. A ReadContext carries the budget and the
// first error through a decode, and false from an inner call ends the outer one at once.
class ClassRegistry;
class RecordBase;
}  // namespace platform::codec

namespace platform::codec::detail {

// The alias a type is written under ("" when it has none).
std::string WriteAlias(const ClassRegistry& registry, std::type_index type);

template <class F>
struct Conv {
  // The condition depends on F, so it is checked only when a type without a specialization is
  // used, not when the header is parsed.
  static_assert(sizeof(F) == 0, "this member type cannot be stored in AMF 3");
};

template <class F>
struct TypeKey {
  static std::type_index Get() { return typeid(F); }
};
template <class R>
struct TypeKey<std::shared_ptr<R>> {
  // A pointer is keyed by the record it points to, so a vector of shared pointers is named after
  // R's alias and not after the pointer type.
  static std::type_index Get() { return typeid(R); }
};

template <>
struct Conv<bool> {
  static bool Read(FieldSource& src, bool& out) { return src.Read(out); }
  static void Write(FieldSink& sink, bool v) { sink.Write(v); }
  static AmfValue To(bool v, const ClassRegistry&) { return v; }
  // Strict on purpose of type: a number or null is a mismatch here and leaves the field unchanged,
  // unlike the numeric and string conversions, which take more than one kind.
  static bool From(const AmfValue& v, bool& out, ReadContext& ctx) {
    if (const bool* p = v.If<bool>()) {
      out = *p;
      return true;
    }
    return ctx.Mismatch("a truth value", v);
  }
};

template <>
struct Conv<std::int32_t> {
  static bool Read(FieldSource& src, std::int32_t& out) { return src.Read(out); }
  static void Write(FieldSink& sink, std::int32_t v) { sink.Write(v); }
  static AmfValue To(std::int32_t v, const ClassRegistry&) { return v; }
  static bool From(const AmfValue& v, std::int32_t& out, ReadContext& ctx) {
    if (const auto* i = v.If<std::int32_t>()) {
      out = *i;
    } else if (const auto* d = v.If<double>()) {
      // An AMF 3 integer has only 29 bits on the wire, so a larger int32 travels as a double and
      // has to be accepted here.
      out = core::ToInt32(*d);
    } else {
      return ctx.Mismatch("an integer", v);
    }
    return true;
  }
};

template <>
struct Conv<std::uint32_t> {
  static bool Read(FieldSource& src, std::uint32_t& out) { return src.Read(out); }
  static void Write(FieldSink& sink, std::uint32_t v) { sink.Write(v); }
  static AmfValue To(std::uint32_t v, const ClassRegistry&) {
    // Values up to 2147483647 fit an int32; 2147483648 would turn negative in the cast, so from
    // there on the value becomes a double, which holds every uint32 exactly.
    if (v <= 0x7FFFFFFFu) return static_cast<std::int32_t>(v);
    return static_cast<double>(v);
  }
  static bool From(const AmfValue& v, std::uint32_t& out, ReadContext& ctx) {
    if (const auto* i = v.If<std::int32_t>()) {
      // A negative integer wraps modulo 2^32: -1 is read as 4294967295.
      out = static_cast<std::uint32_t>(*i);
    } else if (const auto* d = v.If<double>()) {
      out = core::ToUint32(*d);
    } else {
      return ctx.Mismatch("an unsigned integer", v);
    }
    return true;
  }
};

template <>
struct Conv<double> {
  static bool Read(FieldSource& src, double& out) { return src.Read(out); }
  static void Write(FieldSink& sink, double v) { sink.Write(v); }
  static AmfValue To(double v, const ClassRegistry&) { return v; }
  static bool From(const AmfValue& v, double& out, ReadContext& ctx) {
    if (const auto* d = v.If<double>()) {
      out = *d;
    } else if (const auto* i = v.If<std::int32_t>()) {
      // A whole number may arrive as an integer; every int32 is exact in a double.
      out = *i;
    } else if (const auto* t = v.If<Date>()) {
      out = t->ms;
    } else {
      return ctx.Mismatch("a number", v);
    }
    return true;
  }
};

template <>
struct Conv<std::string> {
  static bool Read(FieldSource& src, std::string& out) { return src.Read(out); }
  static void Write(FieldSink& sink, const std::string& v) { sink.Write(v); }
  static AmfValue To(const std::string& v, const ClassRegistry&) { return v; }
  static bool From(const AmfValue& v, std::string& out, ReadContext& ctx) {
    if (const auto* s = v.If<std::string>()) {
      // Charged before the copy, so a refused string leaves the field as it was.
      if (!ctx.Charge(s->size())) return false;
      out = *s;
    } else if (v.IsNullish()) {
      // Null becomes the empty string, so a string member cannot tell the two apart after a
      // decode.
      out.clear();
    } else {
      return ctx.Mismatch("a string", v);
    }
    return true;
  }
};

template <>
struct Conv<AmfValue> {
  static bool Read(FieldSource& src, AmfValue& out) { return src.Read(out); }
  static void Write(FieldSink& sink, const AmfValue& v) { sink.Write(v); }
  static AmfValue To(const AmfValue& v, const ClassRegistry&) { return v; }
  // Cannot fail: it takes any kind, charges nothing and does not call RefuseCycle, so a weak
  // reference is accepted here.
  static bool From(const AmfValue& v, AmfValue& out, ReadContext&) {
    out = v;
    return true;
  }
};

// A typed member refuses back-edges: copying a node that is still being decoded would be partial.
inline bool RefuseCycle(const AmfValue& v, ReadContext& ctx) {
  if (v.IsWeak()) return ctx.Fail("a typed member cannot hold a reference cycle");
  return true;
}

template <>
struct Conv<ByteArray> {
  static bool Read(FieldSource& src, ByteArray& out) { return src.Read(out); }
  static void Write(FieldSink& sink, const ByteArray& v) { sink.Write(v); }
  static AmfValue To(const ByteArray& v, const ClassRegistry&) { return std::make_shared<AmfBytes>(AmfBytes{v}); }
  static bool From(const AmfValue& v, ByteArray& out, ReadContext& ctx) {
    if (v.IsNullish()) {
      out.clear();
      return true;
    }
    auto b = v.Bytes();
    if (!b) return ctx.Mismatch("a byte array", v);
    if (!ctx.Charge(b->bytes.size())) return false;
    out = b->bytes;
    return true;
  }
};

// Getter is the AmfValue accessor that yields a Node, and Node's items must be a vector of E
// because they are assigned whole in both directions. The accessor also decides what matches. The
// node's fixed flag is not kept: To leaves it false and From ignores it.
template <class E, class Node, auto Getter>
struct PrimitiveVectorConv {
  static bool Read(FieldSource& src, std::vector<E>& out) { return src.Read(out); }
  static void Write(FieldSink& sink, const std::vector<E>& v) { sink.Write(v); }
  static AmfValue To(const std::vector<E>& v, const ClassRegistry&) {
    auto node = std::make_shared<Node>();
    node->items = v;
    return node;
  }
  static bool From(const AmfValue& v, std::vector<E>& out, ReadContext& ctx) {
    if (v.IsNullish()) {
      out.clear();
      return true;
    }
    if (!RefuseCycle(v, ctx)) return false;
    auto node = (v.*Getter)();
    if (!node) return ctx.Mismatch("a primitive vector", v);
    // The cost is the size of the items in memory: 1000 doubles take 8000 bytes of the budget. The
    // field is assigned only after this succeeds.
    if (!ctx.Charge(node->items.size() * sizeof(E))) return false;
    out = node->items;
    return true;
  }
};

// These full specializations win over the general vector converter further down, which would write
// the numbers as an object vector instead.
template <>
struct Conv<std::vector<std::int32_t>> : PrimitiveVectorConv<std::int32_t, AmfIntVector, &AmfValue::IntVector> {};
template <>
struct Conv<std::vector<std::uint32_t>> : PrimitiveVectorConv<std::uint32_t, AmfUintVector, &AmfValue::UintVector> {};
template <>
struct Conv<std::vector<double>> : PrimitiveVectorConv<double, AmfDoubleVector, &AmfValue::DoubleVector> {};

// Reads a value in a form the typed reader does not take inline as an AmfValue, and converts it.
template <class F>
bool ReadConverted(FieldSource& src, F& out) {
  AmfValue v;
  // Relies on the source still standing at the start of the value, as Form::Other promises. From
  // runs only if the whole value was read.
  return src.Read(v) && Conv<F>::From(v, out, src.Context());
}

template <class R>
struct Conv<std::shared_ptr<R>> {
  static_assert(std::is_base_of_v<RecordBase, R>, "shared members must point to records");
  static bool Read(FieldSource& src, std::shared_ptr<R>& out) {
    std::shared_ptr<RecordBase> record;
    switch (src.ReadRecord(record)) {
      case Form::Inline:
        // Most records are of the member's own type; only others need the cast.
        if (const RecordBase* held = record.get(); held != nullptr && typeid(*held) == typeid(R)) {
          // The static cast is valid because the types are equal; a class derived from R has
          // another typeid and goes through the dynamic cast.
          out = std::static_pointer_cast<R>(std::move(record));
        } else {
          out = std::dynamic_pointer_cast<R>(std::move(record));
        }
        return out != nullptr;
      case Form::Other: return ReadConverted(src, out);
      case Form::Failed: break;
    }
    return false;
  }
  // The sink only borrows the record; an empty pointer is passed as nullptr and written as null.
  static void Write(FieldSink& sink, const std::shared_ptr<R>& v) { sink.WriteRecord(v.get()); }
  static AmfValue To(const std::shared_ptr<R>& v, const ClassRegistry&) {
    if (!v) return Null{};
    return AmfValue(v);
  }
  static bool From(const AmfValue& v, std::shared_ptr<R>& out, ReadContext& ctx) {
    if (v.IsNullish()) {
      out = nullptr;
      return true;
    }
    if (!RefuseCycle(v, ctx)) return false;
    auto typed = v.As<R>();
    if (!typed) return ctx.Mismatch("a record of the member's type", v);
    // The field takes over the pointer instead of copying the record, so nothing is charged here.
    out = std::move(typed);
    return true;
  }
};

template <class E>
struct Conv<std::vector<E>> {
  static bool Read(FieldSource& src, std::vector<E>& out) {
    std::size_t n = 0;
    switch (src.BeginObjectVector(n)) {
      case Form::Inline: break;
      case Form::Other: return ReadConverted(src, out);
      case Form::Failed: return false;
    }
    // The count comes from the input, so it is charged before resize allocates: 1000 elements of
    // 32 bytes need 32000 bytes of budget.
    if (!src.Context().Charge(n * sizeof(E))) return false;
    // Without the clear, resize would keep old elements, and the element readers would start from
    // their contents instead of fresh values.
    out.clear();
    out.resize(n);
    for (auto& e : out)
      if (!Conv<E>::Read(src, e)) return false;
    // Closes the vector once exactly n items are read; nested containers have closed themselves by
    // then, so this one is the innermost.
    return src.End();
  }
  static void Write(FieldSink& sink, const std::vector<E>& v) {
    // The count goes out ahead of the items and no call closes the vector, so exactly v.size()
    // values must follow.
    sink.BeginObjectVector(v.size(), TypeKey<E>::Get());
    for (const auto& e : v) Conv<E>::Write(sink, e);
  }
  static AmfValue To(const std::vector<E>& v, const ClassRegistry& reg) {
    auto node = std::make_shared<AmfObjectVector>();
    node->typeName = WriteAlias(reg, TypeKey<E>::Get());
    node->items.reserve(v.size());
    for (const auto& e : v) node->items.push_back(Conv<E>::To(e, reg));
    return node;
  }
  static bool From(const AmfValue& v, std::vector<E>& out, ReadContext& ctx) {
    // Cleared first, so null gives an empty vector and a failure part of the way leaves the items
    // converted so far.
    out.clear();
    if (v.IsNullish()) return true;
    if (!RefuseCycle(v, ctx)) return false;
    auto node = v.ObjectVector();
    if (!node) return ctx.Mismatch("an object vector", v);
    if (!ctx.Charge(node->items.size() * sizeof(E))) return false;
    out.reserve(node->items.size());
    for (const auto& item : node->items) {
      E e{};
      if (!Conv<E>::From(item, e, ctx)) return false;
      out.push_back(std::move(e));
    }
    return true;
  }
};

template <class V>
struct Conv<std::map<std::string, V>> {
  // A later member of the same name replaces the earlier one, as in the AmfValue conversion.
  static bool Read(FieldSource& src, std::map<std::string, V>& out) {
    switch (src.BeginObject()) {
      case Form::Inline: break;
      case Form::Other: return ReadConverted(src, out);
      case Form::Failed: return false;
    }
    out.clear();
    std::string key;
    // The loop ends only through its returns: NextKey fails, or it clears `more` after the last
    // member, and then there is no key to use.
    for (bool more = true;;) {
      if (!src.NextKey(key, more)) return false;
      if (!more) return src.End();
      // Charged for each member met, repeated names included: a four-letter key with an int32
      // value costs 8 bytes.
      if (!src.Context().Charge(key.size() + sizeof(V))) return false;
      V& slot = out[key];
      // A repeated key finds the earlier value in its slot; the reset gives the reader the same
      // fresh V that a new key gets.
      slot = V{};
      if (!Conv<V>::Read(src, slot)) return false;
    }
  }
  static void Write(FieldSink& sink, const std::map<std::string, V>& v) {
    sink.BeginObject();
    // Members go out in the map's key order, whatever order they were inserted in.
    for (const auto& [k, e] : v)
      if (sink.Key(k)) Conv<V>::Write(sink, e);
    sink.EndObject();
  }
  static AmfValue To(const std::map<std::string, V>& v, const ClassRegistry& reg) {
    // The node keeps its defaults (no class name, dynamic, no sealed members), which makes each
    // entry a dynamic member of an anonymous object.
    auto node = std::make_shared<AmfObject>();
    node->members.reserve(v.size());
    for (const auto& [k, e] : v) node->members.push_back({k, Conv<V>::To(e, reg)});
    return node;
  }
  static bool From(const AmfValue& v, std::map<std::string, V>& out, ReadContext& ctx) {
    out.clear();
    if (v.IsNullish()) return true;
    if (!RefuseCycle(v, ctx)) return false;
    auto node = v.Object();
    if (!node) return ctx.Mismatch("an anonymous object", v);
    for (const auto& m : node->members) {
      V e{};
      if (!ctx.Charge(m.name.size() + sizeof(V)) || !Conv<V>::From(m.value, e, ctx)) return false;
      // Assignment lets a repeated name overwrite: members a=1 and then a=2 leave a=2, where
      // insert would keep 1.
      out[m.name] = std::move(e);
    }
    return true;
  }
};

}  // namespace platform::codec::detail
