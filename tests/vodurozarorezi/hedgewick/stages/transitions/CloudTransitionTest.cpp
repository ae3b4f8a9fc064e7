// The cloud transition on the manual clock, in frames of 62.5 ms (16 a second, below the steady
// rate, so the steady-rate wait runs to its 2 s limit): building from the stage's HUD, the zoom
// and sound timeline of the cloud's coming in and going out, the direct cover, and the walk home.
#include <cmath>
#include <functional>

#include "HudFixture.h"
#include "doubles/CloudStageDouble.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Spring.h"
#include "vodurozarorezi/hedgewick/stages/transitions/CloudTransition.h"
#include "vodurozarorezi/hedgewick/stages/transitions/StageTransitionEvent.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::transitions {
namespace {

using Event = StageTransitionEvent;
using hud_test::HudTest;

// Sixteen frames make exactly one second, and most time checks below allow one frame of slack,
// since a condition is only looked at between frames.
constexpr double FRAME = 62.5;

// Puts a stage double with a real HUD into the test world and records two things: the calls the
// cloud makes on the stage, and the events it sends.
class CloudTransitionTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // A skip in the base set-up only leaves that function, so this one must stop too before it
    // uses the world.
    if (IsSkipped()) return;
    cloudStage->hud = MakeHud(false);
    // Child order counts: ground first, HUD second, so that the place of the cloud above the HUD
    // can be checked.
    world.GetStage().AddChild(cloudStage->display);
    cloudStage->display->AddChild(std::make_shared<platform::display::Quad>(711, 400, 0x6DB33F));
    cloudStage->display->AddChild(cloudStage->hud);
    cloudStage->map = std::make_shared<stagemap::map1::Map1Spring>(1);
  }
  void TearDown() override {
    // The cloud is held statically and would outlive the test, so it is disposed while the world
    // still stands. After a skip or a finished cloud there may be none.
    if (auto cloud = CloudTransition::Built()) cloud->Dispose();
    HudTest::TearDown();
  }

  double Now() { return world.H().Clock().NowMs(); }
  // Steps frames until the condition holds (at most `limit` ms); the time it took.
  double RunUntil(const std::function<bool()>& done, double limit = 10000) {
    // On a timeout this does not fail but returns about the limit, which the caller's comparison
    // then rejects. A condition that already holds gives 0.
    const double start = Now();
    while (!done() && Now() - start < limit) Step(1, FRAME);
    return Now() - start;
  }
  // Matches the whole line among the calls since the list was last cleared, not only the latest
  // one.
  bool Called(const std::string& line) const {
    return std::find(cloudStage->calls.begin(), cloudStage->calls.end(), line) != cloudStage->calls.end();
  }
  // Counts the cloud's events by type.
  void Listen(CloudTransition& cloud) {
    // The listeners belong to this one cloud; after a Dispose the next cloud needs its own Listen.
    for (const std::string* type :
         {&Event::BRO_AT_HOUSE, &Event::CAMERA_AT_HOUSE, &Event::CLOUD_APPEAR_ANIMATION_FINISHED,
          &Event::CLOUD_DISAPPEAR_ANIMATION_FINISHED})
      cloud.AddEventListener(*type, [this](platform::core::Event& e) { events.push_back(e.type); });
  }
  int Count(const std::string& type) const { return static_cast<int>(std::count(events.begin(), events.end(), type)); }

  std::shared_ptr<doubles::CloudStageDouble> cloudStage = std::make_shared<doubles::CloudStageDouble>();
  std::vector<std::string> events;
};

TEST_F(CloudTransitionTest, BuiltFromTheStagesHudToFillTheScreensHeight) {
  EXPECT_FALSE(CloudTransition::getInstance(nullptr)) << "no stage, no cloud";
  auto cloud = CloudTransition::getInstance(cloudStage);
  ASSERT_TRUE(cloud);
  // One cloud for one stage: asking again returns the same object.
  EXPECT_EQ(CloudTransition::getInstance(cloudStage), cloud);
  const auto& armature = cloud->CloudArmature();
  const auto back = utils::BoneTitle::BoxOfBone(*armature->GetBone("Back"));
  // The cloud is scaled to the 400 of the screen's height and centred on its width of 711. A
  // "Back" of 800 by 200 would give a scale of 2, a width of 1600 and an x of -444.5.
  const double scale = 400 / back.height;
  EXPECT_NEAR(armature->Display()->scaleX, scale, 1e-9);
  EXPECT_NEAR(armature->Display()->x, -(back.width * scale - 711) / 2, 1e-9);
  EXPECT_NEAR(armature->Display()->y, 0, 1e-9);
  // This bone gives the measure for the scaling but must not be seen.
  EXPECT_EQ(armature->GetBone("Back")->Display()->alpha, 0);
  EXPECT_EQ(cloud->UnderText()->Text()->Text(), resources::Resources::GetValue("Loading").value_or(""));
  cloud->SetTitleText("Summer", 0xFFF500, 0xF7410F);
  // The title is put in capitals, while the year below keeps its spelling.
  EXPECT_EQ(cloud->Title()->Text()->Text(), "SUMMER");
  EXPECT_TRUE(cloud->Title()->GradientContainer());
  cloud->SetYearTitle("Year 12");
  EXPECT_EQ(cloud->YearTitle()->Text()->Text(), "Year 12");

  cloud->Dispose();
  // Dispose also clears the static holder. The old cloud is still held here, so the new one cannot
  // sit at the same address and the comparison is a real one.
  EXPECT_FALSE(CloudTransition::Built());
  auto next = CloudTransition::getInstance(cloudStage);
  ASSERT_TRUE(next);
  EXPECT_NE(next, cloud);

  // The next match's stage gets a cloud of its own; the old one is disposed.
  auto other = std::make_shared<doubles::CloudStageDouble>();
  other->hud = cloudStage->hud;
  auto its = CloudTransition::getInstance(other);
  ASSERT_TRUE(its);
  EXPECT_NE(its, next);
  EXPECT_TRUE(next->IsDisposed());
  EXPECT_EQ(CloudTransition::Built(), its);
  // Cleared first, so that whatever is found at the end was asked for after the second stage was
  // gone.
  cloudStage->calls.clear();
  // Drops the test's hold on the second stage; the cloud must not keep it alive, and ZoomOut then
  // runs without one.
  other.reset();
  its->ZoomOut(true);
  Step(2, FRAME);
  EXPECT_TRUE(cloudStage->calls.empty()) << "a cloud whose stage is gone asks nothing of another stage";
}

