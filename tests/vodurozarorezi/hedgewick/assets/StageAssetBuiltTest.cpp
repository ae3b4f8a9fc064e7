// The match's bundle over the assets the build made, through the real asset manager on the
// headless application with the manual clock, its stage played by a double: the first load of a
// season, the tutorial's wave file, a season change and what it releases, disposal at any point,
// and releases repeated in any order. Files the build does not make yet (the HUD, the fixed
// sounds, the music) are checked only where they exist.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "BundleFixtures.h"
#include "BundleTestSupport.h"
#include "doubles/SpawnerStageDouble.h"
#include "doubles/StageAssetOwnerDouble.h"
#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/app/StageHost.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/assets/StageAsset.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Info.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/isoengine/IsoView.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

namespace fs = std::filesystem;
using doubles::StageAssetOwnerDouble;
using platform::display::Texture;
using stages::stagemap::StageMapBase;

// Season numbers as Map1Info::CreateStageMap takes them.
constexpr std::int32_t SPRING = 0, SUMMER = 1, WINTER = 3;

// The bundle with its manager in view.
class InspectedStageAsset : public StageAsset {
 public:
  using StageAsset::StageAsset;
  // Returns the member itself by reference, so each call shows the manager the bundle holds at
  // that moment.
  const std::shared_ptr<utils::QuillonAssetManager>& Manager() const { return assetManager; }
};

// The first field of each KindSound stays empty, since the checks here go by path alone.
std::vector<KindSound> Sounds(std::initializer_list<std::string> paths) {
  std::vector<KindSound> sounds;
  for (const std::string& path : paths) sounds.push_back({"", path});
  return sounds;
}

// The sound lists of the kinds of spring, summer and winter and of the traps, as their game
// objects declare them over the built sound files.
std::map<std::int32_t, KindSoundLists> BuiltKindSounds() {
  const std::string m = "assets/sounds/monsters/", t = "assets/sounds/traps/";
  // Fills the first four lists (move, end, attack, random) and leaves the three optional single
  // sounds empty.
  auto kind = [](std::vector<KindSound> move, std::vector<KindSound> end, std::vector<KindSound> attack,
                 std::vector<KindSound> random) { return KindSoundLists{move, end, attack, random, {}, {}, {}}; };
  // The attack list goes into the third slot, as for monsters; the optional sounds follow in the
  // order throw, trap, finish.
  auto trap = [](std::vector<KindSound> attack, std::optional<std::string> throwSound,
                 std::optional<std::string> trapSound, std::optional<std::string> finish) {
    return KindSoundLists{{}, {}, attack, {}, throwSound, trapSound, finish};
  };
  // Some paths appear under several kinds: 505 and 508 share Spark.mp3, 500 and 502 the dart
  // attack. The cannon projectile sound belongs both to winter's kind 1015 and to trap 504, which
  // the test of shared sounds depends on. Trap 506 is written out in full because it has a move
  // sound, which the trap helper cannot take.
  return {
      {1000, kind(Sounds({StageAsset::MONSTER_JUMP_SLOW_URL}), {}, {}, Sounds({m + "Blob/voice01.mp3"}))},
      {1001, kind(Sounds({m + "BigFoot/step01.mp3"}), {}, {}, Sounds({m + "BigFoot/voice01.mp3"}))},
      {1002, kind(Sounds({m + "Rabbit/step01.mp3"}), {}, {}, {})},
      {1003, kind(Sounds({m + "Snail/step01.mp3"}), {}, {}, {})},
      {1004, kind(Sounds({m + "Turtle/step01.mp3", m + "Turtle/step02.mp3"}), {}, {}, {})},
      {1005,
       kind(Sounds({m + "Chimp/step01.mp3"}), {}, Sounds({m + "Chimp/attack01.mp3", m + "Chimp/attack02.mp3"}), {})},
      {1006, kind(Sounds({m + "Bug/step01.mp3"}), {}, {}, {})},
      {1007, kind(Sounds({StageAsset::MONSTER_JUMP_FAST_URL}), {}, {}, Sounds({m + "Fox/voice01.mp3"}))},
      {1008, kind(Sounds({m + "Plant/step01.mp3"}), Sounds({m + "Plant/step02.mp3"}),
                  Sounds({m + "Plant/attack01.mp3"}), {})},
      {1013, kind(Sounds({m + "Snowman/step01.mp3"}), Sounds({m + "Snowman/step02.mp3"}),
                  Sounds({m + "Snowman/attack01.mp3"}), {})},
      {1014, kind(Sounds({m + "Snowbear/step01.mp3", m + "Snowbear/step02.mp3"}), {},
                  Sounds({m + "Snowbear/attack01.mp3"}), {})},
      {1015, kind(Sounds({m + "Penguin/step01.mp3"}), {}, Sounds({StageAsset::CANNON_PROJECTILE_ATTACK_URL}), {})},
      {1016,
       kind(Sounds({m + "Yeti/step01.mp3"}), {}, Sounds({m + "Yeti/attack01.mp3"}), Sounds({m + "Yeti/voice01.mp3"}))},
      {500, trap(Sounds({t + "DartThrower_Attack.mp3"}), {}, {}, {})},
      {501, trap(Sounds({t + "Spike_Attack.mp3"}), {}, {}, t + "Spike_AttackReturn.mp3")},
      {502, trap(Sounds({t + "DartThrower_Attack.mp3"}), {}, {}, t + "DartThrower_AttackReturn.mp3")},
      {504, trap(Sounds({t + "Cannon_Attack.mp3"}), StageAsset::CANNON_PROJECTILE_ATTACK_URL, {}, {})},
      {505, trap(Sounds({t + "Dynamite_Attack.mp3"}), {}, t + "Spark.mp3", {})},
      {506, KindSoundLists{Sounds({t + "Dog_Move.mp3"}), {}, Sounds({t + "Dog_Attack.mp3"}), {}, {}, {}, {}}},
      {507, trap(Sounds({t + "Ballista_Attack.mp3"}), t + "Ballista_Arrow.mp3", {}, t + "Ballista_AttackReturn.mp3")},
      {508, trap(Sounds({t + "TNTMine_Attack.mp3"}), {}, t + "Spark.mp3", {})},
  };
}

