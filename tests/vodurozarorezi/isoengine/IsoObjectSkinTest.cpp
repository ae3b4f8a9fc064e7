// The movable map object's presentation: the skin and its measures, the facing table, mirroring
// and transposed extents, hop timing, pauses between walk cycles, view culling and the
// see-through rule, alpha, pause and resume, and the armature's release.
#include <gtest/gtest.h>

#include "MoverFixture.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"

namespace vodurozarorezi::isoengine {
namespace {

using fixture::Node;
using platform::display::Point;
using Path = IsoObject::Path;

// Reaches the protected facing operations and counts the hop hooks.
class Figure : public IsoObject {
 public:
  Figure(std::string id, std::int32_t type, std::shared_ptr<IsoLayerInfo> layer, bool extents = false)
      : IsoObject(std::move(id), type, std::move(layer)) {
    // The arguments run minX, maxX, minY, maxY. The long y range against the narrow x range makes
    // a swap of the two axes visible.
    if (extents) SetStartExtents(0.4, 0.4, -2, 2.3);
  }
  using IsoObject::currentAngle;
  using IsoObject::currentDirection;
  using IsoObject::SetDirection;
  using IsoObject::SetDirectionFromCurrentAngle;
  using IsoObject::UpdateAngle;
  int takeOffs = 0;
  int landings = 0;
  // One entry per SetObjectInView call, so the list shows how often the state was set and in which
  // order, not just where it ended.
  std::vector<bool> inView;

 protected:
  void MovementStart() override { ++takeOffs; }
  void MovementEnd() override { ++landings; }
  // Records and then forwards, because the base does the real work on the display list and the
  // clock. The two hop hooks above count without calling the base.
  void SetObjectInView(bool value) override {
    inView.push_back(value);
    IsoObject::SetObjectInView(value);
  }
};

class IsoObjectSkinTest : public fixture::MoverFixture {
 protected:
  void SetUp() override {
    MoverFixture::SetUp();
    Show(fixture::ViewMap(20, 20));
  }
  // Adds, places and skins a figure, in that order. Each call uses the id "f", so a test calling
  // it twice has two objects with the same id in one view.
  std::shared_ptr<Figure> Skinned(const std::string& armatureName, Point cell = {10, 10}) {
    auto figure = std::make_shared<Figure>("f", 0, Collision());
    view->AddObject(figure);
    figure->MoveToTileNow(*map, cell);
    figure->SetSkin(map.get(), walkers->BuildLightArmature(armatureName));
    return figure;
  }
  // The viewport of the view in map coordinates, as the frame step leaves it.
  void Cull(Point mapPosition) {
    // The map has to be moved first: UpdateView derives the viewport from its position, and
    // CheckIfObjectInView then judges objects against that viewport.
    view->Map()->x = mapPosition.x, view->Map()->y = mapPosition.y;
    view->UpdateView("foreground");
  }