TEST_F(CloudTransitionTest, ComingInWaitsForTheFrameRateThenZoomsWithTheWhooshAndClosesWithItsSound) {
  auto cloud = CloudTransition::getInstance(cloudStage);
  ASSERT_TRUE(cloud);
  Listen(*cloud);
  const auto& shown = cloud->CloudArmature()->Display();
  cloud->ZoomOut();
  EXPECT_EQ(shown->Parent(), cloudStage->display.get());
  EXPECT_EQ(cloudStage->display->GetChildIndex(shown.get()),
            cloudStage->display->GetChildIndex(cloudStage->hud.get()) + 1)
      << "just above the HUD";
  // The cloud is already on the stage and on the animation clock, but as good as invisible until
  // the zoom is half done.
  EXPECT_DOUBLE_EQ(shown->alpha, 0.001);
  EXPECT_TRUE(armature::AnimationClock::Current().Contains(cloud->CloudArmature().get()));

  // Each RunUntil measures from where the last one stopped, so the times add up: 2000 ms of
  // waiting, 1000 ms to half the zoom, 1250 ms of closing, about 4250 ms in all.
  EXPECT_NEAR(RunUntil([&] { return Called("zoom 0.35 2000"); }), 2000, FRAME) << "the frame rate never settles";
  EXPECT_TRUE(Playing(CloudTransition::UP_WOOSH_SOUND));
  EXPECT_FALSE(Playing(CloudTransition::CLOUD_SOUND));
  EXPECT_DOUBLE_EQ(shown->alpha, 0.001);

  EXPECT_NEAR(RunUntil([&] { return shown->alpha == 1; }), 1000, FRAME) << "half the zoom's time";
  EXPECT_TRUE(Playing(CloudTransition::CLOUD_SOUND));
  EXPECT_EQ(cloud->CloudArmature()->GetAnimation().LastAnimationName(), "CloudAppear");
  EXPECT_EQ(Count(Event::CLOUD_APPEAR_ANIMATION_FINISHED), 0);

  EXPECT_NEAR(RunUntil([&] { return Count(Event::CLOUD_APPEAR_ANIMATION_FINISHED) > 0; }), 1250, FRAME);
  // Another 1250 ms, as long as the closing itself, to catch a second report.
  Step(20, FRAME);
  EXPECT_EQ(Count(Event::CLOUD_APPEAR_ANIMATION_FINISHED), 1);
}

TEST_F(CloudTransitionTest, ADirectCoverIsSilentAndReportsOnTheNextFrame) {
  auto cloud = CloudTransition::getInstance(cloudStage);
  ASSERT_TRUE(cloud);
  Listen(*cloud);
  // The zoom gets a duration of 0 and skips the wait for the frame rate. The report still comes a
  // frame later, so a caller can add its listeners after the call.
  cloud->ZoomOut(true);
  EXPECT_TRUE(Called("zoom 0.35 0")) << "at once";
  EXPECT_EQ(Count(Event::CLOUD_APPEAR_ANIMATION_FINISHED), 0);
  Step(1, FRAME);
  EXPECT_EQ(Count(Event::CLOUD_APPEAR_ANIMATION_FINISHED), 1);
  EXPECT_DOUBLE_EQ(cloud->CloudArmature()->Display()->alpha, 1);
  const auto& animation = cloud->CloudArmature()->GetAnimation();
  EXPECT_EQ(animation.LastAnimationName(), "CloudDisappear") << "held on its first, covering frame";
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_FALSE(Playing(CloudTransition::UP_WOOSH_SOUND));
  EXPECT_FALSE(Playing(CloudTransition::CLOUD_SOUND));
}

