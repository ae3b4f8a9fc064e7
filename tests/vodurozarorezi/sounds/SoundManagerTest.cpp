// The registry: registration, playSound's defaults, removal after the last pass, the volume
// rule, master values, the saved mutes, bulk stops and removals, fades and cross-fades.
#include "SoundFixture.h"
#include "platform/tween/Ease.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::sounds {
namespace {

using SoundManagerTest = SoundFixture;
using platform::tween::Ease;

// Drives the sound registry through its public calls and checks what reaches the channels. Add
// registers a constant tone under an id, playSound starts it, and Run moves the manual clock,
// which is what lets passes end and fades progress. Results are read from the live channel's
// volume, from the play and pause flags, and from the events and trace lines the fixture records.
// The registry is a singleton shared by the tests, so the fixture destroys it after a test to keep
// ids, groups and mutes from carrying over.
TEST_F(SoundManagerTest, RegistrationNeedsTheSoundKeyAndKeepsTheFirstSound) {
  try {
    sm.addSound("x", {{"volume", 1.0}});
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    // The message is compared character for character, with the id running straight into "can't".
    EXPECT_EQ(std::string(e.what()),
              "SoundManager addSound() sound:xcan't be added with no sound definition in the params.");
  }
  EXPECT_FALSE(sm.soundIsAdded("x"));
  Add("s", 1000, {{"volume", 0.5}, {"group", std::string("Music")}});
  auto first = sm.getSound("s");
  // A second registration under a known id is dropped whole: the object, its volume of 0.5 and its
  // Music group stay, although new values are passed.
  Add("s", 1000, {{"volume", 0.9}, {"group", std::string("SFX")}});
  EXPECT_EQ(sm.getSound("s"), first);
  EXPECT_EQ(first->volume(), 0.5);
  EXPECT_EQ(first->group(), sm.getGroup("Music").get());
}

TEST_F(SoundManagerTest, PlaySoundSetsVolumeAndCountBackToItsDefaults) {
  Add("half", 1000, {{"volume", 0.5}});
  sm.playSound("half");
  // The registered 0.5 is not a default for playing: calling without a volume writes 1 over it, on
  // the sound and on its channel.
  EXPECT_EQ(sm.getSound("half")->volume(), 1);
  EXPECT_EQ(sm.getSound("half")->Channel()->Volume(), 1);
  sm.playSound("half", 0.25, 3);
  EXPECT_EQ(sm.getSound("half")->Channel()->Volume(), 0.25);
  EXPECT_EQ(sm.getSound("half")->timesToPlay(), 3u);

  // Registered endless and played with the default count: the first pass still loops natively,
  // the next play is a single pass.
  Add("music", 1000, {{"timesToPlay", 0}, {"triggerSoundComplete", true}});
  sm.playSound("music");
  EXPECT_EQ(sm.getSound("music")->timesToPlay(), 1u);
  // Three full lengths of the 1000 ms tone pass without a completion, although the count already
  // reads 1.
  Run(3000);
  EXPECT_EQ(Count("SOUND_COMPLETE music"), 0);
  EXPECT_TRUE(sm.soundIsPlaying("music"));
  sm.playSound("music");
  // The extra 100 ms takes the clock safely past the end of the 1000 ms pass.
  Run(1100);
  EXPECT_EQ(Count("SOUND_COMPLETE music"), 1);
  EXPECT_FALSE(sm.soundIsPlaying("music"));
}

TEST_F(SoundManagerTest, RemoveWhenFinishedWaitsForTheLastPass) {
  Add("once", 1000);
  sm.playSound("once", 1, 1, true);
  // The 1000 ms pass ends between the two checks, at 900 and 1100 ms.
  Run(900);
  EXPECT_TRUE(sm.soundIsAdded("once"));
  Run(200);
  EXPECT_FALSE(sm.soundIsAdded("once"));

  Add("thrice", 1000, {{"triggerRepeatComplete", true}});
  sm.playSound("thrice", 1, 3, true);
  // Three passes take 3000 ms, so 2100 ms lies in the third one and 3100 ms after its end. Removal
  // after the first or second pass would show here.
  Run(2100);
  EXPECT_TRUE(sm.soundIsAdded("thrice"));
  EXPECT_TRUE(sm.soundIsPlaying("thrice"));
  Run(1000);
  EXPECT_FALSE(sm.soundIsAdded("thrice"));
  // The completion was reported whole before the sound went.
  EXPECT_EQ(Count("SOUND_COMPLETE thrice"), 3);
  // Count matches the beginning of "type name repeatCount", so this also pins the count carried by
  // the event to 3.
  EXPECT_EQ(Count("REPEAT_COMPLETE thrice 3"), 1);
}

// A listener removes the sound while its completion is still being reported. The removal has to
// wait, because the REPEAT_COMPLETE listeners that run next still look the sound up by id.
TEST_F(SoundManagerTest, ASoundRemovedDuringItsCompletionGoesAfterTheLastListener) {
  Add("s", 500, {{"triggerSoundComplete", true}, {"triggerRepeatComplete", true}});
  bool registeredAtRepeat = false;
  std::uint32_t countAtRepeat = 0;
  sm.AddEventListener(AeSoundEvent::SOUND_COMPLETE, [this](platform::core::Event&) { sm.removeSound("s"); });
  sm.AddEventListener(AeSoundEvent::REPEAT_COMPLETE, [&](platform::core::Event& e) {
    // Taken inside the listener, since by the end of Run the sound is gone and the state at this
    // moment could no longer be read.
    registeredAtRepeat = sm.soundIsAdded("s");
    countAtRepeat = static_cast<AeSoundEvent&>(e).repeatCount;
  });
  sm.playSound("s", 1, 1);
  Run(600);
  EXPECT_TRUE(registeredAtRepeat);
  EXPECT_EQ(countAtRepeat, 1u);
  EXPECT_FALSE(sm.soundIsAdded("s"));
}

// Output volume is own times group times master, and a mute at one of the three levels makes it 0.
// The first case gives 0.5 * 0.4 * 0.5 = 0.1.
TEST_F(SoundManagerTest, OutputVolumeFollowsTheRule) {
  struct Case {
    const char* what;
    double own, group, master;
    bool ownMute, groupMute, masterMute;
    double expected;
  };
  const Case cases[] = {
      {"all factors", 0.5, 0.4, 0.5, false, false, false, 0.1},
      {"own mute", 0.5, 1, 1, true, false, false, 0},
      {"group mute", 0.5, 1, 1, false, true, false, 0},
      {"master mute", 0.5, 1, 1, false, false, true, 0},
  };
  Add("s", 5000, {{"group", std::string("SFX")}});
  Add("free", 5000);
  auto sfx = sm.getGroup("SFX");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Playing again sets the own volume for this case; the setters below then have to reach the
    // channel that is already running, as no frame is run before the check.
    sm.playSound("s", c.own);
    sm.playSound("free", c.own);
    sm.setMute("s", c.ownMute);
    sfx->setVolume(c.group);
    sfx->setMute(c.groupMute);
    sm.setMasterVolume(c.master);
    sm.setMasterMute(c.masterMute);
    EXPECT_DOUBLE_EQ(sm.getSound("s")->Channel()->Volume(), c.expected);
    // Without group only the own and the master values count.
    const double free = c.masterMute ? 0 : c.own * c.master;
    EXPECT_DOUBLE_EQ(sm.getSound("free")->Channel()->Volume(), free);
    // Clears the own and master mutes so that the next case starts its sounds without them.
    sm.setMute("s", false);
    sm.setMasterMute(false);
  }
  sm.setPanning("s", -1);
  EXPECT_EQ(sm.getSound("s")->Channel()->Pan(), -1);
}

