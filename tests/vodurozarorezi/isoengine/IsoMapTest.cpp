// The map display: its children, the tile window from a viewport, the attach pass (the strict
// edge, forced refresh, the see-through rule), animated tiles on the clock only while shown, the
// depth boxes of tiles, the builder's view and disposal.
#include <gtest/gtest.h>

#include <algorithm>

#include "ViewFixture.h"
#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/isoengine/IsoImage.h"
#include "vodurozarorezi/isoengine/IsoMap.h"
#include "vodurozarorezi/isoengine/IsoObject.h"

namespace vodurozarorezi::isoengine {
namespace {

using platform::display::Rectangle;
using Window = isolayers::IsoLayer::Window;

// Gives every test a clock of its own. It is installed globally for the armatures, so TearDown
// takes it out again to keep it from reaching the next test.
class IsoMapTest : public ::testing::Test {
 protected:
  void SetUp() override { armature::AnimationClock::Install(clock); }
  void TearDown() override { armature::AnimationClock::Install(nullptr); }

  // Calls UpdateData on the displayed layers, which leaves tiles made but not attached; attaching
  // starts with the first UpdateMap.
  static std::shared_ptr<IsoMap> Show(const std::shared_ptr<IsoMapInfo>& info,
                                      const std::string& mode = IsoBuildMode::MODE_VIEWER) {
    auto map = std::make_shared<IsoMap>(info, mode);
    for (const auto& layer : map->AllLayerSprite()) layer->UpdateData();
    return map;
  }
  // Sorted by column and then row, so that expectations do not depend on the order in which tiles
  // were attached.
  static std::vector<std::pair<int, int>> Attached(const IsoMap& map, const std::string& layer) {
    std::vector<std::pair<int, int>> cells;
    for (const auto* tile : map.GetLayerByName(layer)->AttachedTiles())
      cells.emplace_back(tile->TileInfo->Column, tile->TileInfo->Row);
    std::sort(cells.begin(), cells.end());
    return cells;
  }
  // Column comes before row in the index. The cell must have a tile, as the pointer is
  // dereferenced unchecked, and the reference must not be used after the map is disposed, which
  // empties the tile grid.
  static const isotiles::IsoTile& TileAt(const IsoMap& map, const std::string& layer, int c, int r) {
    return *map.GetLayerByName(layer)->AllTiles()[0][c][r];
  }

