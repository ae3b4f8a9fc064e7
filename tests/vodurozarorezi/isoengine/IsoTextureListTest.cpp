// The tile textures read from the season skeleton's "MapAsset" armature.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/isoengine/IsoTextureList.h"

namespace vodurozarorezi::isoengine {
namespace {

using platform::display::Point;

// Loads tile textures from a skeleton factory and checks the list built from its bones. Names and
// textures run in parallel, so a bone's position is the index by which map data can find its
// texture. A picture becomes a still texture, and a nested armature becomes an animated one that
// keeps the factory. Disposal passes from the list to its textures and to the factory they share.
TEST(IsoTextureListTest, OneTexturePerBoneInBoneOrder) {
  const auto factory = fixture::MapFactory();
  IsoTextureList list;
  list.AddTextures(factory);
  ASSERT_EQ(list.TexturesListName(), (std::vector<std::string>{"root", "A", "B", "Big", "Empty"}));
  ASSERT_EQ(list.TexturesList().size(), 5u);
  EXPECT_EQ(list.GetTextureIndex("A"), 1);
  EXPECT_EQ(list.GetTextureIndex("B"), 2);
  // A missing name gives -1 or null, while an index past the end throws. With five entries, 5 is
  // the first bad index.
  EXPECT_EQ(list.GetTextureIndex("Nowhere"), -1);
  EXPECT_EQ(list.GetTextureByName("Nowhere"), nullptr);
  EXPECT_EQ(list.GetTextureByName("Big"), list.GetTextureByIndex(3));
  EXPECT_THROW(list.GetTextureByIndex(5), std::out_of_range);

  const auto still = list.GetTextureByName("A");
  EXPECT_EQ(still->TextureType, IsoTexture::TEXTURE_IMAGE);
  EXPECT_EQ(still->UseTexture(), factory->GetTextureAtlas("texture")->GetTexture("a"));
  EXPECT_EQ(still->OffsetPivot, (Point{-20, -30})) << "the picture's top-left from the cell's centre";
  EXPECT_EQ(still->Scaling, (Point{1, 1}));
  EXPECT_EQ(still->ArmatureFactory, nullptr);

  // The pivot offset is in scaled units: at scale 2 it is (-40, -60), twice the (-20, -30) of the
  // unscaled picture.
  const auto scaled = list.GetTextureByName("Big");
  EXPECT_EQ(scaled->Scaling, (Point{2, 2}));
  EXPECT_EQ(scaled->OffsetPivot, (Point{-40, -60}));

  const auto animated = list.GetTextureByName("B");
  EXPECT_EQ(animated->TextureType, IsoTexture::TEXTURE_ARMATURE);
  EXPECT_EQ(animated->ArmatureFactory, factory);
  EXPECT_EQ(animated->OffsetPosition, (Point{3, -4})) << "the slot's origin";
  EXPECT_EQ(animated->OffsetPivot, (Point{-7, -54}));
  const auto display = animated->UseDisplay();
  ASSERT_TRUE(display);
  EXPECT_EQ(display->Parent(), nullptr) << "it left the released armature";
  EXPECT_DOUBLE_EQ(display->Width(), 30) << "measured before the release, still valid after it";
  EXPECT_DOUBLE_EQ(display->Height(), 20);

  // A bone with nothing to show still takes its place in the list, as an image texture with no
  // content. Leaving it out would shift the index of whatever follows it.
  const auto empty = list.GetTextureByName("Empty");
  EXPECT_EQ(empty->TextureType, IsoTexture::TEXTURE_IMAGE);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(empty->UseObject));
}

TEST(IsoTextureListTest, DisposeReleasesTheSharedFactoryOnce) {
  const auto factory = fixture::MapFactory();
  IsoTextureList list;
  list.AddTextures(factory);
  // This pointer keeps the texture alive past the list's disposal, so the lines below can see that
  // its display and factory were let go.
  const auto animated = list.GetTextureByName("B");
  list.Dispose();
  EXPECT_TRUE(factory->IsDisposed());
  EXPECT_TRUE(list.TexturesList().empty());
  EXPECT_EQ(list.GetTextureIndex("A"), -1);
  EXPECT_EQ(animated->UseDisplay(), nullptr);
  EXPECT_EQ(animated->ArmatureFactory, nullptr);
  // The texture and the list have both been disposed by now. A repeated call on either must be
  // harmless, since both can be reached by more than one owner.
  animated->Dispose();
  list.Dispose();
}

TEST(IsoTextureListTest, ASkeletonWithoutTheArmatureGivesNoTextures) {
  std::vector<std::string> traces;
  platform::core::SetTraceSink([&](std::string_view line) { traces.emplace_back(line); });
  IsoTextureList list;
  list.AddTextures(std::make_shared<platform::skeleton::SkeletonFactory>());
  list.AddTextures(nullptr);
  // The sink captures the local vector by reference, so it has to be taken off before the test
  // returns.
  platform::core::SetTraceSink({});
  EXPECT_TRUE(list.TexturesList().empty());
  ASSERT_FALSE(traces.empty());
  EXPECT_NE(traces.back().find("MapAsset"), std::string::npos);
}

}  // namespace
}  // namespace vodurozarorezi::isoengine
