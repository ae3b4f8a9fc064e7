// The factory-owning sprite builds from its data and atlas and lets them go on Dispose.
#include <gtest/gtest.h>

#include "vodurozarorezi/utils/ArmatureSprite.h"

namespace vodurozarorezi::utils {
namespace {

const char* SKELETON = R"({ "format": "hw-skeleton", "version": 1, "armatures": [ { "name": "Hud/Root",
  "bones": [ { "name": "b" } ],
  "slots": [ { "name": "s", "bone": "b", "displays": [ { "type": "image", "name": "dot" } ] } ] } ] })";

TEST(ArmatureSpriteTest, OwnsAFactoryOverItsDataAndAtlas) {
  auto atlas = std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::Headless(32, 32));
  atlas->AddRegion("dot", {0, 0, 8, 8});
  auto data = platform::skeleton::SkeletonData::Parse(SKELETON);
  ASSERT_TRUE(data);
  // A weak pointer watches the data without owning it, so it expires only when the last owner has
  // let go.
  std::weak_ptr<platform::skeleton::SkeletonData> weakData = data.Value();
  auto sprite = std::make_shared<ArmatureSprite>(atlas, data.Value());
  // The test gives up its own reference, which leaves the sprite's side to keep the data alive.
  data.Value().reset();
  // Held by the test so that the factory can still be questioned after the sprite has dropped it;
  // it is released again before the expiry check.
  auto factory = sprite->Factory();
  EXPECT_EQ(factory->GetTextureAtlas("texture"), atlas);
  auto armature = factory->BuildLightArmature("Hud/Root");
  ASSERT_NE(armature, nullptr);
  sprite->AddChild(armature->Display());
  auto parent = std::make_shared<platform::display::Sprite>();
  parent->AddChild(sprite);
  // The armature goes first, while its display is still a child of the sprite that is about to be
  // disposed.
  armature.reset();

  sprite->Dispose();
  EXPECT_EQ(sprite->Factory(), nullptr);
  EXPECT_TRUE(factory->IsDisposed());
  EXPECT_EQ(factory->GetSkeletonData("skeleton"), nullptr);
  EXPECT_EQ(sprite->Parent(), nullptr);
  EXPECT_EQ(parent->NumChildren(), 0);
  EXPECT_TRUE(sprite->IsDisposed());
  factory.reset();
  EXPECT_TRUE(weakData.expired());
  // A second Dispose must do nothing.
  sprite->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::utils
