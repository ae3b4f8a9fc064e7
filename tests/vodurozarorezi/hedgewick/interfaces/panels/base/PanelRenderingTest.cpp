// The toolkit drawn with the real global bundle: a message box of each icon type, a question
// with two buttons, toasts over a panel, and a titled panel over a frozen snapshot of the screen
// under the shade, each compared with its reference picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "GlobalArt.h"
#include "platform/codec/XmlDocument.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/image/OutsideImage.h"
#include "vodurozarorezi/armature/ArmatureButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/WoodPanel.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/tickers/Tickers.h"
#include "vodurozarorezi/utils/BoneTitle.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {
namespace {

using platform::display::Image;
using platform::display::Quad;
using themes::HedgewickTheme;

// The English text of a key, its "{0}" replaced by the argument.
std::string Text(const std::string& key, const std::string& argument = "") {
  // Reads the language file anew on each call. If the file can't be parsed or has no such key, the
  // key itself is returned and shows up in the picture. Of duplicate keys the last one wins. Only
  // the first "{0}" is replaced, so "+{0}" with "250" becomes "+250", and with no argument the
  // mark is simply removed.
  std::ifstream in(panels_test::AssetPath("lang/en.xml"), std::ios::binary);
  const auto doc = platform::codec::XmlDocument::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
  std::string text = key;
  for (const auto& resource : doc ? doc->Root().Children("resource") : std::vector<platform::codec::XmlElement>())
    if (resource.Attribute("name") == key) text = resource.Text();
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, argument);
  return text;
}

// A screen to cover: sky, ground and a row of the interface's icons.
std::shared_ptr<platform::display::Sprite> Backdrop(platform::skeleton::SkeletonFactory& factory) {
  // Builds a fixed scene, so that the pictures show how pop-ups and their shade look over varied
  // colours. The caller chooses where to attach it.
  auto scene = std::make_shared<platform::display::Sprite>();
  auto sky = std::make_shared<Quad>(711, 400);
  // Two vertices carry the stronger blue and two the paler one, and the colours blend between
  // them.
  sky->SetVertexColor(0, 0x5AA9E6);
  sky->SetVertexColor(1, 0x5AA9E6);
  sky->SetVertexColor(2, 0xBFE3F5);
  sky->SetVertexColor(3, 0xBFE3F5);
  scene->AddChild(sky);
  auto ground = std::make_shared<Quad>(711, 120, 0x6DBE45);
  // 280 plus the ground's height of 120 gives 400, the bottom edge of the sky.
  ground->y = 280;
  scene->AddChild(ground);
  const char* icons[] = {"Icons/Coin", "Icons/Diamond", "Icons/Health", "Icons/Xp", "Icons/Energy", "Icons/Star"};
  double x = 40;
  for (const char* name : icons) {
    // x advances only when the picture is found, so a missing icon leaves no gap: with all six
    // present they stand at 40, 150, 260, 370, 480 and 590.
    if (auto icon = factory.GetTextureDisplay(name)) {
      icon->x = x;
      icon->y = 300;
      scene->AddChild(icon);
      x += 110;
    }
  }
  return scene;
}

