// The map view: the base zoom and Zoom, the camera's limits, glides onto a moving target, the
// camera target, taps and swipes and their timing, the alternate culling of the frame step, the
// ground picture, and disposal of a map with a glide running.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MoverFixture.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TiledImage.h"
#include "platform/display/TouchProcessor.h"
#include "vodurozarorezi/isoengine/IsoEvent.h"
#include "vodurozarorezi/isoengine/IsoImage.h"
#include "vodurozarorezi/touch/QuillonTouch.h"

namespace vodurozarorezi::isoengine {
namespace {

using fixture::Node;
using platform::display::Point;
using Path = IsoObject::Path;

// Drives a map view through its fixture by moving objects, advancing time and calling Update, then
// reads back the map's scale and position. Update works out the wanted camera position from the
// target, clamps it to the map's limits, and places the map there unless a glide is running. It
// also culls one tile layer per call. Touch tests go through a real stage and touch processor, so
// position, timing and cell lookup are checked together. The remaining tests cover the ground
// picture and disposal.
class IsoViewTest : public fixture::MoverFixture {
 protected:
  // A square map: 20 x 20 cells of 64 x 64, border 2.
  void ShowSquare() { Show(fixture::ViewMap(20, 20, {}, 64, 2)); }
  // The first object added becomes the camera target, so the first call in a test also decides
  // what the camera follows. The position is set after adding and takes effect at the next Update.
  std::shared_ptr<IsoObject> Target(Point at) {
    auto target = std::make_shared<IsoObject>("t", 0);
    view->AddObject(target);
    target->x = at.x, target->y = at.y;
    return target;
  }
};

TEST_F(IsoViewTest, TheBaseZoomShowsTwentyCellsAndZoomTweensOnlyOnAChange) {
  ShowSquare();
  // The view is 800 wide and 20 cells of 64 make 1280, so the base zoom is 800 / 1280 = 0.625.
  EXPECT_DOUBLE_EQ(view->Map()->scaleX, 0.625);
  EXPECT_DOUBLE_EQ(view->Map()->scaleY, 0.625);
  EXPECT_DOUBLE_EQ(view->Zoom(1, 0), 0.625);
  EXPECT_DOUBLE_EQ(view->Zoom(1), 0.625);
  EXPECT_FALSE(hookup.GetJuggler().ContainsTweens(view->Map().get())) << "no change, no tween";

  // Zoom multiplies the base, not the current scale, and returns the scale it is heading for: 2 *
  // 0.625 = 1.25. The map is still at 0.625 when the call returns.
  EXPECT_DOUBLE_EQ(view->Zoom(2), 1.25);
  EXPECT_FALSE(view->IsCameraUpdating());
  Wait(0.25);
  EXPECT_GT(view->Map()->scaleX, 0.625);
  EXPECT_LT(view->Map()->scaleX, 1.25);
  EXPECT_EQ(view->Map()->scaleX, view->Map()->scaleY);
  Wait(0.25);
  EXPECT_DOUBLE_EQ(view->Map()->scaleX, 1.25);

  // A zoom that drives the camera keeps the map where the camera wants it at every step.
  auto target = Target(Node(10, 10));
  view->Update();
  // The third argument makes the zoom count as a camera movement. Starting from 1.25, a factor of
  // 0.5 still gives 0.5 * 0.625 = 0.3125.
  EXPECT_DOUBLE_EQ(view->Zoom(0.5, 500, true), 0.3125);
  EXPECT_TRUE(view->IsCameraUpdating());
  Wait(0.2);
  view->Update();
  // The wanted position depends on the scale, so it shifts at each step of the tween. Update has
  // to move the map along with it or the target would drift off centre.
  EXPECT_EQ(Point(view->Map()->x, view->Map()->y), view->CameraPosition());
  Wait(0.3);
  EXPECT_FALSE(view->IsCameraUpdating());
  EXPECT_DOUBLE_EQ(view->Zoom(3, 0), 1.875);
  EXPECT_DOUBLE_EQ(view->Map()->scaleX, 1.875) << "at once";
}

TEST_F(IsoViewTest, TheCameraCentresTheTargetWithinTheMapsLimits) {
  ShowSquare();
  // W 1600, H 800, margin 125, border 160 by 80: x in [35, 765], y in [-445, 45].
  struct Case {
    Point target;
    Point camera;
  };
  // Centring gives (400 - x * 0.625, 200 - y * 0.625), so (100, 300) leads to (337.5, 12.5) with
  // no limit touched. For (640, 400) the x would be 0 and is raised to 35. For (0, 1280) the y
  // would be -600 and is raised to -445.
  const Case cases[] = {{{0, 0}, {400, 45}},       {{0, 800}, {400, -300}},  {{640, 400}, {35, -50}},
                        {{-640, 400}, {765, -50}}, {{0, 1280}, {400, -445}}, {{100, 300}, {337.5, 12.5}}};
  auto target = Target({0, 0});
  for (const Case& c : cases) {
    target->x = c.target.x, target->y = c.target.y;
    view->Update();
    EXPECT_EQ(view->CameraPosition(), c.camera) << c.target.x << "," << c.target.y;
    EXPECT_EQ(Point(view->Map()->x, view->Map()->y), c.camera) << "a following camera places the map at once";
  }
  // A map smaller than the view: the lower limits win.
  view->Zoom(0.2, 0);
  target->x = 0, target->y = 0;
  view->UpdateCamera();
  const double s = view->Map()->scaleX;
  EXPECT_DOUBLE_EQ(view->CameraPosition().x, 800 - 1280 * 2 * s / 2 - std::trunc(200 * s) + 2 * 128 * s);
  EXPECT_DOUBLE_EQ(view->CameraPosition().y, 400 - 1280 * s - std::trunc(200 * s) + 2 * 64 * s);
}

TEST_F(IsoViewTest, TheFirstObjectAddedIsFollowedAndTheCameraWaitsForObjects) {
  ShowSquare();
  view->Map()->x = 12;
  view->Update();
  // The 12 set by hand is overwritten, because Update places the map at the wanted position even
  // with nothing to follow.
  EXPECT_EQ(view->Map()->x, 0) << "no objects: the wanted position (0, 0) stays";
  auto first = Target({640, 400});
  auto second = std::make_shared<IsoObject>("s", 0);
  view->AddObject(second, "background");
  // Adding a second object leaves the camera on the first. Naming a layer changes where the object
  // is parented, not whether it can be found by id.
  EXPECT_EQ(view->CameraTarget(), first);
  EXPECT_EQ(second->Parent(), view->Map()->GetLayerByName("background").get());
  EXPECT_EQ(view->GetObjectById("s"), second);
  EXPECT_EQ(view->GetObjectById("nobody"), nullptr);
  view->Update();
  EXPECT_EQ(view->CameraPosition(), (Point{35, -50}));
}

TEST_F(IsoViewTest, AGlideEndsExactlyOnAMovingTarget) {
  ShowSquare();
  auto target = Target({0, 400});
  view->Update();
  auto other = std::make_shared<IsoObject>("o", 0);
  view->AddObject(other);
  other->x = -300, other->y = 600;
  view->SetCameraTarget(other, 1000);
  EXPECT_TRUE(view->IsCameraUpdating());
  // Sixty frames of 1/60 s cover the whole 1000 ms while the target moves 120 right and 60 up, to
  // (-180, 540). The glide must aim at the target's current place, not at where it stood when the
  // glide began.
  for (int frame = 0; frame < 60; ++frame) {
    other->x += 2, other->y -= 1;
    Wait(1.0 / 60);
    view->Update();
    if (frame == 30) {
      EXPECT_NE(Point(view->Map()->x, view->Map()->y), view->CameraPosition()) << "still gliding";
      view->SetCameraTarget(target, 1000);  // taken over without a glide of its own
      // About 0.52 s have passed here. A fresh 1000 ms glide would run until about 1.52 s, yet the
      // camera is expected to be at rest after 1.1 s, so a change of target keeps the running
      // glide's time.
      view->SetCameraTarget(other, 1000);
    }
  }
  Wait(0.1);
  EXPECT_FALSE(view->IsCameraUpdating());
  EXPECT_EQ(Point(view->Map()->x, view->Map()->y), view->CameraPosition());
  const double s = 0.625;
  // The end point is (512.5, -137.5), inside the limits, so the plain centring formula holds
  // without a clamp.
  EXPECT_DOUBLE_EQ(view->CameraPosition().x, 400 - other->x * s);
  EXPECT_DOUBLE_EQ(view->CameraPosition().y, 200 - other->y * s);
  other->x += 10;
  view->Update();
  EXPECT_DOUBLE_EQ(view->Map()->x, 400 - other->x * s) << "following again";
}

TEST_F(IsoViewTest, QuickTouchesBecomeTapsOrSwipesOnTheirCell) {
  auto info = fixture::ViewMap(20, 20, {}, 64, 2);
  info->MapBackground = std::make_shared<platform::display::Image>(platform::display::Texture::Headless(32, 32));
  info->MapBackgroundStyle = IsoMapInfo::MAP_BACKGROUNDSTYLE_REPEAT;
  Show(info);
  const auto ground = std::dynamic_pointer_cast<platform::display::TiledImage>(info->MapBackground);
  ASSERT_TRUE(ground) << "the repeated ground replaces the picture";
  EXPECT_EQ(ground->Parent(), view->Map()->BackgroundSprite().get());
  // The picture is turned by 45 degrees, and its parent halves the height. Together they lay the
  // square pattern along the map's 2:1 diamonds.
  EXPECT_DOUBLE_EQ(ground->rotation, std::numbers::pi / 4);
  EXPECT_DOUBLE_EQ(ground->textureScale, 1.2);
  EXPECT_DOUBLE_EQ(view->Map()->BackgroundSprite()->scaleY, 0.5);

  auto stage = std::make_shared<platform::display::Stage>(800, 400);
  stage->AddChild(view);
  // Something to touch everywhere on the map (the ground covers the grid only).
  auto cover = std::make_shared<platform::display::Quad>(6000, 6000);
  cover->x = cover->y = -3000;
  view->Map()->OverSprite()->AddChild(cover);
  platform::display::TouchProcessor touches(*stage);
  // Set by hand, and Update is not called afterwards, so the camera does not move the map. The
  // expected points below rely on this offset.
  view->Map()->x = 400, view->Map()->y = 0;
  std::vector<std::pair<std::string, std::shared_ptr<IsoEventParams>>> heard;
  for (const auto& type : {IsoEvent::TILE_CLICKED, IsoEvent::TILE_SWIPED})
    view->AddEventListener(type, [&](platform::core::Event& e) { heard.emplace_back(e.type, IsoEvent::ParamsOf(e)); });
  auto& clock = h.Clock();
  // The swipe distance is read from the touch singleton, so the cases stay 5 units on either side
  // of it if the setting changes.
  const double threshold = touch::QuillonTouch::getInstance()->MinOffset;
  struct Case {
    double ms;
    Point from, to;
    std::string heard;
  };
  // Duration is tested first: 200 ms still counts and 201 ms gives no event at all. Within that
  // time, the distance moved decides between a tap and a swipe.
  const Case cases[] = {
      {150, {400, 200}, {410, 200}, IsoEvent::TILE_CLICKED},
      {100, {400, 200}, {400 + threshold + 5, 200}, IsoEvent::TILE_SWIPED},
      {100, {400, 200}, {400 + threshold - 5, 200}, IsoEvent::TILE_CLICKED},
      {201, {400, 200}, {400, 200}, ""},
      {200, {400, 200}, {400, 200}, IsoEvent::TILE_CLICKED},
  };
  for (const Case& c : cases) {
    heard.clear();
    touches.Enqueue(0, platform::display::TouchPhase::Began, c.from.x, c.from.y);
    touches.Advance();
    clock.Advance(c.ms);
    touches.Enqueue(0, platform::display::TouchPhase::Ended, c.to.x, c.to.y);
    touches.Advance();
    ASSERT_EQ(heard.size(), c.heard.empty() ? 0u : 1u) << c.ms << " ms";
    if (c.heard.empty()) continue;
    EXPECT_EQ(heard[0].first, c.heard) << c.ms << " ms";
    const auto& params = *heard[0].second;
    // The reported point is where the touch ended, in map coordinates. For (410, 200) that is (16,
    // 320), which is (328, 312) on the flat plane and so cell (5, 4).
    const Point onMap{(c.to.x - 400) / 0.625, c.to.y / 0.625};
    EXPECT_NEAR(params.PositionClicked.x, onMap.x, 1e-9);
    EXPECT_NEAR(params.PositionClicked.y, onMap.y, 1e-9);
    Point cell = onMap;
    IsoUtils::isoToCart(cell, 2);
    IsoUtils::getTileIndices(cell, 64);
    EXPECT_EQ(params.TileClicked, cell);
    EXPECT_EQ(params.Angle.has_value(), c.heard == IsoEvent::TILE_SWIPED);
    if (params.Angle) {
      EXPECT_DOUBLE_EQ(*params.Angle, 0);
    }
    EXPECT_FALSE(params.StartPositionClicked);
    EXPECT_FALSE(params.EndPositionClicked);
  }
  // Left of the map's left edge (map point (-200, 50), column -1): nothing.
  heard.clear();
  // (-200, 50) on the map is (-50, 150) on the flat plane, which is column -1 and row 2. A cell
  // outside the grid sends no event, even though the cover receives the touch.
  touches.Enqueue(0, platform::display::TouchPhase::Began, 275, 31.25);
  touches.Advance();
  touches.Enqueue(0, platform::display::TouchPhase::Ended, 275, 31.25);
  touches.Advance();
  EXPECT_TRUE(heard.empty());
  // A swipe down and left carries its direction in view coordinates.
  touches.Enqueue(0, platform::display::TouchPhase::Began, 400, 100);
  touches.Advance();
  touches.Enqueue(0, platform::display::TouchPhase::Ended, 300, 200);
  touches.Advance();
  ASSERT_EQ(heard.size(), 1u);
  ASSERT_TRUE(heard[0].second->Angle);
  // The move is (-100, 100) with y pointing down, so the angle is 3/4 of pi, measured from the
  // right towards the bottom.
  EXPECT_DOUBLE_EQ(*heard[0].second->Angle, 3 * std::numbers::pi / 4);
  // The view belongs to the fixture and outlives this local stage, so it is taken off before the
  // stage goes.
  view->RemoveFromParent();
}

TEST_F(IsoViewTest, TheFrameStepCullsTheTwoLayersInTurn) {
  Show(fixture::ViewMap(10, 10, {{"background", {{1, 1}}, "A"}, {"foreground", {{2, 2}}, "A"}}));
  const auto background = view->Map()->GetLayerByName("background");
  const auto foreground = view->Map()->GetLayerByName("foreground");
  view->Map()->x = 400;
  view->Update();
  EXPECT_EQ(foreground->AttachedTiles().size(), 1u) << "the first step culls the foreground";
  EXPECT_TRUE(background->AttachedTiles().empty());
  // The viewport is the view rectangle in map units: -400 / 0.625 = -640 across, with a size of
  // 800 / 0.625 by 400 / 0.625.
  EXPECT_EQ(view->ViewPort(), (platform::display::Rectangle{-640, 0, 1280, 640}));
  view->Update();
  EXPECT_EQ(background->AttachedTiles().size(), 1u);

  auto all = std::make_shared<IsoView>(800, 400, IsoView::RENDER_ALL);
  all->SetMapInfo(fixture::ViewMap(10, 10, {{"foreground", {{2, 2}}, "A"}}));
  all->Update();
  EXPECT_TRUE(all->Map()->GetLayerByName("foreground")->AttachedTiles().empty()) << "render_all culls nothing";
  // In this mode culling happens on request alone, and UpdateView does it for the layer named.
  all->UpdateView("foreground");
  EXPECT_EQ(all->ViewPort(), (platform::display::Rectangle{-320, 0, 640, 480}));
  EXPECT_EQ(all->Map()->GetLayerByName("foreground")->AttachedTiles().size(), 1u);
  // This view was made outside the fixture, so the test has to dispose of it itself.
  all->Dispose();
}

TEST_F(IsoViewTest, RefreshingACellRemakesItsDisplayFromItsRecord) {
  Show(fixture::ViewMap(6, 6, {{"foreground", {{2, 2}}, "A"}}));
  const auto layer = view->Map()->GetLayerByName("foreground");
  // A reference to the tile's entry, which stays in place while its display is swapped. The old
  // display is held separately below so that its disposal can be checked.
  const auto& tile = *layer->AllTiles()[0][2][2];
  const auto before = tile.display;
  ASSERT_TRUE(std::dynamic_pointer_cast<IsoImage>(before));
  auto record = map->GetLayerInfoByName("foreground")->LayerData[0][2][2];
  record->TextureName = "B";
  // The record's derived numbers must be renewed after the name changes and before the refresh,
  // which builds the new display from the record.
  map->GetLayerInfoByName("foreground")->UpdateIntDataForTile(*map, *record);
  view->RefreshTileDisplay(0, 2, 2);
  EXPECT_TRUE(before->IsDisposed());
  ASSERT_TRUE(tile.Armature) << "now the animated texture";
  EXPECT_TRUE(std::dynamic_pointer_cast<IsoSprite>(tile.display));
  view->RefreshTileDisplay(0, 9, 9);  // outside the grid: nothing
  // The remade display is attached by culling, so the layer needs an update before the tile counts
  // as shown.
  view->UpdateView("foreground");
  EXPECT_EQ(layer->AttachedTiles().size(), 1u);
  EXPECT_EQ(tile.TileName, "B");
}

TEST_F(IsoViewTest, AStillGroundFollowsTheViewsSize) {
  auto info = fixture::ViewMap(10, 10);
  auto picture = std::make_shared<platform::display::Image>(platform::display::Texture::Headless(32, 32));
  info->MapBackground = picture;
  info->MapBackgroundStyle = IsoMapInfo::MAP_BACKGROUNDSTYLE_STILL;
  Show(info);
  // A still ground is a direct child of the view, at the bottom, so it neither moves nor scales
  // with the map. A repeated one sits inside the map instead.
  EXPECT_EQ(view->GetChildAt(0), picture);
  EXPECT_EQ(picture->Width(), 800);
  EXPECT_EQ(picture->Height(), 400);
  view->Resize(1000, 500);
  EXPECT_EQ(picture->Width(), 1000);
  EXPECT_EQ(view->ViewWidth(), 1000);
  view->ResizeToFit();
  // (2 * 320 + 640) / 2 = 640 for the width and (2 * 320 - 640) / 2 = 0 for the height.
  EXPECT_EQ(view->ViewWidth(), 640) << "isoToCart of (640, 320)";
  EXPECT_EQ(view->ViewHeight(), 0);
  view->SetMapToZeroCoords();
  EXPECT_EQ(view->Map()->x, 320);
}

TEST_F(IsoViewTest, DisposingTheMapEndsAGlideAndTheNextMapIsFollowedAtOnce) {
  ShowSquare();
  auto target = Target({640, 400});
  view->SetCameraTarget(target, 2000);
  Wait(0.5);
  ASSERT_TRUE(view->IsCameraUpdating());
  // Holding the map and its info keeps both alive after the view lets go, so their state can be
  // read.
  const auto old = view->Map();
  const auto info = old->MapInfo();
  view->DisposeMap();
  EXPECT_EQ(view->Map(), nullptr);
  EXPECT_TRUE(info->IsDisposed());
  EXPECT_TRUE(target->IsDisposed()) << "the map's objects go with it";
  EXPECT_FALSE(view->IsCameraUpdating());
  EXPECT_EQ(view->GetObjectById("t"), nullptr);
  // With no map left, a frame step must pass without touching one.
  view->Update();

  ShowSquare();
  auto next = Target({640, 400});
  view->SetCameraTarget(next, 0);
  // A glide left over from the first map would hold the camera back here. The new map has to be in
  // place after a single step.
  view->Update();
  EXPECT_EQ(Point(view->Map()->x, view->Map()->y), (Point{35, -50}));
  view->Dispose();
  EXPECT_TRUE(view->IsDisposed());
  EXPECT_EQ(view->Map(), nullptr);
  EXPECT_EQ(view->OverMap(), nullptr);
  // Runs past the end of the 2000 ms glide started earlier. A tween still registered would act on
  // the disposed view during this wait.
  Wait(3);
}

}  // namespace
}  // namespace vodurozarorezi::isoengine
