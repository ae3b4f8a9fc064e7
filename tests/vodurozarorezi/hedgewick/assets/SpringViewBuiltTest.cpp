// The built spring map shown through the map view the way the stage shows it: a view of the
// stage's size (400 points high on a 1280 x 720 window), the map set with its repeated ground,
// every frame the skeletal clock, the map objects and then the view's culling, sorting and
// camera. A figure with the first hero skin's armature starts on the hero's tile; taps on the
// screen become "tile_clicked" and walk it there as the stage does. It walks along the house to
// the mill (an animated tile) under the following camera; the last frame, the figure before the
// mill with the house below, is the reference spring-view.png (HW_UPDATE_REFERENCES=1 writes it
// anew).
#include <cstdlib>

#include "SeasonMapFixture.h"
#include "doubles/WalkerDouble.h"
#include "platform/app/JugglerHookup.h"
#include "platform/core/FrameEvent.h"
#include "platform/display/DisplayEvent.h"
#include "platform/display/TiledImage.h"
#include "platform/image/OutsideImage.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/hedgewick/assets/SkinAsset.h"
#include "vodurozarorezi/isoengine/IsoEvent.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/isoengine/IsoView.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

using isoengine::IsoLayerName;
using isoengine::IsoView;
using platform::display::Point;

constexpr double WINDOW_WIDTH = 1280, WINDOW_HEIGHT = 720;

class SpringViewBuiltTest : public SeasonMapFixture {
 protected:
  double StageWidth() const override { return WINDOW_WIDTH / (WINDOW_HEIGHT / 400); }
  double StageHeight() const override { return 400; }

  // The free cell of the hero's collision layer nearest to (c, r).
  static Point FreeNear(const isoengine::IsoLayerInfo& layer, int c, int r) {
    const auto& grid = layer.LayerDataInt.at(0);
    for (int ring = 0; ring < 10; ++ring)
      for (int dc = -ring; dc <= ring; ++dc)
        for (int dr = -ring; dr <= ring; ++dr)
          if (std::max(std::abs(dc), std::abs(dr)) == ring && grid.at(c + dc).at(r + dr) == 0)
            return {double(c + dc), double(r + dr)};
    return {double(c), double(r)};
  }
  // Taps the screen a little below the centre of a cell: the stage sends the figure's anchor half
  // a tile above the tapped point, its feet to that point.
  void TapCell(Point cell) {
    const auto& map = *view->Map();
    Point centre{(cell.x + 0.5) * map.TileWidth(), (cell.y + 0.5) * map.TileWidth()};
    isoengine::IsoUtils::cartToIso(centre, map.TileAngle());
    const Point onStage = map.LocalToGlobal(centre + Point{0, map.TileHeight() / 8});
    const double pixels = WINDOW_WIDTH / StageWidth();
    ASSERT_TRUE(onStage.x > 0 && onStage.y > 0 && onStage.x < StageWidth() && onStage.y < StageHeight())
        << "on the screen: " << onStage.x << "," << onStage.y;
    harness.Tap(onStage.x * pixels, onStage.y * pixels);
  }
  // Frames until the figure stands still (at most 30 s of game time); false when it did not.
  bool WalkUntilStill() {
    for (int frame = 0; frame < 1875; ++frame) {
      harness.Step(1, 16);
      if (frame > 2 && !figure->Walking() && figure->numOfTime == -1 && !figure->MovePath()) return true;
    }
    return false;
  }

  platform::app::JugglerHookup hookup{harness.App()};
  std::shared_ptr<IsoView> view;
  std::shared_ptr<doubles::WalkerDouble> figure;
};

