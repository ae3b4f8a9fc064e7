// The home screen on the manual clock with its real bundle: the first intro and the return, the
// still picture that stands in for the scene under pop-ups, and the release.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "platform/display/Image.h"
#include "vodurozarorezi/hedgewick/assets/HomescreenAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheel.h"
#include "vodurozarorezi/popups/PopUpOptions.h"

namespace home_test {
namespace {

using vodurozarorezi::hedgewick::assets::HomescreenAsset;
using vodurozarorezi::sounds::SoundManager;

// Gives -1 when the bone or its display is missing. No expected alpha has that value, so a missing
// part fails the comparison and does not crash.
double InterfaceAlpha(const hs::Homescreen& home) {
  auto bone = home.HomeScreenArmature()->GetBone("Interface");
  return bone && bone->Display() ? bone->Display()->alpha : -1;
}

// The centre panel is an armature inside the interface's armature, with an animation of its own
// apart from the scene's. A missing panel gives an empty name, which matches none of the expected
// ones.
std::string CenterAnimation(const hs::Homescreen& home) {
  auto center =
      hs::parts::ChildOf(hs::parts::ChildOf(home.HomeScreenArmature()->GetBone("Interface"))->GetBone("CenterPanel"));
  return center ? center->GetAnimation().LastAnimationName() : "";
}

// The home screen's children that are pictures of the whole stage.
int StagePictures(const hs::Homescreen& home) {
  // Looks at direct children only and knows a stage picture by its size, the same 711 by 400 that
  // the screen is built with.
  int n = 0;
  for (int i = 0; i < home.NumChildren(); ++i)
    if (auto image = std::dynamic_pointer_cast<platform::display::Image>(home.GetChildAt(i));
        image && image->Width() == 711 && image->Height() == 400)
      ++n;
  return n;
}

// Opened without an animation, so the tests can check Frozen() straight after the call, with no
// frames in between.
void Open(const std::shared_ptr<FakePopUp>& popup) {
  auto options = std::make_shared<vodurozarorezi::popups::PopUpOptions>();
  options->AnimationType = vodurozarorezi::popups::PopUpAnimationType::ANIMATION_NONE;
  PopUpManager::AddPopUp(popup, options);
}

// Follows the long intro through its stages: waiting for the frame rate, the sky with "complete"
// at its start, then the texts and the buttons, and last the hand-over that lets taps through.
TEST_F(HomeTest, TheFirstHomeScreenOfARunOnAPhonePlaysTheSkyThenTheButtonsAndSendsCompleteAsTheSkyStarts) {
  MakeHome();
  EXPECT_FALSE(home->HomeScreenArmature()->Display()->touchable);
  EXPECT_DOUBLE_EQ(InterfaceAlpha(*home), 0.00001) << "present but invisible";
  EXPECT_TRUE(completeAt.empty()) << "the intro waits for the frame rate to settle";
  ASSERT_TRUE(h.StepUntil([this] { return !completeAt.empty(); }));
  EXPECT_EQ(home->HomeScreenArmature()->GetAnimation().LastAnimationName(), "Sky");
  EXPECT_TRUE(home->HomeScreenArmature()->GetAnimation().IsPlaying());
  EXPECT_FALSE(hs::Homescreen::FirstTimePlay());
  EXPECT_FALSE(home->IsHomescreenAnimationCompleted());
  EXPECT_FALSE(home->HomeScreenArmature()->Display()->touchable) << "complete comes before the screen takes taps";
  EXPECT_FALSE(home->TextSprite()->visible);
  auto music = SoundManager::getInstance()->getSound(HomescreenAsset::MUSIC);
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->timesToPlay(), 0u) << "endless, from its beginning";
  // Tells the intro from the return, which starts the same music at 5500 ms.
  EXPECT_LT(music->Channel()->Position(), 500);

