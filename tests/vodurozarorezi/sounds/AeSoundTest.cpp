// Passes and their completions, pause and resume, restarts, parameters and file sources.
#include <cstdio>
#include <fstream>

#include "SoundFixture.h"
#include "vodurozarorezi/sounds/AeSound.h"

namespace vodurozarorezi::sounds {
namespace {

using AeSoundTest = SoundFixture;

TEST_F(AeSoundTest, CountsOfPassesDecideTheCompletions) {
  struct Case {
    int timesToPlay;
    bool triggerRepeat;
    int soundCompletes;  // within 5.5 s of a 1 s sound
    int repeatCompletes;
    bool playingAtEnd;
    std::uint32_t storedCount;
  };
  // A count of 3 gives three passes, and REPEAT_COMPLETE follows only where it was asked for. A
  // count of 0 never completes a pass in this time, since the channel loops by itself. With -1 the
  // unsigned count wraps to 4294967295, so each pass of 1 s is followed by another and five end
  // within 5.5 s.
  const Case cases[] = {
      {1, true, 1, 1, false, 1},           {3, true, 3, 1, false, 3},
      {3, false, 3, 0, false, 3},          {0, true, 0, 0, true, 0},  // loops natively in one channel
      {-1, true, 5, 0, true, 4294967295u},                            // a new pass after every pass
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timesToPlay);
    events.clear();
    // The two cases with 3 passes would otherwise share an id, so the one with triggerRepeat gets
    // an "r" added.
    const std::string id = "tone" + std::to_string(c.timesToPlay) + (c.triggerRepeat ? "r" : "");
    Add(id, 1000,
        {{"timesToPlay", c.timesToPlay}, {"triggerSoundComplete", true}, {"triggerRepeatComplete", c.triggerRepeat}});
    auto sound = sm.getSound(id);
    EXPECT_EQ(sound->timesToPlay(), c.storedCount);
    sound->play();
    auto firstChannel = sound->Channel();
    Run(5500);
    EXPECT_EQ(Count("SOUND_COMPLETE"), c.soundCompletes);
    EXPECT_EQ(Count("REPEAT_COMPLETE"), c.repeatCompletes);
    EXPECT_EQ(sound->isPlaying(), c.playingAtEnd);
    EXPECT_EQ(sound->complete(), !c.playingAtEnd);
    if (c.timesToPlay == 0) {
      // The same channel after 5.5 s shows that the loops of an endless sound start no new pass.
      EXPECT_EQ(sound->Channel(), firstChannel);
    }
    // Two of the cases never end by themselves; left running, they could add their events to the
    // counts of the next case.
    sm.stopSound(id);
  }
}

TEST_F(AeSoundTest, TheThirdOfThreePassesIsFollowedByRepeatComplete) {
  Add("three", 1000, {{"timesToPlay", 3}, {"triggerSoundComplete", true}, {"triggerRepeatComplete", true}});
  sm.getSound("three")->play();
  Run(3500);
  // The number at the end of each entry counts the finished passes, and REPEAT_COMPLETE comes
  // after the last SOUND_COMPLETE, not in its place.
  EXPECT_EQ(events, (std::vector<std::string>{"SOUND_COMPLETE three 1", "SOUND_COMPLETE three 2",
                                              "SOUND_COMPLETE three 3", "REPEAT_COMPLETE three 3"}));
}

TEST_F(AeSoundTest, AnEndlessChannelThatEndsIsFollowedByANewOne) {
  // One frame of sound: its 99,999 native loops last about 2.27 s.
  sm.addSound("tick", {{"sound", std::make_shared<platform::sound::Sound>(std::vector<std::int16_t>{100, 100})},
                       {"timesToPlay", 0},
                       {"triggerSoundComplete", true}});
  auto sound = sm.getSound("tick");
  sound->play();
  auto first = sound->Channel();
  // 2000 ms lie before the end of the native loops and 2500 ms after it, so the channel is
  // replaced between the two runs.
  Run(2000);
  EXPECT_EQ(Count("SOUND_COMPLETE"), 0);
  Run(500);
  EXPECT_EQ(Count("SOUND_COMPLETE"), 1);
  EXPECT_TRUE(sound->isPlaying());
  ASSERT_NE(sound->Channel(), nullptr);
  EXPECT_NE(sound->Channel(), first);
}

TEST_F(AeSoundTest, AFinishedSoundPlaysAgainOnlyAfterARewind) {
  Add("once", 1000, {{"triggerSoundComplete", true}});
  auto sound = sm.getSound("once");
  sound->play();
  Run(1100);
  ASSERT_TRUE(sound->complete());
  // Neither resume nor play(false) rewinds, so both leave a finished sound silent. Plain play()
  // rewinds by default and starts it again.
  sound->resume();
  sound->play(false);
  EXPECT_FALSE(sound->isPlaying());
  sound->play();
  EXPECT_TRUE(sound->isPlaying());
  Run(1100);
  EXPECT_EQ(Count("SOUND_COMPLETE"), 2);
}

TEST_F(AeSoundTest, PauseRemembersThePositionAndResumeGoesOnFromThere) {
  Add("song", 3000, {{"triggerSoundComplete", true}});
  auto sound = sm.getSound("song");
  sound->play();
  Run(1200);
  sound->pause();
  EXPECT_TRUE(sound->isPaused());
  EXPECT_FALSE(sound->isPlaying());
  // A pause gives up the channel, so the position has to be kept in the sound itself.
  EXPECT_EQ(sound->Channel(), nullptr);
  EXPECT_NEAR(sound->position(), 1200, 0.5);
  // Longer than the whole sound: time that passes during the pause must not complete it.
  Run(5000);
  EXPECT_EQ(Count("SOUND_COMPLETE"), 0);
  sound->resume();
  ASSERT_NE(sound->Channel(), nullptr);
  EXPECT_NEAR(sound->Channel()->Position(), 1200, 0.5);
  auto channel = sound->Channel();
  sound->resume();  // not paused any more: nothing happens
  EXPECT_EQ(sound->Channel(), channel);
  // 1200 + 1700 = 2900 ms is just short of the 3000 ms of the sound, and the next 200 ms take it
  // over the end.
  Run(1700);
  EXPECT_EQ(Count("SOUND_COMPLETE"), 0);
  Run(200);
  EXPECT_EQ(Count("SOUND_COMPLETE"), 1);
}

TEST_F(AeSoundTest, PlayOnAPlayingSoundRestartsItFromTheStart) {
  Add("song", 1000, {{"triggerSoundComplete", true}});
  auto sound = sm.getSound("song");
  sound->play();
  Run(600);
  sound->play();
  EXPECT_NEAR(sound->Channel()->Position(), 0, 0.5);
  // 1200 ms have now passed since the first play. The abandoned pass would have ended at 1000, so
  // its channel must no longer report anything, and the new one is only at 600.
  Run(600);
  EXPECT_EQ(Count("SOUND_COMPLETE"), 0);
  Run(500);
  EXPECT_EQ(Count("SOUND_COMPLETE"), 1);
  // A start position: the pass begins there.
  sound->play(true, 400);
  EXPECT_NEAR(sound->Channel()->Position(), 400, 0.5);
}

TEST_F(AeSoundTest, AListenerThatStopsTheSoundEndsItsPasses) {
  Add("loop", 1000, {{"timesToPlay", 0}, {"triggerSoundComplete", true}});
  Add("three", 500, {{"timesToPlay", 3}, {"triggerSoundComplete", true}});
  // The listener runs while the sound is finishing its first pass, at the point where the second
  // would start. The stop has to win over that start.
  sm.AddEventListener(AeSoundEvent::SOUND_COMPLETE, [this](platform::core::Event&) { sm.stopSound("three"); });
  sm.getSound("three")->play();
  // Time enough for all three passes of 500 ms, had the stop not ended them.
  Run(2000);
  EXPECT_EQ(Count("SOUND_COMPLETE three"), 1);
  EXPECT_FALSE(sm.soundIsPlaying("three"));
}

TEST_F(AeSoundTest, ASoundWithoutItsSoundValueCannotBeMade) {
  const std::string message = "[object AeSound] sound bad has no sound param defined.";
  // A null sound, an empty path and an empty value are all treated like a missing sound.
  const SoundParams empties[] = {
      {{"sound", std::shared_ptr<const platform::sound::Sound>()}},
      {{"sound", std::string()}},
      {{"sound", std::any()}},
  };
  for (const auto& params : empties) {
    try {
      // The sound is built directly, not through the manager, so that the exception reaches this
      // test.
      AeSound sound("bad", params, &sm);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST_F(AeSoundTest, UnknownOrWrongParametersAreTracedAndTheOthersApply) {
  // A known name with a value of the wrong kind is traced like an unknown name: "panning" keeps
  // its 0. The text "true" is accepted for mute, and volume applies although its neighbours fail.
  Add("odd", 1000, {{"volume", 0.5}, {"loudness", 3}, {"mute", std::string("true")}, {"panning", std::string("x")}});
  auto sound = sm.getSound("odd");
  EXPECT_EQ(sound->volume(), 0.5);
  EXPECT_TRUE(sound->mute());
  EXPECT_EQ(sound->panning(), 0);
  EXPECT_TRUE(Traced("Warning: The parameter loudness does not exist on [object AeSound]"));
  EXPECT_TRUE(Traced("Warning: The parameter panning does not exist on [object AeSound]"));

  // A number is a value, so the check for a missing sound passes. It is no usable source, though,
  // and the sound is added without a sound object.
  sm.addSound("number", {{"sound", 42}});
  EXPECT_TRUE(sm.soundIsAdded("number"));
  EXPECT_EQ(sm.getSound("number")->SoundObject(), nullptr);
  EXPECT_TRUE(Traced("Warning: The parameter sound does not exist"));
}

// A mono 16-bit WAV file of `frames` samples at 44.1 kHz.
void WriteWav(const std::string& path, int frames) {
  std::ofstream out(path, std::ios::binary);
  // Writes the bytes as they lie in memory. WAV numbers are little-endian, so the helper relies on
  // a little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size counts everything after this field: 36 bytes of header and two bytes per sample,
  // so 4410 frames give 8856.
  u32(36 + 2 * frames);
  out.write("WAVEfmt ", 8);
  // A format block of 16 bytes follows: PCM, one channel, 44100 frames per second, 88200 bytes per
  // second, 2 bytes per frame and 16 bits per sample. The rates have to agree with each other.
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  u32(88200);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(2 * frames);
  for (int i = 0; i < frames; ++i) u16(1000);
}

TEST_F(AeSoundTest, AFileSourceLoadsAtItsFirstPlay) {
  const std::string path = std::string(HW_TEST_BINARY_DIR) + "/file-source.wav";
  WriteWav(path, 4410);
  sm.addSound("file", {{"sound", path}, {"triggerSoundComplete", true}});
  // This one is loaded from the start, so the file is the only sound still missing and
  // ALL_SOUNDS_LOADED follows directly on its loading.
  Add("ready", 1000);
  auto sound = sm.getSound("file");
  EXPECT_EQ(sound->soundUrl(), path);
  EXPECT_EQ(sound->loadedRatio(), 0);
  EXPECT_FALSE(sound->loaded());
  sound->play();
  // No time has run since play, so the file is read within that call.
  EXPECT_EQ(sound->loadedRatio(), 1);
  EXPECT_TRUE(sound->loaded());
  EXPECT_EQ(events, (std::vector<std::string>{"SOUND_LOADED file 0", "ALL_SOUNDS_LOADED file 0"}));
  // 4410 frames at 44.1 kHz last 100 ms, so 200 ms are enough for the whole pass.
  Run(200);
  EXPECT_EQ(Count("SOUND_COMPLETE file"), 1);
  std::remove(path.c_str());
}

// Every object registers its own copy of its kind's sounds; the file is read once for them all,
// and read again only once no sound holds what was read.
TEST_F(AeSoundTest, SoundsOfOneFileShareOneReadingWhileAnyHoldsIt) {
  const std::string path = std::string(HW_TEST_BINARY_DIR) + "/shared-source.wav";
  WriteWav(path, 4410);
  sm.addSound("a", {{"sound", path}});
  sm.addSound("b", {{"sound", path}});
  sm.playSound("a");
  sm.playSound("b");
  ASSERT_TRUE(sm.getSound("a")->SoundObject());
  // The pointers are compared, not the contents: both sounds must hold the very same object.
  EXPECT_EQ(sm.getSound("a")->SoundObject(), sm.getSound("b")->SoundObject());
  // Both passes of 100 ms end here, so after the two removals no channel should still hold the old
  // reading.
  Run(200);
  sm.removeSound("a");
  sm.removeSound("b");
  // The same path now has half the frames. A count of 2205 can only come from reading the file
  // again, as the old reading had 4410.
  WriteWav(path, 2205);
  sm.addSound("c", {{"sound", path}});
  sm.playSound("c");
  ASSERT_TRUE(sm.getSound("c")->SoundObject());
  EXPECT_EQ(sm.getSound("c")->SoundObject()->FrameCount(), 2205u);
  std::remove(path.c_str());
}

TEST_F(AeSoundTest, AFileThatCannotBeLoadedIsReportedAndRemoved) {
  // Adding does not touch the file, so the error shows up at the first play.
  sm.addSound("missing", {{"sound", std::string(HW_TEST_BINARY_DIR) + "/no-such-sound.wav"}});
  sm.playSound("missing");
  EXPECT_EQ(events, (std::vector<std::string>{"SOUND_ERROR missing 0"}));
  EXPECT_FALSE(sm.soundIsAdded("missing"));
  // The sound was removed during its own play call; running on shows that nothing still refers to
  // it.
  Run(100);
}

}  // namespace
}  // namespace vodurozarorezi::sounds