// Each test builds its scene, lets the animation run for a fixed time and calls ExpectPicture. The
// fixed waits matter: another duration may catch a pop-up or toast at another stage of its motion
// and change the picture.
class PanelRenderingTest : public panels_test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before host is used.
    if (HasFatalFailure()) return;
    // Without a GL context nothing can be drawn, so the test is skipped and not failed.
    if (!h.Ready()) GTEST_SKIP() << "no GL context";
    host->GetStage()->color = 0x1A2A3A;
    host->Render();  // the painter exists from the first frame on
  }

  // Draws the frame, saves it and compares it with the reference picture.
  void ExpectPicture(const std::string& name) {
    // The frame is drawn again here, so changes made since the last one are in the screenshot.
    host->Render();
    const auto actual = host->Screenshot();
    const std::string actualPath = std::string(HW_TEST_BINARY_DIR) + "/" + name + ".png";
    // The picture is saved before the reference is loaded, so a missing or differing reference
    // leaves a file to look at. A failed ASSERT leaves only this helper: the calling test goes on
    // and still does its cleanup.
    ASSERT_TRUE(actual.SavePng(actualPath));
    const std::string referencePath = std::string(HW_TEST_SOURCE_DIR) + "/reference/" + name + ".png";
    auto reference = platform::image::OutsideImage::Load(referencePath);
    ASSERT_TRUE(reference) << "no reference " << referencePath << "; the picture drawn is " << actualPath;
    // The largest difference in any channel of any pixel counts, not an average. A channel of 108
    // against 100 passes, while a single pixel at 109 fails the whole picture.
    EXPECT_LE(platform::image::PixelImage::MaxChannelDifference(*reference, actual), 8)
        << name << " differs from " << referencePath << "; the picture drawn is " << actualPath;
  }

  std::shared_ptr<armature::ArmatureButton> GreenButton(const std::string& caption) {
    // Each call builds a new armature, so two buttons in one box share no display. The caption
    // goes to the armature's "Text" bone.
    return std::make_shared<armature::ArmatureButton>(factory->BuildLightArmature("Buttons/GreenButton"), caption,
                                                      "Text", HedgewickTheme::GreenButtonMainText);
  }
};

TEST_F(PanelRenderingTest, MessageBoxOfEachIconType) {
  struct Case {
    int type;
    const char* key;
    const char* picture;
  } cases[] = {
      {MessageBox::ICON_TYPE_NULL, "Warning.CouldNotConnect", "messagebox_text_only"},
      {MessageBox::ICON_TYPE_COINS, "Shop.CoinsReceived", "messagebox_coins"},
      {MessageBox::ICON_TYPE_INTERNET, "Warning.InternetRequired", "messagebox_internet"},
      {MessageBox::ICON_TYPE_GEMS, "Shop.DiamondsReceived", "messagebox_gems"},
      {MessageBox::ICON_TYPE_BRO_QUIT, "Warning.CouldNotConnect", "messagebox_quit"},
  };
  auto scene = Backdrop(*factory);
  // Index 0 puts the scene at the bottom of the layer, and the boxes opened later are drawn over
  // it.
  layer->AddChildAt(scene, 0);
  for (const auto& c : cases) {
    // The argument "250" is passed for all the types, and has no effect on a text without "{0}".
    auto box = MessageBox::Show(Text(c.key, "250"), c.type);
    Seconds(0.6);
    ExpectPicture(c.picture);
    // Each box is removed before the next one opens, otherwise it would still be seen in the
    // following pictures.
    popups::PopUpManager::RemoveAllPopUps();
  }
}

TEST_F(PanelRenderingTest, QuestionWithTwoButtons) {
  layer->AddChildAt(Backdrop(*factory), 0);
  auto yes = GreenButton(Text("Button.Yes"));
  auto cancel = GreenButton(Text("Button.Cancel"));
  auto box = std::make_shared<MessageBox>("Quit the game in progress?", MessageBox::ICON_TYPE_BRO_QUIT, yes, cancel);
  auto options = vodurozarorezi::hedgewick::settings::StaticSettings::GetStandardPopupOptions();
  // The ratio must be set before AddPopUp, which takes the options along with the box.
  options->ResizeScaleRatio = 0.7;
  popups::PopUpManager::AddPopUp(box, options);
  Seconds(0.6);
  ExpectPicture("messagebox_question");
  popups::PopUpManager::RemoveAllPopUps();
  // The box detaches its buttons without disposing them, so the test does it, and only after the
  // pop-up is removed.
  yes->Dispose();
  cancel->Dispose();
}

