// The minimap: the projection and its ratio, icons in slices of ten, the warning pins' timing and
// fill, the forced clean-up, the icon sort and the help beacons.
#include <cmath>

#include "HudFixture.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudMinimap.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"

namespace vodurozarorezi::hedgewick::stages::hud {
namespace {

using hud_test::HudTest;
using Kind = MinimapObject::Kind;

// Sets up a HudMinimap on the spring art and a stage double, fills the double's lists of objects,
// spots and players by hand, and checks what the next Update makes of them. Update takes one slice
// of the objects for icons and looks at the spots for pins, so the number of Update calls made so
// far decides what a test sees. Pins follow the clock that a test writes into each spot, while
// beacons follow the frames run by Step. The minimap shares the armature pool and the animation
// clock with the fixture, so it has to be disposed before the base clears them.
class HudMinimapTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // A skip in the base only returns from the base's SetUp, so this check is needed before the
    // season's art, which may be missing, is used.
    if (IsSkipped()) return;
    minimap = std::make_shared<HudMinimap>(world.season, stage);
    world.GetStage().AddChild(minimap->Display());
    // The map comes before UpdateScaleRatio, which works the ratio out from the map's size; the
    // other way round the projection would not fit this map.
    stage->SetMap(76);
    minimap->UpdateScaleRatio();
    for (const std::string id : {"local", "mate"}) {
      auto player = std::make_shared<info::PlayerInfo>();
      player->InfoUser = std::make_shared<users::UserInfo>();
      player->InfoUser->Id = id;
      stage->players.push_back(player);
    }
  }
  void TearDown() override {
    // The pointer is null after a skip. Disposal goes first so that pins hand their armatures back
    // before the base empties the pool.
    if (minimap) minimap->Dispose();
    HudTest::TearDown();
  }
  // A spot whose only burst starts `startAt` ms into its clock, at a location starting on the tile.
  std::shared_ptr<spawns::SpawnSpot> Spot(std::int32_t index, std::int32_t startAt, spawns::TilePoint tile = {3, 20}) {
    auto location = std::make_shared<spawns::SpawnSpotInfo>("Spot" + std::to_string(index));
    // The path has two tiles so that a test can tell which one carries the pin: it is the first.
    location->AddPath({tile, {tile.x + 1, tile.y}});
    auto spot = std::make_shared<spawns::SpawnSpot>(location, index);
    spot->AddSpotWave(std::make_shared<spawns::SpawnSpotWave>(startAt, 3, 1000));
    stage->spots.push_back(spot);
    return spot;
  }
  std::vector<std::size_t> Visits() {
    // Clearing the double's record first leaves just the indices of this one Update. Each call
    // also moves the minimap on to its next slice.
    stage->visited.clear();
    minimap->Update();
    return stage->visited;
  }
  static std::vector<std::size_t> Range(std::size_t from, std::size_t to) {
    std::vector<std::size_t> out;
    // The end is left out: Range(20, 25) gives 20, 21, 22, 23 and 24.
    for (std::size_t i = from; i < to; ++i) out.push_back(i);
    return out;
  }
  std::vector<std::string> IconOrder() const {
    std::vector<std::string> ids;
    // Each icon's name holds its object's id, and the order of the children is the drawing order,
    // so a later id lies in front.
    for (const auto& child : minimap->MapObjectSprite()->Children()) ids.push_back(child->name);
    return ids;
  }

  std::shared_ptr<HudMinimap> minimap;
};

