// One player's end-of-stage result.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel {

// Holds one player's result as plain values, filled together by SetPlayerScoreInfo and exposed to
// the record base through DeclareMembers. Until then the counters are 0 and the user is null. The
// user is shared, so later changes to that object show here too.
class PlayerScoreInfo : public platform::codec::Record<PlayerScoreInfo> {
 public:
  void SetPlayerScoreInfo(std::shared_ptr<users::UserInfo> userInfo, std::int32_t xpGain, std::int32_t goldGainFromXp,
                          std::int32_t goldGain, std::int32_t gemGain, std::int32_t monstersKilled);

  std::shared_ptr<users::UserInfo> UsrInfo;
  std::int32_t XpGain = 0;
  std::int32_t GoldGainFromXp = 0;
  std::int32_t GoldGain = 0;
  std::int32_t GemGain = 0;
  std::int32_t MonsterKilled = 0;

  static void DeclareMembers(platform::codec::Members<PlayerScoreInfo>& m);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel
