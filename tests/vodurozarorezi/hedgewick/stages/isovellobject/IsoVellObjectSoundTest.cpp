// Object sounds: the volume law of the distance to the listener, footsteps that stop out of
// hearing, the shared limits on starting one file (200 ms apart, two ids at most, voices 3000 ms
// apart), the pick among several sounds, hop sounds, a pause, and nothing left after Dispose.
#include <gtest/gtest.h>

#include <map>

#include "ObjectFixture.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

using fixture::Unit;
using isoengine::IsoSoundInfo;

// Exposes the hop hooks.
class Hopper : public Unit {
 public:
  using Unit::MovementEnd;
  using Unit::MovementStart;
  using Unit::Unit;
};

const std::string STEP = "assets/sounds/step.mp3";
const std::string HIT = "assets/sounds/hit.mp3";
const std::string VOICE = "assets/sounds/voice.mp3";
const std::string LANDING = "assets/sounds/landing.mp3";

class IsoVellObjectSoundTest : public fixture::ObjectFixture {
 protected:
  // Steps and landings last 1000 ms, so they are still playing when a test looks at them. Hits and
  // voices last 50 ms and are over before the next attempt.
  void SetUp() override {
    ObjectFixture::SetUp();
    for (const auto& path : {STEP, LANDING}) AddFileSound(path, 1000);
    for (const auto& path : {HIT, VOICE}) AddFileSound(path, 50);
    listener = Make("listener", VellObjectType::PLAYER, {8, 8});
    IsoVellObject::SetSoundObject(listener);
  }
  // A quiet unit at the listener's place (full volume), with its own copies of the files.
  template <class T = Unit>
  std::shared_ptr<T> Near(const std::string& id) {
    auto unit = std::make_shared<T>(id, fixture::Stats(), &stage, VellObjectType::MONSTER);
    unit->ObjectInfo->CanAttack = false;
    view->AddObject(unit);
    unit->x = listener->x, unit->y = listener->y;
    // Each object has its own ids for the same file. That lets a test ask who is playing, while
    // the limits on the file apply to all of them together.
    unit->attackSound = {{id + "attack1", HIT}};
    unit->randomSound = {{id + "random1", VOICE}};
    // Nothing plays before the first volume update, so a unit without this call would stay silent.
    unit->SetVolume();
    return unit;
  }
  // Gives the number of ids counted for a file, or 0 for one never played. It uses find because
  // operator[] would add an empty entry to the shared table.
  static std::size_t Counted(const std::string& path) {
    const auto entry = IsoVellObject::AllSoundsLastPlayed.find(path);
    return entry == IsoVellObject::AllSoundsLastPlayed.end() ? 0 : entry->second.NumOfSound.size();
  }
  std::shared_ptr<Unit> listener;
};

TEST_F(IsoVellObjectSoundTest, TheVolumeFallsLinearlyToNothingAtTwelveTileWidths) {
  struct Case {
    double tiles;
    double maxVolume;
    double volume;
  };
  // At 3 of 12 widths a quarter is lost: 0.5 * (1 - 3 / 12) = 0.375. Beyond 12 the result stays at
  // 0 and does not turn negative.
  const Case cases[] = {{0, 0.5, 0.5}, {3, 0.5, 0.375}, {6, 1, 0.5}, {12, 0.5, 0}, {12.5, 0.5, 0}};
  auto unit = Make("unit", VellObjectType::MONSTER, {4, 4});
  EXPECT_EQ(unit->maxSoundDistance, 12 * 64);
  for (const Case& c : cases) {
    unit->x = listener->x + c.tiles * 64;
    unit->y = listener->y;
    EXPECT_DOUBLE_EQ(unit->GetVolumeForDistance(0, c.maxVolume, 0, 12 * 64, *listener), c.volume) << c.tiles;
  }
  unit->x = listener->x + 3 * 64;
  unit->SetVolume();
  EXPECT_DOUBLE_EQ(*unit->Volume(), 0.375);
  IsoVellObject::SetSoundObject(nullptr);
  // The unit now stands where the listener was; a fresh computation would give 0.5, so an
  // unchanged 0.375 shows that none took place.
  unit->x = listener->x;
  unit->SetVolume();
  EXPECT_DOUBLE_EQ(*unit->Volume(), 0.375) << "without a listener the volume stays";

  const auto fresh = std::make_shared<Unit>("fresh", fixture::Stats(), &stage, VellObjectType::MONSTER);
  fresh->attackSound = {{"fresh-attack", HIT}};
  fresh->AttackSound();
  EXPECT_FALSE(Playing("fresh-attack")) << "nothing plays before the first volume update";
}