// The sound paths of the kinds of a season, each once.
std::vector<std::string> SeasonKindSounds(const StageMapBase& season) {
  // Kinds without an entry in the table add nothing. Paths keep the order in which they are first
  // met.
  const auto table = BuiltKindSounds();
  std::vector<std::string> paths;
  for (const auto& kind : season.monsterToCache)
    if (auto it = table.find(kind.id); it != table.end())
      for (const std::string& path : it->second.Paths())
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
  return paths;
}

std::string ReadFile(const fs::path& path) {
  // Read in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
  // string, which SetUp relies on when it searches the skeleton for the minimap.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The elements of a wave file with the attributes that tell files apart.
std::string Signature(const platform::codec::XmlElement& element) {
  // Each child's text goes in brackets behind its parent's, so order and nesting count as well as
  // attributes: A(..)[B(..)][C(..)] has two children, A(..)[B(..)[C(..)]] a child and a
  // grandchild.
  if (!element) return "";
  std::string text = element.Name() + "(" + element.Attribute("id") + "," + element.Attribute("location") + "," +
                     element.Attribute("monsters") + "," + element.Attribute("startAt") + ")";
  for (const auto& child : element.Children()) text += "[" + Signature(child) + "]";
  return text;
}

std::string FileSignature(const std::string& path) {
  // A file that does not parse yields a text with its path, so a failed comparison shows which
  // file was at fault.
  auto parsed = platform::codec::XmlDocument::Parse(ReadFile(path));
  return parsed ? Signature(parsed.Value().Root()) : "unreadable " + path;
}

// Counts the pool's armatures of a type, or only those of one name when a name is given. Free and
// handed-out entries both count, so an armature in use is not taken for a released one.
int Pooled(const std::string& type, const std::string& name = "") {
  int count = 0;
  auto* pool = armature::ArmaturePooler::getInstance();
  for (const auto* list : {&pool->Free(), &pool->HandedOut()})
    for (const auto& entry : *list) count += entry->Type == type && (name.empty() || entry->ArmatureName == name);
  return count;
}

// Cache records are kept apart from the pooled armatures, so a name can be pooled and have no
// record, as the chimp's projectile does.
bool HasCacheRecord(const std::string& name) {
  for (const auto& record : armature::ArmaturePooler::getInstance()->CacheRecords())
    if (record->ArmatureName == name) return true;
  return false;
}

// The pool can hold a factory in three places: free entries, handed-out entries and cache records.
// One left in any of them would keep a season's factory alive.
bool PoolHoldsFactory(const platform::skeleton::SkeletonFactory* factory) {
  auto* pool = armature::ArmaturePooler::getInstance();
  for (const auto* list : {&pool->Free(), &pool->HandedOut()})
    for (const auto& entry : *list)
      if (entry->Factory.get() == factory) return true;
  for (const auto& record : pool->CacheRecords())
    if (record->Factory.get() == factory) return true;
  return false;
}

// Paths are relative, and SetUp makes the built assets' root the working directory, so this asks
// about the built files.
bool Built(const std::string& path) { return fs::exists(path); }

// What a season leaves that must go with it, held weakly.
struct SeasonHold {
  // Strong pointers here would themselves keep the season alive and make every later check for its
  // release fail.
  std::weak_ptr<platform::skeleton::SkeletonFactory> factory;
  std::weak_ptr<platform::skeleton::SkeletonData> skeleton;
  std::weak_ptr<platform::display::TextureAtlas> atlas;
  std::weak_ptr<Texture> atlasTexture;
  std::weak_ptr<const platform::codec::XmlDocument> waves;
};

class StageAssetBuiltTest : public bundles::BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    // Saved before the directory changes, because asset paths resolve against the working
    // directory and TearDown has to restore it.
    previous = fs::current_path();
    fs::current_path(HW_BUILT_ASSETS_ROOT);
    // The pool is one instance for the whole process; armatures left from an earlier test would
    // spoil the counts.
    armature::ArmaturePooler::getInstance()->DisposeAll();
    // Kind 503 has no sounds in the table. Looking it up with kindSounds[trap] therefore adds an
    // empty entry, and the loops over its paths do nothing.
    owner.trapKinds = {500, 501, 502, 503, 504, 505, 506, 507, 508};
    owner.kindSounds = BuiltKindSounds();
    owner.players = {StageAssetOwnerDouble::Player("local", 3)};
    // The season minimap comes with the HUD art; without it the double holds the mill.
    owner.minimapArmature =
        ReadFile("assets/maps/map1/spring/skeleton.json").find("\"Minimap/Minimap\"") != std::string::npos
            ? "Minimap/Minimap"
            : "Maps/Mill";
    // Taken last, with the pool emptied and no bundle made yet, so a return to this number means
    // that all textures loaded by a bundle are gone.
    baselineRoots = Texture::LiveRootCount();
  }
  void TearDown() override {
    // The bundle goes first, while the pool and the assets' directory are still in place. The
    // directory is restored before the base class cleans up, the reverse of SetUp.
    if (bundle) bundle->Dispose();
    bundle.reset();
    armature::ArmaturePooler::getInstance()->DisposeAll();
    fs::current_path(previous);
    BundleTest::TearDown();
  }

  std::shared_ptr<StageMapBase> Season(std::int32_t season) { return map1.CreateStageMap(season, 1); }

  // Replaces the current bundle and records its events, but starts no load and resets no counter.
  // Tests that go through several bundles clear completes and failures themselves.
  void Make(std::shared_ptr<StageMapBase> season) {
    bundle = std::make_shared<InspectedStageAsset>(std::move(season), owner);
    bundle->AddEventListener(BaseAsset::COMPLETE, [this](platform::core::Event&) {
      ++completes;
      completeFrame = frame;
      completeAt = harness.Clock().NowMs();
    });
    bundle->AddEventListener(StageAsset::FAILED, [this](platform::core::Event& event) {
      // A failure without a string is stored as an empty one, so the number of failures stays
      // right.
      const auto* reason = event.Params<std::string>();
      failures.push_back(reason ? *reason : "");
    });
  }

  // The limit is in real time, because the game clock moves only when stepped and could not bound
  // a load that hangs. The condition is tested once more after the loop, so it may run again after
  // it has held; conditions that note a time do so only once.
  bool StepUntil(const std::function<bool()>& done, int seconds = 60) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < limit) Step();
    return done();
  }
  // One frame of 16 ms on the manual clock, then a real pause of 1 ms so that work outside the
  // frame loop can go on. Tests must step through here and not through the harness directly, or
  // frame falls behind and the frame distances are wrong.
  void Step() {
    harness.Step(1, 16);
    ++frame;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Rounds up to whole frames: 500 ms takes 32 steps, which is 512 ms, and 16 ms takes exactly
  // one.
  void StepFor(double ms) {
    for (double t = 0; t < ms; t += 16) Step();
  }

  // The first load of the season up to "complete".
  void LoadFirst(std::shared_ptr<StageMapBase> season) {
    Make(std::move(season));
    bundle->Load();
    ASSERT_TRUE(StepUntil([&] { return completes == 1 || !failures.empty(); })) << "no complete";
    ASSERT_TRUE(failures.empty()) << failures.front();
  }

  // Must be called before the release it is meant to check. In the middle of a season change there
  // may be no factory yet; the parts then stay empty weak pointers, which count as expired.
  SeasonHold Hold() const {
    SeasonHold hold;
    hold.factory = bundle->MapFactory;
    if (bundle->MapFactory) {
      hold.skeleton = bundle->MapFactory->GetSkeletonData("skeleton");
      hold.atlas = bundle->MapFactory->GetTextureAtlas("texture");
      if (auto atlas = hold.atlas.lock()) hold.atlasTexture = atlas->GetAtlasTexture();
    }
    hold.waves = bundle->Manager()->GetXml("wavesXml");
    return hold;
  }

  // Every part of a season's files is released and the pool has none of its armatures.
  void ExpectReleased(const SeasonHold& season, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(season.factory.expired()) << "the season factory";
    EXPECT_TRUE(season.skeleton.expired()) << "the season skeleton data";
    EXPECT_TRUE(season.atlas.expired()) << "the season atlas";
    // The texture object may still be referenced somewhere; it passes if it is gone or at least
    // disposed.
    auto texture = season.atlasTexture.lock();
    EXPECT_TRUE(!texture || texture->IsDisposed()) << "the season atlas texture";
    EXPECT_TRUE(season.waves.expired()) << "the wave file";
    for (const std::string& type : StageAsset::MAP_POOL_TYPES) EXPECT_EQ(Pooled(type), 0) << "pool type " << type;
  }

  fs::path previous;
  // Members are destroyed in reverse order, so the bundle goes before the owner double, and the
  // juggler hookup before the harness whose application it uses.
  harness::Harness harness{[] {
    auto options = harness::Harness::DefaultOptions();
    options.width = 1280;
    options.height = 720;
    return options;
  }()};
  platform::app::JugglerHookup juggler{harness.App()};
  stages::stagemap::map1::Map1Info map1;
  StageAssetOwnerDouble owner;
  std::shared_ptr<InspectedStageAsset> bundle;
  int baselineRoots = 0;
  int frame = 0;
  int completes = 0;
  // The frame is the one counted by Step, and both completion stamps stay at -1 until the first
  // "complete".
  int completeFrame = -1;
  double completeAt = -1;
  std::vector<std::string> failures;
};

