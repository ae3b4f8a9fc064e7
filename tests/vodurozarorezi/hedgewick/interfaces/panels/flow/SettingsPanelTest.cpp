// The settings panels: the toggles and their saving, the language picker, the support mail's
// link, the game service's button and the in-match quit with its confirmation; and both panels
// as drawn.
#include <gmock/gmock.h>

#include "FlowFixture.h"
#include "platform/runtime/Device.h"
#include "platform/services/ILinkOpener.h"
#include "platform/services/INativeDialogs.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/SettingsPanel.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

namespace flow_test {
namespace {

using hw::interfaces::panels::SettingsPanel;

// Tests the settings panel through the services it calls, with recording doubles in place of the
// native dialogs and the link opener. FakeDialogs keeps what the picker was given and waits; the
// test replies with Answer(), which dispatches the event a real dialog would send.
// SettingsPanelTest puts raw pointers to both doubles into the panels' services, on top of what
// the base fixture sets. The language and the sound groups live outside the fixture, so tests that
// change them must put them back.
class FakeDialogs : public platform::services::INativeDialogs {
 public:
  bool IsSupported() const override { return true; }
  int ShowAlert(const std::string&, const std::string&, const std::vector<std::string>&) override { return 0; }
  // Returns a new id, starting at 1, for each picker shown. Answer() sends the latest one back, so
  // the reply can be matched to its request.
  int ShowPicker(const std::string& title, const std::vector<std::string>& shown, int selectedIndex, const std::string&,
                 platform::display::Point) override {
    titles.push_back(title);
    items = shown;
    selected = selectedIndex;
    return ++lastId;
  }
  // A negative index stands for a cancelled picker, and 0 or more for the chosen row.
  void Answer(int index) {
    const bool picked = index >= 0;
    DispatchEventWith(picked ? platform::services::NativeDialogEvent::PICKER_SELECTED
                             : platform::services::NativeDialogEvent::PICKER_CANCELLED,
                      false, platform::services::DialogAnswer{lastId, index});
  }
  std::vector<std::string> titles;
  std::vector<std::string> items;
  int selected = -1;
  int lastId = 0;
};

class FakeLinks : public platform::services::ILinkOpener {
 public:
  // Reports success without opening anything; the test reads the recorded link.
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class SettingsPanelTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The base SetUp can skip, but that ends only the base method; without this check the rest
    // would run on a world that isn't there.
    if (IsSkipped()) return;
    // Set before a panel is built, because the game service's button depends on the platform.
    platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Android);
    auto& s = hw::interfaces::panels::PanelServices::Current();
    // Raw pointers to members of this fixture. The base TearDown empties the services before the
    // members are destroyed.
    s.Dialogs = &dialogs;
    s.Links = &links;
    s.GlobalAssets = [this] { return world.global.get(); };
    s.ForceHomescreenReload = [this](bool registerUser) { reloads.push_back(registerUser); };
    s.IsGameServiceSigned = [this] { return signedIn; };
    s.GameServiceSignOut = [this] { signedIn = false; };
  }
  // The global bundle is shared by the whole program, and a test may have left it in Chinese.
  // English is requested again and loaded to the end before the base class clears the rest.
  void TearDown() override {
    platform::runtime::Device::ResetToDefaults();
    if (world.global) world.global->AddCulture("en");
    FlowWorld::Settle(world.global ? world.global->GetAssetManager() : nullptr);
    FlowTest::TearDown();
  }
  std::shared_ptr<SettingsPanel> Show(bool inGame) {
    auto panel = std::make_shared<SettingsPanel>(inGame);
    vodurozarorezi::popups::PopUpManager::AddPopUp(panel, hw::settings::StaticSettings::GetStandardPopupOptions());
    Seconds(0.5);
    return panel;
  }
  static std::string TextOf(const std::shared_ptr<hw::interfaces::buttons::GreenButton>& button) {
    return button->Title()->Text()->Text();
  }
  FakeDialogs dialogs;
  FakeLinks links;
  // The registerUser argument of each reload asked for, in order.
  std::vector<bool> reloads;
  bool signedIn = true;
};

