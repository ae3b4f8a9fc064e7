// The class-alias table of AMF 3: alias to type for reading, type to alias for writing.
//
// Registering an alias adds it to the reading direction and makes it the type's writing alias
// from then on; a type registered again under another alias is written under the later one and
// still read under every alias it had; the same pair again changes nothing. An alias belongs to
// one type: giving it to a second type is a programming error.
//
// Any C++ type may carry an alias (records, and also std::string or vectors such as
// std::vector<std::shared_ptr<R>>, whose alias names the element type of object vectors); only
// records are built when their alias is read. An object whose alias names no record reads back
// as an anonymous object with the same fields.
//
// A restricted registry, made from the full one for a channel of untrusted bytes, reads only the
// aliases it was given: any other alias in the data is an error instead of an anonymous object.
// Restriction applies to reading; writing aliases stay those of the full table. A restricted
// registry is a snapshot: make it once the full table is complete.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/codec/Record.h"

namespace platform::codec {

class ClassRegistry {
 public:
  template <class T>
  void RegisterClassAlias(const std::string& alias) {
    if constexpr (std::is_base_of_v<RecordBase, T>) {
      Register(alias, typeid(T), &RecordType::Of<T>());
    } else {
      Register(alias, typeid(T), nullptr);
    }
  }

  bool HasAlias(std::string_view alias) const;
  // The record built for an alias; null when the alias is unknown or names a type that is no record.
  const RecordType* RecordFor(std::string_view alias) const;
  // The alias the type is written under; "" when it has none.
  std::string AliasOf(std::type_index type) const;
  template <class T>
  std::string AliasOf() const {
    return AliasOf(typeid(T));
  }
  // Every alias in the order of registration.
  std::vector<std::string> Aliases() const;

  // A registry that reads only the given aliases (each must be registered here).
  ClassRegistry Restricted(std::initializer_list<std::string_view> aliases) const;
  ClassRegistry Restricted(const std::vector<std::string>& aliases) const;
  bool IsRestricted() const { return restricted; }

  // The one table of the application.
  static ClassRegistry& getInstance();

 private:
  struct Entry {
    std::type_index type;
    const RecordType* record;
  };

  void Register(const std::string& alias, std::type_index type, const RecordType* record);

  std::map<std::string, Entry, std::less<>> byAlias;
  std::vector<std::string> order;
  std::unordered_map<std::type_index, std::string> writeAlias;
  bool restricted = false;
};

}  // namespace platform::codec