TEST_F(StageAssetBuiltTest, FirstLoadOfSpringBuildsTheMatch) {
  // Both players take the same skin id, for the checks on shared skin files at the end.
  owner.players = {StageAssetOwnerDouble::Player("local", 11), StageAssetOwnerDouble::Player("mate", 11)};
  const auto spring = Season(SPRING);
  Make(spring);
  bundle->Load();
  // The build comes 0.25 s after the queue, "complete" once a window of 60 steady frames
  // followed it (both counted from within the frame they begin in).
  double loadEnd = -1, builtAt = -1;
  int hudFrame = -1;
  // Runs once per frame as the loop's condition. The tests for < 0 keep the first moment each
  // event was seen and stop later frames from overwriting it.
  ASSERT_TRUE(StepUntil([&] {
    if (loadEnd < 0 && !bundle->Manager()->IsLoading()) loadEnd = harness.Clock().NowMs();
    if (builtAt < 0 && bundle->mapInfo) builtAt = harness.Clock().NowMs();
    if (hudFrame < 0 && !owner.huds.empty() && owner.huds[0]->inits == 1) hudFrame = frame;
    return completes > 0;
  }));
  EXPECT_TRUE(failures.empty());
  // One frame of tolerance either way. The clock moves in steps of 16 ms, so the measured distance
  // can be 240 or 256.
  EXPECT_GE(builtAt - loadEnd, 250 - 16);
  EXPECT_LE(builtAt - loadEnd, 250 + 16);
  ASSERT_GE(hudFrame, 0);
  // The HUD's frame is read after Step has raised the counter, the completion inside the step
  // before that. With the HUD ready in step 100 and "complete" in step 160, the values are 101 and
  // 160, a distance of 59; the bounds allow one frame either side.
  EXPECT_GE(completeFrame - hudFrame, 58) << "complete waits for a steady frame rate";
  EXPECT_LE(completeFrame - hudFrame, 60);
  EXPECT_TRUE(Traced("fps: "));

  // The map.
  EXPECT_EQ(bundle->mapPath, "assets/maps/map1/spring/");
  ASSERT_TRUE(bundle->mapInfo);
  EXPECT_GE(bundle->mapInfo->Column, 74);
  EXPECT_TRUE(bundle->mapInfo->MapBackground);
  EXPECT_EQ(bundle->mapInfo->MapBackgroundStyle, isoengine::IsoMapInfo::MAP_BACKGROUNDSTYLE_REPEAT);
  EXPECT_EQ(bundle->mapInfo->ObjectToAlpha.size(), spring->ObjectToAlpha.size());
  EXPECT_FALSE(bundle->Manager()->GetByteArray("map")) << "the map bytes go once the map is built";
  // Compares content, not text: the loaded document and the file on disk go through the same
  // signature.
  EXPECT_EQ(Signature(bundle->wavesXml), FileSignature("assets/maps/map1/spring/spring-waves.xml"));

  // The factories: the trap skeleton over the season atlas.
  ASSERT_TRUE(bundle->MapFactory && bundle->TrapFactory);
  EXPECT_TRUE(bundle->MapFactory->BuildLightArmature("MapAsset"));
  // Both factories hold the very same atlas object. A season change therefore has to take it out
  // of the trap factory too, or the old season's atlas would live on.
  EXPECT_EQ(bundle->TrapFactory->GetTextureAtlas("texture"), bundle->MapFactory->GetTextureAtlas("texture"));
  EXPECT_TRUE(bundle->TrapFactory->BuildLightArmature("Traps/Cannon"));

  // The pool.
  for (const auto& [name, count] : std::vector<std::pair<std::string, int>>{
           {"Monsters/BigFoot", 10}, {"Monsters/Rabbit", 10}, {"Monsters/Blob", 10}, {"Monsters/Snail", 1}})
    EXPECT_EQ(Pooled("1", name), count) << name;
  // The sum of the four counts above, 3 x 10 + 1, so no other armature of this type was pooled.
  EXPECT_EQ(Pooled("1"), 31);
  EXPECT_EQ(Pooled("1000", "Effects/EnemyHit"), 8);
  EXPECT_EQ(Pooled("1000", "Effects/EnemyDeath"), 8);
  EXPECT_EQ(Pooled("300", "Drops/Coin"), 5);
  EXPECT_EQ(Pooled("300", "Drops/Diamond"), 5);
  const auto names = bundle->MapFactory->ArmatureNames();
  const bool hasPin = std::find(names.begin(), names.end(), "Minimap/MinimapPin") != names.end();
  // Pins are pooled only if the season's skeleton contains their armature.
  EXPECT_EQ(Pooled("MinimapPin"), hasPin ? 4 : 0);
  EXPECT_TRUE(HasCacheRecord("Monsters/Blob"));
  EXPECT_TRUE(HasCacheRecord("Effects/EnemyHit"));

  // The sounds: the season's kinds, the traps, the cannon ball and the fixed ones that exist.
  auto* registry = sounds::SoundManager::getInstance();
  for (const std::string& path : SeasonKindSounds(*spring)) EXPECT_TRUE(Registered(path)) << path;
  for (std::int32_t trap : owner.trapKinds)
    for (const std::string& path : owner.kindSounds[trap].Paths()) EXPECT_TRUE(Registered(path)) << path;
  EXPECT_TRUE(Registered(StageAsset::CANNON_PROJECTILE_ATTACK_URL));
  EXPECT_EQ(registry->getSound(StageAsset::CANNON_PROJECTILE_ATTACK_URL)->volume(), 1);
  ASSERT_EQ(bundle->allSoundToLoad.size(), 22u);
  // Works both ways: a sound that was built must be registered, and one that was not must leave no
  // entry.
  for (const std::string& path : bundle->allSoundToLoad) EXPECT_EQ(Registered(path), Built(path)) << path;
  EXPECT_EQ(Registered(spring->MusicUrl()), Built(spring->MusicUrl()));
  if (Built(spring->MusicUrl())) {
    EXPECT_EQ(registry->getSound(spring->MusicUrl())->volume(), 0.3);
    // A play count of 0 means endless.
    EXPECT_EQ(registry->getSound(spring->MusicUrl())->timesToPlay(), 0u);
  }

  // One throw-away object per trap kind and per season kind, each disposed at once.
  EXPECT_EQ(owner.objectsMade.size(), owner.trapKinds.size() + spring->monsterToCache.size());
  for (const auto& [id, kind] : owner.objectsMade) EXPECT_EQ(id, "aa") << kind;
  EXPECT_EQ(*owner.objectsDisposed, static_cast<int>(owner.objectsMade.size()));

  // The HUD and its minimap from the season factory.
  ASSERT_EQ(owner.huds.size(), 1u);
  EXPECT_EQ(bundle->Hud, owner.huds[0]);
  EXPECT_EQ(owner.huds[0]->inits, 1);
  ASSERT_EQ(owner.huds[0]->minimapFactories.size(), 1u);
  // The double keeps the factories it is given weakly, so it does not itself hold a released
  // season.
  EXPECT_EQ(owner.huds[0]->minimapFactories[0].lock(), bundle->MapFactory);
  // The double gets an atlas exactly when the build made the file for it.
  EXPECT_EQ(owner.huds[0]->atlas.expired(), !Built("assets/hud/low/texture.atf"));

  // Two players with the same skin: two skins with their own armatures over one set of files.
  ASSERT_EQ(bundle->PlayersSkin.size(), 2u);
  const auto& first = bundle->PlayersSkin[0];
  const auto& second = bundle->PlayersSkin[1];
  ASSERT_TRUE(first->playerArmature && second->playerArmature);
  EXPECT_NE(first->playerArmature, second->playerArmature);
  EXPECT_EQ(first->playerTexture, second->playerTexture);
  EXPECT_TRUE(Registered(first->Folder() + SkinAsset::BROTHER_FOOTSTEP_URL));
}

