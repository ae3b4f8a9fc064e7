// The sortable display bases: their initial depth fields and the depth box their owners derive.
#include <gtest/gtest.h>

#include "platform/display/Texture.h"
#include "vodurozarorezi/isoengine/IsoImage.h"
#include "vodurozarorezi/isoengine/IsoSprite.h"

namespace vodurozarorezi::isoengine {
namespace {

// Checks the depth fields shared by the two display kinds, sprite and image. A fresh display
// starts at position zero with the tile position (-1, -1). UpdateDepthBox then turns the tile
// position and the relative extents into the four bounds that the depth sort compares.
void ExpectFresh(const IsoSortable& s, std::int32_t type) {
  EXPECT_EQ(s.Type, type);
  EXPECT_EQ(s.PositionX, 0);
  EXPECT_EQ(s.PositionY, 0);
  EXPECT_EQ(s.TileRealPos, (platform::display::Point{-1, -1}));
}

TEST(IsoSortableTest, NewDisplaysCanEnterASortBeforeTheirOwnerPlacesThem) {
  IsoSprite sprite;
  IsoImage image(platform::display::Texture::Headless(4, 4));
  ExpectFresh(sprite, IsoDisplayObjectType::SPRITE);
  ExpectFresh(image, IsoDisplayObjectType::IMAGE);
  // With zero extents the box collapses to the tile position, so -1 comes out on each side
  // checked.
  image.UpdateDepthBox();
  EXPECT_EQ(image.minX, -1);
  EXPECT_EQ(image.maxY, -1) << "no extents and no tile yet: the box (-1, -1, -1, -1)";
}

TEST(IsoSortableTest, TheDepthBoxIsTheRealPositionWidenedByTheExtents) {
  IsoSprite s;
  s.TileRealPos = {5.5, 7.5};
  // Each bound is the tile position plus its own extent: 5.5 + 0.4 = 5.9 and 7.5 - 2 = 5.5. The
  // display position is only copied to PositionX and PositionY.
  s.minXRelative = 0.4, s.maxXRelative = 0.4, s.minYRelative = -2, s.maxYRelative = 2.3;
  s.x = 120, s.y = 340;
  s.UpdateDepthBox();
  EXPECT_DOUBLE_EQ(s.minX, 5.9);
  EXPECT_DOUBLE_EQ(s.maxX, 5.9);
  EXPECT_DOUBLE_EQ(s.minY, 5.5);
  EXPECT_DOUBLE_EQ(s.maxY, 9.8);
  EXPECT_EQ(s.PositionX, 120);
  EXPECT_EQ(s.PositionY, 340);
  s.UpdateDepthBox(-1);
  EXPECT_DOUBLE_EQ(s.minX, 4.9) << "a mover's offset shifts all four bounds";
  EXPECT_DOUBLE_EQ(s.maxY, 8.8);
}

}  // namespace
}  // namespace vodurozarorezi::isoengine
