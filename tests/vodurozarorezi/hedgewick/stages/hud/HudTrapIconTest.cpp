// The trap bar and its slots: slots from the line-up, their states by energy and looks, the
// enable animation, taps, and the drag that puts the ghost under the finger (with the drag
// mends: no ghost, no move; a new map ends the drag).
#include <algorithm>

#include "HudFixture.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudBottomPanel.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"

namespace vodurozarorezi::hedgewick::stages::hud {
namespace {

using hud_test::HudTest;
using platform::core::TouchPhase;

// Builds the trap bar from a hero's line-up, feeds it energy and synthetic touches, and checks the
// slots' states, sounds, events and calls to the stage double. The line-up has to be in the root
// double before the bar is made, since the slots exist as soon as it is built. Energy set against
// a slot's cost then moves it between normal and disabled, which in turn decides whether a tap or
// a drag gets through. For drags the double hands out a ghost lying on a scaled map layer and
// records the tiles it is moved to. These three names are what a slot's CurrentState is compared
// with.
constexpr const char* NORMAL = "normal";
constexpr const char* DISABLED = "disabled";
constexpr const char* LOCKED = "locked";

class HudTrapIconTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The base's skip does not stop this method, and HudFactory needs the HUD bundle that a
    // skipped run may lack.
    if (IsSkipped()) return;
    factory = HudFactory();
    texts = std::make_shared<platform::display::Sprite>();
  }
  void TearDown() override {
    // The bar is null in tests that never call Build. It goes before the base clears the clock its
    // slots run on.
    if (bar) bar->Dispose();
    HudTest::TearDown();
  }
  // The bar for a line-up, on the stage at half size with its text layer above it.
  void Build(std::vector<std::int32_t> lineUp) {
    // The hero gets the line-up first, because the bar's slots are checked right after
    // construction with no further call to load them.
    root->hero->TrapsLineUp = std::move(lineUp);
    bar = std::make_shared<HudBottomPanel>(factory, texts, stage);
    auto shown = bar->PanelArmature()->Display();
    shown->scaleX = shown->scaleY = 0.5;
    shown->x = 150;
    shown->y = 250;
    world.GetStage().AddChild(shown);
    // The text layer is added after the bar and so is drawn over it; the slots put their cost
    // numbers there and not inside the bar.
    world.GetStage().AddChild(texts);
  }
  std::vector<std::string> States() const {
    std::vector<std::string> states;
    for (const auto& icon : bar->AllTrapIcon()) states.push_back(icon->CurrentState());
    return states;
  }
  static bool Shown(const HudTrapIcon& icon, const std::string& bone) {
    return icon.SlotArmature()->GetBone(bone)->visible;
  }
  static bool IconShown(const HudTrapIcon& icon, const std::string& bone) {
    // This looks one level deeper than Shown: the bone belongs to the armature nested in the
    // slot's "Icon" bone.
    return icon.SlotArmature()->GetBone("Icon")->GetSlot()->ChildArmature()->GetBone(bone)->visible;
  }
  // The slot's centre on the stage.
  platform::display::Point Centre(std::size_t slot) const {
    // Bounds are asked for in stage space because touches are given in stage points, while the bar
    // is moved and drawn at half size.
    const auto b = bar->AllTrapIcon()[slot]->TrapBone()->Display()->GetBounds(&world.GetStage());
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  void Tap(std::size_t slot) {
    const auto at = Centre(slot);
    world.H().Tap(at.x, at.y);
    Step();
  }
  // A finger down on the slot, then moved to each point (stage points), frame by frame.
  void Drag(std::size_t slot, const std::vector<platform::display::Point>& points, bool lift = true) {
    const auto at = Centre(slot);
    // The same touch id runs from start to lift, so the moves count as one finger. A test that
    // passes lift as false has to go on with id 7.
    world.H().Touch(7, TouchPhase::Began, at.x, at.y);
    Step();
    for (const auto& p : points) {
      world.H().Touch(7, TouchPhase::Moved, p.x, p.y);
      Step();
    }
    if (!lift) return;
    // Without any points the finger lifts where it went down.
    const auto& last = points.empty() ? at : points.back();
    world.H().Touch(7, TouchPhase::Ended, last.x, last.y);
    Step();
  }
  // A ghost on a map layer at (100, 50) drawn at a quarter of its size; the map has 64-point tiles.
  void PlaceMap() {
    stage->SetMap(76);
    mapLayer = std::make_shared<platform::display::Sprite>();
    mapLayer->x = 100;
    mapLayer->y = 50;
    mapLayer->scaleX = mapLayer->scaleY = 0.25;
    // The map goes to the bottom of the stage so that it cannot cover the bar and catch the touch
    // meant for a slot.
    world.GetStage().AddChildAt(mapLayer, 0);
    // The double keeps this quad back until a ghost is asked for. Its parent is the scaled map
    // layer, so a finger's stage point has to be taken through that layer's offset and scale to
    // find the tile.
    stage->ghostOnRequest = std::make_shared<platform::display::Quad>(64, 32);
    mapLayer->AddChild(stage->ghostOnRequest);
  }
  // The stage point over the centre of a tile of that map.
  static platform::display::Point OverTile(int column, int row) {
    // The tile's centre is projected and then put through the layer's quarter scale and offset.
    // Tile (6, 2) has its centre at (416, 160), which projects to (256, 288) and lands on stage
    // point (164, 122).
    const double cx = (column + 0.5) * 64, cy = (row + 0.5) * 64;
    return {100 + (cx - cy) * 0.25, 50 + (cx + cy) / 2 * 0.25};
  }

  std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
  std::shared_ptr<platform::display::Sprite> texts;
  std::shared_ptr<platform::display::Sprite> mapLayer;
  std::shared_ptr<HudBottomPanel> bar;
};

TEST_F(HudTrapIconTest, SlotsFollowTheLineUpAndMoveBetweenNormalAndDisabledByEnergy) {
  std::vector<std::string> traces;
  // The sink is in place before Build, since the unknown id is reported while the slots are made.
  platform::core::SetTraceSink([&](std::string_view line) { traces.emplace_back(line); });
  Build({501, 504, 0, -3, 999});
  // The sink refers to a local list, so it is taken out again before that list can go out of
  // scope.
  platform::core::SetTraceSink({});
  ASSERT_EQ(bar->AllTrapIcon().size(), 5u);
  // The five slots cover a known trap twice, an empty place, a negative id and an id with no trap.
  // The last three all end up locked, and the known ones start out normal before any energy is
  // set.
  EXPECT_EQ(States(), (std::vector<std::string>{NORMAL, NORMAL, LOCKED, LOCKED, LOCKED}))
      << "ids that name no trap give empty slots";
  EXPECT_TRUE(std::any_of(traces.begin(), traces.end(), [](const std::string& t) { return t.find("999") != t.npos; }));

  const auto& spike = *bar->AllTrapIcon()[0];
  EXPECT_EQ(spike.TrapId(), 501u);
  EXPECT_EQ(spike.EnergyCost(), 12u) << "the spike's built-in cost, shown at level 1 when not owned";
  ASSERT_TRUE(spike.EnergyText());
  EXPECT_EQ(spike.EnergyText()->Text()->Text(), "12");
  EXPECT_EQ(spike.EnergyText()->TextSprite()->Parent(), texts.get()) << "drawn in the HUD's text layer";
  EXPECT_EQ(spike.TrapImage()->GetTexture(), world.hudAtlas->GetTexture("TrapIcons/Small/Spike"));
  EXPECT_EQ(spike.TrapDisableImage()->GetTexture(), world.hudAtlas->GetTexture("TrapIcons/Small/SpikeDisable"));
  EXPECT_TRUE(spike.HasRecognisers());
  EXPECT_TRUE(Shown(spike, "Border"));
  EXPECT_FALSE(Shown(spike, "BorderLocked"));
  EXPECT_FALSE(Shown(spike, "EnableAnimation"));
  EXPECT_FALSE(IconShown(spike, "Back"));
  // The picture lies above the slot's frame and under its gloss, the greyed one just under it.
  const auto& icon = *spike.TrapImage()->Parent();
  EXPECT_EQ(icon.GetChildIndex(spike.TrapImage().get()), 4);
  EXPECT_EQ(icon.GetChildIndex(spike.TrapDisableImage().get()), 3);
  EXPECT_TRUE(armature::AnimationClock::Current().Contains(spike.SlotArmature().get()));

  const auto& empty = *bar->AllTrapIcon()[2];
  EXPECT_EQ(empty.EnergyCost(), 0u);
  EXPECT_FALSE(empty.EnergyText()) << "no cost number";
  EXPECT_FALSE(empty.HasRecognisers());
  EXPECT_EQ(empty.TrapImage()->GetTexture(), world.hudAtlas->GetTexture("TrapIcons/Small/TrapLocked"));
  EXPECT_FALSE(empty.TrapDisableImage());
  EXPECT_FALSE(Shown(empty, "Border"));
  EXPECT_TRUE(Shown(empty, "BorderLocked"));
  EXPECT_FALSE(Shown(empty, "EnergyIcon"));
  EXPECT_FALSE(Shown(empty, "EnergyText"));

  struct Case {
    double energy;
    std::vector<std::string> states;
  };
  // A slot is normal when the energy is at least its cost. At 12 the first trap can just be paid
  // for, at 11 it cannot; the second is normal at 35 and disabled at 34. Going from 11 to 34 also
  // checks the way back from disabled.
  for (const auto& c : std::vector<Case>{{35, {NORMAL, NORMAL}},
                                         {12, {NORMAL, DISABLED}},
                                         {11, {DISABLED, DISABLED}},
                                         {34, {NORMAL, DISABLED}},
                                         {0, {DISABLED, DISABLED}}}) {
    SCOPED_TRACE(c.energy);
    bar->UpdateEnergy(c.energy, 50);
    auto states = c.states;
    // The three locked slots stay locked whatever the energy is.
    states.insert(states.end(), 3, LOCKED);
    EXPECT_EQ(States(), states);
    EXPECT_EQ(bar->EnergyText()->Text()->Text(), interfaces::components::WidgetText::Number(c.energy));
  }
  // The last row left the energy at 0, so the spike must now show its greyed look.
  EXPECT_TRUE(IconShown(spike, "BackDisable"));
  EXPECT_FALSE(spike.TrapImage()->visible);
  EXPECT_TRUE(spike.TrapDisableImage()->visible);

  // The gauge: at once without animation, else in a quarter second.
  const double full = bar->EnergyBar()->BarBack()->Width();
  // 25 of 50 is half the gauge, and without animation the width has to be right straight after the
  // call.
  bar->UpdateEnergy(25, 50, false);
  EXPECT_NEAR(bar->EnergyBar()->BarInner()->Width(), full / 2, 1e-9);
  bar->UpdateEnergy(50, 50);
  // The value has risen to full, but no frame has run yet, so the bar must still have its old
  // width.
  EXPECT_NEAR(bar->EnergyBar()->BarInner()->Width(), full / 2, 1e-9);
  Step(1, 250);
  EXPECT_NEAR(bar->EnergyBar()->BarInner()->Width(), full, 1e-6);
}

TEST_F(HudTrapIconTest, TheEnableAnimationPlaysOnlyFromDisabledToNormal) {
  Build({501, 0, 0, 0, 0});
  const auto& spike = *bar->AllTrapIcon()[0];
  auto flash = spike.SlotArmature()->GetBone("EnableAnimation")->GetSlot()->ChildArmature();
  // The slot is normal from the start, so 20 against a cost of 12 changes no state and must not
  // set off the flash.
  bar->UpdateEnergy(20, 50);
  EXPECT_FALSE(Playing(HudTrapIcon::ENABLE_SOUND)) << "normal again is nothing new";
  EXPECT_FALSE(Shown(spike, "EnableAnimation"));

  bar->UpdateEnergy(11, 50);
  EXPECT_FALSE(Playing(HudTrapIcon::ENABLE_SOUND));
  // One point more makes 12, exactly the cost, and this step from disabled to normal is the one
  // that plays.
  bar->UpdateEnergy(12, 50);
  EXPECT_TRUE(Playing(HudTrapIcon::ENABLE_SOUND));
  EXPECT_TRUE(Shown(spike, "EnableAnimation"));
  EXPECT_EQ(flash->GetAnimation().LastAnimationName(), "start");
  EXPECT_TRUE(flash->GetAnimation().IsPlaying());
  EXPECT_FALSE(IconShown(spike, "BackDisable"));
  EXPECT_TRUE(spike.TrapImage()->visible);
  EXPECT_FALSE(spike.TrapDisableImage()->visible);

  // The test tones last ten seconds, so the one just started would still count as playing and
  // spoil the next check.
  Silence();
  bar->UpdateEnergy(30, 50);
  EXPECT_FALSE(Playing(HudTrapIcon::ENABLE_SOUND)) << "once per step from disabled";
}

TEST_F(HudTrapIconTest, ATapSendsTheSlotUnlessItIsDisabled) {
  Build({501, 0, 0, 0, 0});
  std::vector<std::shared_ptr<HudTrapIcon>> tapped;
  bar->AddEventListener(HudEvent::TRAP_TAPPED, [&](platform::core::Event& e) {
    // The event has to carry a shared pointer of exactly this type, as the cast throws on anything
    // else.
    auto slot = std::any_cast<std::shared_ptr<HudTrapIcon>>(e.params);
    tapped.push_back(slot);
  });
  Tap(0);
  ASSERT_EQ(tapped.size(), 1u);
  EXPECT_EQ(tapped[0], bar->AllTrapIcon()[0]) << "the bar re-sends the slot's event unchanged";
  EXPECT_TRUE(Playing(HudTrapIcon::CLICK_SOUND));
  EXPECT_TRUE(stage->ghostRequests.empty()) << "the stage asks for the ghost on the event";

  Silence();
  // No energy disables the slot, so the next tap must give neither an event nor a click.
  bar->UpdateEnergy(0, 50);
  Tap(0);
  EXPECT_EQ(tapped.size(), 1u);
  EXPECT_FALSE(Playing(HudTrapIcon::CLICK_SOUND));
  Tap(1);  // a locked slot has no recognisers
  EXPECT_EQ(tapped.size(), 1u);
}

TEST_F(HudTrapIconTest, ADragAsksForOneGhostNextToTheHeroThenKeepsItUnderTheFinger) {
  Build({501, 0, 0, 0, 0});
  PlaceMap();
  stage->heroTile = {40, 44};
  int taps = 0;
  bar->AddEventListener(HudEvent::TRAP_TAPPED, [&](platform::core::Event&) { ++taps; });
  // The first move both asks for the ghost and places it; the later two only move it. That makes
  // one request but three recorded tiles.
  Drag(0, {OverTile(3, 3), OverTile(6, 2), OverTile(6, 9)});
  ASSERT_EQ(stage->ghostRequests.size(), 1u);
  EXPECT_EQ(stage->ghostRequests[0].trapId, 501u);
  EXPECT_EQ(stage->ghostRequests[0].tile, (spawns::TilePoint{40, 45})) << "one row below the hero";
  EXPECT_EQ(stage->ghostTiles, (std::vector<spawns::TilePoint>{{3, 3}, {6, 2}, {6, 9}}));
  EXPECT_EQ(taps, 0) << "a drag is no tap";
  EXPECT_TRUE(Playing(HudTrapIcon::CLICK_SOUND));

  // Disabled, the slot swallows the drag.
  stage->ghostRequests.clear();
  stage->ghostTiles.clear();
  // With 5 energy against a cost of 12 the slot is disabled. Both records were cleared above, so
  // any entry would come from this drag.
  bar->UpdateEnergy(5, 50);
  Drag(0, {OverTile(3, 3), OverTile(6, 2)});
  EXPECT_TRUE(stage->ghostRequests.empty());
  EXPECT_TRUE(stage->ghostTiles.empty());
}

TEST_F(HudTrapIconTest, ADragWithoutAGhostMovesNothing) {
  Build({501, 0, 0, 0, 0});
  PlaceMap();
  auto ghost = stage->ghostOnRequest;
  // The placer gives no ghost at all.
  stage->ghostOnRequest.reset();
  Drag(0, {OverTile(3, 3), OverTile(6, 2)});
  // Two moves make one request: a drag that got no ghost does not ask again.
  EXPECT_EQ(stage->ghostRequests.size(), 1u);
  EXPECT_TRUE(stage->ghostTiles.empty());

  // The ghost goes while the finger is still down: the drag moves nothing from then on.
  stage->ghostOnRequest = ghost;
  // The finger stays down so that the ghost can vanish halfway through the drag.
  Drag(0, {OverTile(3, 3)}, false);
  // Only the double's current ghost is dropped, as if it had been taken away during the drag.
  stage->ghost.reset();
  world.H().Touch(7, TouchPhase::Moved, OverTile(6, 2).x, OverTile(6, 2).y);
  Step();
  world.H().Touch(7, TouchPhase::Ended, OverTile(6, 2).x, OverTile(6, 2).y);
  Step();
  // The single tile is from the move made while the ghost was there; neither the later move nor
  // the lift adds one.
  EXPECT_EQ(stage->ghostTiles, (std::vector<spawns::TilePoint>{{3, 3}}));
}

TEST_F(HudTrapIconTest, ANewMapEndsTheDrag) {
  MakeHud();
  stage->online = false;
  bar.reset();
  auto panel = hud->BottomPanel();
  PlaceMap();
  // The slot is taken from the whole HUD's own panel, as Centre reads the bar that only Build
  // makes.
  const auto slot = panel->AllTrapIcon()[0]->TrapBone()->Display()->GetBounds(&world.GetStage());
  const platform::display::Point from{slot.x + slot.width / 2, slot.y + slot.height / 2};
  world.H().Touch(7, TouchPhase::Began, from.x, from.y);
  Step();
  world.H().Touch(7, TouchPhase::Moved, OverTile(3, 3).x, OverTile(3, 3).y);
  Step();
  EXPECT_EQ(stage->ghostTiles.size(), 1u);
  // SetMinimap is called between two moves of the same finger, so the slot still gets touches that
  // belong to the drag it has to forget.
  hud->SetMinimap(world.season);  // the season changes under the finger
  world.H().Touch(7, TouchPhase::Moved, OverTile(6, 2).x, OverTile(6, 2).y);
  Step();
  world.H().Touch(7, TouchPhase::Ended, OverTile(6, 2).x, OverTile(6, 2).y);
  Step();
  EXPECT_EQ(stage->ghostTiles.size(), 1u) << "the old drag moves nothing on the new map";

  // A new touch id makes this a new finger. The count of two requests is the one from the first
  // drag plus this one, which shows that ending the old drag left the slot usable.
  world.H().Touch(8, TouchPhase::Began, from.x, from.y);
  Step();
  world.H().Touch(8, TouchPhase::Moved, OverTile(6, 2).x, OverTile(6, 2).y);
  Step();
  EXPECT_EQ(stage->ghostRequests.size(), 2u) << "a new drag works";
  EXPECT_EQ(stage->ghostTiles.back(), (spawns::TilePoint{6, 2}));
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::hud
