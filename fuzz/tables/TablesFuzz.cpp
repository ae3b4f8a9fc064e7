// Feeds the configuration path of the game: the first byte chooses whether the rest is the
// enciphered file (hexadecimal text, deciphered with the build's key) or the deciphered XML;
// the document is read as the global bundle reads it and the game tables are built from it and
// read, as at start: nothing may crash, hang or run away.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codec/XmlDocument.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/assets/detail/ConfigKey.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/utils/RC4Decrypt.h"

namespace {

using namespace vodurozarorezi::hedgewick::info;

void BuildTables(const std::string& plain) {
  auto configuration = platform::codec::XmlDocument::Parse(plain);
  if (!configuration) return;
  InfoManager tables(configuration.Value());
  DefaultInfo::SetDefaultInfo(tables);
  (void)tables.GetPlayerInfo();
  for (const auto& trap : tables.AllTrapInfo)
    if (trap) (void)tables.GetTrapInfoById(trap->AssetTypeId);
  for (const auto& monster : tables.AllMonsterInfo)
    if (monster) (void)tables.GetMonsterInfoById(monster->AssetTypeId);
  for (const auto& skin : tables.SkinsInfo)
    if (skin) (void)tables.GetSkinInfoById(skin->Id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::core::SetTraceSink([](std::string_view) {}), true);
  (void)quiet;
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    auto plain =
        vodurozarorezi::utils::RC4Decrypt::decrypt(rest, vodurozarorezi::hedgewick::assets::detail::ConfigKey());
    if (plain) BuildTables(plain.Value());
  } else {
    BuildTables(std::string(rest));
  }
  return 0;
}
