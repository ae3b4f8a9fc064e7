// Feeds arbitrary bytes to the AMF 3 reader with the game's own registries: the full table the
// root registers at start (with the profile's and the socket control block's aliases) and the
// restricted ones of each outside channel (the cloud save, the socket's game data, the map
// files), at the socket's allocation budget. Whatever decodes must encode and decode again.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "platform/codec/Amf3.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlock.h"
#include "vodurozarorezi/userprofile/UserProfile.h"

namespace {

using namespace platform::codec;
using vodurozarorezi::hedgewick::aliases::ClassAliasTable;

const std::vector<ClassRegistry>& Registries() {
  static const std::vector<ClassRegistry> registries = [] {
    platform::core::SetTraceSink([](std::string_view) {});
    ClassAliasTable::RegisterAllClasses();
    vodurozarorezi::userprofile::UserProfile::RegisterClassAliases();
    vodurozarorezi::socketconnection::SocketConnectionMessageBlock::RegisterClassAlias();
    return std::vector<ClassRegistry>{ClassRegistry::getInstance(), ClassAliasTable::CloudSaveRegistry(),
                                      ClassAliasTable::SocketGameDataRegistry(), ClassAliasTable::MapFileRegistry()};
  }();
  return registries;
}

void Check(std::span<const std::uint8_t> bytes, const ClassRegistry& registry) {
  auto value = DecodeAmf3(bytes, registry, AmfLimits{.maxAllocation = std::size_t{16} << 20});
  if (!value) return;
  ByteArray again = EncodeAmf3(value.Value(), registry);
  // The re-encoding can be larger (references written out in full): a roomier budget, but it
  // must decode.
  if (!DecodeAmf3(again, registry, AmfLimits{.maxAllocation = std::size_t{512} << 20})) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const auto& registry : Registries()) Check(std::span(data, size), registry);
  return 0;
}