  std::shared_ptr<platform::skeleton::WorldClock> clock = std::make_shared<platform::skeleton::WorldClock>();
};

// Also fixes the stacking order: the background sprite lies at the bottom, the over-background
// sprite directly above the background layer and the over sprite on top. Negative indices count
// from the end.
TEST_F(IsoMapTest, ChildrenAndLayerLookupCountDisplayedLayersOnly) {
  const auto info = fixture::ViewMap(4, 4);
  const auto map = Show(info);
  ASSERT_EQ(map->AllLayerSprite().size(), 2u) << "the collision layer is not drawn in the viewer";
  EXPECT_EQ(map->GetLayerByIndex(0)->name, "background");
  EXPECT_EQ(map->GetLayerByIndex(1)->name, "foreground");
  EXPECT_EQ(map->GetLayerByIndex(2), nullptr);
  EXPECT_EQ(map->GetLayerByName("collision"), nullptr);
  const auto background = map->GetLayerByName("background");
  EXPECT_EQ(map->GetChildAt(0), map->BackgroundSprite());
  EXPECT_EQ(map->GetChildIndex(map->OverBackgroundSprite().get()), map->GetChildIndex(background.get()) + 1);
  EXPECT_EQ(map->GetChildAt(-1), map->OverSprite());
  // A map of 4 by 4 cells gives 4 * 64 = 256 and 4 * 32 = 128.
  EXPECT_EQ(map->MapWidth(), 256);
  EXPECT_EQ(map->MapHeight(), 128);

  const auto builder = Show(fixture::ViewMap(4, 4), IsoBuildMode::MODE_BUILDER);
  EXPECT_EQ(builder->GetLayerByIndex(0)->name, "collision");
  // In the builder the grid starts out just below the top child. Showing it moves it to the top,
  // and hiding it removes it from the map, after which its index is -1. The pointer is taken first
  // because it could not be found by position later.
  const auto grid = builder->GetChildAt(-2);
  map->ShowGridView(true);  // the viewer has no grid
  EXPECT_EQ(map->GetChildAt(-1), map->OverSprite());
  builder->ShowGridView(true);
  EXPECT_EQ(builder->GetChildAt(-1), grid);
  builder->ShowGridView(false);
  EXPECT_EQ(builder->GetChildIndex(grid.get()), -1);
}

TEST_F(IsoMapTest, TheWindowWidensTheViewportAndIsClampedToTheGrid) {
  struct Case {
    Rectangle viewport;
    Window window;  // start row, end row, start column, end column
  };
  // Bounds are clamped to 0 through 20, the number of cells and not the last index 19. A viewport
  // far past the map therefore gives 20 for all four, where no cell exists, while one far before
  // it gives 0 for all four.
  const Case cases[] = {
      {{-400, 0, 800, 400}, {0, 15, 0, 20}},      {{0, 800, 400, 200}, {0, 20, 6, 20}},
      {{1000, 200, 200, 100}, {0, 3, 4, 20}},     {{100000, 100000, 800, 400}, {20, 20, 20, 20}},
      {{-100000, -100000, 10, 10}, {0, 0, 0, 0}},
  };
  const auto map = Show(fixture::ViewMap(20, 20));
  for (const Case& c : cases) {
    map->UpdateMap(c.viewport, c.viewport, "foreground");
    const Window& w = map->CurrentWindow();
    EXPECT_EQ(w, c.window) << c.viewport.x << "," << c.viewport.y << ": rows " << w.startRow << ".." << w.endRow
                           << ", columns " << w.startColumn << ".." << w.endColumn;
    // The layer must have received the same window as the map, since it is the layer that attaches
    // the tiles.
    EXPECT_EQ(map->GetLayerByName("foreground")->CurrentWindow(), c.window);
  }
}

TEST_F(IsoMapTest, TheAttachPassKeepsTheWindowsTilesThatMeetTheViewport) {
  // With x = 64 * (column - row) and y = 32 * (column + row), the top vertices lie at (0, 0), (64,
  // 32), (0, 320) and (0, 1216).
  const auto map = Show(fixture::ViewMap(20, 20, {{"foreground", {{0, 0}, {1, 0}, {5, 5}, {19, 19}}, "A"}}));
  // A first viewport of (0, 0, 0, 0) is the one seen last: the window stays on cell (0, 0).
  map->UpdateMap({}, {}, "foreground");
  EXPECT_EQ(Attached(*map, "foreground"), (std::vector<std::pair<int, int>>{{0, 0}}));

  // The picture of (0, 0) spans x -20..20 from its top vertex: its right edge exactly at
  // vx - TileWidth stays (the tests are strict), a half pixel further it leaves.
  map->UpdateMap({84, 0, 100, 100}, {}, "foreground");
  EXPECT_EQ(Attached(*map, "foreground"), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));
  map->UpdateMap({84.5, 0, 100, 100}, {}, "foreground");
  // The left limit is now 84.5 - 64 = 20.5, past the right edge 20 of (0, 0). The picture of (1,
  // 0) lies 64 further right and still reaches the viewport.
  EXPECT_EQ(Attached(*map, "foreground"), (std::vector<std::pair<int, int>>{{1, 0}}));

  // Beyond the map the window's start passes its end: everything is detached.
  map->UpdateMap({100000, 100000, 800, 400}, {}, "foreground");
  EXPECT_TRUE(Attached(*map, "foreground").empty());
  EXPECT_EQ(map->GetLayerByName("foreground")->NumChildren(), 0);