  std::shared_ptr<platform::skeleton::SkeletonFactory> walkers = fixture::WalkerFactory();
};

TEST_F(IsoObjectSkinTest, TheSkinShowsItsFirstFrameOnTheClockAndIsMeasured) {
  auto figure = Skinned("Walker");
  const auto& armature = figure->ObjectArmature();
  ASSERT_TRUE(armature);
  // Being on the clock and playing are separate: the armature is registered here although its
  // animation stands still, as the checks below show.
  EXPECT_TRUE(animationClock->Contains(armature.get()));
  EXPECT_EQ(armature->Display()->Parent(), figure->ObjectSprite().get());
  EXPECT_EQ(figure->ObjectSprite()->Parent(), figure.get());
  EXPECT_EQ(armature->GetAnimation().LastAnimationName(), "Front");
  EXPECT_FALSE(armature->GetAnimation().IsPlaying());
  // Frame offsets (-4, -6) of the trimmed body; the largest size 30 x 50 (its frame).
  EXPECT_EQ(figure->ObjectRect, (platform::display::Rectangle{-4, -6, 30, 50}));
  // Measured in the sprite's own coordinate space, so where the figure stands on the map does not
  // enter ObjectOffset.
  const auto bounds = figure->ObjectSprite()->GetBounds(figure->ObjectSprite().get());
  EXPECT_EQ(figure->ObjectOffset, bounds);
  // The hop window is a quarter to three quarters of the 500 ms cycle: take-off at 125 ms, landing
  // at 375 ms.
  EXPECT_EQ(figure->StopJumpStartAt, 125);
  EXPECT_EQ(figure->StopJumpEndAt, 375);
  EXPECT_DOUBLE_EQ(figure->JumpTotalTime, 500);
  EXPECT_TRUE(figure->StopJumpAnim) << "an object with hops starts held";
  EXPECT_FALSE(figure->touchable);

  auto plain = Skinned("Plain");
  // -1 marks a walk without a take-off event. Such an object is not held at the start and moves
  // through its whole cycle.
  EXPECT_EQ(plain->StopJumpStartAt, -1);
  EXPECT_FALSE(plain->StopJumpAnim);
  EXPECT_DOUBLE_EQ(plain->JumpTotalTime, 1500);

  // A play time given before the skin divides the cycle (0.75 makes it 4/3 as long).
  auto slow = std::make_shared<Figure>("s", 0, Collision());
  // Must be set before SetSkin, which works out the cycle length: 500 / 0.75 gives about 666.7 ms.
  slow->AnimationPlayTime = 0.75;
  slow->SetSkin(map.get(), walkers->BuildLightArmature("Walker"));
  EXPECT_DOUBLE_EQ(slow->JumpTotalTime, 500 / 0.75);
}

TEST_F(IsoObjectSkinTest, TheStepsAngleGivesOneOfEightFacings) {
  struct Case {
    double angle;
    std::uint32_t facing;
  };
  // Sectors are 45 degrees wide and centred on multiples of 45, with the lower bound included:
  // 22.4999 still gives 6, 22.5 gives 7. Facing 6 spans the wrap, from 337.5 through 360 and 0 up
  // to 22.5.
  const Case cases[] = {{0, 6},        {22.4999, 6},  {22.5, 7},  {67.4999, 7}, {67.5, 0}, {112.5, 1},
                        {157.4999, 1}, {157.5, 2},    {202.5, 3}, {247.5, 4},   {270, 4},  {292.4999, 4},
                        {292.5, 5},    {337.4999, 5}, {337.5, 6}, {360, 6}};
  // Turning needs neither a skin nor a collision layer, so a bare object on the stack is enough.
  Figure figure("f", 0, nullptr);
  for (const Case& c : cases) {
    figure.currentAngle = c.angle;
    figure.SetDirectionFromCurrentAngle();
    EXPECT_EQ(figure.currentDirection, c.facing) << c.angle;
  }
  // Toward a point (inverse) or away from it.
  figure.x = 100, figure.y = 100;
  // y grows downward, so (100, 200) lies straight below the figure: facing it is front, facing
  // away from it is back.
  figure.UpdateAngle(100, 200, true);
  EXPECT_EQ(figure.currentDirection, IsoObject::DIRECTION_FRONT);
  figure.UpdateAngle(100, 200);
  EXPECT_EQ(figure.currentDirection, IsoObject::DIRECTION_BACK);
  figure.AddPos = {0, -50};
  // The ground position is the anchor minus AddPos: (100, 100) becomes (100, 150), level with the
  // target, hence plain left. From the anchor itself the target would lie about 26.6 degrees below
  // left, past the 22.5 limit, and give the diagonal.
  figure.UpdateAngle(0, 150, true);
  EXPECT_EQ(figure.currentDirection, IsoObject::DIRECTION_LEFT) << "measured from the ground position";
}

TEST_F(IsoObjectSkinTest, StepsDownAndLeftFaceFrontAndLeft) {
  auto figure = Skinned("Walker", {10, 10});
  Step(*figure, 0);
  // With hops the figure would be held for its first 125 ms, and the 16 ms steps below would not
  // move it.
  figure->StopJumpStartAt = -1, figure->StopJumpAnim = false;  // walk without hops
  figure->GoToPoint(Point{figure->x, figure->y + 100});
  Step(*figure, 16);
  EXPECT_EQ(figure->CurrentDirection(), IsoObject::DIRECTION_FRONT);
  figure->GoToPoint(Point{figure->x - 100, figure->y});
  Step(*figure, 16);
  EXPECT_EQ(figure->CurrentDirection(), IsoObject::DIRECTION_LEFT);
}

TEST_F(IsoObjectSkinTest, FacingsNameFiveWalksMirrorTheRightSideAndTransposeTheDiagonals) {
  struct Case {
    std::uint32_t facing;
    const char* walk;
    double scaleX;
    double minX, maxX, minY, maxY;
  };
  // Facings 1 to 3 reuse the left-hand walks with scaleX -1. Of the extents, 1 and 5 keep the
  // start values, 3 and 7 swap the x and y pairs, and the four straight facings set them to zero.
  const Case cases[] = {
      {0, "Back", 1, 0, 0, 0, 0},  {1, "BackLeft", -1, 0.4, 0.4, -2, 2.3},
      {2, "Left", -1, 0, 0, 0, 0}, {3, "FrontLeft", -1, -2, 2.3, 0.4, 0.4},
      {4, "Front", 1, 0, 0, 0, 0}, {5, "FrontLeft", 1, 0.4, 0.4, -2, 2.3},
      {6, "Left", 1, 0, 0, 0, 0},  {7, "BackLeft", 1, -2, 2.3, 0.4, 0.4},
  };
  auto figure = std::make_shared<Figure>("f", 0, Collision(), true);
  EXPECT_EQ(figure->minYRelative, -2) << "the start extents are the object's own at first";
  for (const Case& c : cases) {
    figure->currentDirection = c.facing;
    figure->SetDirection();
    EXPECT_EQ(figure->CurrentAnimationDirectionName(), c.walk) << c.facing;
    EXPECT_EQ(figure->ObjectSprite()->scaleX, c.scaleX) << c.facing;
    EXPECT_EQ(figure->minXRelative, c.minX) << c.facing;
    EXPECT_EQ(figure->maxXRelative, c.maxX) << c.facing;
    EXPECT_EQ(figure->minYRelative, c.minY) << c.facing;
    EXPECT_EQ(figure->maxYRelative, c.maxY) << c.facing;
  }
  // The loop ended on facing 7, so "BackLeft" is what must survive here.
  figure->currentDirection = IsoObject::DIRECTION_NONE;
  figure->SetDirection();
  EXPECT_EQ(figure->CurrentAnimationDirectionName(), "BackLeft") << "no facing changes nothing";

  // The new extents reach the depth box at the next update.
  view->AddObject(figure);
  figure->MoveToTileNow(*map, {5, 5});
  figure->currentDirection = 5;
  figure->SetDirection();
  // SetDirection changes just the relative extents. This update adds them to TileRealPos; facing 5
  // gives -2 and 2.3 along y.
  Step(*figure, 16);
  EXPECT_DOUBLE_EQ(figure->minY, figure->TileRealPos.y - 2);
  EXPECT_DOUBLE_EQ(figure->maxY, figure->TileRealPos.y + 2.3);
}

TEST_F(IsoObjectSkinTest, TheWalkOfTheFacingPlaysLoopingFromItsStartAndStopsOnItsFirstFrame) {
  auto figure = Skinned("Walker");
  figure->currentDirection = IsoObject::DIRECTION_LEFT;
  figure->SetDirection();
  // Set after the skin this time: StartMovementAnimation reads it when the walk starts.
  figure->AnimationPlayTime = 0.25;
  // Any value other than zero will do; it shows that starting the walk resets the hop timer.
  figure->JumpTimer = 80;
  figure->StartMovementAnimation();
  EXPECT_EQ(figure->JumpTimer, 0);
  auto& animation = figure->ObjectArmature()->GetAnimation();
  const auto state = animation.LastAnimationState();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->Name(), "Left");
  EXPECT_TRUE(state->IsPlaying());
  EXPECT_EQ(state->PlayTimes(), 0) << "endless";
  EXPECT_DOUBLE_EQ(state->TotalTime(), 0.25) << "over the play time";
  EXPECT_FALSE(state->tweenEnabled);
  // 0.3 s into a walk of 0.25 s is 0.05 s into its second round.
  animationClock->AdvanceTime(0.3);
  EXPECT_NEAR(state->CurrentTime(), 0.05, 1e-9) << "looping";
  figure->StopMovementAnimation();
  // The last state is fetched again rather than reusing the one from the start, so the check holds
  // for whichever state stopping leaves current.
  const auto stopped = animation.LastAnimationState();
  EXPECT_EQ(stopped->Name(), "Left");
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_EQ(stopped->CurrentTime(), 0);
  EXPECT_FALSE(stopped->tweenEnabled);
  figure->SetVisibility(false);
  EXPECT_FALSE(figure->ObjectSprite()->visible);
  EXPECT_TRUE(figure->visible) << "the object stays in the display list";
}

TEST_F(IsoObjectSkinTest, AHoppingObjectMovesOnlyBetweenTakeOffAndLanding) {
  auto figure = Skinned("Walker");
  Step(*figure, 0);
  // The target must outlast the frames below: 1000 px at the default 5 ms per px take 5000 ms, and
  // the frames add up to 725 ms.
  figure->GoToPoint(Point{figure->x, figure->y + 1000});
  // 125 ms exactly is not past the take-off.
  struct Frame {
    double ms;
    bool moves;
    int takeOffs, landings;
  };
  // Running totals are 100, 125, 126, 326, 374, 375, 475 and 599 ms. Take-off needs more than 125
  // ms, while landing happens at exactly 375 ms. The cycle end at 599 ms also calls MovementStart,
  // which raises takeOffs to 2 although the figure stays put; the timer then restarts from zero.
  const Frame frames[] = {
      {100, false, 0, 0}, {25, false, 0, 0},  {1, true, 1, 0},   // take-off once past 125 ms
      {200, true, 1, 0},  {48, true, 1, 0},   {1, false, 1, 1},  // landing at 375 ms
      {100, false, 1, 1}, {124, false, 2, 1},                    // the cycle of 500 ms ends
      {126, true, 3, 1},                                         // the next take-off
  };
  for (const Frame& f : frames) {
    const double before = figure->y;
    Step(*figure, f.ms);
    EXPECT_EQ(figure->y != before, f.moves) << "at " << figure->JumpTimer;
    EXPECT_EQ(figure->takeOffs, f.takeOffs) << "at " << figure->JumpTimer;
    EXPECT_EQ(figure->landings, f.landings) << "at " << figure->JumpTimer;
  }
}

TEST_F(IsoObjectSkinTest, AFrameThatSpansAWholeHopSkipsItAndNoLandingEventMeansNoTakeOff) {
  auto figure = Skinned("Walker");
  Step(*figure, 0);
  figure->GoToPoint(Point{figure->x, figure->y + 1000});
  const double start = figure->y;
  Step(*figure, 100);
  // The timer lands beyond 375 ms without having been seen inside the hop window, so the figure
  // stays held and neither hook runs.
  Step(*figure, 300);  // from 100 ms to 400 ms: over both events
  EXPECT_EQ(figure->y, start);
  EXPECT_EQ(figure->takeOffs, 0);
  EXPECT_EQ(figure->landings, 0);

  auto grounded = Skinned("Walker", {12, 12});
  // Without a landing time the window does not open, even though the take-off time is still 125
  // ms.
  grounded->StopJumpEndAt = -1;
  Step(*grounded, 0);
  grounded->GoToPoint(Point{grounded->x, grounded->y + 1000});
  const double at = grounded->y;
  for (int i = 0; i < 100; ++i) Step(*grounded, 16);
  EXPECT_EQ(grounded->y, at);
  // A cycle ends on the 32nd step (512 ms) and the timer restarts at zero, so 100 steps hold three
  // cycle ends, matching the integer division 1600 / 500.
  EXPECT_EQ(grounded->takeOffs, 100 * 16 / 500) << "only the cycle ends signal";
}

TEST_F(IsoObjectSkinTest, APauseBetweenWalkCyclesHoldsTheObjectAndRestartsTheWalk) {
  auto figure = Skinned("Plain");
  figure->PauseBetweenAnimation = 200;
  Step(*figure, 0);
  figure->GoToPoint(Point{figure->x, figure->y + 1000});
  Step(*figure, 1499);
  EXPECT_FALSE(figure->Paused);
  EXPECT_EQ(figure->landings, 0);
  // Reaching 1500 ms exactly already ends the cycle.
  Step(*figure, 1);  // the cycle of 1500 ms ends
  EXPECT_TRUE(figure->Paused);
  EXPECT_EQ(figure->landings, 1);
  const double held = figure->y;
  Step(*figure, 100);
  EXPECT_EQ(figure->y, held);
  EXPECT_EQ(figure->landings, 2) << "each update of the pause signals the landing of a walk without hops";
  Step(*figure, 100);  // 200 ms of pause: the walk starts again
  EXPECT_FALSE(figure->Paused);
  EXPECT_GT(figure->y, held);
  // The step that completes the pause counts in full toward the new cycle, and the figure moves
  // within that same step.
  EXPECT_DOUBLE_EQ(figure->JumpTimer, 100);
  EXPECT_EQ(figure->takeOffs, 0) << "a pause's end is no take-off";

  auto looping = Skinned("Plain", {12, 12});
  Step(*looping, 0);
  looping->GoToPoint(Point{looping->x, looping->y + 1000});
  // With no pause set, the cycle end signals a landing and a take-off in one update. The 100 ms
  // beyond the cycle are dropped, not carried over.
  Step(*looping, 1600);
  EXPECT_EQ(looping->landings, 1);
  EXPECT_EQ(looping->takeOffs, 1);
  EXPECT_DOUBLE_EQ(looping->JumpTimer, 0);
}

TEST_F(IsoObjectSkinTest, ObjectsLeaveTheDisplayListAHundredPixelsOutsideTheViewport) {
  auto figure = Skinned("Walker", {10, 10});
  const auto layer = view->Map()->GetLayerByName("foreground");
  Cull({0, 0});  // the map at scale 0.625: viewport (0, 0, 1280, 640)
  ASSERT_EQ(view->ViewPort(), (platform::display::Rectangle{0, 0, 1280, 640}));
  struct Case {
    Point at;
    bool inView;
  };
  // The margin itself is outside: x must lie strictly between -100 and 1380, y strictly between
  // -100 and 740. The order matters, since the cases alternate between in and out for the list
  // checked below.
  const Case cases[] = {{{-99, 300}, true}, {{-100, 300}, false}, {{1379, 300}, true}, {{1380, 300}, false},
                        {{600, -99}, true}, {{600, -100}, false}, {{600, 739}, true},  {{600, 740}, false}};
  for (const Case& c : cases) {
    figure->x = c.at.x, figure->y = c.at.y;
    figure->CheckIfObjectInView(*view);
    EXPECT_EQ(figure->ObjectInView(), c.inView) << c.at.x << "," << c.at.y;
    EXPECT_EQ(figure->Parent() == layer.get(), c.inView) << c.at.x << "," << c.at.y;
    EXPECT_EQ(animationClock->Contains(figure->ObjectArmature().get()), c.inView) << c.at.x << "," << c.at.y;
  }
  // Seven calls for eight cases: the figure starts in view, so the first case changes nothing, and
  // the hook runs on changes alone.
  EXPECT_EQ(figure->inView, (std::vector<bool>{false, true, false, true, false, true, false}));
  // The ground position counts: an anchor raised by a tile is culled where it stands.
  figure->AddPos = {0, -32};
  // Subtracting the AddPos of -32 puts the ground at 739, one pixel inside the limit; the next
  // position puts it at 740, outside.
  figure->x = 600, figure->y = 739 - 32;
  figure->CheckIfObjectInView(*view);
  EXPECT_TRUE(figure->ObjectInView());
  figure->y = 740 - 32;
  figure->CheckIfObjectInView(*view);
  EXPECT_FALSE(figure->ObjectInView());
}

TEST_F(IsoObjectSkinTest, APausedObjectComingIntoViewStaysOffTheClockUntilResumed) {
  auto figure = Skinned("Walker", {10, 10});
  const auto* armature = figure->ObjectArmature().get();
  Cull({0, 0});
  figure->x = 5000;
  figure->CheckIfObjectInView(*view);
  // Paused while out of view and already off the clock. The PauseArmature flag is what later keeps
  // the return into view from registering the armature.
  figure->Pause();
  EXPECT_TRUE(figure->PauseArmature);
  figure->x = 600;
  figure->CheckIfObjectInView(*view);
  EXPECT_TRUE(figure->ObjectInView());
  EXPECT_FALSE(animationClock->Contains(armature));
  figure->Resume();
  EXPECT_TRUE(animationClock->Contains(armature));
  figure->Pause();
  figure->x = 5000;
  figure->CheckIfObjectInView(*view);
  figure->Resume();
  EXPECT_FALSE(animationClock->Contains(armature)) << "out of view it waits";
  // The argument overrides the view check, so the armature is registered although the object is
  // still outside.
  figure->Resume(true);
  EXPECT_TRUE(animationClock->Contains(armature));
}

TEST_F(IsoObjectSkinTest, AlphaTweensOnlyOnAChangeAndTheCentreRuleUsesTheSkinsMeasures) {
  auto figure = Skinned("Walker", {10, 10});
  auto& juggler = hookup.GetJuggler();
  // The fade runs on the inner sprite, so tweens and alpha are looked up there and not on the
  // figure.
  const auto* inner = figure->ObjectSprite().get();
  figure->SetAlpha(1);
  EXPECT_TRUE(juggler.ContainsTweens(inner)) << "the first alpha always tweens";
  // Longer than the 0.2 s fade, so the tween is gone before the same value is set again.
  Wait(0.3);
  figure->SetAlpha(1);
  EXPECT_FALSE(juggler.ContainsTweens(inner));
  figure->SetAlpha(0.5);
  Wait(0.1);
  EXPECT_GT(inner->alpha, 0.5);
  Wait(0.1);
  EXPECT_DOUBLE_EQ(inner->alpha, 0.5);

  // Hiding the centre: x within half the skin's width (30) of it, the centre between y and the
  // top offset above y.
  figure->ShowAlphaMiddleScreen = true;
  Cull({0, 0});  // centre (640, 320)
  const double top = figure->ObjectOffset.y - figure->ObjectRect.y + 32;
  ASSERT_LT(top, 0);
  struct Case {
    Point at;
    double alpha;
  };
  // Puts the screen centre halfway into the band: y lies below 320 by half of the band's height,
  // and y + top lies above it by the same amount.
  const double between = 320 - top / 2;
  // All limits are exclusive: 14.9 px from the centre fades and 15 px does not, y = 320 does not,
  // and a band top 0.1 px below the centre does not.
  const Case cases[] = {{{640, between}, 0.65},      {{640, 320}, 1},
                        {{654.9, between}, 0.65},    {{655, between}, 1},
                        {{640, 320 - top + 0.1}, 1}, {{640, 320 - top - 0.1}, 0.65}};
  for (const Case& c : cases) {
    figure->x = c.at.x, figure->y = c.at.y;
    figure->CheckIfObjectInView(*view);
    Wait(0.3);
    EXPECT_DOUBLE_EQ(inner->alpha, c.alpha) << c.at.x << "," << c.at.y;
  }
}

TEST_F(IsoObjectSkinTest, DisposeGivesAPooledArmatureBackAndDisposesAnyOther) {
  // The pooler is a single shared instance, so DisposeAll further down keeps this armature from
  // reaching other tests.
  auto* pool = armature::ArmaturePooler::getInstance();
  auto pooled = pool->GetLightArmature(walkers, "Walker", "1");
  auto figure = std::make_shared<Figure>("f", 0, Collision());
  view->AddObject(figure);
  figure->SetSkin(map.get(), pooled);
  figure->Dispose();
  EXPECT_FALSE(pool->IsHandedOut(pooled.get()));
  EXPECT_TRUE(pool->Holds(pooled.get()));
  EXPECT_FALSE(pooled->IsDisposed());
  EXPECT_FALSE(animationClock->Contains(pooled.get()));
  EXPECT_EQ(pooled->Display()->Parent(), nullptr);
  EXPECT_EQ(figure->ObjectArmature(), nullptr);
  pool->DisposeAll();

  auto own = Skinned("Plain");
  // Holds its own reference, so the armature can still be examined after Dispose has made the
  // figure drop it.
  const auto armature = own->ObjectArmature();
  own->Dispose();
  EXPECT_TRUE(armature->IsDisposed());
  EXPECT_EQ(animationClock->Size(), 0u);
  EXPECT_TRUE(own->ObjectSprite()->IsDisposed());
  EXPECT_EQ(own->Parent(), nullptr);
}

}  // namespace
}  // namespace vodurozarorezi::isoengine