TEST_F(StageAssetBuiltTest, WaveFileFollowsTheTutorialFlag) {
  // The flag has to be set before the load, which chooses the wave file by it.
  owner.tutorial = true;
  ASSERT_NO_FATAL_FAILURE(LoadFirst(Season(SPRING)));
  EXPECT_EQ(Signature(bundle->wavesXml), FileSignature("assets/maps/map1/spring/spring-waves_tutorial.xml"));
  // Without this the check above would prove little, since two files with equal signatures could
  // not be told apart.
  EXPECT_NE(Signature(bundle->wavesXml), FileSignature("assets/maps/map1/spring/spring-waves.xml"));
}

// The season change as the stage's transition runs it: the stage first disposes the view's map
// and its season map (which empties the season's own sound list), then has the bundle load the
// next season at once.
TEST_F(StageAssetBuiltTest, SeasonChangeToSummerReleasesSpringAndBuildsSummer) {
  // The first id lies outside the skins' range to test the fallback; the second is valid, and its
  // atlas is followed through the change.
  owner.players = {StageAssetOwnerDouble::Player("local", 42), StageAssetOwnerDouble::Player("mate", 5)};
  const auto spring = Season(SPRING);
  const auto summer = Season(SUMMER);
  ASSERT_NO_FATAL_FAILURE(LoadFirst(spring));
  // Taken while spring is still loaded, because the bundle drops its pointers to the season during
  // the change.
  const SeasonHold springHold = Hold();
  // Strong pointers do no harm here, as the trap factory and its skeleton must outlast the season.
  // A strong pointer to a part of the season would keep it from expiring.
  const auto trapFactory = bundle->TrapFactory;
  const auto trapSkeleton = trapFactory->GetSkeletonData("skeleton");
  const auto hud = owner.huds.at(0);
  const std::weak_ptr<platform::display::TextureAtlas> hudAtlas = hud->atlas;
  const auto skinAtlas = bundle->PlayersSkin.at(1)->playerTexture;
  // Counted with everything loaded, so that both the drop by one and the return to this number can
  // be checked.
  const int rootsLoaded = Texture::LiveRootCount();
  const int clears = owner.lastPlayedClears;
  ASSERT_FALSE(springHold.atlas.expired());
  ASSERT_FALSE(springHold.waves.expired());

  bundle->mapInfo->Dispose();
  spring->Dispose();
  bundle->LoadMap(summer, true);

  // At once: spring is gone and no factory keeps its atlas.
  ExpectReleased(springHold, "right after LoadMap");
  // Besides proving the release, the null map is what lets the next wait tell summer's map from
  // spring's.
  EXPECT_FALSE(bundle->mapInfo);
  EXPECT_FALSE(bundle->MapFactory);
  EXPECT_FALSE(bundle->wavesXml);
  EXPECT_EQ(bundle->TrapFactory, trapFactory);
  EXPECT_FALSE(trapFactory->GetTextureAtlas("texture")) << "the trap factory keeps no released atlas";
  EXPECT_FALSE(bundle->Manager()->GetByteArray("map"));
  // The atlases of the HUD and the skins are among those counted, so releasing one of them too
  // would show here.
  EXPECT_EQ(Texture::LiveRootCount(), rootsLoaded - 1) << "exactly the season atlas was released";
  EXPECT_EQ(owner.lastPlayedClears, clears + 1);
  ASSERT_EQ(hud->minimaps.size(), 1u);
  // The HUD stays, but its minimap was built from the season's factory and has to be released with
  // it, once.
  EXPECT_EQ(hud->minimaps[0]->releases, 1);
  for (const std::string& path : SeasonKindSounds(*spring)) EXPECT_FALSE(Registered(path)) << path;
  EXPECT_FALSE(Registered(spring->MusicUrl()));
  // Traps belong to the match and not to the season, so their sounds stay registered between the
  // two maps.
  for (std::int32_t trap : owner.trapKinds)
    for (const std::string& path : owner.kindSounds[trap].Paths()) EXPECT_TRUE(Registered(path)) << path;
  for (const std::string& path : bundle->allSoundToLoad) EXPECT_EQ(Registered(path), Built(path)) << path;

  // "complete" 1 s after summer is built.
  double builtAt = -1;
  ASSERT_TRUE(StepUntil([&] {
    if (builtAt < 0 && bundle->mapInfo) builtAt = harness.Clock().NowMs();
    return completes == 2 || !failures.empty();
  }));
  ASSERT_TRUE(failures.empty()) << failures.front();
  // The build is stamped after its step, the completion within its own, hence a margin of two
  // frames. At 16 ms a frame, 1000 ms is first reached after 63 frames, at 1008.
  EXPECT_GE(completeAt - builtAt, 1000);
  EXPECT_LE(completeAt - builtAt, 1000 + 2 * 16);

  EXPECT_EQ(bundle->mapPath, "assets/maps/map1/summer/");
  EXPECT_EQ(Signature(bundle->wavesXml), FileSignature("assets/maps/map1/summer/summer-waves.xml"));
  EXPECT_FALSE(bundle->Manager()->GetByteArray("map"));
  EXPECT_EQ(Texture::LiveRootCount(), rootsLoaded) << "one season atlas in place of the other";
  EXPECT_EQ(bundle->TrapFactory, trapFactory);
  // Compared by pointer: a second read of the file would give another object.
  EXPECT_EQ(trapFactory->GetSkeletonData("skeleton"), trapSkeleton) << "the trap skeleton is read once";
  EXPECT_EQ(trapFactory->GetTextureAtlas("texture"), bundle->MapFactory->GetTextureAtlas("texture"));
  EXPECT_TRUE(trapFactory->BuildLightArmature("Traps/Cannon"));
  EXPECT_FALSE(skinAtlas->GetAtlasTexture()->IsDisposed());
  if (auto atlas = hudAtlas.lock()) {
    EXPECT_FALSE(atlas->GetAtlasTexture()->IsDisposed());
  }
  EXPECT_EQ(owner.huds.size(), 1u) << "the HUD stays";
  EXPECT_EQ(bundle->PlayersSkin.size(), 2u) << "the skins stay";
  EXPECT_EQ(bundle->PlayersSkin[0]->SkinId, 0) << "a skin id outside 0-11 falls back to the default skin";

  for (const auto& [name, count] : std::vector<std::pair<std::string, int>>{{"Monsters/Chimp", 10},
                                                                            {"Monsters/Bug", 10},
                                                                            {"Monsters/Turtle", 10},
                                                                            {"Monsters/Fox", 10},
                                                                            {"Monsters/Plant", 1},
                                                                            {"Monsters/ChimpProjectile", 5}})
    EXPECT_EQ(Pooled("1", name), count) << name;
  // Four kinds with 10 each, one plant and five projectiles: 40 + 1 + 5.
  EXPECT_EQ(Pooled("1"), 46);
  EXPECT_FALSE(HasCacheRecord("Monsters/ChimpProjectile")) << "built without animation cache";
  EXPECT_TRUE(HasCacheRecord("Monsters/Chimp"));
  // The 8 hits and 8 deaths, and on the next line the 5 coins and 5 diamonds, are pooled again in
  // the same numbers as for spring.
  EXPECT_EQ(Pooled("1000"), 16);
  EXPECT_EQ(Pooled("300"), 10);
  EXPECT_FALSE(PoolHoldsFactory(springHold.factory.lock().get()));
  for (const std::string& path : SeasonKindSounds(*summer)) EXPECT_TRUE(Registered(path)) << path;

  // Drawn through the map view around the house: summer's ground and tiles, a pooled chimp from
  // the season factory, and a cannon and a coin from the trap factory over the new season atlas
  // (stage-asset-summer.png).
  platform::app::StageHost host(harness.App(), 1280, 720);
  auto view = std::make_shared<isoengine::IsoView>(1280, 720, isoengine::IsoView::RENDER_ALL);
  host.GetStage()->AddChild(view);
  view->SetMapInfo(bundle->mapInfo);
  const double tile = bundle->mapInfo->TileWidth;
  // Column 41, row 38 in flat map coordinates. The conversion below changes the point in place
  // into the place on the screen's slanted grid.
  platform::display::Point house{41 * tile, 38 * tile};
  isoengine::IsoUtils::cartToIso(house, bundle->mapInfo->TileAngle);
  // Fits 20 tile widths across the window: a tile width of 64 gives a zoom of 1, one of 32 a zoom
  // of 2.
  const double zoom = 1280.0 / (20 * tile);
  view->Map()->scaleX = view->Map()->scaleY = zoom;
  // Shifts the scaled map so that the house lands at 640, 420: the middle of the width and 60
  // below the middle of the height.
  view->Map()->x = 640 - house.x * zoom;
  view->Map()->y = 420 - house.y * zoom;
  for (const std::string& layer :
       {isoengine::IsoLayerName::LAYER_BACKGROUND, isoengine::IsoLayerName::LAYER_FOREGROUND}) {
    // The test runs no frame loop for this view, so each layer is filled and sorted by hand before
    // the single render.
    view->UpdateView(layer);
    view->Map()->OrderChild(layer);
  }
  // Takes cell coordinates, where fractions are allowed: 36.5 is the middle of column 36. A failed
  // ASSERT leaves only this lambda, so the test goes on without that figure.
  auto place = [&](const std::shared_ptr<platform::skeleton::Armature>& armature, double column, double row) {
    ASSERT_TRUE(armature);
    platform::display::Point at{column * tile, row * tile};
    isoengine::IsoUtils::cartToIso(at, bundle->mapInfo->TileAngle);
    armature->Display()->x = at.x;
    armature->Display()->y = at.y;
    armature->AdvanceTime(0);
    view->Map()->AddChild(armature->Display());
  };
  auto* pool = armature::ArmaturePooler::getInstance();
  // Asks with the same type under which the season's monsters were pooled and counted above.
  place(pool->GetLightArmature(bundle->MapFactory, "Monsters/Chimp", "1"), 36.5, 40.5);
  // Built directly by the factory and not taken from the pool.
  const auto cannon = trapFactory->BuildLightArmature("Traps/Cannon");
  place(cannon, 38.5, 44.5);
  place(pool->GetLightArmature(trapFactory, "Drops/Coin", "300"), 40.5, 45.5);
  host.Render();
  // The picture is for looking at; only its saving is checked, not its content.
  EXPECT_TRUE(harness.SaveFramebuffer(std::string(HW_TEST_BINARY_DIR) + "/stage-asset-summer.png"));
  view->Dispose();
  // The pool does not know the cannon, so the test disposes it; the chimp and the coin are left to
  // the pool, which TearDown empties.
  cannon->Dispose();
}