  // The layer named is the one culled; objects in it are left alone.
  auto object = std::make_shared<IsoObject>("o", 0);
  map->GetLayerByName("foreground")->AddChild(object);
  // This viewport would show three foreground tiles, but the background is the layer named, so the
  // foreground stays empty.
  map->UpdateMap({-400, 0, 800, 400}, {}, "background");
  EXPECT_TRUE(Attached(*map, "foreground").empty());
  map->UpdateMap({-400, 0, 800, 400}, {}, "foreground");
  // The viewport ends at y = 400: (5, 5) at 320 is in, (19, 19) at 1216 is far below it.
  EXPECT_EQ(Attached(*map, "foreground"), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {5, 5}}));
  EXPECT_EQ(object->Parent(), map->GetLayerByName("foreground").get());
  // A name without a layer must be accepted quietly.
  map->UpdateMap({-400, 0, 800, 400}, {}, "nowhere");
}

// Attaching goes column by column, so (0, 2) comes before (1, 0), while depth order puts (1, 0) at
// y = 32 before (0, 2) at y = 64. The two orders differ, which makes it visible which one is in
// force.
TEST_F(IsoMapTest, AForcedRefreshPutsTheVisibleTilesBackOnTopInVisitOrder) {
  const auto map = Show(fixture::ViewMap(8, 8, {{"foreground", {{0, 2}, {1, 0}}, "A"}}));
  const auto layer = map->GetLayerByName("foreground");
  const Rectangle viewport{-400, 0, 800, 400};
  const auto& first = TileAt(*map, "foreground", 0, 2).display;
  const auto& second = TileAt(*map, "foreground", 1, 0).display;
  map->UpdateMap(viewport, viewport, "foreground");
  map->OrderChild("foreground");
  ASSERT_EQ(layer->GetChildAt(0), second) << "(1, 0) lies higher on the screen";
  map->UpdateMap(viewport, viewport, "foreground");
  EXPECT_EQ(layer->GetChildAt(0), second) << "attached tiles keep their place";
  // Forcing adds the visible tiles again and so undoes the depth order made by OrderChild; that
  // order does not return until the layer is sorted again.
  map->UpdateMap(viewport, viewport, "foreground", true);
  EXPECT_EQ(layer->GetChildAt(0), first) << "column by column, each on top";
  EXPECT_EQ(layer->GetChildAt(1), second);
  EXPECT_EQ(TileAt(*map, "foreground", 0, 2).TileName, "A");
}

// The tile fades to 0.65 when its top vertex lies below the view's centre on the screen and its
// picture, with a margin of 10, covers that centre. All comparisons are strict, so the cases sit
// in pairs just inside and exactly on a limit.
TEST_F(IsoMapTest, SeeThroughTilesFadeOnlyWhileTheyHideTheViewsCentre) {
  harness::Harness h;
  ASSERT_TRUE(h.Ready());
  // Connects a juggler that the test advances by hand, so the fades move by exact amounts of time.
  platform::app::JugglerHookup hookup(h.App());
  auto info = fixture::ViewMap(8, 8, {{"foreground", {{2, 2}}, "A"}, {"foreground", {{4, 2}}, "Fence01"}});
  // See-through textures are listed by their index in the texture list, not by name.
  info->ObjectToAlpha = {info->TextureList()->GetTextureIndex("A")};
  const auto map = Show(info);
  const auto& tile = TileAt(*map, "foreground", 2, 2);
  const auto& other = TileAt(*map, "foreground", 4, 2);
  // Cell (2, 2) has its top vertex at (0, 128); its picture spans x -20..20 and y 114..174.
  struct Case {
    double centreX, centreY;
    double alpha;
  };
  // For the side limit the picture's right edge 20 plus 10 gives 30, so a centre at 29.5 is
  // covered and one at 30 is not. For the top limit 114 + 10 = 124 must be less than the centre's
  // height, which holds for 124.5 and fails for 124.
  const Case cases[] = {
      {0, 128, 1},        // the top vertex exactly at the centre's height: not behind it
      {0, 127, 0.65},     // the centre just above the top vertex, inside the picture
      {29.5, 127, 0.65},  // the picture's right edge 20 lies 9.5 inside the margin
      {30, 127, 1},       // ... exactly at it
      {0, 124.5, 0.65},   // the picture's top 114 plus the margin lies just above the centre
      {0, 124, 1},        // ... exactly at it
  };
  for (const Case& c : cases) {
    // A viewport of 200 by 200 starting 100 left of and above the point has that point as its
    // centre.
    const Rectangle viewport{c.centreX - 100, c.centreY - 100, 200, 200};
    map->UpdateMap(viewport, viewport, "foreground");
    // A quarter second outlasts the fade, so each case compares a final alpha and starts the next
    // from a settled one.
    hookup.GetJuggler().AdvanceTime(0.25);
    EXPECT_DOUBLE_EQ(tile.CurrentAlpha(), c.alpha) << c.centreX << "," << c.centreY;
    EXPECT_DOUBLE_EQ(tile.display->alpha, c.alpha) << c.centreX << "," << c.centreY;
    EXPECT_DOUBLE_EQ(other.display->alpha, 1) << "not a see-through texture";
  }
  // The fade takes 0.2 s; switching the rule off leaves the alpha where it is.
  map->UpdateMap({-100, 27, 200, 200}, {}, "foreground");
  hookup.GetJuggler().AdvanceTime(0.1);
  EXPECT_GT(tile.display->alpha, 0.65);
  EXPECT_LT(tile.display->alpha, 1);
  hookup.GetJuggler().AdvanceTime(0.1);
  EXPECT_DOUBLE_EQ(tile.display->alpha, 0.65);
  map->UseObjectAlpha(false);
  // Here the centre is (0, 128), where the rule would bring the alpha back to 1. That it stays
  // 0.65 shows the rule is really off.
  map->UpdateMap({-100, 28, 200, 200}, {}, "foreground");
  hookup.GetJuggler().AdvanceTime(0.25);
  EXPECT_DOUBLE_EQ(tile.display->alpha, 0.65);
  map->Dispose();
}

