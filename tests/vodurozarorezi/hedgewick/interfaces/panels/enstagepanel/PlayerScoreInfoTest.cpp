/*
 * Checks that the one setter of the score record stores the user and the five amounts in the
 * matching fields, without changing them.
 */
#include <gtest/gtest.h>

#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel {
namespace {

TEST(PlayerScoreInfoTest, SetFillsTheSixFieldsInOrder) {
  auto user = std::make_shared<users::UserInfo>();
  PlayerScoreInfo score;
  // The five numbers all differ, so two swapped arguments would be noticed.
  score.SetPlayerScoreInfo(user, 120, 12, 30, 2, 44);
  EXPECT_EQ(score.UsrInfo, user);
  EXPECT_EQ(score.XpGain, 120);
  EXPECT_EQ(score.GoldGainFromXp, 12);
  EXPECT_EQ(score.GoldGain, 30);
  EXPECT_EQ(score.GemGain, 2);
  EXPECT_EQ(score.MonsterKilled, 44);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel
