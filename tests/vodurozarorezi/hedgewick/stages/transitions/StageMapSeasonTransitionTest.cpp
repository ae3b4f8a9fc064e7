// The season transition offline on the manual clock, over the real cloud from the built HUD:
// the order of its steps (freeze, walk home, titles, cloud, map swap and load, set-up, play,
// ready) for each use, its delays before the cloud opens, leaving in the cloud, and a stage that
// goes away during the flow.
#include <gtest/gtest.h>

#include <algorithm>

#include "HudFixture.h"
#include "doubles/TransitionStageDouble.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Spring.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Summer.h"
#include "vodurozarorezi/hedgewick/stages/transitions/CloudTransition.h"
#include "vodurozarorezi/hedgewick/stages/transitions/StageMapSeasonTransition.h"
#include "vodurozarorezi/hedgewick/stages/transitions/StageTransitionEvent.h"
#include "vodurozarorezi/utils/TextCase.h"

namespace vodurozarorezi::hedgewick::stages::transitions {
namespace {

using Event = StageTransitionEvent;
using hud_test::HudTest;

constexpr double FRAME = 62.5;

// The stage double and the cloud's listeners write into one log, so a single list shows the order
// of steps across both.
class StageMapSeasonTransitionTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    if (IsSkipped()) return;
    stage->hud = MakeHud(false);
    world.GetStage().AddChild(stage->display);
    stage->display->AddChild(stage->hud);
    stage->map = std::make_shared<stagemap::map1::Map1Spring>(1);
    // With one hero, a single Arrive(0) ends the walk home.
    stage->heroes = {doubles::TransitionStageDouble::Hero{0, true, nullptr}};
    stage->year = 2;
  }
  void TearDown() override {
    if (auto cloud = CloudTransition::Built()) cloud->Dispose();
    HudTest::TearDown();
  }

  double Now() { return world.H().Clock().NowMs(); }
  // Gives up quietly after 15 s; the check after each call tells whether the step was reached.
  double RunUntil(const std::function<bool()>& done, double limit = 15000) {
    const double start = Now();
    while (!done() && Now() - start < limit) Step(1, FRAME);
    return Now() - start;
  }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
  std::size_t At(const std::string& line) const {
    return static_cast<std::size_t>(std::find(log.begin(), log.end(), line) - log.begin());
  }
  // The log without the cloud's own view calls, in order.
  std::vector<std::string> Steps() const {
    // Drops the lines that start with one of the cloud's view calls. Touch calls stay in, as they
    // show the freeze.
    std::vector<std::string> steps;
    for (const auto& line : log)
      if (line.rfind("zoom", 0) != 0 && line.rfind("camera", 0) != 0 && line.rfind("alpha", 0) != 0 &&
          line.rfind("put", 0) != 0)
        steps.push_back(line);
    return steps;
  }
  void ListenToCloud() {
    // Works only after CreateTransition, which builds the cloud. The fatal check leaves just this
    // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    auto cloud = CloudTransition::Built();
    ASSERT_TRUE(cloud);
    for (const std::string* type :
         {&Event::BRO_AT_HOUSE, &Event::CLOUD_APPEAR_ANIMATION_FINISHED, &Event::CLOUD_DISAPPEAR_ANIMATION_FINISHED})
      cloud->AddEventListener(
          *type, [this](platform::core::Event& e) { log.push_back(e.type); }, 1);
  }

  // Must be declared before the stage double, which is constructed with it.
  std::vector<std::string> log;
  std::shared_ptr<doubles::TransitionStageDouble> stage = std::make_shared<doubles::TransitionStageDouble>(log);
};

