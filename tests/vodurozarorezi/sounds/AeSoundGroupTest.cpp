// Group membership and the group's share of every member's output volume.
#include "SoundFixture.h"
#include "vodurozarorezi/sounds/groups/AeSoundGroup.h"

namespace vodurozarorezi::sounds::groups {
namespace {

using AeSoundGroupTest = SoundFixture;

TEST_F(AeSoundGroupTest, MuteAndVolumeReachEveryPlayingMemberAtOnce) {
  // A member's output is its own volume times that of its group, and a muted group counts as 0. At
  // a group volume of 0.5 this sound gives 0.5 * 0.5 = 0.25, while "b" with its full volume gives
  // 0.5.
  Add("a", 5000, {{"group", std::string("SFX")}, {"volume", 0.5}});
  Add("b", 5000, {{"group", std::string("SFX")}});
  Add("loner", 5000);
  auto sfx = sm.getGroup(AeSoundGroup::SFX);
  // The volumes are read from the channels, and a sound has one only while it plays.
  for (const char* id : {"a", "b", "loner"}) sm.getSound(id)->play();
  sfx->setMute(true);
  EXPECT_EQ(sm.getSound("a")->Channel()->Volume(), 0);
  EXPECT_EQ(sm.getSound("b")->Channel()->Volume(), 0);
  EXPECT_EQ(sm.getSound("loner")->Channel()->Volume(), 1);
  sfx->setMute(false);
  sfx->setVolume(0.5);
  EXPECT_EQ(sm.getSound("a")->Channel()->Volume(), 0.25);
  EXPECT_EQ(sm.getSound("b")->Channel()->Volume(), 0.5);
}

TEST_F(AeSoundGroupTest, ASoundBelongsToOneGroupAndIsRecomputedWhenItLeaves) {
  Add("s", 5000, {{"group", std::string("Music")}});
  auto music = sm.getGroup(AeSoundGroup::Music);
  auto sfx = sm.getGroup(AeSoundGroup::SFX);
  music->setVolume(0.3);
  auto sound = sm.getSound("s");
  sound->play();
  EXPECT_DOUBLE_EQ(sound->Channel()->Volume(), 0.3);
  // The move takes the sound out of Music and recomputes the running channel: the factor 0.3 is
  // gone, and SFX at full volume gives 1.
  sm.moveSoundToGroup("s", "SFX");
  EXPECT_TRUE(music->getAllSounds().empty());
  EXPECT_EQ(sfx->getSound("s"), sound);
  EXPECT_EQ(sound->group(), sfx.get());
  EXPECT_DOUBLE_EQ(sound->Channel()->Volume(), 1);
  // Without a group id the sound is taken out of its group and joins no other.
  sm.moveSoundToGroup("s");
  EXPECT_EQ(sound->group(), nullptr);
  EXPECT_TRUE(sfx->getAllSounds().empty());
}

TEST_F(AeSoundGroupTest, RemovingAGroupLeavesItsMembersWithoutGroup) {
  Add("s", 5000, {{"group", std::string("Music")}});
  // This pointer keeps the group object alive after its removal from the registry, so that its
  // empty member list can still be checked.
  auto music = sm.getGroup(AeSoundGroup::Music);
  music->setMute(true);
  sm.getSound("s")->play();
  EXPECT_EQ(sm.getSound("s")->Channel()->Volume(), 0);
  sm.removeGroup("Music");
  EXPECT_EQ(sm.getGroup("Music"), nullptr);
  EXPECT_EQ(sm.getSound("s")->group(), nullptr);
  // The mute belonged to the group, so the playing sound becomes audible again as soon as the
  // group is gone.
  EXPECT_EQ(sm.getSound("s")->Channel()->Volume(), 1);
  EXPECT_TRUE(music->getAllSounds().empty());
}

TEST_F(AeSoundGroupTest, TheRegistryMakesItsFourGroupsAndAnUnknownIdLeavesASoundWithoutGroup) {
  for (const char* id : {"BGM", "SFX", "Ambiance", "Music"}) EXPECT_NE(sm.getGroup(id), nullptr) << id;
  EXPECT_EQ(sm.getGroup("UI"), nullptr);
  Add("s", 100, {{"group", std::string("UI")}});
  EXPECT_EQ(sm.getSound("s")->group(), nullptr);
}

}  // namespace
}  // namespace vodurozarorezi::sounds::groups