// A titled panel with content of its own, as the shop and upgrade panels build them.
class ContentPanel : public UpgradePanel {
 public:
  // The panel's name for page views goes to the base class with the title. The content is filled
  // first, then the frame is sized for it, and last it is placed with a rectangle of the same 300
  // by 160.
  ContentPanel(platform::skeleton::SkeletonFactory& factory, const std::string& title)
      : UpgradePanel(title, "ContentPanel") {
    content = std::make_shared<platform::display::Sprite>();
    auto back = std::make_shared<Quad>(300, 160, 0xF3E2B8);
    content->AddChild(back);
    const char* icons[] = {"Icons/Attack", "Icons/Range", "Icons/Cooldown"};
    for (int i = 0; i < 3; ++i) {
      if (auto icon = factory.GetTextureDisplay(icons[i])) {
        // The place depends on the index, giving 30, 120 and 210, so a missing icon leaves its gap
        // here, unlike in the backdrop.
        icon->x = 30 + i * 90;
        icon->y = 50;
        content->AddChild(icon);
      }
    }
    SetSize(300, 160);
    AddContent(content, {0, 0, 300, 160});
    SetColorTable(HedgewickTheme::BackPanel_Brown);
  }
  void Dispose() override {
    // The panel's own reference is dropped before the base class takes the rest apart, so the
    // content is not kept alive by a disposed panel.
    content.reset();
    UpgradePanel::Dispose();
  }

 private:
  std::shared_ptr<platform::display::Sprite> content;
};

TEST_F(PanelRenderingTest, TheWoodPanel) {
  layer->AddChildAt(Backdrop(*factory), 0);
  auto panel = std::make_shared<WoodPanel>("Play mode");
  auto options = vodurozarorezi::hedgewick::settings::StaticSettings::GetStandardPopupOptions();
  // The wood frame's size comes from its art, so the options can be filled only once the panel
  // exists.
  options->Width = panel->BackWidth;
  options->Height = panel->BackHeight;
  popups::PopUpManager::AddPopUp(panel, options);
  Seconds(0.6);
  ExpectPicture("wood_panel");
  popups::PopUpManager::RemoveAllPopUps();
}

TEST_F(PanelRenderingTest, PanelOverTheSnapshotShade) {
  auto scene = Backdrop(*factory);
  // The scene goes on the stage because the whole stage is drawn into the snapshot below.
  host->GetStage()->AddChildAt(scene, 0);
  host->Render();
  // The frozen snapshot that covers the screen, as the root makes it for screen changes.
  platform::display::RenderTexture snapshot(711, 400);
  snapshot.Draw(*host->GetStage(), nullptr, 1, true);
  // The live scene is removed and disposed once it is drawn, so the background in the picture can
  // come only from the snapshot. Without this the test could pass with an empty one.
  scene->RemoveFromParent(true);
  auto frozen = std::make_shared<Image>(snapshot.GetTexture());
  layer->AddChild(frozen);

  auto panel = std::make_shared<ContentPanel>(*factory, "Upgrades");
  // The star is set before the size, because SetSize also arranges the title and the star. For
  // content of 300 by 160 the frame becomes 363 by 300, which the options then take over.
  panel->SetStar("3");
  panel->SetSize(300, 160);
  auto options = vodurozarorezi::hedgewick::settings::StaticSettings::GetStandardPopupOptions();
  options->Width = panel->BackWidth;
  options->Height = panel->BackHeight;
  popups::PopUpManager::AddPopUp(panel, options);
  Seconds(0.6);
  // A lower child index is drawn first, so the shade lies over the snapshot but under the panel.
  EXPECT_LT(layer->GetChildIndex(popups::PopUpManager::SharedShade().get()), layer->GetChildIndex(panel.get()));
  ExpectPicture("panel_over_snapshot");
  popups::PopUpManager::RemoveAllPopUps();
}

