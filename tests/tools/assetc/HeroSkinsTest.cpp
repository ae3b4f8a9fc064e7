// The twelve built hero skins, read with the skeleton runtime's own reader: each carries every
// animation the hero's code plays, with the loop counts and lengths it relies on, the shot
// armature, only pictures its atlas has, and its four sounds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "platform/skeleton/SkeletonData.h"
#include "tests/tools/assetc/Paths.h"
#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

using nlohmann::json;

const char* const SKINS[] = {"Default",   "Default2",     "Superhero", "Baseball", "Beach",  "Commando",
                             "Ballerina", "Construction", "Cowboy",    "Pirate",   "Police", "Santa"};
const char* const FACINGS[] = {"Back", "BackLeft", "Left", "FrontLeft", "Front"};

// Every animation of "Bro" the game plays, and how many times it plays (0: endless).
std::vector<std::pair<std::string, int>> HeroAnimations() {
  std::vector<std::pair<std::string, int>> names;
  for (const std::string facing : FACINGS) {
    names.push_back({facing, 0});  // walking
    names.push_back({facing + "Still", 0});
    names.push_back({facing + "Attack", 1});  // the object base's attack, before the hero's own
    names.push_back({facing + "AttackRange", 1});
    names.push_back({facing + "AttackMelee", 1});
  }
  names.push_back({"FrontLeftDeath", 1});    // lies on its last frame until revived
  names.push_back({"FrontLeftAddTrap", 1});  // setting a trap and holding a partner's revive
  return names;
}

TEST(HeroSkinsTest, EverySkinHasTheHeroAnimationsItsShotAndItsSounds) {
  for (const std::string skin : SKINS) {
    SCOPED_TRACE(skin);
    const auto dir = test::AssetsDir() / "brothers" / skin;
    auto loaded = platform::skeleton::SkeletonData::Parse(ReadText(dir / "skeleton.json"));
    ASSERT_TRUE(loaded) << loaded.Error().message;
    const auto bro = loaded.Value()->Armature("Bro");
    ASSERT_TRUE(bro);
    ASSERT_EQ(bro->animations.size(), 27u);
    for (const auto& [name, playTimes] : HeroAnimations()) {
      const auto animation = bro->Animation(name);
      ASSERT_TRUE(animation) << name;
      EXPECT_EQ(animation->playTimes, playTimes) << name;
      // The hero walks without hops: hop events would hold him still between them.
      for (const auto& event : animation->events)
        EXPECT_TRUE(event.name != "JumpStart" && event.name != "JumpEnd") << name;
    }
    // The game freezes the hero for the length of one attack animation, whichever he plays.
    const double attack = bro->Animation("FrontLeftAttackMelee")->totalTime;
    EXPECT_GT(attack, 0.2);
    for (const std::string facing : FACINGS) {
      EXPECT_DOUBLE_EQ(bro->Animation(facing + "Attack")->totalTime, attack) << facing;
      EXPECT_DOUBLE_EQ(bro->Animation(facing + "AttackRange")->totalTime, attack) << facing;
      EXPECT_DOUBLE_EQ(bro->Animation(facing + "AttackMelee")->totalTime, attack) << facing;
    }
    // A hero shown before any animation plays shows the first frame of the first one.
    EXPECT_EQ(bro->animations.front()->name, "FrontLeftStill");

    const auto shot = loaded.Value()->Armature("Projectile/Projectile");
    ASSERT_TRUE(shot);
    EXPECT_GE(shot->BoneIndex("Projectile"), 0);
    EXPECT_TRUE(shot->Animation("Still"));

    std::set<std::string> regions;
    const json atlas = json::parse(ReadText(dir / "texture.json"));
    for (const auto& f : atlas.at("frames")) regions.insert(f.at("filename").get<std::string>());
    EXPECT_TRUE(regions.count("Projectile/Projectile"));  // the picture the hero's shot flies as
    for (const auto& armature : loaded.Value()->Armatures())
      for (const auto& slot : armature->slots)
        for (const auto& display : slot.displays) EXPECT_TRUE(regions.count(display.name)) << display.name;

    for (const char* sound : {"FootStep.mp3", "AttackRange.mp3", "AttackMeleeHit.mp3", "AttackMeleeMiss.mp3"})
      EXPECT_TRUE(std::filesystem::exists(dir / sound)) << sound;
  }
}

}  // namespace
}  // namespace tools::assetc
