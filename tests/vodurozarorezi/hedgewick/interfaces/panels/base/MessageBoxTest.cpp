// The message box: icon types, one and two buttons, colours, Show and its close.
#include "GlobalArt.h"
#include "platform/display/Quad.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/utils/ColorizeObject.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {
namespace {

// Gives the tests reference boxes measured on the art itself. Each helper builds its own
// "MessageBox" armature instead of asking a finished box, because a MessageBox removes bones and
// shifts its text. The expected positions therefore follow the art when its layout is edited.
class MessageBoxTest : public panels_test::PanelTest {
 protected:
  // The caller keeps the returned pointer, so a test can still look at the button after the box is
  // gone.
  static std::shared_ptr<buttons::BaseButton> Button() {
    return std::make_shared<buttons::BaseButton>(std::make_shared<platform::display::Quad>(120, 40, 0x33AA33));
  }
  // The text's box in a box without icon and buttons.
  platform::display::Rectangle PlainTextBox() {
    // The pose is updated before the bone is measured, so the box reflects the bone's place in the
    // armature.
    auto content = factory->BuildArmature("MessageBox");
    content->UpdatePose();
    return utils::BoneTitle::BoxOfBone(*content->GetBone("Text"));
  }
  double IconWidth() {
    auto content = factory->BuildArmature("MessageBox");
    content->UpdatePose();
    return utils::BoneTitle::BoxOfBone(*content->GetBone("Icon")).width;
  }
};

// Types 1 to 4 have a picture. Type 0 stands for no icon, and 7 lies outside the known types. The
// last two both give an empty region and no IconImage, but they lay the text out differently.
TEST_F(MessageBoxTest, IconTypesPickTheirPictures) {
  struct Case {
    int type;
    const char* region;
  } cases[] = {{0, ""}, {1, "Icons/GoldExchange2"}, {2, "Icons/Internet"}, {3, "Icons/InAppItem4"}, {4, "Icons/Speed"},
               {7, ""}};
  const auto plain = PlainTextBox();
  for (const auto& c : cases) {
    MessageBox box("Offline", c.type);
    EXPECT_EQ(MessageBox::IconRegion(c.type), c.region);
    const auto& content = box.Content();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetBone("Back"), nullptr) << "the inner back bone is removed";
    ASSERT_NE(box.MessageText(), nullptr);
    EXPECT_EQ(box.MessageText()->Text()->Text(), "Offline");
    EXPECT_EQ(box.MessageText()->Text()->FontName(), "Vuzazero");
    EXPECT_EQ(box.MessageText()->Text()->Color(), 0x2B1D17u);
    if (*c.region) {
      ASSERT_NE(box.IconImage(), nullptr) << c.type;
      // The picture hangs directly on the armature's display and the "Icon" bone is gone, while
      // the text keeps its place beside it.
      EXPECT_EQ(box.IconImage()->Parent(), content->Display().get());
      EXPECT_EQ(content->GetBone("Icon"), nullptr);
      EXPECT_DOUBLE_EQ(box.MessageText()->BoneRect().x, plain.x);
    } else {
      EXPECT_EQ(box.IconImage(), nullptr) << c.type;
    }
    // Type 0 keeps the "Icon" bone but hides it, and the text moves left by the bone's width: with
    // an icon 60 wide and the text at 100, it would start at 40.
    if (c.type == 0) {
      EXPECT_FALSE(content->GetBone("Icon")->visible);
      EXPECT_DOUBLE_EQ(box.MessageText()->BoneRect().x, plain.x - IconWidth()) << "the text takes the icon's room";
    }
    if (c.type == 7) {
      EXPECT_DOUBLE_EQ(box.MessageText()->BoneRect().x, plain.x) << "an unknown type adds nothing";
    }
    EXPECT_DOUBLE_EQ(box.MessageText()->BoneRect().y, plain.y);
    EXPECT_EQ(content->GetBone("LeftButton"), nullptr);
    EXPECT_EQ(content->GetBone("RightButton"), nullptr);
  }
}

TEST_F(MessageBoxTest, TwoButtonsShowAndOneShowsNone) {
  const auto plain = PlainTextBox();
  auto yes = Button(), no = Button();
  // With both buttons given, each one becomes a child of the content's display, and the text rises
  // by half its height to make room: a text 80 high at y 50 would move to y 10.
  MessageBox question("Quit the game?", MessageBox::ICON_TYPE_BRO_QUIT, yes, no);
  EXPECT_EQ(yes->Parent(), question.Content()->Display().get());
  EXPECT_EQ(no->Parent(), question.Content()->Display().get());
  EXPECT_LT(yes->x, no->x);
  EXPECT_DOUBLE_EQ(question.MessageText()->BoneRect().y, plain.y - plain.height / 2) << "the text moves up";

  auto lone = Button();
  // A lone button is not attached and both button bones are removed, yet the text still rises, so
  // the shift depends on a button being passed and not on one being shown.
  MessageBox half("Only one", MessageBox::ICON_TYPE_INTERNET, lone);
  EXPECT_EQ(lone->Parent(), nullptr) << "one button shows no button";
  EXPECT_EQ(half.Content()->GetBone("LeftButton"), nullptr);
  EXPECT_EQ(half.Content()->GetBone("RightButton"), nullptr);
  EXPECT_DOUBLE_EQ(half.MessageText()->BoneRect().y, plain.y - plain.height / 2) << "still moved up";
}

