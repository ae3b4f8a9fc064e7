// The built season and trap skeletons, read with the runtime's own reader, hold every armature,
// bone, animation and event the game's minions, traps, projectiles, drops and effects ask for
// by name, in the order the game's readers rely on; every season atlas carries the pictures
// those skeletons and the game's code name; and each season was rebuilt after its parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/skeleton/SkeletonData.h"
#include "tests/tools/assetc/Paths.h"
#include "tests/tools/assetc/UnitContract.h"
#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

using platform::skeleton::AnimationData;
using platform::skeleton::ArmatureData;
using platform::skeleton::DisplayData;
using platform::skeleton::SkeletonData;

fs::path SeasonDir(const std::string& season) { return test::AssetsDir() / "maps" / "map1" / season; }

std::shared_ptr<SkeletonData> Load(const fs::path& file) {
  auto parsed = SkeletonData::Parse(ReadText(file));
  EXPECT_TRUE(parsed) << file << ": " << parsed.Error().message;
  return parsed.Value();
}

const SkeletonData& Season(const std::string& season) {
  static std::map<std::string, std::shared_ptr<SkeletonData>> loaded;
  auto& data = loaded[season];
  if (!data) data = Load(SeasonDir(season) / "skeleton.json");
  if (!data) throw std::runtime_error("no skeleton for " + season);
  return *data;
}

const SkeletonData& Traps() {
  static const auto data = Load(test::AssetsDir() / "traps" / "skeleton.json");
  if (!data) throw std::runtime_error("no trap skeleton");
  return *data;
}

std::vector<std::string> Events(const AnimationData& a) {
  std::vector<std::string> names;
  for (const auto& e : a.events) names.push_back(e.name);
  return names;
}