TEST_F(HudMinimapTest, ProjectsWithTheRatioOfTheMapToThePanel) {
  // SetUp has already given the stage its map, yet a new minimap keeps the default ratio until its
  // own UpdateScaleRatio is called.
  auto fresh = std::make_shared<HudMinimap>(world.season, stage);
  EXPECT_EQ(fresh->MapScaleRatio(), HudMinimap::DEFAULT_RATIO) << "before the stage has a map";
  fresh->Dispose();

  const double unscaled = minimap->Display()->Width() / minimap->Display()->scaleX;
  // An isometric map of 76 tiles reaches 76 * 64 points to either side, 9728 in all. The quotient
  // is cut to a whole number: a panel 200 points wide would give 48.64 and so 48.
  const auto ratio = static_cast<std::int32_t>(std::trunc(64.0 * 76 * 2 / unscaled));
  EXPECT_EQ(minimap->MapScaleRatio(), ratio);
  const double half = minimap->MiniMapSize().x / 2;
  EXPECT_GT(half, 0);
  struct Case {
    double x, y, px, py;
  };
  // The map's origin lands at the middle of the panel's top edge, 5 points in. Ten ratios to the
  // left become 10 panel points, and four ratios down turn y from 5 into 9.
  for (const auto& c : {Case{0, 0, 5 + half, 5}, Case{-10.0 * ratio, 4.0 * ratio, 5 + half - 10, 9},
                        Case{1.5 * ratio, 0.5 * ratio, 6.5 + half, 5.5}}) {
    const auto at = minimap->Project(c.x, c.y);
    EXPECT_NEAR(at.x, c.px, 1e-9);
    EXPECT_NEAR(at.y, c.py, 1e-9);
  }
  // A tile goes through its flat corner and the isometric projection first.
  const auto tile = minimap->ProjectTile({10, 4});
  // The corner of tile (10, 4) is (640, 256) on the flat map, which the isometric step turns into
  // (384, 448).
  const auto expected = minimap->Project(640 - 256, (640 + 256) / 2.0);
  EXPECT_NEAR(tile.x, expected.x, 1e-9);
  EXPECT_NEAR(tile.y, expected.y, 1e-9);

  stage->SetMap(1, 8);  // narrower than the panel: one map point to one panel point
  minimap->UpdateScaleRatio();
  // Cut to a whole number, a quotient below 1 would be 0, which is no use as a divisor, so the
  // ratio stops at 1.
  EXPECT_EQ(minimap->MapScaleRatio(), 1);
}

TEST_F(HudMinimapTest, IconsComeInSlicesOfTenForHeroesAndMinionsOnly) {
  for (int i = 0; i < 25; ++i) {
    MinimapObject object;
    object.id = "m" + std::to_string(i);
    // Indices 4, 9, 14, 19 and 24 become Other, which leaves 20 of the 25 objects with an icon.
    object.kind = i % 5 == 4 ? Kind::Other : Kind::Minion;
    object.assetTypeId = i % 2 ? 1000 : 1002;  // Blob, Rabbit
    object.x = 100.0 * i;
    object.y = 50.0 * i;
    stage->objects.push_back(object);
  }
  // Both replaced entries were minions, so the count of icons stays 20. The mate stands before the
  // local hero here, so the numbers on the icons cannot come from the order of the objects.
  stage->objects[0] = {Kind::Hero, "mate", 10, 20, 0};
  stage->objects[1] = {Kind::Hero, "local", 30, 40, 0};

  EXPECT_EQ(Visits(), Range(0, 10));
  EXPECT_EQ(Visits(), Range(10, 20));
  // The last slice is cut short at the end of the list, and the next update starts again from 0
  // instead of filling up from the front.
  EXPECT_EQ(Visits(), Range(20, 25));
  EXPECT_EQ(Visits(), Range(0, 10)) << "round again";
  EXPECT_EQ(minimap->AllObjectsInMinimap().size(), 20u) << "traps, projectiles and drops get no icon";

  const auto& atlas = *world.season->GetTextureAtlas("texture");
  EXPECT_EQ(minimap->GetObjectInMinimapById("local")->GetTexture(), atlas.GetTexture("Minimap/Icons/Player1"))
      << "the local hero is number 1 on every device";
  EXPECT_EQ(minimap->GetObjectInMinimapById("mate")->GetTexture(), atlas.GetTexture("Minimap/Icons/Player2"));
  EXPECT_EQ(minimap->GetObjectInMinimapById("m3")->GetTexture(), atlas.GetTexture("Minimap/Icons/Blob"));
  EXPECT_FALSE(minimap->GetObjectInMinimapById("m4"));

  const auto icon = minimap->GetObjectInMinimapById("m7");
  const auto at = minimap->Project(700, 350);
  EXPECT_NEAR(icon->x, at.x, 1e-9);
  EXPECT_NEAR(icon->y, at.y, 1e-9);
  EXPECT_NEAR(icon->pivotX, icon->QuadWidth() / 2, 1e-9) << "placed by its bottom centre";
  EXPECT_NEAR(icon->pivotY, icon->QuadHeight(), 1e-9);
  // An icon moves when its slice comes round again.
  stage->objects[7].x = 0;
  // The last update took 0 to 9, so these two take 10 to 19 and 20 to 24. Object 7 is read again
  // only by the third, and until then its icon stays at the old place.
  Visits();
  Visits();
  EXPECT_NEAR(icon->x, at.x, 1e-9);
  Visits();
  EXPECT_NEAR(icon->x, minimap->Project(0, 350).x, 1e-9);

  minimap->RemoveObjectById("m7");
  EXPECT_FALSE(minimap->GetObjectInMinimapById("m7"));
  // The test still holds the icon, so it can see that removal takes it off the display as well as
  // out of the lookup.
  EXPECT_FALSE(icon->Parent());
  EXPECT_EQ(minimap->AllObjectsInMinimap().size(), 19u);
}