// A sound that a season's kind and the match's traps share stays for the match when the season
// goes; the season's extra sound goes although its season map emptied its own list first.
TEST_F(StageAssetBuiltTest, SeasonChangeKeepsTheMatchSoundsASeasonShares) {
  // Winter has the penguin, kind 1015, whose attack sound is the one the cannon trap throws with.
  const auto winter = Season(WINTER);
  ASSERT_NO_FATAL_FAILURE(LoadFirst(winter));
  EXPECT_TRUE(Registered(StageAsset::SOUND_BOMB_BIP_BIP));
  EXPECT_TRUE(Registered(StageAsset::CANNON_PROJECTILE_ATTACK_URL));
  const SeasonHold winterHold = Hold();

  // The stage's own season map reads its waves and is disposed before the change.
  doubles::SpawnerStageDouble stage;
  // The waves are handed to the double before LoadWaves, which reads them from the stage.
  stage.waves = bundle->wavesXml;
  winter->LoadWaves(stage);
  winter->Dispose();
  // With this list empty, the bundle cannot learn from the season map which extra sound to release
  // and must have kept that itself.
  EXPECT_TRUE(winter->SoundToLoad().empty());
  bundle->LoadMap(Season(SPRING), true);

  ExpectReleased(winterHold, "winter left");
  EXPECT_FALSE(Registered(StageAsset::SOUND_BOMB_BIP_BIP));
  // The penguin's step is used by no trap, so unlike its attack sound it has to go.
  EXPECT_FALSE(Registered("assets/sounds/monsters/Penguin/step01.mp3"));
  EXPECT_TRUE(Registered(StageAsset::CANNON_PROJECTILE_ATTACK_URL));
  ASSERT_TRUE(StepUntil([&] { return completes == 2 || !failures.empty(); }));
  EXPECT_TRUE(failures.empty());
  // Checked again after the load, as building spring must not drop the shared sound either.
  EXPECT_TRUE(Registered(StageAsset::CANNON_PROJECTILE_ATTACK_URL));
}