TEST_F(SoundManagerTest, MasterVolumeOutsideZeroToOneBecomesOne) {
  const std::pair<double, double> cases[] = {{0.5, 0.5}, {0, 0}, {1.5, 1}, {-0.5, 1}, {std::nan(""), 1}};
  for (auto [given, taken] : cases) {
    // 0.7 is none of the expected results, so a call that merely ignored its argument would fail.
    // Values below zero and NaN also become 1, not 0.
    sm.setMasterVolume(0.7);
    sm.setMasterVolume(given);
    EXPECT_EQ(sm.masterVolume(), taken) << given;
  }
}

TEST_F(SoundManagerTest, SavedMutesSilenceTheirGroupsBeforeAnythingPlays) {
  // As the root applies Music_Mute and Sound_Mute when the save is adopted.
  Add("music", 5000, {{"group", std::string("Music")}});
  Add("click", 5000, {{"group", std::string("SFX")}});
  sm.getGroup("Music")->setMute(true);
  sm.getGroup("SFX")->setMute(false);
  sm.playSound("music", 0.5, 0);
  sm.playSound("click");
  EXPECT_EQ(sm.getSound("music")->Channel()->Volume(), 0);
  EXPECT_EQ(sm.getSound("click")->Channel()->Volume(), 1);
  sm.getGroup("Music")->setMute(false);
  // The own volume of 0.5 was kept while the group was muted, so unmuting brings it back without
  // another play.
  EXPECT_EQ(sm.getSound("music")->Channel()->Volume(), 0.5);
}