TEST_F(IsoVellObjectSoundTest, AWalkerThatLeavesHearingStopsItsFootstepsWithinTenUpdates) {
  auto walker = Make("walker", VellObjectType::MONSTER, {8, 8}, fixture::Stats(100, 1));
  walker->ObjectInfo->CanAttack = false;
  walker->movementSound = {{"walker-step", STEP}};
  // 11.9 * 64 = 761.6 px, just inside the limit of 768, so a short walk to the left takes the unit
  // out of hearing.
  walker->x = listener->x - 11.9 * 64;
  walker->y = listener->y;
  Step();
  walker->GoToPoint({walker->x - 300, walker->y});
  Step();
  ASSERT_TRUE(Playing("walker-step")) << "heard while within 12 tile widths";
  // Two steps were made above, one before and one after the walk began, and the count includes
  // them. The limit of 30 ends the loop if the sound never stops.
  int updates = 2;
  while (Playing("walker-step") && updates < 30) {
    Step();
    ++updates;
  }
  EXPECT_FALSE(Playing("walker-step"));
  EXPECT_EQ(updates, 12) << "the volume is computed again in the 11th update; the next one stops the loop";
}

TEST_F(IsoVellObjectSoundTest, OneFileStartsAtMostEvery200MsAndForTwoObjectsAtATime) {
  auto a = Near("a");
  auto b = Near("b");
  auto c = Near("c");
  struct Play {
    double at;  // ms of the manual clock since the first
    std::shared_ptr<Unit> unit;
    bool starts;
    std::size_t counted;  // ids counted for the file afterwards
  };
  // The last attempt comes 224 ms after b's start, so the 200 ms gap is over and only the two
  // counted ids can refuse c. A refused attempt is not counted itself, as b's at 96 ms shows.
  const std::vector<Play> plays = {
      {0, a, true, 1},
      {96, b, false, 1},   // within 200 ms of a's start: not heard
      {208, b, true, 2},   // now it is
      {432, c, false, 2},  // a's and b's ids are still counted though their sounds ended
  };
  double now = 0;
  for (const auto& p : plays) {
    for (; now < p.at; now += 16) Step(1, 16);
    p.unit->AttackSound();
    EXPECT_EQ(Playing(p.unit->Id + "attack1"), p.starts) << p.unit->Id << " at " << p.at;
    EXPECT_EQ(Counted(HIT), p.counted) << p.unit->Id << " at " << p.at;
  }
  // The attack's end forgets its ids, without stopping anything.
  a->AttackAnimationFinish();
  EXPECT_EQ(Counted(HIT), 1u);
  Step(15, 16);
  c->AttackSound();
  EXPECT_TRUE(Playing("cattack1"));
}

TEST_F(IsoVellObjectSoundTest, VoicesComeAtMostEveryThreeSecondsAndNoThirdObjectVoicesAFileTwoHold) {
  auto a = Near("a");
  auto b = Near("b");
  auto c = Near("c");
  struct Voice {
    double at;
    std::shared_ptr<Unit> unit;
    bool heard;
  };
  // a may speak again at 6016, 3008 ms after b, because its id already holds one of the two
  // places. At 9024 the gap is over as well, but c would be a third.
  const std::vector<Voice> voices = {
      {0, a, true},    {1008, b, false},                                     // 3000 ms between two starts of the file
      {3008, b, true}, {4000, a, false}, {6016, a, true}, {9024, c, false},  // a and b both hold the file
  };
  double now = 0;
  for (const auto& v : voices) {
    for (; now < v.at; now += 16) Step(1, 16);
    v.unit->SetVolume();
    v.unit->PlaySound(v.unit->randomSound, false, std::nullopt, IsoVellObject::VOICE_GAP);
    EXPECT_EQ(Playing(v.unit->Id + "random1"), v.heard) << v.unit->Id << " at " << v.at;
  }
  // The disposal frees a's place, so c can speak right away without any more time passing.
  stage.RemoveObject(a);
  EXPECT_EQ(Counted(VOICE), 1u) << "a disposed object gives its ids back";
  c->PlaySound(c->randomSound, false, std::nullopt, IsoVellObject::VOICE_GAP);
  EXPECT_TRUE(Playing("crandom1"));

  // The update voices by itself after its random delay (8 to 15 s) and draws the next one.
  auto d = Near("d");
  const double first = d->nextRandomSoundTime;
  EXPECT_GE(first, 8000);
  EXPECT_LT(first, 15000);
  // The timer is put 20 ms before its end, so the two steps of 16 ms below carry it past.
  d->nextRandomSoundTimerTick = first - 20;
  // Another file is used because c has just started the voice file, and its 3000 ms gap would
  // silence d.
  d->randomSound = {{"d-random1", LANDING}};
  Step(2, 16);
  EXPECT_TRUE(Playing("d-random1"));
  EXPECT_LT(d->nextRandomSoundTimerTick, 40) << "restarted";
  EXPECT_NE(d->nextRandomSoundTime, first);
  auto mute = Near("mute");
  // With an empty list and a timer already due, the update has nothing to play and switches the
  // timer off.
  mute->randomSound.clear();
  mute->nextRandomSoundTimerTick = mute->nextRandomSoundTime;
  Step();
  EXPECT_EQ(mute->nextRandomSoundTimerTick, -1) << "without voices the timer stops for good";
}