bool IsFacing(const std::string& name) {
  const auto& f = test::Facings();
  return std::find(f.begin(), f.end(), name) != f.end();
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Walks, stills and attacks in the five facings, as the game object base looks them up; the
// walks loop with one length (the hop timing is read from the first animation), and carry
// "JumpStart" before "JumpEnd" exactly when the kind hops.
void ExpectWalker(const ArmatureData& a, bool hops) {
  SCOPED_TRACE(a.name);
  ASSERT_FALSE(a.animations.empty());
  const auto& first = *a.animations.front();
  EXPECT_TRUE(IsFacing(first.name)) << "first animation " << first.name << " is not a walk";
  for (const auto& facing : test::Facings()) {
    const auto walk = a.Animation(facing);
    ASSERT_TRUE(walk) << facing;
    EXPECT_EQ(walk->playTimes, 0) << facing;
    EXPECT_EQ(walk->duration, first.duration) << facing;
    const auto events = Events(*walk);
    if (hops) {
      EXPECT_EQ(events, (std::vector<std::string>{"JumpStart", "JumpEnd"})) << facing;
      if (walk->events.size() == 2) {
        EXPECT_LT(walk->events[0].time, walk->events[1].time);
      }
    } else {
      EXPECT_TRUE(std::find(events.begin(), events.end(), "JumpStart") == events.end()) << facing;
    }
    EXPECT_TRUE(a.Animation(facing + "Still")) << facing << "Still";
    const auto attack = a.Animation(facing + "Attack");
    ASSERT_TRUE(attack) << facing << "Attack";
    EXPECT_EQ(attack->playTimes, 1) << facing << "Attack";
  }
}

void ExpectImageSlot(const ArmatureData& a, const std::string& bone) {
  const int index = a.SlotIndex(bone);
  ASSERT_GE(index, 0) << a.name << " has no slot " << bone;
  ASSERT_FALSE(a.slots[index].displays.empty());
  EXPECT_EQ(a.slots[index].displays[0].type, DisplayData::Type::Image) << a.name << "/" << bone;
}

void ExpectProjectile(const SkeletonData& data, const std::string& name) {
  const auto a = data.Armature(name);
  ASSERT_TRUE(a) << name;
  EXPECT_GE(a->BoneIndex("Projectile"), 0) << name;
  ASSERT_FALSE(a->animations.empty());
  EXPECT_EQ(a->animations.front()->name, "Still") << name;
  EXPECT_TRUE(a->Animation("Attack")) << name;
}

TEST(UnitSkeletonsTest, EveryMinionWalksStandsAndAttacksInItsSeasonSkeleton) {
  for (const auto& season : test::Seasons()) {
    SCOPED_TRACE(season);
    std::set<std::string> expected;
    for (const auto& kind : test::MinionKinds()) {
      if (kind.season != season) continue;
      expected.insert("Monsters/" + kind.name);
      const auto a = Season(season).Armature("Monsters/" + kind.name);
      ASSERT_TRUE(a) << kind.name;
      ExpectWalker(*a, kind.hops);
      if (kind.name == "Bug") ExpectImageSlot(*a, "Shadow");
      if (!kind.projectile.empty()) {
        expected.insert("Monsters/" + kind.projectile);
        ExpectProjectile(Season(season), "Monsters/" + kind.projectile);
      }
    }
    // Only this season's kinds: a season pays for every armature its skeleton holds.
    std::set<std::string> monsters;
    for (const auto& name : Season(season).ArmatureNames()) {
      if (name.rfind("Monsters/", 0) == 0) monsters.insert(name);
    }
    EXPECT_EQ(monsters, expected);
  }
}

TEST(UnitSkeletonsTest, TrapSkeletonHoldsTheTrapsTheirBallEffectsAndDrops) {
  const SkeletonData& traps = Traps();
  for (const auto& kind : test::TrapKinds()) {
    SCOPED_TRACE(kind.name);
    const auto a = traps.Armature("Traps/" + kind.name);
    ASSERT_TRUE(a);
    for (const auto& animation : kind.animations) EXPECT_TRUE(a->Animation(animation)) << animation;
    for (const auto& bone : kind.bones) EXPECT_GE(a->BoneIndex(bone), 0) << bone;
    for (const auto& bone : kind.bones) ExpectImageSlot(*a, bone);
  }
  ExpectWalker(*traps.Armature("Traps/Dog"), false);

  // The ballista aims per facing: an attack and an attack return in each, and the last name
  // holding "frontleftattack" is the attack itself, whose length the game takes as the
  // attack's; at rest it shows "Still".
  const auto ballista = traps.Armature("Traps/Ballista");
  ASSERT_TRUE(ballista);
  EXPECT_EQ(ballista->animations.front()->name, "Still");
  std::string lastAttack;
  for (const auto& an : ballista->animations) {
    if (Lower(an->name).find("frontleftattack") != std::string::npos) lastAttack = an->name;
  }
  EXPECT_EQ(lastAttack, "FrontLeftAttack");
  for (const auto& facing : test::Facings()) {
    EXPECT_TRUE(ballista->Animation(facing + "Attack")) << facing;
    EXPECT_TRUE(ballista->Animation(facing + "AttackReturn")) << facing;
  }
  // Traps without facings keep one "Attack": none of them may look per-facing to the game.
  for (const std::string name : {"SpikeWall", "Spike", "DartThrower", "Cannon", "Dynamite", "TNTMine"}) {
    for (const auto& an : traps.Armature("Traps/" + name)->animations)
      EXPECT_EQ(Lower(an->name).find("frontleft"), std::string::npos) << name << " " << an->name;
  }

  ExpectProjectile(traps, "Traps/CannonProjectile");
  for (const auto& extra : test::TrapSkeletonExtras()) {
    const auto a = traps.Armature(extra.armature);
    ASSERT_TRUE(a) << extra.armature;
    EXPECT_TRUE(a->Animation(extra.animation)) << extra.armature << " " << extra.animation;
  }
  // The hit effect is sized by its first slot, which must show a picture.
  const auto hit = traps.Armature("Effects/EnemyHit");
  ASSERT_FALSE(hit->slots.empty());
  EXPECT_EQ(hit->slots.front().displays.at(0).type, DisplayData::Type::Image);
}

std::set<std::string> AtlasRegions(const fs::path& json) {
  std::set<std::string> regions;
  const auto atlas = nlohmann::json::parse(ReadText(json));
  for (const auto& f : atlas.at("frames")) regions.insert(f.at("filename"));
  return regions;
}

std::set<std::string> Images(const SkeletonData& data) {
  std::set<std::string> images;
  for (const auto& a : data.Armatures()) {
    for (const auto& slot : a->slots) {
      for (const auto& d : slot.displays) {
        if (d.type == DisplayData::Type::Image) images.insert(d.name);
      }
    }
  }
  return images;
}

TEST(UnitSkeletonsTest, EverySeasonAtlasCarriesThePicturesItsFactoriesAndTheGameName) {
  const std::set<std::string> trapImages = Images(Traps());
  for (const auto& season : test::Seasons()) {
    for (const char* res : {"low", "high"}) {
      SCOPED_TRACE(season + "/" + res);
      const auto regions = AtlasRegions(SeasonDir(season) / res / "texture.json");
      std::set<std::string> needed = trapImages;
      for (const auto& image : Images(Season(season))) needed.insert(image);
      for (const auto& r : test::SeasonRegions()) needed.insert(r);
      for (const auto& kind : test::MinionKinds()) {
        if (kind.season == season) needed.insert("Minimap/Icons/" + kind.name);
      }
      for (const auto& name : needed) EXPECT_TRUE(regions.count(name)) << name;
    }
  }
}

// The part folders a season's include.txt names.
std::vector<fs::path> IncludedParts(const std::string& season) {
  std::vector<fs::path> parts;
  std::istringstream lines(ReadText(test::SourceDir() / "maps" / "map1" / season / "include.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != '#') parts.push_back(test::SourceDir() / line);
  }
  return parts;
}

// A bundle's stamps must follow its parts: after a build, no picture of an included part is
// newer than the season's atlas stamp, and no picture or armature file newer than its skeleton
// stamp.
TEST(UnitSkeletonsTest, SeasonStampsAreNewerThanEveryFileOfTheirParts) {
  for (const auto& season : test::Seasons()) {
    SCOPED_TRACE(season);
    const auto parts = IncludedParts(season);
    ASSERT_FALSE(parts.empty());
    for (const char* step : {"atlas", "skeleton"}) {
      const fs::path stamp = test::AppDir() / "asset-stamps" / ("maps-map1-" + season + "-" + step + ".stamp");
      ASSERT_TRUE(fs::exists(stamp)) << stamp;
      const auto built = fs::last_write_time(stamp);
      for (const auto& part : parts) {
        for (const auto& entry : fs::recursive_directory_iterator(part)) {
          const bool source = entry.path().extension() == ".svg" ||
                              (std::string(step) == "skeleton" && entry.path().filename() == "armatures.json");
          if (entry.is_regular_file() && source) {
            EXPECT_LE(entry.last_write_time(), built) << entry.path() << " " << step;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tools::assetc
