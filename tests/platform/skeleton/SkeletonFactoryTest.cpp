// The factory: building full and light armatures by name, images by region, armature names,
// swapping atlases, and releasing data and textures under shared ownership.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/core/Trace.h"
#include "platform/skeleton/SkeletonFactory.h"

namespace platform::skeleton {
namespace {

// The tests register skeleton data and an atlas under names, build armatures from them and then
// take the sources away again. Unknown names give null and a trace line. Armatures share ownership
// of the data and textures they were built from, so removing an atlas or disposing the factory
// affects later builds but not armatures that already exist.
TEST(SkeletonFactoryTest, BuildsByNameAndListsNames) {
  auto factory = skeleton_test::FixtureFactory();
  EXPECT_EQ(factory->ArmatureNames().size(), 4u);
  EXPECT_EQ(factory->ArmatureNames("skeleton")[0], "Test/Body");
  // Naming the data and atlas must lead to the same armature as the shorter calls below, which
  // leave the choice to the factory.
  auto full = factory->BuildArmature("Test/Body", "skeleton", "texture");
  auto light = factory->BuildLightArmature("Test/Body");
  ASSERT_NE(full, nullptr);
  ASSERT_NE(light, nullptr);
  EXPECT_FALSE(full->IsLight());
  EXPECT_TRUE(light->IsLight());
  EXPECT_NE(full, factory->BuildArmature("Test/Body"));  // every build is a new armature
  // A light armature animates like a full one.
  full->GetAnimation().GotoAndPlay("walk");
  light->GetAnimation().GotoAndPlay("walk");
  full->AdvanceTime(0.3);
  light->AdvanceTime(0.3);
  // Compared with each other instead of a fixed number: both kinds must reach the same pose from
  // the same steps.
  EXPECT_DOUBLE_EQ(full->GetBone("hand")->global.x, light->GetBone("hand")->global.x);
  // The default animation plays from the start.
  auto level1 = factory->BuildArmature("Test/Level1");
  EXPECT_EQ(level1->GetAnimation().LastAnimationName(), "spin");
  EXPECT_TRUE(level1->GetAnimation().IsPlaying());

  auto image = factory->GetTextureDisplay("green");
  ASSERT_NE(image, nullptr);
  EXPECT_DOUBLE_EQ(image->Width(), 16);
  EXPECT_EQ(factory->GetTextureDisplay("purple"), nullptr);
}

TEST(SkeletonFactoryTest, UnknownNamesAndMissingRegionsTraceAndBuildNothing) {
  std::vector<std::string> lines;
  core::SetTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  auto factory = skeleton_test::FixtureFactory();
  EXPECT_EQ(factory->BuildArmature("Test/Nope"), nullptr);
  EXPECT_EQ(factory->BuildArmature("Test/Body", "other"), nullptr);
  // With the only atlas gone the build still succeeds, but its image slots stay empty and the
  // missing regions are traced.
  factory->RemoveTextureAtlas("texture");
  auto bare = factory->BuildArmature("Test/Body");
  // Reset before the ASSERT that follows, since an early return would leave the sink with a
  // reference to a destroyed vector.
  core::SetTraceSink({});
  ASSERT_NE(bare, nullptr);  // bones and animation still work
  EXPECT_EQ(bare->GetSlot("body")->Display(), nullptr);
  EXPECT_NEAR(bare->GetBone("hand")->global.x, 109, 1e-9);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[0].find("no armature \"Test/Nope\""), std::string::npos);
  EXPECT_NE(lines[2].find("no atlas region \"red\""), std::string::npos);
}

TEST(SkeletonFactoryTest, AtlasSwapsWhileTheDataStays) {
  auto factory = skeleton_test::FixtureFactory();
  auto first = factory->GetTextureAtlas();
  // Built before the swap, so it must keep showing the first atlas's texture while the armature
  // built afterwards takes the second's.
  auto before = factory->BuildArmature("Test/Body");
  factory->RemoveTextureAtlas("texture");
  EXPECT_FALSE(first->GetAtlasTexture()->IsDisposed());  // removed, not released
  auto second = skeleton_test::FixtureAtlas();
  factory->AddTextureAtlas(second, "texture");
  auto after = factory->BuildArmature("Test/Body");
  auto texture = [](const std::shared_ptr<Armature>& a) {
    return std::dynamic_pointer_cast<display::Image>(a->GetSlot("body")->Display())->GetTexture();
  };
  EXPECT_EQ(texture(before), first->GetTexture("red"));
  EXPECT_EQ(texture(after), second->GetTexture("red"));
}

// Each level shows the next one twice, so twelve levels would make 4095 armatures.
TEST(SkeletonFactoryTest, NestedDataCannotMultiplyArmaturesWithoutBound) {
  std::string armatures;
  // L0 to L10 each list the next level twice in one slot, and L11 lists nothing, which ends the
  // chain. The count doubles at each level: 1 + 2 + 4 up to 2048 gives 4095. No level contains
  // itself, so the parser accepts the data and the limit has to come from the build.
  for (int i = 0; i < 12; ++i) {
    const std::string next = "L" + std::to_string(i + 1);
    const std::string displays =
        i == 11 ? "" : R"({"type":"armature","name":")" + next + R"("},{"type":"armature","name":")" + next + "\"}";
    armatures += (i ? "," : "") + std::string(R"({"name":"L)") + std::to_string(i) +
                 R"(","bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b","displays":[)" + displays + "]}]}";
  }
  auto data = SkeletonData::Parse(R"({"format":"hw-skeleton","version":1,"armatures":[)" + armatures + "]}");
  ASSERT_TRUE(data) << data.Error().message;
  SkeletonFactory factory;
  factory.AddSkeletonData(data.Value());
  std::vector<std::string> lines;
  core::SetTraceSink([&](std::string_view line) { lines.emplace_back(line); });
  auto top = factory.BuildArmature("L0");
  core::SetTraceSink({});
  // Going over the limit cuts the nesting short and traces it, but the top armature is still
  // returned.
  ASSERT_NE(top, nullptr);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("too many child armatures"), std::string::npos);
  EXPECT_NE(factory.BuildArmature("L11"), nullptr);  // the budget is per build
}

TEST(SkeletonFactoryTest, ReleaseDropsDataAndTexturesWithTheLastHolder) {
  // Textures of other tests may still be alive, so later counts are compared with this one and not
  // with 0.
  const int roots = display::Texture::LiveRootCount();
  std::weak_ptr<SkeletonData> data;
  {
    auto factory = skeleton_test::FixtureFactory();
    // Kept as a weak pointer so that the test does not hold the data itself and can see when the
    // last owner lets go.
    data = factory->GetSkeletonData();
    // One more and not three: the regions share the texture of their atlas and do not count as
    // roots.
    EXPECT_EQ(display::Texture::LiveRootCount(), roots + 1);
    auto armature = factory->BuildArmature("Test/Body");
    factory->Dispose();
    factory->Dispose();  // twice: harmless
    EXPECT_TRUE(factory->IsDisposed());
    EXPECT_EQ(factory->BuildArmature("Test/Body"), nullptr);
    EXPECT_TRUE(factory->ArmatureNames().empty());
    EXPECT_FALSE(data.expired());  // the armature still holds its data and images
    EXPECT_EQ(display::Texture::LiveRootCount(), roots + 1);
    // The factory has already let go, so the armature is the last holder. The block ends right
    // after, which drops both pointers before the final counts.
    armature->Dispose();
  }
  EXPECT_TRUE(data.expired());
  EXPECT_EQ(display::Texture::LiveRootCount(), roots);
}

}  // namespace
}  // namespace platform::skeleton