TEST_F(IsoVellObjectSoundTest, AChoiceAmongSeveralSoundsFavoursTheInnerOnes) {
  auto unit = Near("unit");
  IsoVellObject::SoundList list;
  for (int i = 0; i < 4; ++i) {
    const std::string path = "assets/sounds/pick" + std::to_string(i) + ".mp3";
    AddFileSound(path, 10);
    list.emplace_back("unit-pick" + std::to_string(i), path);
  }
  std::map<std::string, int> picks;
  // No time passes between these calls, so the limits keep nearly all of them from being heard.
  // PlaySound still returns the sound it picked, and the count rests on that.
  for (int i = 0; i < 6000; ++i) ++picks[unit->PlaySound(list)->Path];
  // r uniform on [0, 3], rounded: 0 and 3 each 1/6, 1 and 2 each 1/3.
  EXPECT_NEAR(picks["assets/sounds/pick0.mp3"], 1000, 120);
  // The margins are a little over four standard deviations, which are about 37 picks for a share
  // of 1/3 and 29 for 1/6.
  EXPECT_NEAR(picks["assets/sounds/pick1.mp3"], 2000, 160);
  EXPECT_NEAR(picks["assets/sounds/pick2.mp3"], 2000, 160);
  EXPECT_NEAR(picks["assets/sounds/pick3.mp3"], 1000, 120);
  EXPECT_FALSE(unit->PlaySound({})) << "an empty list chooses nothing";
}

// A hop has one sound for the take-off and one for the landing. The landing takes the first out of
// the count but lets it play on, since the two may overlap.
TEST_F(IsoVellObjectSoundTest, HopsPlayTakeOffAndLandingAndAPauseHoldsTheFootsteps) {
  auto hopper = Near<Hopper>("hopper");
  hopper->movementSoundType = IsoSoundInfo::TYPE_JUMP;
  hopper->movementSound = {{"hopper-up", STEP}};
  hopper->movementEndSound = {{"hopper-down", LANDING}};
  hopper->MovementStart();
  EXPECT_TRUE(Playing("hopper-up"));
  EXPECT_EQ(Counted(STEP), 1u);
  hopper->MovementEnd();
  EXPECT_TRUE(Playing("hopper-down"));
  EXPECT_TRUE(Playing("hopper-up")) << "the take-off is only forgotten, not stopped";
  EXPECT_EQ(Counted(STEP), 0u);
  EXPECT_EQ(Counted(LANDING), 1u);
  hopper->ObjectInfo->IsActive = false;
  // 1120 ms let the take-off sound end and the gap on its file pass. The silence that follows can
  // then only come from the object being out of play.
  Step(70, 16);
  hopper->MovementStart();
  EXPECT_FALSE(Playing("hopper-up")) << "an object out of play makes no hop sound";

  auto walker = Near("walker");
  walker->movementSound = {{"walker-step", STEP}};
  // Starts the walking loop directly, without a real walk.
  walker->MoveSound(true);
  ASSERT_TRUE(Playing("walker-step"));
  walker->Pause();
  EXPECT_FALSE(Playing("walker-step"));
  walker->Resume();
  EXPECT_TRUE(Playing("walker-step")) << "the footsteps go on after the pause";
}

TEST_F(IsoVellObjectSoundTest, ADisposedObjectLeavesNoSoundIdRegisteredOrCounted) {
  auto unit = Near("unit");
  unit->movementSound = {{"unit-step", STEP}};
  unit->movementEndSound = {{"unit-landing", LANDING}};
  unit->underAttackSound = {{"unit-hurt", HIT}};
  unit->MoveSound(true);
  unit->AttackSound();
  unit->PlaySound(unit->randomSound);
  unit->PlaySound(unit->movementEndSound);
  unit->PlaySound(unit->underAttackSound);
  // "unit-hurt" is left out because the attack has just started the same file, and a second start
  // within 200 ms is refused.
  for (const auto& id : {"unit-step", "unitattack1", "unitrandom1", "unit-landing"}) ASSERT_TRUE(Registered(id)) << id;
  stage.RemoveObject(unit);
  for (const auto& id : {"unit-step", "unitattack1", "unitrandom1", "unit-landing", "unit-hurt"})
    EXPECT_FALSE(Registered(id)) << id;
  // rfind with position 0 only looks at the start of the id, so npos means that the id does not
  // begin with "unit".
  for (const auto& [path, entry] : IsoVellObject::AllSoundsLastPlayed)
    for (const auto& id : entry.NumOfSound) EXPECT_EQ(id.rfind("unit", 0), std::string::npos) << path << " " << id;
  // The files are also registered under their own paths, apart from the objects' ids, and
  // disposing an object must not remove those.
  for (const auto& path : {STEP, HIT, VOICE, LANDING}) EXPECT_TRUE(Registered(path)) << "the stage's own stay";
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