// Disposing at each point of a season change releases everything, sends nothing afterwards, and
// leaves registered only the trap and skin sounds.
TEST_F(StageAssetBuiltTest, DisposeAtAnyPointOfASeasonChangeReleasesEverything) {
  // In order: files still loading; files loaded but the map not built; map built but "complete"
  // not sent; everything done. Each later point first passes through the waits of the earlier
  // ones.
  enum class Point { Loading, BuildWaits, CompleteWaits, AfterComplete };
  for (Point point : {Point::Loading, Point::BuildWaits, Point::CompleteWaits, Point::AfterComplete}) {
    SCOPED_TRACE(static_cast<int>(point));
    // All four passes share the fixture, and LoadFirst waits for the count to reach 1.
    completes = 0;
    failures.clear();
    armature::ArmaturePooler::getInstance()->DisposeAll();
    ASSERT_NO_FATAL_FAILURE(LoadFirst(Season(SPRING)));
    // The owner double collects a HUD in each pass, so the current one is the last. It is held
    // strongly because its release count is read after the bundle has let go of it.
    const auto hud = owner.huds.back();
    const std::weak_ptr<platform::display::TextureAtlas> hudAtlas = hud->atlas;
    const std::weak_ptr<platform::display::TextureAtlas> skinAtlas = bundle->PlayersSkin.at(0)->playerTexture;
    const std::weak_ptr<platform::skeleton::SkeletonFactory> trapFactory = bundle->TrapFactory;
    // Copied now, because Dispose empties the list of skins.
    const std::string footStep = bundle->PlayersSkin.at(0)->Folder() + SkinAsset::BROTHER_FOOTSTEP_URL;

    bundle->LoadMap(Season(SUMMER), true);
    if (point != Point::Loading) {
      ASSERT_TRUE(StepUntil([&] { return !bundle->Manager()->IsLoading(); }));
      // One frame further, which is still well within the 250 ms before the build.
      StepFor(16);
    }
    if (point == Point::CompleteWaits || point == Point::AfterComplete) {
      // LoadMap has already cleared spring's map, so a map seen here is summer's.
      ASSERT_TRUE(StepUntil([&] { return bundle->mapInfo != nullptr; }));
    }
    if (point == Point::AfterComplete) {
      ASSERT_TRUE(StepUntil([&] { return completes == 2; }));
    }
    // At the first points parts of summer do not exist yet; their empty pointers pass as released.
    const SeasonHold summerHold = Hold();
    const int completesBefore = completes;

    bundle->Dispose();
    bundle->Dispose();
    bundle->DisposeMap();
    // Longer than the 250 ms before the build and the 1000 ms before "complete" together, so a
    // timer left running would show itself.
    StepFor(2000);

    EXPECT_EQ(completes, completesBefore) << "nothing is sent after Dispose";
    EXPECT_TRUE(failures.empty());
    ExpectReleased(summerHold, "summer");
    EXPECT_TRUE(hudAtlas.expired());
    EXPECT_TRUE(skinAtlas.expired());
    EXPECT_TRUE(trapFactory.expired());
    // Back to the number before any bundle, with HUD, skin and season textures all gone.
    EXPECT_EQ(Texture::LiveRootCount(), baselineRoots);
    // Dispose ran twice, yet the HUD may be released only once.
    EXPECT_EQ(hud->releases, 1);
    EXPECT_FALSE(bundle->Hud);
    EXPECT_TRUE(bundle->PlayersSkin.empty());
    for (const std::string& path : bundle->allSoundToLoad) EXPECT_FALSE(Registered(path)) << path;
    for (std::int32_t trap : owner.trapKinds)
      for (const std::string& path : owner.kindSounds[trap].Paths()) EXPECT_TRUE(Registered(path)) << path;
    EXPECT_TRUE(Registered(footStep));
    // Throw-away objects from all passes so far add up in both numbers, so none may be left
    // undisposed.
    EXPECT_EQ(*owner.objectsDisposed, static_cast<int>(owner.objectsMade.size()));
    bundle.reset();
  }
}

