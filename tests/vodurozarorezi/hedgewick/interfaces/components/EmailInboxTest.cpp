// The mail widget on a panel bone: the count with 3 and 0, the indicator, the animations, the
// mail sound, the gift messages, the letter's mask, taps and disposal, and both states as drawn.
#include <fstream>
#include <sstream>

#include "WidgetFixture.h"
#include "platform/codec/Json.h"
#include "platform/skeleton/SkeletonData.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"
#include "vodurozarorezi/hedgewick/interfaces/components/EmailInbox.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::hedgewick::interfaces::components {
namespace {

// The built skeleton with one more armature standing for the home screen's top-left panel: a
// bone "MailInboxWidget" showing the mail widget armature.
std::shared_ptr<platform::skeleton::SkeletonFactory> PanelFactory() {
  // The relative path works because the shared environment has made the built assets folder the
  // current directory.
  std::ifstream file("assets/global/skeleton.json");
  std::stringstream text;
  text << file.rdbuf();
  auto json = platform::codec::Json::Parse(text.str()).Value();
  // The panel is added to the built skeleton, not to a file of its own, because its slot refers to
  // "Widgets/MailInbox" by name and that armature is defined there. The bone's place, (60, 50), is
  // where the tap test aims.
  json["armatures"].push_back(nlohmann::json::parse(R"({
    "name": "Test/TopLeftPanel",
    "bones": [ { "name": "root" }, { "name": "MailInboxWidget", "parent": "root", "transform": { "x": 60, "y": 50 } } ],
    "slots": [ { "name": "MailInboxWidget", "bone": "MailInboxWidget",
                 "displays": [ { "type": "armature", "name": "Widgets/MailInbox" } ] } ] })"));
  auto data = platform::skeleton::SkeletonData::Parse(json.dump());
  // A null factory is how a parse failure reaches SetUp, whose assertion then fails the test.
  if (!data) return nullptr;
  auto factory = std::make_shared<platform::skeleton::SkeletonFactory>();
  factory->AddSkeletonData(data.Value());
  // The pictures come from the atlas that is already loaded; only the skeleton is parsed a second
  // time.
  factory->AddTextureAtlas(assets::GlobalAsset::GlobalFactory->GetTextureAtlas("texture"));
  return factory;
}

// Gives each test a panel from its own extended factory and counts how often the widget asks for
// the important message to be read. An inbox is built on the panel's bone, not on the armature, as
// on a real panel with other parts. The sound manager and the services are global, so TearDown has
// to put both back.
class EmailInboxTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    if (IsSkipped()) return;
    factory = PanelFactory();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the factory
    // and the panel without checking them again.
    ASSERT_TRUE(factory);
    panel = factory->BuildArmature("Test/TopLeftPanel");
    ASSERT_TRUE(panel);
    env.GetStage().AddChild(panel->Display());
    ComponentServices::Current().AutoReadImportantMessage = [this] { ++giftReads; };
  }
  void TearDown() override {
    ComponentServices::Current() = {};
    // A notification still playing would make the silence check at the start of the next test
    // fail.
    sounds::SoundManager::getInstance()->stopSound(assets::GlobalAsset::MAIL_NOTIFICATION);
    WidgetTest::TearDown();
  }
  static bool MailSoundPlaying() {
    return sounds::SoundManager::getInstance()->soundIsPlaying(assets::GlobalAsset::MAIL_NOTIFICATION);
  }

  std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
  std::shared_ptr<platform::skeleton::Armature> panel;
  int giftReads = 0;
};

TEST_F(EmailInboxTest, CountsOfThreeAndZero) {
  // Built without a count, the inbox starts at zero and stays silent.
  EmailInbox inbox(panel->GetBone("MailInboxWidget"));
  EXPECT_EQ(inbox.MessageCount, 0);
  EXPECT_FALSE(inbox.IndicatorShown());
  EXPECT_FALSE(MailSoundPlaying());

  inbox.UpdateMessageCount(3);
  EXPECT_EQ(inbox.MessageCount, 3);
  EXPECT_EQ(inbox.CountTitle()->Text()->Text(), "3");
  EXPECT_TRUE(inbox.IndicatorShown());
  // The arrival of mail triggers one read, however many messages there are: 3 messages give 1
  // call.
  EXPECT_EQ(giftReads, 1);
  EXPECT_TRUE(MailSoundPlaying());
  ASSERT_TRUE(inbox.MailArmature());
  EXPECT_EQ(inbox.MailArmature()->GetAnimation().LastAnimationName(), "Mail");
  EXPECT_TRUE(inbox.LetterArmature()->GetAnimation().IsPlaying());

  // The sound of the first update is stopped by hand, so that the silence checked below proves
  // that the update to zero started none.
  sounds::SoundManager::getInstance()->stopSound(assets::GlobalAsset::MAIL_NOTIFICATION);
  inbox.UpdateMessageCount(0);
  EXPECT_EQ(inbox.MessageCount, 0);
  // Zero is shown as an empty text, not as "0".
  EXPECT_EQ(inbox.CountTitle()->Text()->Text(), "");
  EXPECT_FALSE(inbox.IndicatorShown());
  EXPECT_EQ(inbox.MailArmature()->GetAnimation().LastAnimationName(), "NoMail");
  EXPECT_FALSE(inbox.LetterArmature()->GetAnimation().IsPlaying());
  EXPECT_FALSE(MailSoundPlaying()) << "no sound without mail";
  EXPECT_EQ(giftReads, 1);
  inbox.Dispose();
}

TEST_F(EmailInboxTest, TheLetterIsMaskedTapsAreSentAndDisposalStopsThem) {
  EmailInbox inbox(panel->GetBone("MailInboxWidget"), 2);
  ASSERT_TRUE(inbox.LetterMask());
  // Held here because the mask is checked again after the inbox is disposed.
  auto letterBone = inbox.MailArmature()->GetBone("Letter");
  EXPECT_EQ(letterBone->Display()->Mask(), inbox.LetterMask());
  EXPECT_EQ(inbox.MailArmature()->GetBone("LetterMask"), nullptr) << "the mask's bone leaves the armature";
  int taps = 0;
  inbox.AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event& e) {
    EXPECT_FALSE(e.params.has_value());
    ++taps;
  });
  // The panel stands at the stage's origin, so the bone's own position (60, 50) is also the stage
  // point.
  env.Tap(60, 50);
  env.Step();
  EXPECT_EQ(taps, 1);
  inbox.Dispose();
  EXPECT_EQ(letterBone->Display()->Mask(), nullptr);
  // The same tap again: with the inbox disposed the counter must stay at 1.
  env.Tap(60, 50);
  env.Step();
  EXPECT_EQ(taps, 1);
}

TEST_F(EmailInboxTest, BothStatesMatchTheReference) {
  env.AddBackdrop(0x6FB8E0);
  auto second = factory->BuildArmature("Test/TopLeftPanel");
  // Moves the second widget to x = 160, so both fit side by side in the 240 x 100 crop.
  second->Display()->x = 100;
  env.GetStage().AddChild(second->Display());
  EmailInbox full(panel->GetBone("MailInboxWidget"), 3);
  EmailInbox empty(second->GetBone("MailInboxWidget"), 0);
  env.ExpectLooksLike("mail_widget", 0, 0, 240, 100);
  full.Dispose();
  empty.Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::components
