// C++ records that travel as typed AMF 3 objects, and the one declaration of their stored members.
//
// A record derives from Record<Self> (or Record<Self, ItsRecordBase> to extend another record) and
// lists its stored members once; the writer, the reader and deep copies all use that list:
//
//   struct TrapAttributes : platform::codec::Record<TrapAttributes> {
//     std::int32_t Level = 0;
//     std::string Id;
//     std::vector<std::int32_t> Slots;
//     static void DeclareMembers(platform::codec::Members<TrapAttributes>& m) {
//       m.Add("Level", &TrapAttributes::Level).Add("Id", &TrapAttributes::Id).Add("Slots", &TrapAttributes::Slots);
//     }
//   };
//
// A derived record's members follow those of its base. Readers take members by name, ignore
// names the record does not declare and leave undeclared or missing members at their defaults;
// an integer member also accepts a double (cut towards zero, wrapped to 32 bits like any integer
// conversion; NaN and infinities give 0). Decoding builds a record with its default constructor
// and assigns the declared fields, nothing else: the default constructor must have no side
// effects (no listeners, no saving), so a decoded record is plain data until its owner adopts it.
//
// Member types: bool, std::int32_t, std::uint32_t, double (AddDate writes a double as a date),
// std::string, ByteArray, AmfValue, std::shared_ptr<R> of a record R, std::vector of any of these
// (int, uint and double vectors are the primitive AMF vectors; the others are object vectors named
// after the element type's alias) and std::map<std::string, V> (an anonymous object).
// A typed member cannot hold a cycle: a back-reference into a record being decoded fails.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/codec/AmfLimits.h"
#include "platform/codec/AmfValue.h"
#include "platform/codec/detail/ReadContext.h"

namespace platform::codec {

class ClassRegistry;
class RecordType;
namespace detail {
class FieldSink;
class FieldSource;
}  // namespace detail

class RecordBase {
 public:
  virtual ~RecordBase() = default;
  virtual const RecordType& AmfType() const = 0;

 protected:
  RecordBase() = default;
  RecordBase(const RecordBase&) = default;
  RecordBase& operator=(const RecordBase&) = default;
};

struct MemberInfo {
  std::string name;
  std::function<AmfValue(const RecordBase&, const ClassRegistry&)> get;
  // False with the reason in the context when the value does not fit the member.
  std::function<bool(RecordBase&, const AmfValue&, ReadContext&)> set;
  // Decodes the member's value from the bytes straight into the field.
  std::function<bool(RecordBase&, detail::FieldSource&)> read;
  // Encodes the field straight to the bytes, as `get` and writing its value would.
  std::function<void(const RecordBase&, detail::FieldSink&)> write;

  // Sets the member from a value as a decode with that budget would; false when the value does
  // not fit the member.
  bool Assign(RecordBase& record, const AmfValue& value, std::size_t maxAllocation = AmfLimits{}.maxAllocation) const;
};

class RecordType {
 public:
  std::type_index id = typeid(void);
  std::string name;
  std::size_t size = 0;
  std::vector<MemberInfo> members;
  // Null for abstract records, which decode as anonymous objects.
  std::shared_ptr<RecordBase> (*create)() = nullptr;

  const MemberInfo* Find(std::string_view memberName) const;

  template <class T>
  static const RecordType& Of();
};

}  // namespace platform::codec

#include "platform/codec/detail/MemberConversion.h"

namespace platform::codec {

template <class T>
class Members {
 public:
  explicit Members(std::vector<MemberInfo>& list) : list(list) {}

  template <class F, class B>
  Members& Add(std::string name, F B::*field) {
    static_assert(std::is_base_of_v<B, T>, "the member must belong to the record or one of its bases");
    using C = detail::Conv<F>;
    return Push(MemberInfo{
        std::move(name),
        [field](const RecordBase& r, const ClassRegistry& reg) { return C::To(static_cast<const T&>(r).*field, reg); },
        [field](RecordBase& r, const AmfValue& v, ReadContext& c) { return C::From(v, static_cast<T&>(r).*field, c); },
        [field](RecordBase& r, detail::FieldSource& s) { return C::Read(s, static_cast<T&>(r).*field); },
        [field](const RecordBase& r, detail::FieldSink& s) { C::Write(s, static_cast<const T&>(r).*field); }});
  }

  // A double member holding milliseconds since the epoch, written as an AMF date.
  template <class B>
  Members& AddDate(std::string name, double B::*field) {
    static_assert(std::is_base_of_v<B, T>, "the member must belong to the record or one of its bases");
    return Push(MemberInfo{
        std::move(name),
        [field](const RecordBase& r, const ClassRegistry&) { return AmfValue(Date{static_cast<const T&>(r).*field}); },
        [field](RecordBase& r, const AmfValue& v, ReadContext& c) {
          return detail::Conv<double>::From(v, static_cast<T&>(r).*field, c);
        },
        [field](RecordBase& r, detail::FieldSource& s) { return s.Read(static_cast<T&>(r).*field); },
        [field](const RecordBase& r, detail::FieldSink& s) { s.WriteDate(static_cast<const T&>(r).*field); }});
  }

 private:
  Members& Push(MemberInfo info) {
    for (const auto& m : list)
      if (m.name == info.name) throw std::logic_error("amf: member '" + info.name + "' declared twice");
    list.push_back(std::move(info));
    return *this;
  }

  std::vector<MemberInfo>& list;
};

template <class Derived, class Base = RecordBase>
class Record : public Base {
 public:
  using Base::Base;
  using AmfBase = Base;
  const RecordType& AmfType() const override { return RecordType::template Of<Derived>(); }
};

template <class T>
const RecordType& RecordType::Of() {
  static const RecordType type = [] {
    RecordType t;
    t.id = typeid(T);
    t.name = typeid(T).name();
    t.size = sizeof(T);
    if constexpr (!std::is_same_v<typename T::AmfBase, RecordBase>) t.members = Of<typename T::AmfBase>().members;
    Members<T> members(t.members);
    T::DeclareMembers(members);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      t.create = []() -> std::shared_ptr<RecordBase> { return std::make_shared<T>(); };
    return t;
  }();
  return type;
}

}  // namespace platform::codec