// Releases repeated and in any order release each thing once; a season released by hand loads
// again; a bundle never loaded releases nothing; a released bundle loads nothing.
TEST_F(StageAssetBuiltTest, ReleasesAreIdempotent) {
  // Nothing is loaded at this point, so the three releases must cope with a bundle that has no
  // map, HUD or skins.
  Make(Season(SPRING));
  bundle->DisposeMap();
  bundle->Dispose();
  bundle->Dispose();
  // Both ways of loading are tried on the disposed bundle.
  bundle->Load();
  bundle->LoadMap(Season(SUMMER), true);
  // Enough for a build 250 ms after the queue to show itself if one of the calls had started a
  // load.
  StepFor(500);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(owner.huds.empty());
  EXPECT_EQ(Texture::LiveRootCount(), baselineRoots);

  completes = 0;
  // LoadFirst makes a new bundle in place of the disposed one.
  ASSERT_NO_FATAL_FAILURE(LoadFirst(Season(SPRING)));
  const SeasonHold springHold = Hold();
  const auto hud = owner.huds.at(0);
  // Only the season goes here; the bundle itself stays usable, as the load of summer below shows.
  bundle->DisposeMap();
  bundle->DisposeMap();
  ExpectReleased(springHold, "spring released twice");
  EXPECT_EQ(hud->minimaps.at(0)->releases, 1);
  // The trap factory remains but must have given up spring's atlas.
  EXPECT_FALSE(bundle->TrapFactory->GetTextureAtlas("texture"));

  bundle->LoadMap(Season(SUMMER), true);
  // The first load brought the count to 1, so summer's completion makes it 2.
  ASSERT_TRUE(StepUntil([&] { return completes == 2 || !failures.empty(); }));
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(bundle->mapPath, "assets/maps/map1/summer/");
  const SeasonHold summerHold = Hold();
  bundle->Dispose();
  // A season release between two disposals finds nothing left to release.
  bundle->DisposeMap();
  bundle->Dispose();
  ExpectReleased(summerHold, "summer after Dispose twice");
  // The HUD went through both seasons and is released once, with the bundle.
  EXPECT_EQ(hud->releases, 1);
  EXPECT_EQ(Texture::LiveRootCount(), baselineRoots);
}