// An armature joins the clock when its tile is attached and leaves when it is detached, so tiles
// out of view cost no animation time.
TEST_F(IsoMapTest, AnimatedTilesRunOnTheClockOnlyWhileAttached) {
  const auto map = Show(fixture::ViewMap(8, 8, {{"foreground", {{3, 3}}, "B"}}));
  const auto& tile = TileAt(*map, "foreground", 3, 3);
  ASSERT_TRUE(tile.Armature);
  EXPECT_FALSE(clock->Contains(tile.Armature.get())) << "made, not shown";
  // Cell (3, 3) has its top vertex at (0, 192), well inside the near viewport; the far one lies
  // beyond the whole map.
  const Rectangle near{-200, 100, 400, 200}, far{5000, 5000, 400, 200};
  map->UpdateMap(near, near, "foreground");
  ASSERT_TRUE(clock->Contains(tile.Armature.get()));
  const auto state = tile.Armature->GetAnimation().LastAnimationState();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->Name(), "turn");
  clock->AdvanceTime(0.25);
  // Remembered so that the same state can be compared after the clock has moved on without the
  // tile.
  const double shown = state->CurrentTime();
  EXPECT_NEAR(shown, 0.25, 1e-9);
  map->UpdateMap(far, far, "foreground");
  EXPECT_FALSE(clock->Contains(tile.Armature.get()));
  clock->AdvanceTime(0.25);
  EXPECT_EQ(state->CurrentTime(), shown) << "a detached tile does not animate";
  map->UpdateMap(near, near, "foreground");
  EXPECT_TRUE(clock->Contains(tile.Armature.get()));
  map->Dispose();
  EXPECT_EQ(clock->Size(), 0u) << "disposal takes the armature off the clock";
}

