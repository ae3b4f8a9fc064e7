// The class-alias table and its restricted copies.
#include "platform/codec/ClassRegistry.h"

#include <stdexcept>

namespace platform::codec {

// Keeps the reading and writing directions in separate maps, with `order` recording first
// registrations. Register checks everything before it changes anything, so a refused alias leaves
// the table as it was. Restricted copies pick entries from the reading map and are then closed to
// Register.
void ClassRegistry::Register(const std::string& alias, std::type_index type, const RecordType* record) {
  if (alias.empty()) throw std::logic_error("amf: an alias cannot be empty");
  if (restricted) throw std::logic_error("amf: a restricted registry takes no new aliases");
  auto it = byAlias.find(alias);
  if (it != byAlias.end()) {
    if (it->second.type != type) throw std::logic_error("amf: alias '" + alias + "' already belongs to another type");
    return;  // the same pair again changes nothing, not even the writing alias
  } else {
    byAlias.emplace(alias, Entry{type, record});
    order.push_back(alias);
  }
  writeAlias[type] = alias;
}

bool ClassRegistry::HasAlias(std::string_view alias) const { return byAlias.find(alias) != byAlias.end(); }

const RecordType* ClassRegistry::RecordFor(std::string_view alias) const {
  auto it = byAlias.find(alias);
  return it == byAlias.end() ? nullptr : it->second.record;
}

std::string ClassRegistry::AliasOf(std::type_index type) const {
  auto it = writeAlias.find(type);
  return it == writeAlias.end() ? std::string() : it->second;
}

std::vector<std::string> ClassRegistry::Aliases() const { return order; }

ClassRegistry ClassRegistry::Restricted(std::initializer_list<std::string_view> aliases) const {
  return Restricted(std::vector<std::string>(aliases.begin(), aliases.end()));
}

ClassRegistry ClassRegistry::Restricted(const std::vector<std::string>& aliases) const {
  ClassRegistry r;
  // Copied whole, so the copy may write a type under an alias that it would refuse to read.
  r.writeAlias = writeAlias;
  for (const auto& alias : aliases) {
    auto it = byAlias.find(alias);
    // Restricting an already restricted registry can only narrow it, because aliases are looked up
    // in its own table.
    if (it == byAlias.end()) throw std::logic_error("amf: cannot restrict to unknown alias '" + alias + "'");
    // An alias listed twice is inserted once, which keeps `order` free of duplicates.
    if (r.byAlias.emplace(alias, it->second).second) r.order.push_back(alias);
  }
  r.restricted = true;
  return r;
}

ClassRegistry& ClassRegistry::getInstance() {
  static ClassRegistry instance;
  return instance;
}

namespace detail {
std::string WriteAlias(const ClassRegistry& registry, std::type_index type) { return registry.AliasOf(type); }
}  // namespace detail

}  // namespace platform::codec