// A season whose map file, skeleton or atlas cannot be read sends "failed" with a reason naming
// the file (traced too), builds nothing of the season and never sends "complete".
TEST_F(StageAssetBuiltTest, UnreadableSeasonFilesFail) {
  struct Case {
    const char* name;
    std::string dropped;   // a file of the season left out
    std::string replaced;  // or one whose content is replaced by text
    std::string named;     // the file the reason and the trace name
  };
  const std::string spring = "assets/maps/map1/spring/";
  // Each case either drops a file or replaces one and leaves the other field empty. In the last
  // case the reason names the atlas without its extension: low/texture.atf is dropped, low/texture
  // is expected.
  const std::vector<Case> cases = {
      {"no map file", spring + "map.bin", "", spring + "map.bin"},
      {"a map file that does not inflate", "", spring + "map.bin", spring + "map.bin"},
      {"no season skeleton", spring + "skeleton.json", "", spring + "skeleton.json"},
      {"no season atlas", spring + "low/texture.atf", "", spring + "low/texture"},
  };
  // Kept as a full path before the work directory takes over, so the built files can still be
  // copied from it.
  const fs::path built = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    completes = 0;
    failures.clear();
    traces.clear();
    {
      // The inner block gives every case a directory of its own, so a file broken for one case
      // does not reach the next.
      bundles::fixtures::WorkDir dir("stage-asset-failure");
      // Only the season and the traps are copied. Skins and sounds are missing from this directory
      // as well, yet exactly one failure is expected, the one naming the season's file.
      for (const std::string& path : {spring, std::string("assets/traps/")}) {
        fs::create_directories(path);
        fs::copy(built / path, path, fs::copy_options::recursive);
      }
      if (!c.dropped.empty()) fs::remove(c.dropped);
      // The temporary stream closes at the end of the statement, so the text is on disk before the
      // load starts.
      if (!c.replaced.empty()) std::ofstream(c.replaced, std::ios::binary | std::ios::trunc) << "not a map";

      ASSERT_NO_FATAL_FAILURE(Make(Season(SPRING)));
      bundle->Load();
      ASSERT_TRUE(StepUntil([&] { return !failures.empty(); }, 30));
      // Goes on after the failure to catch a second one or a late "complete".
      StepFor(2000);
      EXPECT_EQ(failures.size(), 1u);
      EXPECT_NE(failures.front().find(c.named), std::string::npos) << failures.front();
      EXPECT_TRUE(Traced(c.named));
      EXPECT_EQ(completes, 0);
      EXPECT_FALSE(bundle->mapInfo);
      EXPECT_FALSE(bundle->MapFactory);
      EXPECT_TRUE(owner.huds.empty());
      // A failed season must leave no monsters in the pool.
      EXPECT_EQ(Pooled("1"), 0);
      bundle->Dispose();
      // Released inside the block, while the directory it loaded from still exists.
      bundle.reset();
    }
    // Whatever was read before the failure must have been given back, in each of the four cases.
    EXPECT_EQ(Texture::LiveRootCount(), baselineRoots);
  }
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::assets