TEST_F(IsoMapTest, TilesSortOnThePointBoxOfTheirCellAndFencesAlongTheirAxis) {
  const auto map = Show(fixture::ViewMap(
      12, 12,
      {{"foreground", {{2, 3}}, "A"}, {"foreground", {{4, 1}}, "Fence01"}, {"foreground", {{1, 4}}, "Fence02"}}));
  struct Case {
    int c, r;
    Rectangle box;  // minX, minY, maxX - minX, maxY - minY
  };
  // The box begins at the middle of the cell, hence the added 0.5, and is a single point for an
  // ordinary tile. A fence is stretched by 5.5 along one axis: Fence01 at (4, 1) reaches maxX =
  // 4.5 + 5.5 = 10, and Fence02 at (1, 4) reaches maxY = 10.
  const Case cases[] = {{2, 3, {2.5, 3.5, 0, 0}}, {4, 1, {4.5, 1.5, 5.5, 0}}, {1, 4, {1.5, 4.5, 0, 5.5}}};
  for (const Case& c : cases) {
    const auto& tile = TileAt(*map, "foreground", c.c, c.r);
    const auto* image = dynamic_cast<const IsoImage*>(tile.display.get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->minX, c.box.x);
    EXPECT_EQ(image->minY, c.box.y);
    EXPECT_EQ(image->maxX, c.box.x + c.box.width);
    EXPECT_EQ(image->maxY, c.box.y + c.box.height);
    EXPECT_EQ(image->TilePos, (platform::display::Point{double(c.c), double(c.r)}));
    EXPECT_EQ(tile.Position, (platform::display::Point{image->x, image->y}));
    // For Fence01 at (4, 1) this gives x = 64 * 3 = 192 and y = 32 * 5 = 160.
    EXPECT_EQ(image->x, 64.0 * (c.c - c.r));
    EXPECT_EQ(image->y, 32.0 * (c.c + c.r));
    EXPECT_EQ(image->PositionX, image->x);
  }
}

TEST_F(IsoMapTest, TheBuilderDrawsCollisionCellsAsSharedDiamonds) {
  auto info = fixture::ViewMap(6, 6, {{"collision", {{1, 1}, {2, 1}}, "x"}});
  const auto map = Show(info, IsoBuildMode::MODE_BUILDER);
  const auto& a = TileAt(*map, "collision", 1, 1);
  const auto& b = TileAt(*map, "collision", 2, 1);
  const auto* diamond = dynamic_cast<const IsoImage*>(a.display.get());
  ASSERT_TRUE(diamond);
  // Both cells must use the very same texture object, not two equal ones, so more blocked cells
  // need no further textures.
  EXPECT_EQ(diamond->GetTexture(), dynamic_cast<const IsoImage*>(b.display.get())->GetTexture());
  EXPECT_EQ(diamond->scaleX, 2);
  EXPECT_EQ(diamond->scaleY, 1);
  EXPECT_EQ(diamond->minX, -1) << "the diamonds keep the unset box";
  // The foreground is named here, yet the collision tiles are attached as well.
  map->UpdateMap({-300, 0, 600, 300}, {}, "foreground");
  EXPECT_EQ(Attached(*map, "collision"), (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}}))
      << "every collision layer is culled with the one named";
}

// The object is tied to both sides: the model lists it, and the foreground layer has it as a
// child. Disposing the map has to handle it once through both without trouble.
TEST_F(IsoMapTest, DisposeTakesTheLayersDownBeforeTheModelAndItsObjects) {
  const auto info = fixture::ViewMap(6, 6, {{"foreground", {{1, 1}}, "B"}});
  const auto map = Show(info);
  auto object = std::make_shared<IsoObject>("o", 0, info->GetLayerInfoByName("collision"));
  info->AllObjects().push_back(object);
  map->GetLayerByName("foreground")->AddChild(object);
  map->UpdateMap({-300, 0, 600, 300}, {}, "foreground");
  // Taken before disposal, because the map's list of layers is empty afterwards and the layer
  // could no longer be looked up.
  const auto layer = map->GetLayerByName("foreground");
  map->Dispose();
  EXPECT_TRUE(layer->IsDisposed());
  EXPECT_TRUE(layer->AllTiles().empty());
  EXPECT_TRUE(info->IsDisposed());
  EXPECT_TRUE(object->IsDisposed());
  EXPECT_TRUE(map->AllLayerSprite().empty());
  EXPECT_TRUE(map->OverSprite()->IsDisposed());
  EXPECT_EQ(clock->Size(), 0u);
  // Repeated disposal must be harmless, with the layers and the model already gone.
  map->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::isoengine