TEST_F(SoundManagerTest, MuteFlashSoundSilencesTheMixerOnly) {
  Add("s", 5000, {{"group", std::string("SFX")}});
  sm.playSound("s");
  Run(50);
  // Throws away what was mixed before the mute; otherwise tone samples from the first 50 ms would
  // end up in the silent check.
  dynamic_cast<platform::sound::NullBackend&>(engine->Backend()).TakeOutput();
  sm.muteFlashSound(true);
  Run(50);
  auto silent = dynamic_cast<platform::sound::NullBackend&>(engine->Backend()).TakeOutput();
  // max_element on an empty buffer returns the end, which must not be dereferenced. The tone is a
  // constant positive 8000, so a maximum of 0 means silence.
  ASSERT_FALSE(silent.empty());
  EXPECT_EQ(*std::max_element(silent.begin(), silent.end()), 0);
  EXPECT_EQ(sm.getSound("s")->Channel()->Volume(), 1);
  EXPECT_FALSE(sm.masterMute());
  EXPECT_FALSE(sm.getGroup("SFX")->mute());
  EXPECT_TRUE(sm.soundIsPlaying("s"));
  sm.muteFlashSound(false);
  Run(50);
  auto loud = dynamic_cast<platform::sound::NullBackend&>(engine->Backend()).TakeOutput();
  EXPECT_GT(*std::max_element(loud.begin(), loud.end()), 0);
}

TEST_F(SoundManagerTest, PauseAndResumeThroughTheRegistry) {
  Add("a", 3000);
  Add("b", 3000);
  Add("idle", 3000);
  sm.playSound("a");
  sm.playSound("b");
  Run(1200);
  sm.pauseSound("a");
  EXPECT_TRUE(sm.soundIsPaused("a"));
  // Reaches "a" while it is already paused; resumeAll then has to start it again from where
  // pauseSound left it, at 1200 ms.
  sm.pauseAll();
  EXPECT_TRUE(sm.soundIsPaused("b"));
  EXPECT_FALSE(sm.soundIsPaused("idle"));
  sm.resumeAll();
  EXPECT_TRUE(sm.soundIsPlaying("a"));
  EXPECT_TRUE(sm.soundIsPlaying("b"));
  EXPECT_FALSE(sm.soundIsPlaying("idle"));
  EXPECT_NEAR(sm.getSound("a")->Channel()->Position(), 1200, 0.5);
}

TEST_F(SoundManagerTest, BulkStopAndRemoveLeaveTheKeptIdsAlone) {
  for (const char* id : {"a", "b", "c", "d"}) {
    Add(id, 5000);
    sm.playSound(id);
  }
  sm.stopAllPlayingSounds({"b", "d"});
  EXPECT_FALSE(sm.soundIsPlaying("a"));
  EXPECT_TRUE(sm.soundIsPlaying("b"));
  EXPECT_FALSE(sm.soundIsPlaying("c"));
  EXPECT_TRUE(sm.soundIsPlaying("d"));
  // "a" stays registered though it was stopped above, while "b" goes although it is still playing.
  sm.removeAllSounds({"a", "d"});
  EXPECT_TRUE(sm.soundIsAdded("a"));
  EXPECT_FALSE(sm.soundIsAdded("b"));
  EXPECT_FALSE(sm.soundIsAdded("c"));
  EXPECT_TRUE(sm.soundIsPlaying("d"));
}