TEST_F(PanelRenderingTest, TickersOverAPanel) {
  layer->AddChildAt(Backdrop(*factory), 0);
  auto toasts = std::make_shared<platform::display::Sprite>();
  // Added last to the stage, so the toasts are drawn over the layer with its pop-ups.
  host->GetStage()->AddChild(toasts);
  auto picture = factory->GetTextureDisplay("Ticker");
  ASSERT_NE(picture, nullptr);
  auto back = utils::Utils::Scale9FromImage(picture, 10, picture->GetTexture()->Scale());
  auto* tickers = tickers::Tickers::getInstance();
  // The style must exist before ShowTicker names it. Its area is half of the 711 by 400 screen in
  // width and a quarter in height: 355.5 by 100, from the top left corner.
  tickers->CreateTickerStyle(HedgewickTheme::TICKER_HOMESCREEN, toasts, back,
                             HedgewickTheme::TickerHomeScreenTextFormat, {0, 0, 711 / 2.0, 400 / 4.0});
  MessageBox::Show(Text("Warning.InternetRequired"), MessageBox::ICON_TYPE_INTERNET);
  // Two toasts are shown without a pause, so the picture also covers how they share the area.
  tickers->ShowTicker(Text("Ticker.BrotherDeath", "Bro"), HedgewickTheme::TICKER_HOMESCREEN,
                      factory->GetTextureDisplay("Icons/Health"));
  tickers->ShowTicker("Sis " + Text("MessagePanelBase.InvitedYou"), HedgewickTheme::TICKER_HOMESCREEN,
                      factory->GetTextureDisplay("Icons/MailIcon"));
  Seconds(1.5);
  ExpectPicture("tickers_over_panel");
  // The tickers are one shared instance, so they are disposed here to keep this test's style and
  // sprite out of later ones.
  tickers->Dispose();
  popups::PopUpManager::RemoveAllPopUps();
  // The clock runs on after the cleanup, so a delayed call left over from a toast would fire
  // inside this test and not in the next.
  Seconds(5);
}

TEST_F(PanelRenderingTest, TitleEffectsDrawAndBake) {
  layer->AddChild(Backdrop(*factory));
  auto format = HedgewickTheme::CloudTransitionTitleTextFormat;
  // There is no bone here, so the rectangle passed in gives the text its box. The sprite isn't
  // placed from it: the test attaches and positions it by hand.
  utils::BoneTitle gradient(nullptr, "Season 2", format, false, platform::display::Rectangle{80, 40, 550, 120});
  layer->AddChild(gradient.TextSprite());
  gradient.AddStroke(2, 1, 0x3A2903);
  gradient.AddGradient(0xFFF27A, 0xF08A00);
  gradient.TextSprite()->x = 80;
  gradient.TextSprite()->y = 40;
  utils::BoneTitle shadowed(nullptr, "Winter", HedgewickTheme::UiWhiteCenterShadowTextFormat, true,
                            platform::display::Rectangle{0, 0, 300, 60});
  shadowed.AddFakeShadow(3, 3, 0x2B1D17, 1);
  shadowed.TextSprite()->x = 205;
  shadowed.TextSprite()->y = 170;
  layer->AddChild(shadowed.TextSprite());
  ExpectPicture("title_effects");

  // Baking turns the text and its effects into one image. The live field, the shadow and the
  // filter must all go, or they would be drawn a second time under the picture.
  shadowed.Render();
  ASSERT_NE(shadowed.BakedImage(), nullptr);
  EXPECT_EQ(shadowed.Text()->Parent(), nullptr) << "the baked image replaces the field";
  EXPECT_EQ(shadowed.Shadow(), nullptr);
  EXPECT_EQ(shadowed.TextSprite()->Filter(), nullptr);
  ExpectPicture("title_effects_baked");
  // The baked image still shows the old word, so a new text has to discard it and return to the
  // live field.
  shadowed.UpdateText("Spring");
  EXPECT_EQ(shadowed.Text()->Parent(), shadowed.TextSprite().get()) << "a new text brings the field back";
  EXPECT_EQ(shadowed.BakedImage(), nullptr) << "in place of the stale picture";
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
