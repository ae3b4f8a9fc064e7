// Bars and labels: the fill as a share of the back, bar and labels leaving and re-entering the
// view, floating labels that rise, fade and go (also over an object that died), and Reset.
#include <gtest/gtest.h>

#include "ObjectFixture.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

using doubles::VellStageDouble;
using fixture::Point;
using fixture::Unit;

class IsoVellObjectBarsTest : public fixture::ObjectFixture {
 protected:
  // The last argument of Make gives the unit a health bar. It makes no attack of its own, so its
  // bar changes only when a test causes it.
  std::shared_ptr<Unit> Barred(const std::string& id, Point cell, double health = 100) {
    auto unit = Make(id, VellObjectType::MONSTER, cell, fixture::Stats(health), "Walker", true);
    unit->ObjectInfo->CanAttack = false;
    return unit;
  }
  // A bare pointer, used only to compare against Parent().
  platform::display::DisplayObjectContainer* Over() const { return view->Map()->OverSprite().get(); }
  static std::shared_ptr<isoengine::IsoTicker> Label(const std::string& text) {
    auto label = std::make_shared<isoengine::IsoTicker>();
    label->SetText(text, 80, 20, themes::HedgewickTheme::HudCenterTextFormat);
    return label;
  }
};

TEST_F(IsoVellObjectBarsTest, TheFillIsTheHealthsShareOfTheBack) {
  struct Case {
    double health;
    double share;
  };
  // Health above the maximum (a stat raised by hand) never draws past the back.
  const Case cases[] = {{100, 1}, {25, 0.25}, {0, 0}, {150, 1}};
  auto unit = Barred("unit", {6, 6});
  Step();
  ASSERT_TRUE(unit->HealthBar());
  EXPECT_EQ(unit->HealthBar()->Parent(), Over()) << "on the map's top sprite";
  EXPECT_EQ(unit->HealthBarBack()->Parent(), Over());
  EXPECT_DOUBLE_EQ(unit->HealthBarBack()->Width(), 100) << "sized to HealthBarWidth";
  // Half of the back's 100 px lies on each side of the object.
  EXPECT_DOUBLE_EQ(unit->HealthBarBack()->x, unit->x - 50) << "centred over the object";
  EXPECT_DOUBLE_EQ(unit->HealthBar()->y, unit->HealthBarBack()->y);
  for (const Case& c : cases) {
    unit->Info->Health = c.health;
    // Health written directly does not redraw the bar, so the update has to be called by hand.
    unit->UpdateHealthBar();
    EXPECT_DOUBLE_EQ(unit->HealthBar()->Width(), c.share * 100) << c.health;
  }

  // A hit shows at once.
  unit->Info->Health = 100;
  auto attacker = Make("attacker", VellObjectType::MONSTER, {5, 6});
  // The attack takes 10 of the 100 health and updates the bar itself, with no step or extra call
  // in between.
  ASSERT_TRUE(attacker->Attack(IsoVellObject::TargetList{std::shared_ptr<IsoVellObject>(unit)}));
  EXPECT_DOUBLE_EQ(unit->HealthBar()->Width(), 90);
}

// Parts outside the view are detached but not disposed, and the same ones are attached again on
// return. Place and scale must be those from before, though the unit comes back on another cell.
TEST_F(IsoVellObjectBarsTest, BarAndLabelsLeaveWithTheViewAndComeBackInPlaceAtTheirOldScale) {
  auto unit = Barred("unit", {6, 6});
  unit->OverTicker = Label("Friend");
  unit->UnderTicker = Label("Hold to revive");
  // Called once both labels are set, so that it finds them when it lays out what belongs to the
  // unit.
  unit->Init();
  Step();
  const auto bar = unit->HealthBar();
  const auto back = unit->HealthBarBack();
  const double scale = bar->scaleX;
  // Where each sits relative to the object.
  const auto offsets = [&] {
    std::vector<Point> out;
    for (const platform::display::DisplayObject* d :
         {static_cast<platform::display::DisplayObject*>(bar.get()),
          static_cast<platform::display::DisplayObject*>(back.get()),
          static_cast<platform::display::DisplayObject*>(unit->OverTicker.get()),
          static_cast<platform::display::DisplayObject*>(unit->UnderTicker.get())})
      out.push_back({d->x - unit->x, d->y - unit->y});
    return out;
  };
  const auto placed = offsets();
  EXPECT_LT(unit->OverTicker->y, bar->y) << "the name above the bar";
  EXPECT_GT(unit->UnderTicker->y, unit->y) << "the hint under the feet";
  EXPECT_EQ(bar->Parent(), Over());
  EXPECT_EQ(unit->OverTicker->Parent(), Over());
  // The hint is placed from the start but not attached, unlike the bar and the name.
  EXPECT_EQ(unit->UnderTicker->Parent(), nullptr) << "its setter shows the hint";

  unit->MoveToTileNow(*stage.map, {0, 15});  // the far left corner, out of the view
  Step();
  ASSERT_FALSE(unit->ObjectInView());
  for (const auto* d : {static_cast<platform::display::DisplayObject*>(bar.get()),
                        static_cast<platform::display::DisplayObject*>(back.get()),
                        static_cast<platform::display::DisplayObject*>(unit->OverTicker.get()),
                        static_cast<platform::display::DisplayObject*>(unit->UnderTicker.get())}) {
    EXPECT_EQ(d->Parent(), nullptr) << "detached out of view";
    EXPECT_FALSE(d->IsDisposed()) << "but kept";
  }

  // One cell away from the first place, so parts left at their old coordinates would show up as
  // changed offsets.
  unit->MoveToTileNow(*stage.map, {7, 6});
  Step();
  ASSERT_TRUE(unit->ObjectInView());
  EXPECT_EQ(unit->HealthBar(), bar) << "the same bar";
  EXPECT_EQ(bar->Parent(), Over());
  EXPECT_EQ(unit->OverTicker->Parent(), Over());
  EXPECT_EQ(unit->UnderTicker->Parent(), Over()) << "coming into view shows the hint too";
  // The fill is drawn by scaling, so a scale lost on the way back would show a wrong share of
  // health.
  EXPECT_DOUBLE_EQ(bar->scaleX, scale);
  const auto again = offsets();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_DOUBLE_EQ(again[i].x, placed[i].x) << i;
    EXPECT_DOUBLE_EQ(again[i].y, placed[i].y) << i;
  }

  // Hidden with the figure, except the hint under it.
  unit->SetVisibility(false);
  EXPECT_FALSE(bar->visible);
  EXPECT_FALSE(unit->OverTicker->visible);
  EXPECT_TRUE(unit->UnderTicker->visible);
}

