// The state of one map object as the two devices exchange it, under one-letter wire names.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataHitInfo.h"
#include "vodurozarorezi/utils/AmfPoint.h"

namespace vodurozarorezi::hedgewick::socketgamedata {

// Holds one object's position, paths, identity and attack state as plain data, and serves as the
// base of the drop and projectile records. DeclareMembers decides which fields travel, so a new
// field also needs an entry there.
class SocketGameDataInfo : public platform::codec::Record<SocketGameDataInfo> {
 public:
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::vector<std::shared_ptr<utils::AmfPoint>> MovePath;
  // Null until set, as are the other single points below, so a reader must check before
  // dereferencing.
  std::shared_ptr<utils::AmfPoint> TilePos;
  std::vector<std::shared_ptr<utils::AmfPoint>> DestinationFinalPath;
  std::shared_ptr<utils::AmfPoint> DestinationCurrentUnchangedTile;
  std::shared_ptr<utils::AmfPoint> DestinationCurrentTile;
  std::shared_ptr<utils::AmfPoint> DestinationCurrentPos;
  std::string Id;
  std::string OwnerId;
  std::int32_t AssetTypeId = 0;
  // The list may hold several hits; its elements are pointers and can be null.
  std::vector<std::shared_ptr<SocketGameDataHitInfo>> TargetsHitInfo;
  std::int32_t Level = 0;
  std::int32_t AttackTypeId = 0;
  std::int32_t SpawnWaveIndex = 0;
  std::int32_t SpawnSpotIndex = 0;
  bool AttackInRange = false;
  std::string FollowId;

  static void DeclareMembers(platform::codec::Members<SocketGameDataInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::socketgamedata
