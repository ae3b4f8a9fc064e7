// The trap placer: range marks, tints and the grey accept button, "select" only on a free tile,
// "change" on grab and on every move, cancel and the tutorial's override, tiles kept on the
// grid, and the end of a placement.
#include <gtest/gtest.h>

#include <cmath>

#include "../GameWorldFixture.h"
#include "platform/display/Image.h"
#include "platform/gesture/Gesture.h"
#include "vodurozarorezi/hedgewick/stages/trapsetter/TrapSetter.h"
#include "vodurozarorezi/isoengine/IsoEvent.h"

namespace vodurozarorezi::hedgewick::stages::trapsetter {
namespace {

using fixture::Point;
using isovellobject::VellObjectType;
using isovellobject::fixture::Node;
using isovellobject::fixture::Unit;
using platform::display::TouchPhase;

// Runs one placer on the fixture's stage and appends the type of each select, change and cancel it
// sends to `events`, so a test can check how often and in which order they came. Ghosts come from
// Ghost, reach the placer through Show, and blocked cells are set up with Block.
class TrapSetterTest : public fixture::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    // The placer takes a pointer to the stage, so the base SetUp has to run first.
    setter = std::make_unique<TrapSetter>(&stage);
    // The lambda copies the pointer `type`, not the loop variable by reference; it points at a
    // static constant and stays valid after the loop ends.
    for (const auto* type : {&TrapSetter::SELECT, &TrapSetter::CHANGE, &TrapSetter::CANCEL})
      setter->AddEventListener(*type, [this, type](platform::core::Event&) { events.push_back(*type); });
  }
  void TearDown() override {
    // Disposed while the stage it points to is still up; the base TearDown comes after it.
    setter->Dispose();
    GameWorldFixture::TearDown();
  }
  // A trap ghost with the given attack distances, not on the map.
  std::shared_ptr<Unit> Ghost(double trigger = 100, double follow = 0, double overwrite = 0) {
    auto trap = std::make_shared<Unit>("trap", HeroRecord("x"), &stage, VellObjectType::TRAP);
    auto& attack = *trap->Info->CurrentAttackProperties;
    attack.TriggerAttackDistance = trigger;
    attack.FollowDistance = follow;
    trap->ObjectInfo->OverwriteFollowDistance = overwrite;
    // The layer that Block writes to, so a cell blocked before or after this call is the same cell
    // the ghost is checked against.
    trap->CollisionLayerInfo = Collision();
    trap->SetSkin(stage.map.get(), world->BuildLightArmature("Trap"));
    return trap;
  }
  void Show(const std::shared_ptr<Unit>& trap, Point tile) {
    setter->AddTrapSetter(trap, tile);
    // The ghost is moved to the tile the placer kept, not the one asked for: asked for {4, 16} it
    // stands on {4, 15}.
    trap->MoveToTileNow(*stage.map, setter->TrapPosition());
  }
  void Block(int column, int row) {
    // The layer is indexed by column first, then row; 1 makes the cell blocked.
    Collision()->LayerDataInt[0][static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = 1;
  }
  // Reads the colour of the armature's first slot, so the skin must have at least one slot. A
  // first slot that shows no Image reads as 0.
  static std::uint32_t Tint(const Unit& trap) {
    const auto image =
        std::dynamic_pointer_cast<platform::display::Image>(trap.ObjectArmature()->Slots().front()->Display());
    return image ? image->Color() : 0;
  }
  // A tap on a button: down and up `travel` px apart.
  void Tap(const std::shared_ptr<platform::display::Image>& button, double travel = 0) {
    Touch(button, TouchPhase::Began, {1, 1});
    // Touch takes points in the button's own coordinates, so the travel is divided by its scale:
    // at a scale of 0.5, 10 px on screen are 20 units inside the button.
    Touch(button, TouchPhase::Ended, {1 + travel / button->scaleX, 1});
  }
  int Count(const std::string& type) const { return static_cast<int>(std::count(events.begin(), events.end(), type)); }

  std::unique_ptr<TrapSetter> setter;
  std::vector<std::string> events;
};

TEST_F(TrapSetterTest, RangeMarksShowTheLargerDistanceOrTheOverwriteAboveOneTile) {
  struct Case {
    std::string name;
    double trigger, follow, overwrite, shown;
  };
  // The limit is one tile of 64 and is exclusive: 64 shows nothing, 65 shows 65. Otherwise the
  // larger of trigger and follow counts, 180 over 100, unless an overwrite is set, which wins even
  // when smaller, 120 over 300.
  const Case cases[] = {{"exactly a tile", 64, 0, 0, 0},
                        {"a pixel more", 65, 0, 0, 65},
                        {"follow larger", 100, 180, 0, 180},
                        {"overwrite wins", 300, 300, 120, 120}};
  for (const auto& c : cases) {
    const auto trap = Ghost(c.trigger, c.follow, c.overwrite);
    Show(trap, {5, 5});
    EXPECT_EQ(setter->RangeShown(), c.shown) << c.name;
    EXPECT_EQ(setter->TrapRangeInner()->Parent() != nullptr, c.shown > 0) << c.name;
    if (c.shown > 0) {
      EXPECT_EQ(setter->TrapRangeInner()->Parent(), view->Map()->OverBackgroundSprite().get());
      // A circle on the ground is half as high as it is wide in the isometric view.
      EXPECT_NEAR(setter->TrapRangeLine()->scaleY, 0.5, 1e-12);
    }
    // Ends this placement so that the next case starts with a fresh ghost and no marks left on the
    // map.
    setter->RemoveTrapSetter();
  }
}

TEST_F(TrapSetterTest, TheGhostIsWhiteOnAFreeTileAndRedWithAGreyAcceptOnABlockedOne) {
  Block(7, 7);
  const auto trap = Ghost();
  Show(trap, {5, 5});
  EXPECT_EQ(trap->Parent(), view->Map()->OverSprite().get());
  EXPECT_DOUBLE_EQ(trap->alpha, TrapSetter::GHOST_ALPHA);
  // Child 0 is drawn first, so the ghost's own picture covers the arrow.
  EXPECT_EQ(trap->GetChildAt(0), setter->ArrowTrapImage()) << "the arrow under the ghost";
  EXPECT_EQ(setter->TrapInterface()->Parent(), view->OverMap().get());
  EXPECT_FALSE(setter->TrapPositionCollision());
  EXPECT_EQ(Tint(*trap), TrapSetter::FREE_TINT);
  EXPECT_FALSE(setter->AcceptTrapGrayImage()->visible);
  setter->UpdateTrapPosition({7, 7});
  EXPECT_TRUE(setter->TrapPositionCollision());
  EXPECT_EQ(Tint(*trap), TrapSetter::BLOCKED_TINT);
  EXPECT_TRUE(setter->AcceptTrapGrayImage()->visible);
  // An untouchable image is passed over by hit testing, so the grey picture itself can't take a
  // tap.
  EXPECT_FALSE(setter->AcceptTrapGrayImage()->touchable);
}

TEST_F(TrapSetterTest, AcceptSendsSelectOnlyOnAFreeTileAndOnlyForAShortTap) {
  Block(7, 7);
  const auto trap = Ghost();
  Show(trap, {7, 7});
  Tap(setter->AcceptTrapImage());
  // The tap is a proper short one; the blocked tile is the only reason nothing is sent.
  EXPECT_EQ(Count(TrapSetter::SELECT), 0) << "a red ghost is not accepted";
  setter->UpdateTrapPosition({6, 7});
  events.clear();
  Tap(setter->AcceptTrapImage());
  EXPECT_EQ(Count(TrapSetter::SELECT), 1);
  // The allowed travel is four times the gesture slop. Two pixels beyond it the count stays at 1,
  // one pixel within it the count rises to 2, which pins the limit from both sides.
  const double tolerance = 4 * platform::gesture::Gesture::Slop();
  Tap(setter->AcceptTrapImage(), tolerance + 2);
  EXPECT_EQ(Count(TrapSetter::SELECT), 1) << "a finger that travelled does nothing";
  Tap(setter->AcceptTrapImage(), tolerance - 1);
  EXPECT_EQ(Count(TrapSetter::SELECT), 2);
  Tap(setter->CancelTrapImage());
  EXPECT_EQ(Count(TrapSetter::CANCEL), 1);
}

TEST_F(TrapSetterTest, GrabbingTheGhostSendsChangeAndSoDoesEveryMove) {
  const auto trap = Ghost();
  Show(trap, {5, 5});
  Touch(trap, TouchPhase::Began);
  EXPECT_TRUE(setter->dragTrap);
  // Compares the whole list, not a count: grabbing sends exactly one change, and showing the ghost
  // before it sent nothing.
  ASSERT_EQ(events, std::vector<std::string>{TrapSetter::CHANGE});
  // The finger over the middle of cell (8, 6), twice.
  Point flat{8.5 * 64, 6.5 * 64};
  // Converts the point in place from flat map units to the isometric plane. Column 8 spans 512 to
  // 576 in flat units, so 8.5 * 64 = 544 is its middle, and 416 is the middle of row 6.
  isoengine::IsoUtils::cartToIso(flat, 2);
  // The ghost moves under the finger: each move is given where the ghost then stands.
  for (int i = 0; i < 2; ++i) Touch(trap, TouchPhase::Moved, trap->GlobalToLocal(trap->Parent()->LocalToGlobal(flat)));
  // One change from the grab and one from each of the two moves.
  EXPECT_EQ(Count(TrapSetter::CHANGE), 3) << "the same tile twice still sends change twice";
  EXPECT_EQ(setter->TrapPosition(), (Point{8, 6}));
  // The ghost is drawn AddPos away from its node, so the offset is taken off before comparing.
  EXPECT_EQ(trap->x - trap->AddPos.x, Node(8, 6).x);
  Touch(trap, TouchPhase::Ended);
  EXPECT_FALSE(setter->dragTrap);
  // After StopDrag the ghost takes no more touches.
  setter->StopDrag();
  // The ghost is still on the map here, so the unchanged count comes from StopDrag and not from a
  // missing ghost.
  Touch(trap, TouchPhase::Began);
  EXPECT_EQ(Count(TrapSetter::CHANGE), 3);
}

TEST_F(TrapSetterTest, TilesAreKeptOnTheGridAndATileThatIsNoCellIsRefused) {
  const auto trap = Ghost();
  // The tile below a hero on the last row.
  Show(trap, {4, 16});
  // The grid has 16 rows, 0 to 15, so row 16 is pulled back to 15.
  EXPECT_EQ(setter->TrapPosition(), (Point{4, 15}));
  EXPECT_FALSE(setter->TrapPositionCollision());
  struct Case {
    Point asked, kept;
  };
  // Each axis is kept within 0 to 15 by itself, and fractions are dropped: 2.7 becomes column 2,
  // -0.5 becomes row 0.
  const Case cases[] = {{{-3, 20}, {0, 15}}, {{16, 2}, {15, 2}}, {{2.7, -0.5}, {2, 0}}};
  for (const auto& c : cases) {
    setter->UpdateTrapPosition(c.asked);
    EXPECT_EQ(setter->TrapPosition(), c.kept) << c.asked.x << ", " << c.asked.y;
  }
  // The moves above sent changes of their own; cleared, the list shows that the NaN tile adds
  // none.
  events.clear();
  setter->UpdateTrapPosition({std::nan(""), 3});
  EXPECT_TRUE(events.empty()) << "no move to a tile that is no cell";
  setter->RemoveTrapSetter();
  // Here the NaN comes at the start of a placement, with no move before it. It counts as blocked,
  // so accept sends nothing.
  Show(Ghost(), {std::nan(""), 3});
  EXPECT_TRUE(setter->TrapPositionCollision());
  Tap(setter->AcceptTrapImage());
  EXPECT_EQ(Count(TrapSetter::SELECT), 0);
}

TEST_F(TrapSetterTest, TheTutorialsOverrideTileIsTheOnlyFreeOneAndCancelIsDead) {
  Block(9, 9);
  const auto trap = Ghost();
  Show(trap, {5, 5});
  // Takes effect at once, without a move: {5, 5} is free on the map but is no longer the permitted
  // tile.
  setter->OverrideManuallyCollision(Point{9, 9});
  EXPECT_TRUE(setter->TrapPositionCollision()) << "a free tile elsewhere is red";
  setter->UpdateTrapPosition({9, 9});
  EXPECT_FALSE(setter->TrapPositionCollision()) << "the override tile is white though blocked";
  Tap(setter->CancelTrapImage());
  EXPECT_EQ(Count(TrapSetter::CANCEL), 0);
  // Without a tile the override ends. The ghost still stands on {9, 9}, which is blocked again,
  // and cancel works as before.
  setter->OverrideManuallyCollision();
  EXPECT_TRUE(setter->TrapPositionCollision());
  Tap(setter->CancelTrapImage());
  EXPECT_EQ(Count(TrapSetter::CANCEL), 1);
}

TEST_F(TrapSetterTest, TheButtonsFollowTheGhostAndRemovingEndsThePlacement) {
  const auto trap = Ghost(200);
  Show(trap, {6, 6});
  view->Map()->x = 400;  // the ghost in the middle of the view
  // The map was shifted by hand, so the buttons are placed again before they are measured.
  setter->PlaceTrapInterface();
  const auto& buttons = setter->TrapInterface();
  // The ghost's node, with AddPos taken off, and 16 further down; the range marks are expected at
  // this same point.
  const Point cell{trap->x - trap->AddPos.x, trap->y - trap->AddPos.y + 16};
  const Point onScreen = trap->Parent()->LocalToGlobal(cell);
  const auto cancel = setter->CancelTrapImage()->GetBounds(nullptr);
  const auto accept = setter->AcceptTrapImage()->GetBounds(nullptr);
  // Cancel stands on the left and accept on the right, so the middle of the pair lies halfway
  // between cancel's left edge and accept's right edge.
  EXPECT_NEAR((cancel.x + accept.x + accept.width) / 2, onScreen.x, 1e-6) << "centred over the ghost";
  EXPECT_LT(accept.y + accept.height, onScreen.y) << "above its feet";
  EXPECT_NEAR(setter->TrapRangeInner()->x, cell.x, 1e-9);
  EXPECT_NEAR(setter->TrapRangeInner()->y, cell.y, 1e-9);

  setter->RemoveTrapSetter();
  EXPECT_FALSE(setter->GetTrap());
  // The last tile can still be read after the placement has ended.
  EXPECT_EQ(setter->TrapPosition(), (Point{6, 6}));
  EXPECT_FALSE(trap->Parent());
  EXPECT_DOUBLE_EQ(trap->alpha, 1);
  EXPECT_EQ(Tint(*trap), TrapSetter::FREE_TINT);
  EXPECT_FALSE(buttons->Parent());
  EXPECT_FALSE(setter->TrapRangeInner()->Parent());
  events.clear();
  // The button and the ghost still exist, held by the placer and by the test, so touches can be
  // sent to them directly although they are off the display.
  Tap(setter->AcceptTrapImage());
  Touch(trap, TouchPhase::Began);
  EXPECT_TRUE(events.empty()) << "nothing listens any more";
}

// Wherever the ghost is, and wherever the camera has taken it, both buttons are whole on the
// view and above the controls along the bottom of the screen.
TEST_F(TrapSetterTest, TheButtonsStayOnTheViewAndAboveTheBottomControlsWhereverTheGhostIs) {
  // The controls take the screen from y = 300 down, so that is the lowest edge a button may reach.
  stage.bottomControlsTop = 300;
  const auto trap = Ghost();
  Show(trap, {0, 0});
  // Counts ghosts whose feet are under the controls. Without at least one of them the lower limit
  // would never be put to the test.
  int placedBelow = 0;
  for (const Point camera : {Point{0, 0}, Point{-500, -300}, Point{400, 250}}) {
    view->Map()->x = camera.x;
    view->Map()->y = camera.y;
    for (int column = 0; column < 16; ++column)
      for (int row = 0; row < 16; ++row) {
        // Each of the 256 tiles is tried under three cameras, 768 placements in all, many of them
        // with the ghost off the screen or near its edge.
        setter->UpdateTrapPosition({static_cast<double>(column), static_cast<double>(row)});
        setter->PlaceTrapInterface();
        const Point feet = trap->Parent()->LocalToGlobal({trap->x, trap->y});
        if (feet.y > 300) ++placedBelow;
        for (const auto& button : {setter->CancelTrapImage(), setter->AcceptTrapImage()}) {
          const auto b = button->GetBounds(nullptr);
          SCOPED_TRACE(testing::Message() << "tile " << column << "," << row << " camera " << camera.x);
          // The view is 800 wide; the 1e-6 only absorbs rounding.
          EXPECT_GE(b.x, -1e-6);
          EXPECT_GE(b.y, -1e-6);
          EXPECT_LE(b.x + b.width, 800 + 1e-6);
          EXPECT_LE(b.y + b.height, 300 + 1e-6);
        }
      }
  }
  EXPECT_GT(placedBelow, 0) << "some ghosts stood under the controls";
}

// A touch just beside a button is the placer's: it sends nothing and never reaches the map.
TEST_F(TrapSetterTest, ATouchBesideTheButtonsSendsNothingAndDoesNotReachTheMap) {
  const auto trap = Ghost();
  Show(trap, {6, 6});
  view->Map()->x = 400;
  setter->PlaceTrapInterface();
  int mapTaps = 0;
  // A tap that got through to the map would arrive as this event.
  view->AddEventListener(isoengine::IsoEvent::TILE_CLICKED, [&](platform::core::Event&) { ++mapTaps; });
  const auto cancel = setter->CancelTrapImage()->GetBounds(nullptr);
  const auto accept = setter->AcceptTrapImage()->GetBounds(nullptr);
  events.clear();
  for (const Point beside : {Point{cancel.x - 4, cancel.y + cancel.height / 2},
                             Point{accept.x + accept.width + 4, accept.y + accept.height / 2},
                             Point{accept.x + accept.width / 2, accept.y + accept.height + 4}}) {
    // Finds what a finger at this point would really land on, so the touch goes to that object and
    // not to one chosen by the test.
    const auto target = view->HitTest(view->GlobalToLocal(beside));
    ASSERT_TRUE(target) << beside.x << "," << beside.y;
    Touch(target, TouchPhase::Began, target->GlobalToLocal(beside));
    // Time passes between down and up, as in a real tap, so the map gets the chance to recognise
    // one.
    h.Step(1, 16);
    Touch(target, TouchPhase::Ended, target->GlobalToLocal(beside));
  }
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(mapTaps, 0) << "the hero is not walked away";
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::trapsetter