// The save stores mutes while the buttons show what is on, so Music_Mute = false reads "On". The
// two groups start in opposite states, which covers switching off and switching on in one pass,
// for both the home and the in-match panel.
TEST_F(SettingsPanelTest, TogglesMuteTheirGroupAndAreStoredAtOnce) {
  auto* sound = vodurozarorezi::sounds::SoundManager::getInstance();
  for (bool inGame : {false, true}) {
    save->Settings->Music_Mute = false;
    save->Settings->Sound_Mute = true;
    // The counter runs on across panels, so it is cleared for each one.
    saves = 0;
    auto panel = Show(inGame);
    EXPECT_TRUE(panel->MusicButton()->Active());
    EXPECT_EQ(TextOf(panel->MusicButton()), "On");
    EXPECT_FALSE(panel->SfxButton()->Active());
    EXPECT_EQ(TextOf(panel->SfxButton()), "Off");
    Tap(panel->MusicButton()->display);
    EXPECT_TRUE(save->Settings->Music_Mute);
    EXPECT_TRUE(sound->getGroup("Music")->mute());
    EXPECT_EQ(TextOf(panel->MusicButton()), "Off");
    EXPECT_EQ(saves, 1) << "a run that ends now keeps the choice";
    Tap(panel->SfxButton()->display);
    EXPECT_FALSE(save->Settings->Sound_Mute);
    EXPECT_FALSE(sound->getGroup("SFX")->mute());
    EXPECT_TRUE(panel->SfxButton()->Active());
    EXPECT_EQ(saves, 2);
    panel->Close();
    Seconds(0.6);
  }
  // The sound manager outlives the test. The effects group was unmuted by the taps above, the
  // music group was not.
  sound->getGroup("Music")->setMute(false);
}

TEST_F(SettingsPanelTest, PickingALanguageLoadsItThenReloadsTheHomeScreenAndTheSameOneDoesNothing) {
  // Upper case on purpose: the picker must still find the language, at row 0.
  save->Settings->Lang = "EN";
  auto panel = Show(false);
  EXPECT_EQ(panel->LanguageFlag()->Code(), "US");
  Tap(panel->LanguageButton()->display);
  ASSERT_EQ(dialogs.titles.size(), 1u);
  EXPECT_EQ(dialogs.selected, 0);
  EXPECT_EQ(dialogs.items.size(), 8u);
  EXPECT_EQ(dialogs.items[7], "中文");
  dialogs.Answer(0);
  EXPECT_TRUE(reloads.empty()) << "the language in use";
  EXPECT_EQ(saves, 0);
  // An answer ends its picker, so the button is tapped again before the next one.
  Tap(panel->LanguageButton()->display);
  dialogs.Answer(-1);
  EXPECT_TRUE(reloads.empty());
  Tap(panel->LanguageButton()->display);
  dialogs.Answer(7);
  EXPECT_EQ(save->Settings->Lang, "zh");
  EXPECT_EQ(saves, 1);
  // The choice is saved at once, but the texts load in the background. The reload is expected only
  // after they are in and a frame has run.
  FlowWorld::Settle(world.global->GetAssetManager());
  Frame();
  EXPECT_EQ(world.global->Culture(), "zh");
  EXPECT_EQ(reloads, std::vector<bool>{true}) << "once the Chinese texts are in";
  // The lookup ignores case. A code without a flag gives "XX", and an index beyond the eight rows
  // (0 to 7) falls back to "en".
  EXPECT_EQ(SettingsPanel::FlagOf("ZH"), "cn");
  EXPECT_EQ(SettingsPanel::FlagOf("nl"), "XX");
  EXPECT_EQ(SettingsPanel::CultureAt(9), "en");
}

