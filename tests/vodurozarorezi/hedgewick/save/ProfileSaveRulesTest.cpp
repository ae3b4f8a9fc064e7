// The game's rule for the profile manager: which records are its saves and what a registration
// reads of one.
#include <gtest/gtest.h>

#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"
#include "vodurozarorezi/hedgewick/save/ProfileSaveRules.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/userprofile/UserProfileData.h"

namespace vodurozarorezi::hedgewick::save {
namespace {

// Install fills the slots of the services, and ReadGameSave then answers with an optional. It is
// empty for a record of another type, while a save without parts still gives facts. In those facts
// the language and experience stay unset, but the coins fall back to 0.
TEST(ProfileSaveRulesTest, OnlyGameSavesGiveFactsAndMissingPartsStayEmpty) {
  userprofile::ProfileManagerServices services;
  ProfileSaveRules::Install(services);

  auto full = HedgewickSave::Create(true);
  full->Settings->Lang = "fr";
  // The registration reads the current coins, so this is the total to set.
  full->Shop->TotalCurrentCoins = 70;
  full->PlayerUpgrade->Experience = 1200;
  auto bare = std::make_shared<HedgewickSave>();
  auto other = std::make_shared<userprofile::UserProfileData>();

  const auto facts = services.ReadGameSave(*full);
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->lang, "fr");
  EXPECT_EQ(facts->coins, 70);
  EXPECT_EQ(facts->experience, 1200u);

  const auto empty = services.ReadGameSave(*bare);
  ASSERT_TRUE(empty) << "a save without its parts is still a game save";
  EXPECT_FALSE(empty->lang);
  EXPECT_EQ(empty->coins, 0);
  EXPECT_FALSE(empty->experience);

  EXPECT_FALSE(services.ReadGameSave(*other));
}

TEST(ProfileSaveRulesTest, TheBuildSettingsAndDeviceLanguageAreTheGames) {
  userprofile::ProfileManagerServices services;
  // The slot can be called before the install and answers empty even for a complete save, so the
  // profile manager needs no check of its own.
  EXPECT_FALSE(services.ReadGameSave(*HedgewickSave::Create(true))) << "no record is a game save before the install";
  ProfileSaveRules::Install(services);
  EXPECT_EQ(services.AppId, settings::StaticSettings::AppId());
  EXPECT_EQ(services.Version, settings::StaticSettings::Version());
  EXPECT_EQ(services.AndroidGCMId, settings::StaticSettings::AndroidGCMId());
  // Here the slot is a function, so the language is asked for at the time of the call.
  EXPECT_EQ(services.DeviceLanguage(), settings::GameSettings::DeviceLanguage());
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::save