TEST_F(CloudTransitionTest, GoingOutZoomsBackToTheStagesZoomAndLeavesTheStage) {
  auto cloud = CloudTransition::getInstance(cloudStage);
  ASSERT_TRUE(cloud);
  Listen(*cloud);
  // The direct cover is the quick way to a closed cloud; clearing the calls and sounds afterwards
  // leaves only what RemoveCloud does.
  cloud->ZoomOut(true);
  Step(1, FRAME);
  // Gives the title its effects, so that their removal can be seen at the end.
  cloud->SetTitleText("Fall", 0xFFF500, 0xF7410F);
  cloudStage->calls.clear();
  Silence();

  cloud->RemoveCloud();
  // The view is first set to the covered zoom at once, then moves from there to the stage's own
  // 0.75.
  EXPECT_EQ(cloudStage->calls, (std::vector<std::string>{"zoom 0.35 0", "zoom 0.75 2001"}));
  EXPECT_TRUE(Playing(CloudTransition::CLOUD_SOUND));
  EXPECT_FALSE(Playing(CloudTransition::UP_WOOSH_SOUND));
  // The cloud's sound comes first and the whoosh 250 ms later; with the 1000 ms below, that makes
  // the 1.25 s of the animation.
  EXPECT_NEAR(RunUntil([&] { return Playing(CloudTransition::UP_WOOSH_SOUND); }), 250, FRAME);
  EXPECT_NEAR(RunUntil([&] { return Count(Event::CLOUD_DISAPPEAR_ANIMATION_FINISHED) > 0; }), 1000, FRAME)
      << "the cloud's animation is 1.25 s";
  EXPECT_FALSE(cloud->CloudArmature()->Display()->Parent());
  EXPECT_FALSE(armature::AnimationClock::Current().Contains(cloud->CloudArmature().get()));
  EXPECT_FALSE(cloud->Title()->GradientContainer()) << "the title's effects go with the cloud";
}

TEST_F(CloudTransitionTest, TheWalkHomeWaitsForTheCameraAndReportsWhenEveryHeroIsHome) {
  // One walk home: what is asked for, how long the heroes wait, and the running number of reports
  // after each arrival.
  struct Case {
    bool cameraOnHouse;
    bool tutorial;
    // The walk waits for the camera's 2000 ms only when the camera is asked to the house;
    // otherwise it starts at once.
    double walkAfter;
    int broAfterFirst;  // BRO_AT_HOUSE after the first arrival, then after the second
    int broAfterSecond;
  };
  // Outside the tutorial, one report comes when the last hero is home (0, then 1). In the tutorial
  // each arrival reports (1, then 2).
  for (const auto& c : {Case{true, false, 2000, 0, 1}, Case{false, false, 0, 0, 1}, Case{true, true, 2000, 1, 2}}) {
    SCOPED_TRACE(std::to_string(c.cameraOnHouse) + " " + std::to_string(c.tutorial));
    auto cloud = CloudTransition::getInstance(cloudStage);
    ASSERT_TRUE(cloud);
    events.clear();
    Listen(*cloud);
    cloudStage->calls.clear();
    cloudStage->tutorial = c.tutorial;
    // Hero 0 is on the map and hero 1 is not, which covers both ways to start the walk.
    cloudStage->heroes = {{0, true, {}}, {1, false, {}}};

    cloud->SetBroAtHouse(c.cameraOnHouse);
    EXPECT_TRUE(Called("touchable 0"));
    EXPECT_TRUE(Called("alpha 0")) << "no see-through tiles on the way home";
    EXPECT_TRUE(Called("camera 2000"));
    // Waits for the last call of the walk, so the order of the calls before it can be compared
    // below.
    EXPECT_NEAR(RunUntil([&] { return Called("walk 1 41,44"); }), c.walkAfter, FRAME);
    EXPECT_EQ(Count(Event::CAMERA_AT_HOUSE), 1);
    // The hero who was not on the map starts from his end tile; each walks to his start tile.
    const std::vector<std::string> tail(cloudStage->calls.end() - 3, cloudStage->calls.end());
    // Hero 0 walks from where he stands, while hero 1 is first put on 41,55 and then sent to
    // 41,44. The touch, alpha and camera calls come earlier and are left out.
    EXPECT_EQ(tail, (std::vector<std::string>{"walk 0 40,44", "put 1 41,55", "walk 1 41,44"}));

    // The second hero arrives first, so the count cannot depend on the heroes' order.
    cloudStage->Arrive(1);
    EXPECT_EQ(Count(Event::BRO_AT_HOUSE), c.broAfterFirst);
    cloudStage->Arrive(0);
    EXPECT_EQ(Count(Event::BRO_AT_HOUSE), c.broAfterSecond);
    // 2500 ms, longer than the camera's move, so a second camera report would show up.
    Step(40, FRAME);
    EXPECT_EQ(Count(Event::CAMERA_AT_HOUSE), 1);
    // The next case then gets a new cloud, without this one's listeners.
    cloud->Dispose();
  }
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::transitions