TEST_F(SettingsPanelTest, TheSupportMailIsAPercentEncodedLinkWithTheIds) {
  // Encoding goes by UTF-8 bytes, so é becomes the two escapes %C3%A9. A space becomes %20, not a
  // plus sign.
  EXPECT_EQ(SettingsPanel::PercentEncode("a b&c=d?é"), "a%20b%26c%3Dd%3F%C3%A9");
  auto panel = Show(false);
  Tap(panel->EmailButton()->display);
  ASSERT_EQ(links.opened.size(), 1u);
  // The subject and the body are encoded on their own, so the link's separators ?, = and & stay as
  // they are. The ids are the ones the base fixture's services return.
  EXPECT_EQ(links.opened[0],
            "mailto:support@hedgewick.app?subject=Hedgewick%20support&body=Tell%20us%20what%20happened%20here.%20%28"
            "Player%201000000001%2C%20device%20AB12CD34%29");
}

TEST_F(SettingsPanelTest, SigningOutOfTheGameServiceKeepsThePanelOpen) {
  auto panel = Show(false);
  ASSERT_TRUE(panel->GoogleGamesButton());
  Tap(panel->GoogleGamesButton()->display);
  EXPECT_FALSE(signedIn);
  EXPECT_EQ(panel->GoogleGamesButton()->Title()->Text()->Text(), "Sign in");
  EXPECT_FALSE(panel->IsDisposed());
  ExpectLooksLike("settings_panel");
  // Changed before the second panel is constructed; that panel was not made a pop-up, so it is
  // disposed of by hand.
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::IOS);
  auto elsewhere = std::make_shared<SettingsPanel>(false);
  EXPECT_FALSE(elsewhere->GoogleGamesButton()) << "only on Android";
  elsewhere->Dispose();
}

// The first case has both flags set and shows that the tutorial's message goes before the one for
// two players. The two-player cases then cancel, and the last case confirms.
TEST_F(SettingsPanelTest, QuittingAsksOnceWithTheMessageOfTheMatchAndYesSendsStageFinish) {
  struct Case {
    bool tutorial;
    bool twoPlayers;
    const char* start;
  };
  for (const Case c : {Case{true, true, "Skip the tutorial"}, Case{false, true, "Quit this match? Your partner"},
                       Case{false, false, "Quit this match? It ends"}}) {
    save->Settings->ShowGameTutorial = c.tutorial;
    // Only the length of the list matters here: growing it adds an empty entry, shrinking it keeps
    // the local player.
    hw::multiplayer::MultiplayerSettings::AllPlayersInfo.resize(c.twoPlayers ? 2 : 1);
    auto panel = Show(true);
    Tap(panel->QuitButton()->display);
    auto box = panel->QuitBox();
    ASSERT_TRUE(box);
    // rfind with position 0 can match only at the start, so this is a starts-with check.
    EXPECT_EQ(box->MessageText()->Text()->Text().rfind(c.start, 0), 0u) << box->MessageText()->Text()->Text();
    Tap(panel->QuitButton()->display);
    EXPECT_EQ(panel->QuitBox(), box) << "one confirmation at a time";
    Seconds(0.5);
    if (c.twoPlayers) {
      Tap(panel->CancelButton()->display);
      Seconds(0.6);
      EXPECT_FALSE(panel->QuitBox());
      EXPECT_TRUE(panel->QuitButton()->touchable) << "quit can be asked again";
      panel->Close();
      // The closing has to finish before the next case opens its panel on the same stage.
      Seconds(0.6);
      continue;
    }
    ExpectLooksLike("settings_quit");
    int finished = 0;
    panel->AddEventListener(SettingsPanel::STAGE_FINISH, [&](platform::core::Event&) { ++finished; });
    Seconds(0.2);
    world.host->Render();
    Tap(panel->YesButton()->display);
    // The event comes with the tap itself; the panel is gone only after its closing time.
    EXPECT_EQ(finished, 1);
    Seconds(0.6);
    EXPECT_TRUE(panel->IsDisposed());
  }
}

TEST_F(SettingsPanelTest, TheInMatchPanelLooksAsExpected) {
  auto panel = Show(true);
  ExpectLooksLike("settings_in_game");
}

}  // namespace
}  // namespace flow_test