TEST_F(StageMapSeasonTransitionTest, ANextSeasonFreezesWalksHomeCoversLoadsSetsUpAndHandsBackInOrder) {
  auto next = std::make_shared<stagemap::map1::Map1Summer>(2);
  StageMapSeasonTransition::CreateTransition(stage, next, false, true);
  ASSERT_NO_FATAL_FAILURE(ListenToCloud());
  // Built now, from the season being left, since the flow later swaps the map.
  const std::string walk = "walk 0 " + doubles::TransitionStageDouble::Tile(stage->map->PlayerStartPosition.at(0));
  EXPECT_FALSE(Logged(walk)) << "the heroes leave once the camera is on the house";
  RunUntil([&] { return Logged(walk); });
  EXPECT_TRUE(Logged(walk));
  // 625 ms in which the hero is on his way; the cloud must stay open until Arrive.
  Step(10, FRAME);
  EXPECT_FALSE(Logged(Event::CLOUD_APPEAR_ANIMATION_FINISHED)) << "the cloud waits for the heroes";
  stage->Arrive(0);
  auto cloud = CloudTransition::Built();
  EXPECT_EQ(cloud->Title()->Text()->Text(), utils::TextCase::ToUpper(next->MapName()));
  RunUntil([&] { return Logged("load"); });
  EXPECT_FALSE(Logged("set up")) << "the set-up waits for the season's files";
  // The load is held for 500 ms, and Loaded() then ends it by hand, so the wait for the files is
  // really tested.
  Step(8, FRAME);
  stage->Loaded();
  // The set-up follows the end of the load, so the delay is measured from here: at least 500 ms,
  // at most 625 ms with two frames of slack.
  double setUpAt = Now();
  RunUntil([&] { return Logged("in cloud ready"); });
  EXPECT_GE(Now() - setUpAt, 500) << "the cloud opens 0.5 s after the set-up";
  EXPECT_LE(Now() - setUpAt, 500 + 2 * FRAME);
  RunUntil([&] { return Logged("ready"); });
  // The second "touchable 0" comes from the cloud's walk home, after the one of the freeze; the
  // first entry below has no walk and shows only one.
  EXPECT_EQ(Steps(),
            (std::vector<std::string>{"started 0", "changing 1", "touchable 0", "touchable 0", walk,
                                      Event::BRO_AT_HOUSE, Event::CLOUD_APPEAR_ANIMATION_FINISHED, "swap", "load",
                                      "set up", "in cloud ready", Event::CLOUD_DISAPPEAR_ANIMATION_FINISHED, "ready"}));
}

TEST_F(StageMapSeasonTransitionTest, TheFirstEntryCoversAtOnceLoadsNothingAndOpensOneSecondAfterTheSteadyRate) {
  // The stage's own map is passed with the first-entry flag, so there is nothing to swap or load
  // and the heroes do not walk.
  StageMapSeasonTransition::CreateTransition(stage, stage->map, true);
  ASSERT_NO_FATAL_FAILURE(ListenToCloud());
  RunUntil([&] { return Logged(Event::CLOUD_APPEAR_ANIMATION_FINISHED); });
  double coveredAt = Now();
  RunUntil([&] { return Logged("in cloud ready"); });
  // Only a lower bound, because the wait for a steady frame rate comes before the 1 s.
  EXPECT_GE(Now() - coveredAt, 1000) << "1 s after the frame rate has settled under the cloud";
  RunUntil([&] { return Logged("ready"); });
  EXPECT_EQ(Steps(),
            (std::vector<std::string>{"started 0", "changing 1", "touchable 0", Event::CLOUD_APPEAR_ANIMATION_FINISHED,
                                      "in cloud ready", Event::CLOUD_DISAPPEAR_ANIMATION_FINISHED, "ready"}));
}

TEST_F(StageMapSeasonTransitionTest, LeavingRunsTheCloudWorkOnceAndStaysInTheCloud) {
  int calls = 0;
  // No next map, work to run under the cover, and the last flag set to keep the cloud closed.
  StageMapSeasonTransition::CreateTransition(
      stage, nullptr, false, false, [&] { ++calls; }, true);
  ASSERT_NO_FATAL_FAILURE(ListenToCloud());
  RunUntil([&] { return calls > 0; });
  // 6.25 s more, enough to show a second call or an opening cloud.
  Step(100, FRAME);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Logged("swap"));
  EXPECT_FALSE(Logged("load"));
  EXPECT_FALSE(Logged("ready"));
  EXPECT_FALSE(Logged(Event::CLOUD_DISAPPEAR_ANIMATION_FINISHED)) << "the cloud stays";
  // With no map to name, the title is the loading text, or its key where the text is missing.
  EXPECT_EQ(CloudTransition::Built()->Title()->Text()->Text(),
            utils::TextCase::ToUpper(resources::Resources::GetValue("Generic.Loading").value_or("Generic.Loading")));
}

TEST_F(StageMapSeasonTransitionTest, AFlowWhoseStageIsGoneStops) {
  // Without the walk home the flow reaches the load with no Arrive.
  StageMapSeasonTransition::CreateTransition(stage, stage->map, false, false);
  ASSERT_NO_FATAL_FAILURE(ListenToCloud());
  RunUntil([&] { return Logged("load"); });
  // Taken out of the double first, so the callback survives when the stage is dropped.
  auto loaded = std::move(stage->pendingLoad);
  stage.reset();
  ASSERT_TRUE(loaded);
  // A load that ends late: it must find the stage gone and start neither the set-up nor the play.
  // The 12.5 s after it leave time for any step still waiting, and the log is still there to check
  // because the fixture owns it.
  loaded();
  Step(200, FRAME);
  EXPECT_FALSE(Logged("set up"));
  EXPECT_FALSE(Logged("ready"));
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::transitions