TEST_F(HudMinimapTest, APinFillsForTheLast15SecondsBeforeItsBurstAndNeverGoesBack) {
  auto spot = Spot(2, 30000, {3, 20});
  Spot(5, 60000);
  struct Case {
    double clock;    // the spot's clock: the burst is 30000 - clock ms away
    double percent;  // the pin's fill, -1 for no pin
  };
  // The rows run in order on one spot, as the fill depends on what came before. At 22500 there are
  // 7500 of 15000 ms left, so 50 %. At 20000 the share alone would be 33 %, but the pin keeps 50.
  // At 29000 it is 14000 / 15000, so 93.
  for (const auto& c : std::vector<Case>{{10000, -1},  // 20 s away
                                         {15001, 0},   // 14 999 ms away
                                         {22500, 50},
                                         {20000, 50},  // a sync that puts the spot back: the fill stays
                                         {29000, 93},
                                         {30000, -1}}) {  // the burst begins
    SCOPED_TRACE(c.clock);
    spot->CurrentTime = c.clock;
    minimap->Update();
    auto pin = minimap->GetPinByIndex(2);
    if (c.percent < 0) {
      EXPECT_FALSE(pin);
      continue;
    }
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->CurrentPercent(), c.percent);
    EXPECT_TRUE(pin->IsChecked);
  }
  EXPECT_FALSE(minimap->GetPinByIndex(5)) << "60 s away";

  spot->CurrentTime = 0;
  spot->NextWave();  // no burst left: 0 ms before a wave counts as none
  minimap->Update();
  EXPECT_FALSE(minimap->GetPinByIndex(2));
}

TEST_F(HudMinimapTest, APinSitsOnItsSpotsTileAndComesFromThePool) {
  auto spot = Spot(1, 10000, {12, 30});
  minimap->Update();
  auto pin = minimap->GetPinByIndex(1);
  ASSERT_TRUE(pin);
  // Kept apart from the pin, so that the pool and the clock can still be asked about the armature
  // once the pin is gone.
  const auto pinArmature = pin->PanelArmature();
  EXPECT_TRUE(armature::ArmaturePooler::getInstance()->IsHandedOut(pinArmature.get()));
  EXPECT_TRUE(armature::AnimationClock::Current().Contains(pinArmature.get()));
  EXPECT_EQ(pinArmature->Display()->Parent(), minimap->Display().get());
  const auto at = minimap->ProjectTile({12, 30});
  EXPECT_NEAR(pinArmature->Display()->x, at.x, 1e-9);
  EXPECT_NEAR(pinArmature->Display()->y, at.y, 1e-9);
  // Its fill is the inner "Pin" animation held at the share of its time.
  auto inner = pinArmature->GetBone("Inner")->GetSlot()->ChildArmature();
  const double total = inner->GetAnimation().LastAnimationState()->TotalTime();
  // The fill is held at a whole percent: a third of the total time would miss this tolerance, 0.33
  // of it does not.
  EXPECT_NEAR(pin->FillTime(), total * 0.33, 1e-6) << "5 s of the 15 gone: 33 %";

  // The clock now equals the burst's start, so no time is left and the pin has to go.
  spot->CurrentTime = 10000;
  minimap->Update();
  EXPECT_FALSE(minimap->GetPinByIndex(1));
  EXPECT_FALSE(armature::ArmaturePooler::getInstance()->IsHandedOut(pinArmature.get())) << "back in the pool";
  EXPECT_FALSE(armature::AnimationClock::Current().Contains(pinArmature.get()));

  // The next pin on the same pooled armature starts empty again.
  spot->CurrentTime = 0;
  minimap->Update();
  auto again = minimap->GetPinByIndex(1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->PanelArmature(), pinArmature);
  EXPECT_NEAR(again->FillTime(), total * 0.33, 1e-6);
}