TEST_F(SpringViewBuiltTest, TheSpringMapShowsItsTilesAndAFigureWalksToTappedTilesUnderTheCamera) {
  bundles::SetResolution("high");
  const auto season = Seasons().front();
  auto loaded = LoadSeason(*season);
  ASSERT_TRUE(loaded.map);
  const auto map = loaded.map;
  auto skin = std::make_shared<SkinAsset>(0);
  bool skinLoaded = false;
  skin->AddEventListener(BaseAsset::COMPLETE, [&](platform::core::Event&) { skinLoaded = true; });
  ASSERT_TRUE(StepUntil([&] { return skinLoaded; }));
  ASSERT_TRUE(skin->playerArmature);

  // The stage's view, the map, and the frame step in the stage's order.
  view = std::make_shared<IsoView>(StageWidth(), StageHeight());
  host->GetStage()->AddChild(view);
  view->SetMapInfo(map);
  ASSERT_TRUE(std::dynamic_pointer_cast<platform::display::TiledImage>(map->MapBackground)) << "the repeated ground";
  const auto collision = map->GetLayerInfoByName(IsoLayerName::LAYER_COLLISION);
  figure = std::make_shared<doubles::WalkerDouble>("hero", 0, collision);
  figure->SetSpeed(4);
  figure->SetSkin(map.get(), skin->playerArmature);
  view->AddObject(figure);
  const auto& start = season->PlayerStartPosition.at(0);
  figure->MoveToTileNow(*map, {double(start.x), double(start.y)});
  EXPECT_EQ(view->CameraTarget(), figure) << "the first object is followed";
  host->GetStage()->AddEventListener(platform::display::DisplayEvent::ENTER_FRAME, [&](platform::core::Event& e) {
    const double ms = static_cast<platform::core::FrameEvent&>(e).passedMs;
    armature::AnimationClock::Current().AdvanceTime(ms / 1000);
    figure->Update(*view, *map, ms);
    view->Update();
  });
  int taps = 0;
  view->AddEventListener(isoengine::IsoEvent::TILE_CLICKED, [&](platform::core::Event& e) {
    const auto params = isoengine::IsoEvent::ParamsOf(e);
    ASSERT_TRUE(params);
    ++taps;
    figure->MoveToXY(*map, params->PositionClicked - Point{0, map->TileHeight / 2.0});
  });
  harness.Step(4, 16);
  EXPECT_EQ(figure->TilePos, (Point{double(start.x), double(start.y)}));

  // The house stands in the foreground; the ground's tiles are attached around the camera only.
  const auto foreground = view->Map()->GetLayerByName(IsoLayerName::LAYER_FOREGROUND);
  const auto background = view->Map()->GetLayerByName(IsoLayerName::LAYER_BACKGROUND);
  const auto house = foreground->GetIsoTileByName("House");
  ASSERT_TRUE(house);
  const auto attached = [](const isoengine::isolayers::IsoLayer& layer, const isoengine::isotiles::IsoTile* tile) {
    const auto& list = layer.AttachedTiles();
    return std::find(list.begin(), list.end(), tile) != list.end();
  };
  EXPECT_TRUE(attached(*foreground, house.get()));
  EXPECT_FALSE(background->AttachedTiles().empty());
  EXPECT_LT(background->AttachedTiles().size(), std::size_t(map->Column * map->Row / 4));

  // Along the house and up to the mill: each tap, on a cell in view, a walk to that cell.
  const auto mill = foreground->GetIsoTileByName("Maps/Mill");
  ASSERT_TRUE(mill && mill->Armature);
  const Point halfway = FreeNear(*collision, 38, 39);
  const Point byTheMill = FreeNear(*collision, mill->TileInfo->Column + 2, mill->TileInfo->Row + 2);
  const Point between = FreeNear(*collision, 39, 37);
  std::vector<std::string> walks;
  for (const Point& cell : {halfway, between, byTheMill}) {
    SCOPED_TRACE(std::to_string(int(cell.x)) + "," + std::to_string(int(cell.y)));
    TapCell(cell);
    harness.Step(2, 16);
    EXPECT_TRUE(figure->Walking());
    walks.push_back(figure->CurrentAnimationDirectionName());
    ASSERT_TRUE(WalkUntilStill());
    EXPECT_EQ(figure->TilePos, cell);
    // Followed: the camera has the map where it wants it, the figure in the view's centre.
    harness.Step(1, 16);
    EXPECT_EQ(Point(view->Map()->x, view->Map()->y), view->CameraPosition());
    const Point onScreen = figure->LocalToGlobal({0, 0});
    EXPECT_NEAR(onScreen.x, StageWidth() / 2, 1);
    EXPECT_NEAR(onScreen.y, StageHeight() / 2, 1);
  }
  EXPECT_EQ(taps, 3);
  EXPECT_NE(walks[1], walks[2]) << "right along the house, then up to the mill";
  EXPECT_NE(figure->ObjectArmature()->GetAnimation().LastAnimationName().find("Still"), std::string::npos)
      << "standing, the figure shows the still pose of its facing";

  // By the mill, its sails turn on the skeletal clock while it is shown.
  ASSERT_TRUE(attached(*foreground, mill.get()));
  const auto& clock = armature::AnimationClock::Current();
  const auto* sails = mill->Armature.get();
  EXPECT_TRUE(clock.Contains(sails));
  EXPECT_TRUE(attached(*foreground, house.get()));
  harness.Step(10, 16);

  host->Render();
  const auto shot = harness.ReadFramebuffer();
  ASSERT_FALSE(shot.Empty());
  shot.SavePng(std::string(HW_TEST_BINARY_DIR) + "/spring-view.png");
  const std::string reference = std::string(HW_TEST_SOURCE_DIR) + "/references/spring-view.png";
  if (std::getenv("HW_UPDATE_REFERENCES")) {
    ASSERT_TRUE(shot.SavePng(reference));
  } else {
    const auto expected = platform::image::OutsideImage::Load(reference);
    ASSERT_TRUE(expected) << reference;
    EXPECT_LE(platform::image::PixelImage::MaxChannelDifference(shot, *expected), 8);
  }

  host->GetStage()->RemoveEventListeners(platform::display::DisplayEvent::ENTER_FRAME);
  view->Dispose();
  EXPECT_TRUE(map->IsDisposed());
  EXPECT_TRUE(figure->IsDisposed()) << "the map's objects go with it";
  EXPECT_FALSE(clock.Contains(sails));
  skin->Dispose();
  loaded.factory->Dispose();
  loaded.manager->dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::assets
