/*
 * Plays constant sounds through the sound engine and checks when completions arrive, what the
 * mixed samples hold and on which thread listeners are called. In most tests a hand-stepped clock
 * drives a backend whose output can be taken and inspected: each step moves the clock and then
 * polls the engine, and the poll is what delivers completions. Further tests open an engine by
 * driver name, at once or in the background, and run either on the manual clock or, with the dummy
 * device, in real time. The last one attaches the engine to an application's frames and does no
 * polling itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <thread>

#include "harness/Harness.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Trace.h"
#include "platform/sound/SoundChannelEvent.h"
#include "platform/sound/SoundEngine.h"
#include "support/sound/NullBackend.h"

namespace platform::sound {
namespace {

// A sound of `ms` milliseconds whose every sample is `level` (of 32768).
std::shared_ptr<const Sound> Constant(double ms, std::int16_t level = 16384) {
  // At 44100 frames a second, 100 ms gives 4410 frames, and the vector holds twice as many samples
  // because each frame is a left and a right one. The default level of 16384 out of 32768 is heard
  // as 0.5.
  auto frames = static_cast<std::size_t>(ms * Sound::RATE / 1000);
  return std::make_shared<Sound>(std::vector<std::int16_t>(frames * 2, level));
}

// The clock is installed before the engine is made, so the backend starts at its time 0.
struct ClockInstaller {
  explicit ClockInstaller(std::shared_ptr<core::Clock> c) { core::Clock::Install(std::move(c)); }
  // The clock is process-wide, so it is taken off again before the next test runs.
  ~ClockInstaller() { core::Clock::Install(nullptr); }
};

class SoundEngineTest : public ::testing::Test {
 protected:
  // Steps the clock in 10 ms frames, polling after each.
  void Run(double ms) {
    // A length that is no multiple of 10 is rounded up, so 25 ms takes three frames. The small
    // margin keeps a rounding error in t from adding a frame.
    for (double t = 0; t < ms - 1e-9; t += 10) {
      clock->Advance(10);
      engine.Poll();
    }
  }
  std::shared_ptr<core::ManualClock> clock = std::make_shared<core::ManualClock>();
  // Members are destroyed in reverse order, so the engine below is gone before this takes the
  // clock off.
  ClockInstaller installed{clock};
  // This has to stand before the engine: the engine's initializer sets it, and a later declaration
  // would reset it to null afterwards.
  NullBackend* null = nullptr;
  SoundEngine engine{[this] {
    auto b = std::make_unique<NullBackend>();
    // The engine takes over the backend, so this pointer is only borrowed and is good for as long
    // as the engine keeps it.
    null = b.get();
    return b;
  }()};
};

// Holds both the clock's time when the listener ran and the time the event itself gives, so a late
// delivery and a wrong event time can be told apart.
struct Completion {
  double clockMs;
  int pass;
  bool last;
  double atMs;
  bool operator==(const Completion&) const = default;
};

// The clock and the list are captured by reference, so both must outlive every completion the
// channel can still deliver.
void Record(SoundChannel& c, core::ManualClock& clock, std::vector<Completion>& into) {
  c.AddEventListener(SoundChannelEvent::SOUND_COMPLETE, [&clock, &into](core::Event& e) {
    // The cast is unchecked and relies on SOUND_COMPLETE being sent as a SoundChannelEvent.
    auto& s = static_cast<SoundChannelEvent&>(e);
    into.push_back({clock.NowMs(), s.pass, s.last, s.atMs});
  });
}

TEST_F(SoundEngineTest, ThreePassesCompleteAtEachSecond) {
  std::vector<Completion> got;
  auto channel = engine.Play(Constant(1000), 0, 3);
  Record(*channel, *clock, got);
  // Half a second more than the three passes need, so a fourth completion would show up in the
  // list.
  Run(3500);
  EXPECT_EQ(got, (std::vector<Completion>{{1000, 1, false, 1000}, {2000, 2, false, 2000}, {3000, 3, true, 3000}}));
  EXPECT_FALSE(channel->Playing());
  EXPECT_EQ(channel->PassesCompleted(), 3);
  // The position is that within the last pass, so it rests at 1000 and not at 3000.
  EXPECT_DOUBLE_EQ(channel->Position(), 1000);
}

TEST_F(SoundEngineTest, StartOffsetShortensOnlyTheFirstPass) {
  std::vector<Completion> got;
  auto channel = engine.Play(Constant(1000), 400, 2);
  Record(*channel, *clock, got);
  EXPECT_DOUBLE_EQ(channel->Position(), 400);
  Run(100);
  EXPECT_DOUBLE_EQ(channel->Position(), 500);
  Run(2000);
  // The first pass has 1000 - 400 = 600 ms left to play; the second starts from the beginning and
  // ends at 600 + 1000 = 1600.
  EXPECT_EQ(got, (std::vector<Completion>{{600, 1, false, 600}, {1600, 2, true, 1600}}));
}

TEST_F(SoundEngineTest, OffsetPastTheEndCompletesAtOnce) {
  std::vector<Completion> got;
  auto channel = engine.Play(Constant(500), 800);
  Record(*channel, *clock, got);
  // One frame is enough: the start at 800 ms lies past the 500 ms sound, and as only one pass was
  // asked for, its completion is also the last.
  Run(10);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0].last);
}

TEST_F(SoundEngineTest, StopKeepsThePositionSilencesAndSendsNothing) {
  std::vector<Completion> got;
  auto channel = engine.Play(Constant(1000));
  Record(*channel, *clock, got);
  Run(300);
  channel->Stop();
  EXPECT_FALSE(channel->Playing());
  EXPECT_DOUBLE_EQ(channel->Position(), 300);
  // Throws away what was mixed before the stop, so the samples checked below are all from after
  // it.
  null->TakeOutput();
  Run(1000);
  std::vector<float> out = null->TakeOutput();
  ASSERT_FALSE(out.empty());
  for (float s : out) ASSERT_EQ(s, 0.0f);
  // The clock has gone well past the sound's natural end by now, so a stopped channel sends no
  // completion even then.
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(engine.GetMixer().VoiceCount(), 0u);
}

TEST_F(SoundEngineTest, PauseByPositionAndResumeFromIt) {
  auto first = engine.Play(Constant(3000));
  Run(1200);
  double paused = first->Position();
  first->Stop();
  EXPECT_DOUBLE_EQ(paused, 1200);
  Run(5000);
  std::vector<Completion> got;
  auto resumed = engine.Play(Constant(3000), paused);
  Record(*resumed, *clock, got);
  Run(2000);
  ASSERT_EQ(got.size(), 1u);
  // The sound resumes at 1200 + 5000 = 6200 ms on the clock and has 3000 - 1200 = 1800 ms left.
  EXPECT_DOUBLE_EQ(got[0].clockMs, 6200 + 1800);
}

TEST_F(SoundEngineTest, VolumeAndPanSetTheGainOfEachSide) {
  struct Case {
    double volume, pan;
    float left, right;
  };
  // Panning lowers only the side it moves away from: at pan -0.25 the left stays 0.5 and the right
  // is 0.5 * 0.75 = 0.375. Values out of range are clamped, so volume -2 is silent and pan 7 acts
  // as 1. A volume that is not a number is silent, and such a pan is the centre.
  const std::vector<Case> cases = {
      {1, 0, 0.5f, 0.5f},      {0.5, 0, 0.25f, 0.25f},        {1, -1, 0.5f, 0}, {1, 1, 0, 0.5f},
      {1, 0.5, 0.25f, 0.5f},   {1, -0.25, 0.5f, 0.375f},      {-2, 0, 0, 0},    {1, 7, 0, 0.5f},
      {std::nan(""), 0, 0, 0}, {1, std::nan(""), 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    auto channel = engine.Play(Constant(1000), 0, 1, c.volume, c.pan);
    null->TakeOutput();
    Run(20);
    std::vector<float> out = null->TakeOutput();
    ASSERT_GE(out.size(), 2u);
    // Samples alternate left and right, so 100 and 101 are the two sides of frame 50.
    EXPECT_FLOAT_EQ(out[100], c.left) << c.volume << " " << c.pan;
    EXPECT_FLOAT_EQ(out[101], c.right) << c.volume << " " << c.pan;
    // Without the stop this sound would still be in the mix of the next case.
    channel->Stop();
  }
}

TEST_F(SoundEngineTest, SettingsChangeWhilePlayingAndGainScalesAll) {
  auto a = engine.Play(Constant(1000, 8192));
  auto b = engine.Play(Constant(1000, 8192));
  Run(10);
  std::vector<float> out = null->TakeOutput();
  // Each sound is at 8192 / 32768 = 0.25, and the two add up to 0.5.
  EXPECT_FLOAT_EQ(out.back(), 0.5f);
  a->SetPan(-1);
  b->SetVolume(0.5);
  Run(10);
  out = null->TakeOutput();
  // The last two samples are the left and right of the final frame. Sound a is now on the left
  // only with 0.25, and b at half volume gives 0.125 to each side.
  EXPECT_FLOAT_EQ(out[out.size() - 2], 0.25f + 0.125f);
  EXPECT_FLOAT_EQ(out.back(), 0.125f);
  EXPECT_DOUBLE_EQ(a->Pan(), -1);
  EXPECT_DOUBLE_EQ(b->Volume(), 0.5);
  engine.SetGain(0);
  Run(10);
  for (float s : null->TakeOutput()) ASSERT_EQ(s, 0.0f);
  // Three runs of 10 ms have passed: a gain of zero silences the sounds but does not hold them.
  EXPECT_DOUBLE_EQ(a->Position(), 30);
  engine.SetGain(1);
  EXPECT_DOUBLE_EQ(b->Volume(), 0.5);
}

TEST_F(SoundEngineTest, LoudSumIsClipped) {
  auto a = engine.Play(Constant(1000, 30000));
  auto b = engine.Play(Constant(1000, 30000));
  Run(10);
  // Each sound is about 0.92, so the plain sum would be about 1.83.
  EXPECT_FLOAT_EQ(null->TakeOutput().back(), 1.0f);
}

TEST_F(SoundEngineTest, ListenerMayPlayAgainAndDroppedChannelKeepsPlaying) {
  auto sound = Constant(100);
  std::shared_ptr<SoundChannel> second;
  auto first = engine.Play(sound);
  first->AddEventListener(SoundChannelEvent::SOUND_COMPLETE, [&](core::Event&) { second = engine.Play(sound); });
  auto orphan = engine.Play(Constant(1000));
  // The test gives up its only handle here; the engine has to keep the channel going by itself.
  orphan.reset();
  Run(110);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->Playing());
  // The first sound has ended by 110 ms, which leaves the one started by its listener and the
  // orphan.
  EXPECT_EQ(engine.GetMixer().VoiceCount(), 2u);
  Run(1000);
  EXPECT_FALSE(second->Playing());
  EXPECT_EQ(engine.GetMixer().VoiceCount(), 0u);
}

TEST_F(SoundEngineTest, CompletionWaitsForPoll) {
  std::vector<Completion> got;
  auto channel = engine.Play(Constant(100));
  Record(*channel, *clock, got);
  clock->Advance(500);
  // A whole second is mixed directly, far past the 100 ms sound, and yet the channel still counts
  // as playing: the end takes effect for the caller only in Poll.
  engine.GetMixer().Mix(nullptr, Sound::RATE);
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(channel->Playing());
  engine.Poll();
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(SoundEngineTest, PlayingNothingGivesAnEndedChannel) {
  // Play gives a channel even for a null sound, so callers can use the result without checking it.
  auto channel = engine.Play(nullptr);
  EXPECT_FALSE(channel->Playing());
  EXPECT_EQ(channel->Position(), 0);
}

TEST(SoundEngineOpenTest, NoDeviceGivesTheSilentBackendThatKeepsTime) {
  auto clock = std::make_shared<core::ManualClock>();
  core::Clock::Install(clock);
  auto engine = SoundEngine::Open("no-such-driver");
  EXPECT_EQ(engine->Backend().GetKind(), IAudioBackend::Kind::Silent);
  std::vector<Completion> got;
  auto channel = engine->Play(Constant(1000), 0, 2);
  Record(*channel, *clock, got);
  for (int i = 0; i < 250; ++i) {
    clock->Advance(10);
    engine->Poll();
    // The step with i = 49 is the fiftieth, so 500 ms have passed.
    if (i == 49) {
      EXPECT_DOUBLE_EQ(channel->Position(), 500);
    }
  }
  EXPECT_EQ(got, (std::vector<Completion>{{1000, 1, false, 1000}, {2000, 2, true, 2000}}));
  core::Clock::Install(nullptr);
}

// Polls the engine for up to 5 s of real time until the channel completes; the thread its
// completion came on.
std::optional<std::thread::id> PollUntilComplete(SoundEngine& engine, SoundChannel& channel) {
  // Shared with the listener, which stays on the channel after this returns.
  auto deliveredOn = std::make_shared<std::optional<std::thread::id>>();
  channel.AddEventListener(SoundChannelEvent::SOUND_COMPLETE,
                           [deliveredOn](core::Event&) { *deliveredOn = std::this_thread::get_id(); });
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The time limit keeps a completion that never comes from hanging the test; the result is then
  // empty, which the callers assert on.
  while (!*deliveredOn && std::chrono::steady_clock::now() < until) {
    engine.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return *deliveredOn;
}

TEST(SoundEngineOpenTest, DeviceMixesOnItsThreadAndCompletesOnTheMainThread) {
  // SDL's dummy driver stands in for a sound card: it pulls mixed audio on its own thread.
  auto engine = SoundEngine::Open("dummy");
  ASSERT_EQ(engine->Backend().GetKind(), IAudioBackend::Kind::Device);
  // No manual clock is installed here, so the 50 ms pass in real time.
  auto channel = engine->Play(Constant(50));
  const auto deliveredOn = PollUntilComplete(*engine, *channel);
  ASSERT_TRUE(deliveredOn);
  EXPECT_EQ(*deliveredOn, std::this_thread::get_id());
}

// A device looked for in the background: plays made before it is found keep the clock's time
// when none is found, and move over to it, still completing on the main thread, when it is.
TEST(SoundEngineOpenTest, InTheBackgroundWithoutADeviceThePlaysKeepTheClocksTime) {
  auto clock = std::make_shared<core::ManualClock>();
  core::Clock::Install(clock);
  std::vector<std::string> lines;
  std::vector<std::thread::id> tracedOn;
  core::SetTraceSink([&](std::string_view line) {
    lines.emplace_back(line);
    // The thread of each line is kept to check at the end that the failed search was reported from
    // the thread that polls.
    tracedOn.push_back(std::this_thread::get_id());
  });
  auto engine = SoundEngine::OpenInBackground("no-such-driver");
  EXPECT_EQ(engine->Backend().GetKind(), IAudioBackend::Kind::Silent);
  std::vector<Completion> got;
  auto channel = engine->Play(Constant(1000), 0, 2);
  Record(*channel, *clock, got);
  for (int i = 0; i < 250; ++i) {
    if (i == 100) {
      // The failure is known by now; the next Poll reports it.
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      // This waits in real time while the manual clock stands still at 1000 ms, so the wait does
      // not shift the completion times expected below.
      while (engine->Opening() && std::chrono::steady_clock::now() < until) {
        engine->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    clock->Advance(10);
    engine->Poll();
  }
  // The sink refers to the two local vectors and must not outlive them.
  core::SetTraceSink({});
  core::Clock::Install(nullptr);
  EXPECT_FALSE(engine->Opening());
  EXPECT_EQ(engine->Backend().GetKind(), IAudioBackend::Kind::Silent);
  EXPECT_EQ(got, (std::vector<Completion>{{1000, 1, false, 1000}, {2000, 2, true, 2000}}));
  // One line says so (the device's own messages are the debug trace's).
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("sound: no audio ", 0), 0u) << lines[0];
  EXPECT_TRUE(lines[0].ends_with("; the game plays silently")) << lines[0];
  for (auto id : tracedOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(SoundEngineOpenTest, InTheBackgroundTheDeviceTakesOverAPlayStartedBeforeIt) {
  auto engine = SoundEngine::OpenInBackground("dummy");
  auto channel = engine->Play(Constant(300));
  const auto deliveredOn = PollUntilComplete(*engine, *channel);
  ASSERT_TRUE(deliveredOn);
  EXPECT_EQ(*deliveredOn, std::this_thread::get_id());
  EXPECT_FALSE(engine->Opening());
  EXPECT_EQ(engine->Backend().GetKind(), IAudioBackend::Kind::Device);
}

}  // namespace
}  // namespace platform::sound

namespace platform::sound {
namespace {

TEST(SoundEngineFrameLoopTest, AttachedEngineCompletesDuringFrames) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  SoundEngine engine(std::make_unique<NullBackend>());
  engine.AttachTo(h.App());
  std::vector<double> times;
  // 4410 frames are 100 ms. The samples are all zero, but silence takes its time like any other
  // sound.
  auto channel = engine.Play(std::make_shared<Sound>(std::vector<std::int16_t>(2 * 4410)), 0, 2);
  channel->AddEventListener(SoundChannelEvent::SOUND_COMPLETE,
                            [&](core::Event&) { times.push_back(h.Clock().NowMs()); });
  // The steps cover 250 ms, enough for both passes. Nothing here calls Poll: the application's
  // frames do it through AttachTo.
  h.Step(25, 10);
  EXPECT_EQ(times, (std::vector<double>{100, 200}));
}

}  // namespace
}  // namespace platform::sound
