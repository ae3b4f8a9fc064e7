// PlayerScoreInfo: its stored members and its operations.
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"

#include <utility>

namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel {

// Maps each stored result field to the name it is recorded under and fills all six fields in one
// call. Both functions cover the same members, so a new field has to be added to both to be
// recorded and set.
void PlayerScoreInfo::DeclareMembers(platform::codec::Members<PlayerScoreInfo>& m) {
  m.Add("UsrInfo", &PlayerScoreInfo::UsrInfo)
      .Add("XpGain", &PlayerScoreInfo::XpGain)
      .Add("GoldGainFromXp", &PlayerScoreInfo::GoldGainFromXp)
      .Add("GoldGain", &PlayerScoreInfo::GoldGain)
      .Add("GemGain", &PlayerScoreInfo::GemGain)
      .Add("MonsterKilled", &PlayerScoreInfo::MonsterKilled);
}

void PlayerScoreInfo::SetPlayerScoreInfo(std::shared_ptr<users::UserInfo> userInfo, std::int32_t xpGain,
                                         std::int32_t goldGainFromXp, std::int32_t goldGain, std::int32_t gemGain,
                                         std::int32_t monstersKilled) {
  // Replaces the previous player; the pointer is stored unchecked, so it may be null.
  UsrInfo = std::move(userInfo);
  XpGain = xpGain;
  GoldGainFromXp = goldGainFromXp;
  GoldGain = goldGain;
  GemGain = gemGain;
  MonsterKilled = monstersKilled;
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel
