// The image, diamond, upgrade and finish-now buttons: their texts, backs and pictures, how they
// are drawn, and that none of the six game buttons takes taps or stays on screen after Dispose.
#include <functional>

#include "WidgetFixture.h"
#include "platform/display/Image.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/DiamondButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/FinishNowTimeButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ImageButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/OnOffGreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/UpgradeButton.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {
namespace {

using themes::HedgewickTheme;
using widgets_test::WidgetTest;

// An ImageButton disposes its picture along with itself, so a new button is given a picture
// fetched for it and not one used before.
std::shared_ptr<platform::display::Image> Icon(const std::string& region) {
  return assets::GlobalAsset::GlobalFactory->GetTextureDisplay(region);
}

using PriceButtonsTest = WidgetTest;

TEST_F(PriceButtonsTest, UpgradeButtonKeepsTheBackOfItsStateAndThePriceFormat) {
  UpgradeButton enabled("Upgrade", 1200);
  // The back of the other state is gone from the armature, not just hidden: GetBone gives null.
  // The state is passed to the constructor, where the price colour follows it too.
  EXPECT_EQ(enabled.ButtonArmature()->GetBone("BackRed"), nullptr);
  EXPECT_NE(enabled.ButtonArmature()->GetBone("Back"), nullptr);
  EXPECT_EQ(enabled.LabelTitle()->Text()->Text(), "Upgrade");
  EXPECT_EQ(enabled.PriceTitle()->Text()->Text(), "1200");
  EXPECT_EQ(enabled.PriceTitle()->Text()->Color(), HedgewickTheme::GreenButtonPriceText.color);
  ASSERT_TRUE(enabled.PriceTitle()->FakeShadow());

  UpgradeButton disabled("Upgrade", 1200, true);
  EXPECT_EQ(disabled.ButtonArmature()->GetBone("Back"), nullptr);
  EXPECT_NE(disabled.ButtonArmature()->GetBone("BackRed"), nullptr);
  EXPECT_EQ(disabled.PriceTitle()->Text()->Color(), HedgewickTheme::GreenButtonDisabledPriceText.color);
  // Without this, the two colour checks above would pass even if both theme colours were the same
  // and the states could not be told apart.
  EXPECT_NE(HedgewickTheme::GreenButtonDisabledPriceText.color, HedgewickTheme::GreenButtonPriceText.color);
  int taps = 0;
  disabled.AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event&) { ++taps; });
  // The stage takes shared pointers but this button is a local variable, so the empty deleter
  // keeps the pointer from deleting it. Dispose must run before the test ends, as it takes the
  // button off the stage while the object still exists.
  auto shown = std::shared_ptr<UpgradeButton>(&disabled, [](UpgradeButton*) {});
  env.GetStage().AddChild(shown);
  disabled.x = 300;
  disabled.y = 200;
  env.Tap(300, 200);
  env.Step();
  EXPECT_EQ(taps, 1) << "a disabled upgrade button still sends taps";
  enabled.Dispose();
  disabled.Dispose();
}

TEST_F(PriceButtonsTest, LabelsAndPricesChangeWhereTheyMay) {
  // Prices are given as numbers and shown as plain digits, without a unit or separator: 7 reads
  // "7" here and 1200 reads "1200" above.
  FinishNowTimeButton finish("Finish now", 7);
  EXPECT_EQ(finish.PriceTitle()->Text()->Text(), "7");
  finish.UpdateText("Done");
  EXPECT_EQ(finish.LabelTitle()->Text()->Text(), "Done");
  DiamondButton diamond(25);
  EXPECT_EQ(diamond.PriceTitle()->Text()->Text(), "25");
  ImageButton image("Language", Icon("Icons/Language"));
  image.UpdateText("Sprache");
  EXPECT_EQ(image.Title()->Text()->Text(), "Sprache");
  finish.Dispose();
  diamond.Dispose();
  image.Dispose();
}