TEST_F(HudMinimapTest, AForcedUpdateDropsThePinsOfSpotsNoLongerActive) {
  for (std::int32_t i = 0; i < 4; ++i) Spot(i, 5000);
  minimap->Update();
  // Each burst is 5 s away, well inside the 15 s window, so all four spots have pins.
  ASSERT_EQ(minimap->AllMinimapPin().size(), 4u);
  // After a sync from the host the two middle spots, side by side in the list, are no longer active.
  stage->spots.erase(stage->spots.begin() + 1, stage->spots.begin() + 3);
  minimap->Update();
  EXPECT_EQ(minimap->AllMinimapPin().size(), 4u) << "an update without force keeps them";
  minimap->Update(true);
  // The two dropped pins were neighbours, so a loop that steps past the next entry after each
  // removal would leave one behind and fail here.
  ASSERT_EQ(minimap->AllMinimapPin().size(), 2u);
  EXPECT_TRUE(minimap->GetPinByIndex(0));
  EXPECT_TRUE(minimap->GetPinByIndex(3));

  stage->hasSpots = false;  // no current wave
  minimap->Update();
  // Having no wave at all follows the same rule as a missing spot: pins stay until an update is
  // forced.
  EXPECT_EQ(minimap->AllMinimapPin().size(), 2u);
  minimap->Update(true);
  EXPECT_TRUE(minimap->AllMinimapPin().empty());
}

TEST_F(HudMinimapTest, IconsAreSortedOnTheFirstUpdateEverySixthAfterAndWhenOneIsAdded) {
  stage->objects = {{Kind::Minion, "a", 0, 100, 1000}, {Kind::Minion, "b", 0, 200, 1000}};
  minimap->Update();
  EXPECT_EQ(IconOrder(), (std::vector<std::string>{"a", "b"}));
  // With y at 300, "a" now belongs after "b" at 200, but the order has to wait for the next sort.
  stage->objects[0].y = 300;
  for (int update = 2; update <= 6; ++update) {
    minimap->Update();
    EXPECT_EQ(IconOrder(), (std::vector<std::string>{"a", "b"})) << "update " << update;
  }
  minimap->Update();
  EXPECT_EQ(IconOrder(), (std::vector<std::string>{"b", "a"})) << "the seventh";
  stage->objects[1].y = 400;
  minimap->Update();
  EXPECT_EQ(IconOrder(), (std::vector<std::string>{"b", "a"}));
  stage->objects.push_back({Kind::Minion, "c", 0, 50, 1000});
  minimap->Update();
  // This is the ninth update, not one of the regular sorts; the new icon brings the sort on. By y
  // the order is 50, 300, 400.
  EXPECT_EQ(IconOrder(), (std::vector<std::string>{"c", "a", "b"})) << "an icon came";
}

TEST_F(HudMinimapTest, ABeaconPingsAndLastsAsLongAsItsAnimation) {
  Spot(0, 5000);
  // The update makes a pin first, so that the disposal further down has one to give back.
  minimap->Update();
  minimap->AddBeacon({41, 47});
  ASSERT_EQ(minimap->Beacons().size(), 1u);
  const auto beacon = minimap->Beacons()[0];
  const auto shown = beacon->PanelArmature()->Display();
  EXPECT_EQ(minimap->Display()->GetChildIndex(shown.get()), 1) << "over the map picture, under the icons";
  EXPECT_DOUBLE_EQ(shown->scaleX, 1.5);
  const auto at = minimap->ProjectTile({41, 47});
  EXPECT_NEAR(shown->x, at.x, 1e-9);
  EXPECT_TRUE(Playing(MinimapBeacon::SOUND));
  EXPECT_NEAR(beacon->Duration(), 2, 1e-6);
  // Nineteen frames make 1.9 s of the beacon's 2 s, so it must still be there; two more reach 2.1
  // s and it must be gone.
  Step(19, 100);
  EXPECT_EQ(minimap->Beacons().size(), 1u);
  Step(2, 100);
  EXPECT_TRUE(minimap->Beacons().empty());
  EXPECT_FALSE(shown->Parent());

  // Disposal takes everything: pins back to the pool, icons, beacons; twice is harmless.
  minimap->AddBeacon({1, 1});
  // The armature is fetched before Dispose, which empties the list of pins it is found through.
  auto pinArmature = minimap->GetPinByIndex(0)->PanelArmature();
  minimap->Dispose();
  EXPECT_FALSE(armature::ArmaturePooler::getInstance()->IsHandedOut(pinArmature.get()));
  EXPECT_TRUE(minimap->AllMinimapPin().empty());
  EXPECT_TRUE(minimap->Beacons().empty());
  EXPECT_FALSE(minimap->Display());
  minimap->Dispose();
  minimap->Update();
  // Three seconds pass the end of the beacon that was cut off by the disposal, so a call left over
  // from it would come up here.
  Step(30, 100);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::hud