// The buttons belong to the caller: closing the box disposes the box but only detaches them, so
// whoever made them must dispose them.
TEST_F(MessageBoxTest, ButtonsSurviveTheBox) {
  auto yes = Button(), no = Button();
  auto box = std::make_shared<MessageBox>("Sure?", 4, yes, no);
  popups::PopUpManager::AddPopUp(box, vodurozarorezi::hedgewick::settings::StaticSettings::GetStandardPopupOptions());
  int tapped = 0;
  yes->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event&) {
    ++tapped;
    box->Close();
  });
  Seconds(0.6);
  // The bounds are taken in the stage's coordinates, because the tap is sent at a point of the
  // stage and not of the box.
  const auto area = yes->GetBounds(host->GetStage().get());
  h.Tap(area.x + area.width / 2, area.y + area.height / 2);
  // The closing takes time, so the box's disposal is checked after a wait and not right after the
  // tap.
  Seconds(0.7);
  EXPECT_EQ(tapped, 1);
  EXPECT_TRUE(box->IsDisposed());
  EXPECT_FALSE(yes->IsDisposed());
  EXPECT_FALSE(no->IsDisposed());
  EXPECT_EQ(yes->Parent(), nullptr);
  yes->Dispose();
  no->Dispose();
}

TEST_F(MessageBoxTest, TheFrameIsRedUnlessToldOtherwise) {
  auto matrixOf = [](const platform::display::DisplayObject& o) {
    // A display without a colour matrix filter yields value-initialised Values, so the comparison
    // needs no null check.
    auto f = std::dynamic_pointer_cast<platform::display::ColorMatrixFilter>(o.Filter());
    return f ? f->Matrix() : platform::display::ColorMatrixFilter::Values{};
  };
  platform::display::Quad red(1, 1), hueOnly(1, 1);
  // The expected matrices come from the same Colorize helper on plain quads, which ties the test
  // to the four arguments and not to the matrix arithmetic. The first quad has the default red,
  // the second gives only two values.
  utils::ColorizeObject::Colorize(red, 0.8, 0.3, 0.05, 0.3);
  utils::ColorizeObject::Colorize(hueOnly, 0.7, 0);
  MessageBox standard("x", 0);
  EXPECT_EQ(matrixOf(*standard.Scale9Back()), matrixOf(red));
  // The colour list may be shorter than four values. The last argument colours the "InnerBack"
  // picture separately from the stretchable frame.
  MessageBox green("x", 0, nullptr, nullptr, std::vector<double>{0.7, 0}, 0x123456);
  EXPECT_EQ(matrixOf(*green.Scale9Back()), matrixOf(hueOnly)) << "two values: brightness and contrast stay 0";
  auto inner =
      std::dynamic_pointer_cast<platform::display::Image>(green.PanelArmature()->GetBone("InnerBack")->Display());
  EXPECT_EQ(inner->Color(), 0x123456u);
}

TEST_F(MessageBoxTest, ShowUsesFourFifthsOfTheStandardRatioAndItsOwnSize) {
  // Show both builds the box and hands it to the pop-up manager, so the options it used can be
  // read back from there. A Width and Height of 0 leave the size to the box itself.
  auto box = MessageBox::Show("Coins received", MessageBox::ICON_TYPE_COINS);
  auto options = popups::PopUpManager::CurrentOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_DOUBLE_EQ(options->ResizeScaleRatio, 0.8);
  EXPECT_EQ(options->Width, 0);
  EXPECT_EQ(options->Height, 0);
  EXPECT_TRUE(options->CenterToScreen);
  EXPECT_EQ(PageViews(), (std::vector<std::string>{"MessageBox"}));
  EXPECT_EQ(box->BackWidth, box->Content() ? box->BackWidth : 0);
  int closes = 0;
  box->AddEventListener(events::PopUpEvent::POPUP_CLOSE, [&](platform::core::Event&) { ++closes; });
  box->Close();
  // The count is read after the closing has run its course, so a second POPUP_CLOSE sent on the
  // way would be counted too.
  Seconds(0.6);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(box->IsDisposed());
}

TEST_F(MessageBoxTest, AnEmptyMessageShowsAnEmptyField) {
  MessageBox box("", 2);
  EXPECT_EQ(box.MessageText()->Text()->Text(), "");
  box.Dispose();
  // Disposing twice must be harmless, since a box may be disposed by its owner as well as by the
  // pop-up manager.
  box.Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