TEST_F(PriceButtonsTest, ImageButtonFitsAndReleasesItsPicture) {
  auto picture = Icon("Icons/Facebook");
  ASSERT_TRUE(picture);
  ImageButton button("Facebook", picture);
  // The picture is moved under the button's display, which lets its bounds be measured in the same
  // coordinates as the placeholder box.
  EXPECT_EQ(picture->Parent(), button.display.get());
  // The box is taken from a second armature of the same kind, which no button has altered.
  auto fresh = assets::GlobalAsset::GlobalFactory->BuildLightArmature(ImageButton::ARMATURE);
  const auto box = utils::BoneTitle::BoxOfBone(*fresh->GetBone("Image"));
  const auto bounds = picture->GetBounds(button.display.get());
  // The picture may be smaller than the box in one direction, so size is an upper limit with a
  // little room for rounding, while the centre must agree to within half a unit.
  EXPECT_LE(bounds.width, box.width + 0.01);
  EXPECT_LE(bounds.height, box.height + 0.01);
  EXPECT_NEAR(bounds.x + bounds.width / 2, box.x + box.width / 2, 0.5) << "centred on the placeholder";
  EXPECT_NEAR(bounds.y + bounds.height / 2, box.y + box.height / 2, 0.5);
  button.Dispose();
  // Unlike a given armature, a given picture belongs to the button and is disposed with it.
  EXPECT_TRUE(picture->IsDisposed());
  EXPECT_EQ(picture->Parent(), nullptr);
}

TEST_F(PriceButtonsTest, NoneOfTheSixTakesTapsOrStaysOnScreenAfterDispose) {
  // Holds functions instead of finished buttons, so a button is built when its turn comes and
  // after the one before it has been disposed.
  const std::vector<std::pair<std::string, std::function<std::shared_ptr<armature::ArmatureButton>()>>> makers = {
      {"green", [] { return std::make_shared<GreenButton>("Play"); }},
      {"onoff", [] { return std::make_shared<OnOffGreenButton>(nullptr, "Tab"); }},
      {"image", [] { return std::make_shared<ImageButton>("Mail", Icon("Icons/MailIcon")); }},
      {"diamond", [] { return std::make_shared<DiamondButton>(10); }},
      {"upgrade", [] { return std::make_shared<UpgradeButton>("Upgrade", 500); }},
      {"finish", [] { return std::make_shared<FinishNowTimeButton>("Finish", 3); }}};
  for (const auto& [name, make] : makers) {
    auto button = make();
    env.GetStage().AddChild(button);
    button->x = 400;
    button->y = 200;
    int taps = 0;
    button->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event&) { ++taps; });
    env.Tap(400, 200);
    env.Step();
    // Proves that the tap hits the button at this spot. Otherwise the unchanged count after
    // disposal would mean nothing.
    EXPECT_EQ(taps, 1) << name;
    button->Dispose();
    EXPECT_EQ(button->Parent(), nullptr) << name;
    // No children at all means that the button left nothing of its own behind, and the next one
    // starts on an empty stage.
    EXPECT_EQ(env.GetStage().NumChildren(), 0) << name;
    env.Tap(400, 200);
    env.Step();
    EXPECT_EQ(taps, 1) << name;
  }
}

TEST_F(PriceButtonsTest, LooksMatchTheReference) {
  env.AddBackdrop();
  std::vector<std::shared_ptr<armature::ArmatureButton>> buttons = {
      std::make_shared<ImageButton>("Language", Icon("Icons/Language")), std::make_shared<DiamondButton>(25),
      std::make_shared<UpgradeButton>("Upgrade", 1200), std::make_shared<UpgradeButton>("Upgrade", 90000, true),
      std::make_shared<FinishNowTimeButton>("Finish now", 7)};
  // Rows step by 64 from 40, which puts the five buttons at 40, 104, 168, 232 and 296 within the
  // compared height of 340. The next row would be at 360, beyond the area.
  double y = 40;
  for (auto& button : buttons) {
    env.GetStage().AddChild(button);
    button->x = 200;
    button->y = y;
    y += 64;
  }
  env.ExpectLooksLike("price_buttons", 0, 0, 400, 340);
  for (auto& button : buttons) button->Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