  // The sky's end places the texts and starts the buttons' "start"; its end hands over.
  ASSERT_TRUE(h.StepUntil([this] { return home->TextSprite()->visible; }));
  EXPECT_DOUBLE_EQ(InterfaceAlpha(*home), 1);
  EXPECT_EQ(CenterAnimation(*home), "start");
  // 56 / 24 s is about 2333 ms; with 50 ms of slack the texts may come no sooner than 2283 ms
  // after "complete", which marked the start of the sky.
  EXPECT_GE(Now() - completeAt[0], 56 / 24.0 * 1000 - 50) << "after the whole sky";
  EXPECT_FALSE(home->IsHomescreenAnimationCompleted());
  UntilHandOver();
  EXPECT_TRUE(home->HomeScreenArmature()->Display()->touchable);
  EXPECT_EQ(completeAt.size(), 1u) << "once per screen";
}

TEST_F(HomeTest, EveryLaterHomeScreenAndEveryOneOffAPhonePlaysTheReturnWithTheMusicFromFiveAndAHalfSeconds) {
  struct Case {
    const char* name;
    bool firstOfRun;
    platform::runtime::DeviceProfile profile;
  };
  // The two cases reach the same return by different ways: on a phone because the flag is already
  // cleared, on the desktop although it is still set.
  for (const auto& c : {Case{"a later screen on a phone", false, platform::runtime::DeviceProfile::Android},
                        Case{"the first screen on the desktop", true, platform::runtime::DeviceProfile::Desktop}}) {
    SCOPED_TRACE(c.name);
    // Profile and flag have to be set before MakeHome, since the choice of intro is already
    // visible right after the build.
    platform::runtime::Device::SetProfile(c.profile);
    hs::Homescreen::SetFirstTimePlay(c.firstOfRun);
    // The wait below ends as soon as this list has an entry, so one from the pass before would end
    // it at once.
    completeAt.clear();
    MakeHome();
    EXPECT_EQ(home->HomeScreenArmature()->GetAnimation().LastAnimationName(), "Homescreen");
    EXPECT_EQ(CenterAnimation(*home), "finish");
    EXPECT_FALSE(home->HomeScreenArmature()->Display()->touchable);
    auto music = SoundManager::getInstance()->getSound(HomescreenAsset::MUSIC);
    ASSERT_TRUE(music && music->isPlaying());
    EXPECT_GE(music->Channel()->Position(), 5500);
    EXPECT_EQ(music->timesToPlay(), 1u) << "played once";
    // The hand-over comes once the frame rate has settled, at the latest 0.5 s after the build,
    // and "complete" right after it; it does not wait for the scene's animation.
    ASSERT_TRUE(h.StepUntil([this] { return !completeAt.empty(); }, 50));
    // The 500 ms limit plus 50 ms for the frame steps.
    EXPECT_LE(completeAt[0] - builtAt, 550);
    EXPECT_TRUE(home->IsHomescreenAnimationCompleted());
    EXPECT_TRUE(home->HomeScreenArmature()->Display()->touchable);
    EXPECT_EQ(hs::Homescreen::FirstTimePlay(), c.firstOfRun) << "only a phone's first intro clears it";
    Frames(1);
    EXPECT_TRUE(home->TextSprite()->visible) << "the return's end placed the texts";
    home->Dispose();
    // Checked after Dispose, while the screen object still exists: it is the release that removes
    // the sound, not the destructor.
    EXPECT_FALSE(SoundManager::getInstance()->soundIsAdded(HomescreenAsset::MUSIC)) << "the bundle took its sounds";
    home.reset();
  }
}

TEST_F(HomeTest, AnyPopUpFreezesTheSceneIntoOneSnapshotWithLiveCountersAndTheLastCloseResumesItATenthLater) {
  hs::Homescreen::SetFirstTimePlay(false);
  MakeHome();
  UntilHandOver();
  // Lets the return play to its end, which the check for a finished animation after the resume
  // relies on.
  Frames(1);
  // Drops the view from the build, so the count at the end sees the resume alone.
  pageViews.clear();
  auto scene = home->HomeScreenArmature()->Display();
  auto coinText = home->CoinCounter()->CurrencyBone()->TextSprite();
  // Remembered before the freeze moves the text, to compare with after the resume.
  auto* coinParent = coinText->Parent();

  auto first = std::make_shared<FakePopUp>();
  Open(first);
  ASSERT_TRUE(home->Frozen());
  EXPECT_EQ(scene->Parent(), nullptr) << "the animated scene is neither animated nor drawn";
  EXPECT_EQ(StagePictures(*home), 2) << "the stretched background and the snapshot";
  EXPECT_EQ(coinText->Parent(), home.get()) << "the coin counter's text is lifted above the picture";
  // Among the topmost eight: with 20 children the index has to be 12 or more.
  EXPECT_GT(home->GetChildIndex(coinText.get()), home->NumChildren() - 9);
  auto second = std::make_shared<FakePopUp>();
  Open(second);
  EXPECT_EQ(StagePictures(*home), 2) << "no second snapshot";

  // Coins credited under a pop-up count up on the frozen screen.
  const std::string shown = home->CoinCounter()->CurrencyBone()->Text()->Text();
  // Credited while two pop-ups are open. The total has to match the shop and the shown text has to
  // change, so the lifted text is still driven by its counter.
  save->Shop->AddCoins(300);
  Frames(1);
  EXPECT_EQ(home->CoinCounter()->TotalCurrency(), save->Shop->TotalCurrentCoins);
  EXPECT_NE(home->CoinCounter()->CurrencyBone()->Text()->Text(), shown);

  second->Close();
  Frames(0.3);
  EXPECT_TRUE(home->Frozen()) << "one pop-up is still open";
  first->Close();
  // Half of the tenth, so the third pop-up opens while the resume is still pending.
  Frames(0.05);
  EXPECT_TRUE(home->Frozen()) << "the resume waits a tenth of a second";
  auto third = std::make_shared<FakePopUp>();
  Open(third);
  // Runs past the moment at which the first resume was due; it would have thawed the screen here
  // had the new pop-up not cancelled it.
  Frames(0.2);
  EXPECT_TRUE(home->Frozen()) << "a pop-up within that tenth keeps it frozen";
  third->Close();
  // Just over the tenth, counted afresh from the last close.
  Frames(0.12);
  EXPECT_FALSE(home->Frozen());
  EXPECT_EQ(scene->Parent(), home.get());
  EXPECT_EQ(coinText->Parent(), coinParent) << "put back where it was";
  EXPECT_EQ(std::count(pageViews.begin(), pageViews.end(), "Homescreen"), 1) << "one page view per resume";
  EXPECT_TRUE(home->HomeScreenArmature()->GetAnimation().IsComplete()) << "a finished return does not start over";
  // The counters' tap areas lie above what came back: the coins', then the diamonds' on top.
  auto coinOver = home->CoinCounter()->OverBtn()->display;
  auto gemOver = home->DiamondCounter()->OverBtn()->display;
  auto* panel = coinOver->Parent();
  // Fatal, because the two index checks below compare places within one parent.
  ASSERT_EQ(gemOver->Parent(), panel);
  EXPECT_EQ(panel->GetChildIndex(gemOver.get()), panel->NumChildren() - 1);
  EXPECT_EQ(panel->GetChildIndex(coinOver.get()), panel->NumChildren() - 2);
}

TEST_F(HomeTest, APopUpDuringTheIntroPausesItAndItGoesOnAfterTheResume) {
  MakeHome();
  ASSERT_TRUE(h.StepUntil([this] { return !completeAt.empty(); }));
  // Puts the pop-up in the middle of the sky, which takes more than two seconds.
  Frames(0.5);
  auto sky = home->HomeScreenArmature()->GetAnimation().LastAnimationState();
  ASSERT_TRUE(sky && sky->IsPlaying());
  auto popup = std::make_shared<FakePopUp>();
  Open(popup);
  // Read after the pop-up is open, so the later comparison can be exact.
  const double at = sky->CurrentTime();
  Frames(2);
  EXPECT_DOUBLE_EQ(sky->CurrentTime(), at) << "the intro stands still under the pop-up";
  popup->Close();
  // Covers the tenth before the resume and leaves time for the sky to move on.
  Frames(0.5);
  EXPECT_GT(sky->CurrentTime(), at);
  UntilHandOver();
  EXPECT_EQ(CenterAnimation(*home), "start");
}

TEST_F(HomeTest, DisposingWhileFrozenPutsTheLiftedObjectsBackAndReleasesTheSnapshotFirst) {
  hs::Homescreen::SetFirstTimePlay(false);
  MakeHome();
  UntilHandOver();
  Open(std::make_shared<FakePopUp>());
  ASSERT_TRUE(home->Frozen());
  auto gemText = home->DiamondCounter()->CurrencyBone()->TextSprite();
  PopUpManager::RemoveAllPopUps();  // as the root does: no events
  home->Dispose();
  // The pop-ups went without events, so no close has thawed the screen; Dispose has to end the
  // freeze itself.
  EXPECT_FALSE(home->Frozen());
  EXPECT_NE(gemText->Parent(), home.get());
  EXPECT_EQ(home->NumChildren(), 0);
  EXPECT_EQ(home->Parent(), nullptr);
  // Pop-up events after the release reach nothing.
  Open(std::make_shared<FakePopUp>());
  // The screen object is still held here, so a listener left behind would show as a new freeze.
  EXPECT_FALSE(home->Frozen());
}

TEST_F(HomeTest, APopUpItOpenedThatOutlivesTheScreenReportsToNothing) {
  hs::Homescreen::SetFirstTimePlay(false);
  MakeHome();
  UntilHandOver();
  home->ShowFacebookAdvert();
  ASSERT_EQ(OpenPopUps(), 1);
  // The root releases its screen first, then removes every pop-up (the advert reports its
  // close as it goes). Nothing else holds the screen, so a report to it would be to freed memory.
  home->Dispose();
  home.reset();
  PopUpManager::RemoveAllPopUps();
  // Leaves time for a delayed report from the advert to arrive after the screen is gone.
  Frames(0.5);
  EXPECT_EQ(OpenPopUps(), 0);
}

TEST_F(HomeTest, APopUpBeforeTheSceneIsBuiltIsIgnoredAndAReleaseBeforeTheBuildOnlyStopsTheMusic) {
  // Made by hand and not through MakeHome, to have a screen that has not even begun to load.
  home = std::make_shared<hs::Homescreen>(711, 400);
  Open(std::make_shared<FakePopUp>());
  EXPECT_FALSE(home->Frozen());
  PopUpManager::RemoveAllPopUps();
  home->Load();
  home->Dispose();
  // Gives a build that was still pending after the release the time to happen; neither the scene
  // nor "complete" may appear.
  Frames(1);
  EXPECT_FALSE(home->Built());
  EXPECT_TRUE(completeAt.empty());
}

}  // namespace
}  // namespace home_test