TEST_F(SoundManagerTest, UnregisteredIdsAreTracedAndChangeNothing) {
  Add("s", 1000);
  // Drops lines traced by the registration, so the sizes below count only the calls on the unknown
  // id.
  traces.clear();
  sm.removeSound("nope");
  EXPECT_EQ(traces.size(), 2u);
  sm.playSound("nope");
  sm.setVolume("nope", 0.5);
  EXPECT_FALSE(sm.soundIsPlaying("nope"));
  // The three calls since the last count add two lines between them.
  EXPECT_EQ(traces.size(), 4u);
  EXPECT_FALSE(sm.soundIsPaused("nope"));
  EXPECT_EQ(traces.size(), 5u);
  EXPECT_TRUE(sm.soundIsAdded("s"));
}

TEST_F(SoundManagerTest, FadesMoveTheOwnVolumeAndRestartFromWhereTheyStopped) {
  Add("quiet", 10000);
  // A fade needs a playing sound; here it is refused with a trace line and the volume stays at 1.
  sm.tweenVolume("quiet", 0, 2);
  EXPECT_EQ(sm.getSound("quiet")->volume(), 1);
  EXPECT_TRUE(Traced("tweenVolume() quiet is not playing"));

  Add("s", 10000);
  sm.playSound("s");
  sm.tweenVolume("s", 0, 2);
  Run(1000);
  const double reached = sm.getSound("s")->volume();
  EXPECT_NEAR(reached, 1 - Ease::Default(0.5), 0.02);  // the tween engine's default ease
  sm.tweenVolume("s", 1, 1);                           // stops the first fade, starts where it was
  Run(500);
  // The second fade runs from the reached volume to 1 over 1 s, so 500 ms is its halfway point.
  EXPECT_NEAR(sm.getSound("s")->volume(), reached + (1 - reached) * Ease::Default(0.5), 0.02);
  Run(600);
  EXPECT_EQ(sm.getSound("s")->volume(), 1);
  EXPECT_EQ(sm.getSound("s")->Channel()->Volume(), 1);
  // With the last argument true, the sound leaves the registry once the fade has ended.
  sm.tweenVolume("s", 0, 1, true);
  Run(1100);
  EXPECT_FALSE(sm.soundIsAdded("s"));
}

TEST_F(SoundManagerTest, RemovingASoundStopsItsFade) {
  Add("s", 10000);
  sm.playSound("s");
  sm.tweenVolume("s", 0, 2);
  Run(500);
  auto sound = sm.getSound("s");
  sm.removeSound("s");
  Add("s", 10000);
  sm.playSound("s", 0.8);
  // The old fade had 1.5 s left. If it survived the removal and worked by id, it would pull the
  // new sound's 0.8 down within these 2 s.
  Run(2000);
  EXPECT_EQ(sm.getSound("s")->volume(), 0.8);
}

TEST_F(SoundManagerTest, CrossFadeStartsTheIncomingSoundSilent) {
  Add("old", 10000);
  Add("new", 10000);
  sm.playSound("old");
  sm.crossFade("old", "new", 2, 0.6);
  EXPECT_TRUE(sm.soundIsPlaying("new"));
  EXPECT_EQ(sm.getSound("new")->volume(), 0);
  Run(1000);
  EXPECT_NEAR(sm.getSound("old")->volume(), 1 - Ease::Default(0.5), 0.02);
  EXPECT_NEAR(sm.getSound("new")->volume(), 0.6 * Ease::Default(0.5), 0.02);
  Run(1100);
  // The faded-out sound is still found by id: a cross-fade alone does not remove it.
  EXPECT_EQ(sm.getSound("old")->volume(), 0);
  EXPECT_DOUBLE_EQ(sm.getSound("new")->volume(), 0.6);
}

TEST_F(SoundManagerTest, DestroyForgetsTheRegistry) {
  Add("s", 1000);
  sm.playSound("s");
  auto sound = sm.getSound("s");
  sm.destroy();
  // The instance is fetched anew because destroy ends the old one; the fresh registry already has
  // its Music group.
  SoundManager* fresh = SoundManager::getInstance();
  EXPECT_FALSE(fresh->soundIsAdded("s"));
  EXPECT_FALSE(sound->isPlaying());
  EXPECT_NE(fresh->getGroup("Music"), nullptr);
  fresh->destroy();
}

}  // namespace
}  // namespace vodurozarorezi::sounds
