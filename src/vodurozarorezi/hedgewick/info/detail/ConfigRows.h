// The rows of the configuration document, read by the schema's rules (which attributes, which
// roundings): hero levels, trap levels, minion levels, trap slots, skins and coin packs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/codec/XmlDocument.h"
#include "vodurozarorezi/hedgewick/info/GoldExchangePackageInfo.h"
#include "vodurozarorezi/hedgewick/info/MonsterLevelInfo.h"
#include "vodurozarorezi/hedgewick/info/PlayerLevelInfo.h"
#include "vodurozarorezi/hedgewick/info/SkinInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapLevelInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapSlotInfo.h"

namespace vodurozarorezi::hedgewick::info::detail {

using platform::codec::XmlElement;

std::vector<std::shared_ptr<PlayerLevelInfo>> ReadPlayerLevels(const XmlElement& root);
std::vector<std::shared_ptr<TrapSlotInfo>> ReadTrapSlots(const XmlElement& root);
std::vector<std::shared_ptr<SkinInfo>> ReadSkins(const XmlElement& root);
std::vector<std::shared_ptr<GoldExchangePackageInfo>> ReadGoldExchangePackages(const XmlElement& root);
// The rows of one trap kind: the traps/level elements whose trapId is exactly its decimal id.
std::vector<std::shared_ptr<TrapLevelInfo>> ReadTrapLevels(const XmlElement& root, std::int32_t trapId);
// The level children of every monsters/monster element whose id is exactly the decimal id.
std::vector<std::shared_ptr<MonsterLevelInfo>> ReadMonsterLevels(const XmlElement& root, std::int32_t monsterId);

}  // namespace vodurozarorezi::hedgewick::info::detail
