// Readiness adopting the save: the merge with a fetched cloud record, the saved mutes and the
// skill-level rule of the home-screen tutorial, case by case.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "vodurozarorezi/hedgewick/app/services/CloudResult.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace app_test {

namespace {

using svc::CloudResult;
using vodurozarorezi::hedgewick::save::HedgewickSave;

// Builds a save that differs from another just in what the cases vary. The game tutorial is
// switched off so that readiness goes on to the home screen.
std::shared_ptr<HedgewickSave> SaveWith(std::uint32_t experience, std::uint32_t level, bool musicMuted,
                                        bool soundMuted) {
  auto save = HedgewickSave::Create(true);
  save->PlayerUpgrade->Experience = experience;
  save->PlayerUpgrade->Level = level;
  save->Settings->Music_Mute = musicMuted;
  save->Settings->Sound_Mute = soundMuted;
  save->Settings->ShowGameTutorial = false;
  return save;
}

// One row of the table, filled by position, so the order of the fields matters. The level and the
// mutes at the end are inputs again, given to the local and the cloud save alike.
struct ReadinessCase {
  const char* name;
  double localUploaded;  // the local record's LastOnlineSaveDate
  CloudResult::Status status;
  double cloudUploaded;
  std::uint32_t cloudExperience;
  std::uint32_t playedExperience;  // the experience of the save the game then plays
  // How often the local record is sent up: once when a received cloud record loses to it by date
  // or by experience, otherwise not at all.
  int uploads;
  int resyncs;
  std::uint32_t level;
  bool musicMuted;
  bool soundMuted;
};

}  // namespace

TEST_F(AppTest, ReadinessMergesTheCloudAppliesTheMutesAndTheSkillLevelRule) {
  using S = CloudResult::Status;
  // The cloud record wins if it was uploaded later and has at least as much experience. In the
  // first row its 5000 experience does not help, since 1000 is earlier than 2000. In the fourth it
  // is later, but 500 is less than 900, so the local save is played and uploaded. Equal dates, a
  // failed fetch and a missing cloud save leave the local record in use without an upload.
  const ReadinessCase cases[] = {
      {"local uploaded later", 2000, S::Received, 1000, 5000, 900, 1, 0, 1, false, false},
      {"cloud later, more experience", 1000, S::Received, 2000, 950, 950, 0, 1, 2, true, false},
      {"cloud later, as much experience", 1000, S::Received, 2000, 900, 900, 0, 1, 1, false, true},
      {"cloud later, less experience", 1000, S::Received, 2000, 500, 900, 1, 0, 3, true, true},
      {"uploaded at the same time", 1500, S::Received, 1500, 5000, 900, 0, 0, 1, false, false},
      {"fetch failed", 1000, S::Failed, 0, 0, 900, 0, 0, 2, true, false},
      {"no cloud save", 1000, S::NoSave, 0, 0, 900, 0, 0, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case starts its upload count at zero, so the count can be compared as
    // it stands.
    store = std::make_shared<FakeProfileStore>();
    store->record->LastOnlineSaveDate = c.localUploaded;
    auto local = SaveWith(900, c.level, c.musicMuted, c.soundMuted);
    local->Settings->ShowHomescreenTutorial = true;
    store->record->GameData = local;
    // The record stays null unless one was received, so a failed or empty fetch can never equal
    // the adopted record below.
    CloudResult cloud{c.status, nullptr};
    if (c.status == S::Received) {
      cloud.record = std::make_shared<up::UserProfileData>();
      cloud.record->LastOnlineSaveDate = c.cloudUploaded;
      cloud.record->GameData = SaveWith(c.cloudExperience, c.level, c.musicMuted, c.soundMuted);
    }
    Start();
    Run(1100);
    assets->Complete();
    // Starting may save too, so the saves are compared with the count just before readiness.
    const int savesBefore = store->saves;
    root->BackEndReady(false, cloud);

    ASSERT_TRUE(root->BrotherUpgrade);
    EXPECT_EQ(root->BrotherUpgrade->Experience, c.playedExperience);
    EXPECT_EQ(root->UserGameData->PlayerUpgrade, root->BrotherUpgrade) << "the root holds the save's own parts";
    EXPECT_EQ(store->uploads, c.uploads);
    EXPECT_EQ(manager->Count("RegisterUser(ignore)"), c.resyncs);
    // With equal experience on both sides the played value cannot tell which save was taken; the
    // record's identity can.
    EXPECT_EQ(store->record == cloud.record, c.resyncs == 1) << "a resynchronised cloud record is adopted";
    EXPECT_GT(store->saves, savesBefore) << "an existing save is stamped, so it counts as changed";
    EXPECT_FALSE(root->OfflineMode());
    auto* sounds = vodurozarorezi::sounds::SoundManager::getInstance();
    ASSERT_TRUE(sounds->getGroup("Music") && sounds->getGroup("SFX"));
    EXPECT_EQ(sounds->getGroup("Music")->mute(), c.musicMuted);
    EXPECT_EQ(sounds->getGroup("SFX")->mute(), c.soundMuted);
    EXPECT_EQ(root->Settings->ShowHomescreenTutorial, c.level <= 1) << "a hero above skill level 1 skips it";
    EXPECT_TRUE(root->HomeScreenMain) << "readiness goes on to the home screen";
    game.reset();
    // The manager is shared by all the cases, so its calls are cleared once the game is gone.
    manager->calls.clear();
  }
}

// A stored save whose hero lost his traps (an old save that kept only the line-up) gets back those
// of its line-up when it is adopted, at level 1.
TEST_F(AppTest, ReadinessGivesAHeroWhoLostHisTrapsThoseOfHisLineUp) {
  auto save = SaveWith(900, 1, false, false);
  save->PlayerUpgrade->Traps.clear();
  save->PlayerUpgrade->TrapsLineUp = {501, 504, 0, 0, 0};
  store->record->GameData = save;
  Start();
  Run(1100);
  assets->Complete();
  root->BackEndReady(false);
  ASSERT_TRUE(root->BrotherUpgrade);
  ASSERT_EQ(root->BrotherUpgrade->Traps.size(), 2u);
  EXPECT_EQ(root->BrotherUpgrade->Traps[0]->TrapId, 501u);
  EXPECT_EQ(root->BrotherUpgrade->Traps[1]->TrapId, 504u);
  EXPECT_EQ(root->BrotherUpgrade->Traps[1]->TrapLvl, 1u);
}

}  // namespace app_test
