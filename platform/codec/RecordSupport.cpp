// Member lookup of record types, the decode budget and the number conversions of members.
#include <cmath>

#include "platform/codec/Record.h"
#include "platform/codec/detail/AmfNodes.h"

namespace platform::codec {

// Looks up record members by name and holds the error reporting that member conversions share.
// Refuse and Mismatch word their failure and hand it to Fail, which returns false, so a conversion
// can return that result directly. KindName describes the value that was found instead of the
// expected one.
const MemberInfo* RecordType::Find(std::string_view memberName) const {
  for (const auto& m : members)
    if (m.name == memberName) return &m;
  return nullptr;
}

bool MemberInfo::Assign(RecordBase& record, const AmfValue& value, std::size_t maxAllocation) const {
  // Each call starts with a full budget, and the context ends with it, so the caller learns only
  // true or false and not the reason.
  ReadContext context(maxAllocation);
  return set(record, value, context);
}

bool ReadContext::Refuse() {
  // After an earlier failure the limit message is not even built.
  if (Failed()) return false;
  return Fail("allocation limit of " + std::to_string(budget) + " bytes reached");
}

bool ReadContext::Fail(std::string message) {
  // The first message wins, so failures reported later on the way out cannot hide the original
  // cause.
  if (error.empty()) error = std::move(message);
  return false;
}

bool ReadContext::Mismatch(std::string_view expected, const AmfValue& found) {
  return Fail("expected " + std::string(expected) + ", found " + KindName(found));
}

std::string KindName(const AmfValue& value) {
  switch (value.GetKind()) {
    case AmfValue::Kind::Undefined: return "undefined";
    case AmfValue::Kind::Null: return "null";
    case AmfValue::Kind::Bool: return "a truth value";
    case AmfValue::Kind::Integer: return "an integer";
    case AmfValue::Kind::Double: return "a double";
    case AmfValue::Kind::String: return "a string";
    case AmfValue::Kind::Date: return "a date";
    case AmfValue::Kind::Xml: return "XML";
    case AmfValue::Kind::Object: return "an anonymous object";
    case AmfValue::Kind::Array: return "an array";
    case AmfValue::Kind::Bytes: return "a byte array";
    case AmfValue::Kind::IntVector: return "an int vector";
    case AmfValue::Kind::UintVector: return "a uint vector";
    case AmfValue::Kind::DoubleVector: return "a double vector";
    case AmfValue::Kind::ObjectVector: return "an object vector";
    case AmfValue::Kind::Dictionary: return "a dictionary";
    case AmfValue::Kind::Record: {
      // The record pointer can be null, so it is tested before its type name is read.
      auto r = value.Record();
      return r ? "a record of type " + r->AmfType().name : "an expired reference";
    }
  }
  return "an unknown value";
}

}  // namespace platform::codec