TEST_F(IsoVellObjectBarsTest, AFloatingLabelRisesFadesAfterHalfASecondAndGoes) {
  struct Case {
    bool small;
    std::int32_t rise;  // px per step
    int lastFrame;      // the last 16 ms frame it is still there
  };
  // Frame 74 ends at 1184 ms and frame 49 at 784 ms, each the last multiple of 16 before the
  // label's life is over.
  const Case cases[] = {{false, 1, 74}, {true, 2, 49}};  // 1.2 s and 0.8 s
  auto unit = Barred("unit", {6, 6});
  Step();
  for (const Case& c : cases) {
    const auto label = unit->ShowTicker("+12", nullptr, c.small);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Parent(), Over());
    // The label takes its first step when it is shown, so the count starts at one rise and not at
    // 0.
    EXPECT_EQ(label->TickerGoUp, c.rise) << "placed once at once";
    EXPECT_DOUBLE_EQ(label->y, unit->y + *label->StartY - c.rise);
    Step(10);
    const std::int32_t risen = label->TickerGoUp;
    EXPECT_GE(risen, 10 * c.rise) << c.small;
    // Moves the object sideways while the label rises, to show that the label's x is taken anew
    // from the object on each step.
    unit->x += 5;
    Step(10);
    EXPECT_EQ(label->TickerGoUp - risen, 10 * c.rise) << c.small << ": one step per frame";
    EXPECT_DOUBLE_EQ(label->x, unit->x - label->Width() / 2) << "it moves with the object";
    EXPECT_DOUBLE_EQ(label->y, unit->y + *label->StartY - label->TickerGoUp);
    Step(10);  // 480 ms
    EXPECT_DOUBLE_EQ(label->alpha, 1) << c.small;
    Step(8);  // 608 ms
    EXPECT_LT(label->alpha, 1) << c.small << ": fading";
    // 38 steps have been made by now (10 + 10 + 10 + 8), so this stops exactly at the last frame:
    // 36 more for the large label and 11 for the small one.
    Step(c.lastFrame - 38);
    EXPECT_FALSE(label->IsDisposed()) << c.small;
    // Two more steps reach 1216 ms or 816 ms, past the end of the label.
    Step(2);
    EXPECT_TRUE(label->IsDisposed()) << c.small;
    EXPECT_EQ(label->Parent(), nullptr) << c.small;
  }
}

// The label outlives its object. Once the minion is disposed there is no position left to follow,
// so the label must go on from its own last place.
TEST_F(IsoVellObjectBarsTest, ALabelOverAMinionThatDiesKeepsRisingWhereItWas) {
  auto minion = Barred("minion", {6, 6});
  Step();
  const auto label = minion->ShowTicker("+30 XP");
  minion->Death();
  Step(40);  // the 0.5 s fade, then the removal
  ASSERT_EQ(stage.Count(VellStageDouble::REMOVED), 1u);
  ASSERT_FALSE(minion->ObjectInfo);
  // Read after the removal, so the rise measured below happens entirely without the object.
  const double x = label->x;
  const double y = label->y;
  Step(10);
  EXPECT_FALSE(label->IsDisposed());
  EXPECT_DOUBLE_EQ(label->x, x);
  // Still one pixel per step, as over a living object.
  EXPECT_DOUBLE_EQ(label->y, y - 10);
  // 40 + 10 + 30 = 80 steps, or 1280 ms since the label was shown.
  Step(30);
  EXPECT_TRUE(label->IsDisposed()) << "gone after 1.2 s";
}

TEST_F(IsoVellObjectBarsTest, ResetMakesADeadHeroActiveAtFullHealthWithNoFollowers) {
  auto hero = Make("hero", VellObjectType::PLAYER, {6, 6}, fixture::Stats(80));
  // Without this the hero would be removed after his fade and there would be nothing left to
  // reset.
  hero->ObjectInfo->RemoveOnDeath = false;
  hero->ObjectInfo->CanAttack = false;
  hero->ObjectInfo->NumOfFollower = 2;
  hero->Death();
  Step(40);
  ASSERT_TRUE(hero->ObjectInfo->IsDeath);
  hero->Reset();
  EXPECT_TRUE(hero->ObjectInfo->IsActive);
  EXPECT_FALSE(hero->ObjectInfo->IsDeath);
  EXPECT_FALSE(hero->DeathCalled);
  // Full health is the 80 he was made with, not a fixed 100.
  EXPECT_EQ(hero->Info->Health, 80);
  EXPECT_EQ(hero->ObjectInfo->NumOfFollower, 0);
  // Death acts once per life; only because Reset cleared DeathCalled is this second one reported.
  hero->Death();
  EXPECT_EQ(stage.Count(VellStageDouble::DEATH), 2u) << "he can die again";
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
