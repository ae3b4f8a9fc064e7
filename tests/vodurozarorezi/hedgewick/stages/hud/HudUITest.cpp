// The HUD frame: its layout for two screens and device scales, the first texts and what the
// stage's pushes show, the sounds and icons of animated pushes, the two player actions, the
// banner, the options with their pause and the settings-panel mend, and disposal.
#include <algorithm>

#include "HudFixture.h"
#include "doubles/SettingsPanelDouble.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/shop/ShopEvent.h"

namespace vodurozarorezi::hedgewick::stages::hud {
namespace {

using hud_test::HudTest;
using platform::display::Rectangle;

// Builds the HUD on a test stage and checks it from outside: bounds, texts, bar widths, sounds
// played and the counts kept by the stage double. Each test calls MakeHud itself, so that values
// such as the wallet's totals or the screen size can be set before the HUD is built. Time is moved
// by hand with Step, given a count and milliseconds, so a tween or a popup shows its effect after
// enough steps. The helpers reduce HUD parts to plain values that the tests can compare.
class HudUITest : public HudTest {
 protected:
  Rectangle OnStage(const platform::display::DisplayObject& shown) const { return shown.GetBounds(&world.GetStage()); }
  // The text shown, with the no-break space that binds a short last word read as a space.
  static std::string TextOf(const std::shared_ptr<utils::BoneTitle>& title) {
    std::string text = title->Text()->Text();
    // The no-break space is two bytes in UTF-8, so two bytes give way to one space, and the search
    // goes on from the same place in the shortened string.
    for (std::size_t at = text.find("\xC2\xA0"); at != std::string::npos; at = text.find("\xC2\xA0", at))
      text.replace(at, 2, " ");
    return text;
  }
  // The fill's share of a bar's back, in percent.
  static double Fill(const HudBar* bar) { return bar->BarInner()->Width() / bar->BarBack()->Width() * 100; }
  // The bone must hold a child armature, since nothing here checks for null. Both the animation's
  // name and its playing state are asked for, so an icon that has stopped doesn't count.
  static bool IconPlays(const std::shared_ptr<platform::skeleton::Armature>& panel, const std::string& bone) {
    auto icon = panel->GetBone(bone)->GetSlot()->ChildArmature();
    return icon->GetAnimation().LastAnimationName() == "animation" && icon->GetAnimation().IsPlaying();
  }
};

TEST_F(HudUITest, TheLayoutFollowsTheScreenAndTheDeviceScale) {
  struct Case {
    double width, height, scale;
  };
  // The second round changes both the size and the scale, and the old HUD is disposed before a new
  // one is made, so the layout is computed afresh from the new values.
  for (const auto& c : {Case{711, 400, 1}, Case{1024, 600, 1.5}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " + std::to_string(c.scale));
    world.GetStage().SetStageSize(c.width, c.height);
    utils::ScaleRatio::getInstance()->Scale = c.scale;
    if (hud) hud->Dispose();
    MakeHud();
    // m is the height, the shorter side in both cases. At 711 x 400 and scale 1 the margin p is 5
    // and the top left panel is 100 + 57.14 = 157.14 wide; at 1024 x 600 and scale 1.5 they are
    // 7.5 and 150 + 128.57 = 278.57.
    const double w = c.width, h = c.height, m = h, s = c.scale, p = 5 * s, tolerance = 0.01;
    EXPECT_DOUBLE_EQ(hud->Margin(), p);

    // Panels are placed by their origin (the art's drawn top-left) and their drawn size.
    const auto& topLeft = *hud->TopLeftPanel()->Display();
    EXPECT_NEAR(topLeft.Width(), m / 4 + m / 7 * s, tolerance);
    EXPECT_NEAR(topLeft.x, p, tolerance);
    EXPECT_NEAR(topLeft.y, p, tolerance);
    // The other corner panels and the text layer must share this scale, so their widths follow
    // from their own art and not from a formula of their own.
    const double k = topLeft.scaleX;

    const auto& topRight = *hud->TopRightPanel()->Display();
    EXPECT_DOUBLE_EQ(topRight.scaleX, k);
    EXPECT_NEAR(topRight.x, w - topRight.Width() - p, tolerance);
    EXPECT_NEAR(topRight.y, p, tolerance);

    const auto& bottomLeft = *hud->BottomLeftPanel()->Display();
    EXPECT_DOUBLE_EQ(bottomLeft.scaleX, k);
    EXPECT_NEAR(bottomLeft.x, p, tolerance);
    EXPECT_NEAR(bottomLeft.y, h - bottomLeft.Height() - p, tolerance);

    const auto& bottom = *hud->BottomPanel()->PanelArmature()->Display();
    EXPECT_NEAR(bottom.Width(), m / 1.5, tolerance);
    EXPECT_NEAR(bottom.x, w / 2 - bottom.Width() / 2, tolerance);
    // Dividing by 1.15 leaves about 13% of the panel's height under the screen's edge, which is
    // why this panel is missing from the on-screen loop below.
    EXPECT_NEAR(bottom.y, h - bottom.Height() / 1.15, tolerance) << "its lowest 0.15 / 1.15 below the edge";

    const auto& attack = *hud->AttackButton()->display();
    EXPECT_NEAR(attack.Width(), m / 5 + m / 5 * s, tolerance);
    EXPECT_NEAR(attack.x, w - attack.Width() - m / 30, tolerance);
    EXPECT_NEAR(attack.y, h - attack.Height() - p, tolerance);

    const auto& minimap = *hud->Minimap()->Display();
    EXPECT_NEAR(minimap.Width(), m / 3 + m / 4 * s, tolerance);
    EXPECT_NEAR(minimap.x, m / 30, tolerance);
    EXPECT_NEAR(minimap.y, h - minimap.Height() - m / 30, tolerance);

    // Everything stays on the screen but the trap bar's lower part.
    for (const auto* shown : {&topLeft, &topRight, &bottomLeft, &attack, &minimap}) {
      const Rectangle r = OnStage(*shown);
      EXPECT_GE(r.x, 0);
      // Soft shadows may spill over the edge by a little.
      const double spill = 0.03 * std::max(r.width, r.height);
      EXPECT_LE(r.x + r.width, w + spill);
      EXPECT_GE(r.y, -spill);
      EXPECT_LE(r.y + r.height, h + spill);
    }

    EXPECT_DOUBLE_EQ(hud->HudText()->scaleX, k) << "the text layer has the corner panels' scale";
    hud->ShowMessage("Wave 2 cleared!");
    // One second is enough for the banner to finish growing, so the checks below see its resting
    // scale and not a step of the tween.
    Step(1, 1000);
    const auto& banner = *hud->WaveFinishArmature()->Display();
    EXPECT_NEAR(banner.scaleX, hud->BannerRestScale(), 1e-9);
    // The banner's x is the middle of the screen itself, with no half width taken off as for the
    // bottom panel.
    EXPECT_NEAR(banner.x, w / 2, tolerance);
    EXPECT_NEAR(banner.y, h / 2.5, tolerance);
    const double bannerWidth = OnStage(banner).width;
    EXPECT_NEAR(bannerWidth, w / 3 + w / 4 * s, 0.02 * bannerWidth) << "a long message may widen it a little";

    // Texts sit on their bones wherever the layout put the panels.
    const auto box = hud->HealthText()->BoneRect();
    const auto boneOnStage =
        hud->TopLeftPanel()->Display()->LocalToGlobal({box.x + box.width / 2, box.y + box.height / 2});
    const auto text = OnStage(*hud->HealthText()->TextSprite());
    EXPECT_NEAR(text.x + text.width / 2, boneOnStage.x, 0.05 * topLeft.Width());
  }
}

TEST_F(HudUITest, FirstTextsThenWhatTheStagePushes) {
  // The wallet is filled before the HUD is made, so the first gold and gem texts must come from it
  // without a push.
  root->shop->TotalCurrentCoins = 1250;
  root->shop->TotalCurrentDiamonds = 36;
  MakeHud();
  // The first house text has no spaces round the slash, unlike the "8 / 10" that a push writes
  // later.
  EXPECT_EQ(TextOf(hud->HouseHealthText()), "10/10");
  EXPECT_EQ(TextOf(hud->HealthText()), "100");
  EXPECT_EQ(TextOf(hud->LevelCurrentText()), "1");
  EXPECT_EQ(TextOf(hud->LevelText()), "1");
  EXPECT_EQ(TextOf(hud->GoldText()), "1250");
  EXPECT_EQ(TextOf(hud->GemText()), "36");
  EXPECT_EQ(TextOf(hud->WaveText()), "Wave 1");

  struct Case {
    std::function<void(HudUI&)> push;
    std::shared_ptr<utils::BoneTitle> text;
    std::string shown;
    const HudBar* bar;
    double percent;
  };
  // The cases run in order on one HUD, so each starts from what the last one left. Experience
  // counts from the level's start: 148 between 100 and 220 gives 48 of 120, or 40%. An empty
  // range, 300 to 300 or 0 of 0, must give an empty bar and no division by zero. UpdateWaveBar
  // moves the bar and leaves the wave text alone.
  const std::vector<Case> cases = {
      {[](HudUI& h) { h.UpdatePlayerHealth(72.5, 100, false); }, hud->HealthText(), "72.5 / 100", hud->HealthBar(),
       72.5},
      {[](HudUI& h) { h.UpdateHouseHealth(8, 10, false); }, hud->HouseHealthText(), "8 / 10", hud->HouseHealthBar(),
       80},
      {[](HudUI& h) { h.UpdateXp(100, 148, 220); }, hud->LevelText(), "48 / 120", hud->LevelBar(), 40},
      {[](HudUI& h) { h.UpdateXp(300, 300, 300); }, hud->LevelText(), "0 / 0", hud->LevelBar(), 0},
      {[](HudUI& h) { h.UpdateWaves(4, 9, false); }, hud->WaveText(), "Wave 4 / 9", hud->WaveBar(), 0},
      {[](HudUI& h) { h.UpdateWaveBar(3, 5); }, hud->WaveText(), "Wave 4 / 9", hud->WaveBar(), 60},
      {[](HudUI& h) { h.UpdateWaveBar(0, 0); }, hud->WaveText(), "Wave 4 / 9", hud->WaveBar(), 0},
      {[](HudUI& h) { h.UpdateCoins(1300, false); }, hud->GoldText(), "1300", hud->GoldBar(), 100},
      {[](HudUI& h) { h.UpdateDiamonds(40, false); }, hud->GemText(), "40", hud->GemBar(), 100},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].shown);
    cases[i].push(*hud);
    Step(1, 250);  // bars tween in a quarter second
    EXPECT_EQ(TextOf(cases[i].text), cases[i].shown);
    EXPECT_NEAR(Fill(cases[i].bar), cases[i].percent, 1e-6);
  }
  EXPECT_NEAR(Fill(hud->GoldBar()), 100, 1e-9) << "the coins and diamonds bars stay full";

  // A payment into the wallet shows the wallet's balance alone.
  root->shop->AddCoins(500);
  // The wallet still held 1250, because UpdateCoins(1300) changed only what was shown; 1250 + 500
  // gives 1750, not 1800.
  EXPECT_EQ(TextOf(hud->GoldText()), "1750");
}

TEST_F(HudUITest, TheLevelChangesOnlyWhenItDiffers) {
  MakeHud();
  hud->UpdateXpLvl(1, true);
  EXPECT_TRUE(stage->achievements.empty()) << "a first push of level 1 evaluates nothing";
  EXPECT_FALSE(Playing(HudUI::LEVEL_UP_SOUND));
  hud->UpdateXpLvl(2, true);
  EXPECT_EQ(TextOf(hud->LevelCurrentText()), "2");
  EXPECT_TRUE(Playing(HudUI::LEVEL_UP_SOUND));
  EXPECT_TRUE(IconPlays(hud->TopLeftPanel(), "LevelIcon"));
  // The double records the level of each evaluation, so exactly one entry shows that the earlier
  // push of level 1 added none.
  EXPECT_EQ(stage->achievements, (std::vector<std::int32_t>{2}));
  // Clears the sound of the first push to level 2, so the next check speaks only of the repeated
  // one.
  Silence();
  hud->UpdateXpLvl(2, true);
  EXPECT_FALSE(Playing(HudUI::LEVEL_UP_SOUND));
  EXPECT_EQ(stage->achievements.size(), 1u);
  hud->UpdateXpLvl(3, false);
  EXPECT_EQ(TextOf(hud->LevelCurrentText()), "3");
  EXPECT_FALSE(Playing(HudUI::LEVEL_UP_SOUND));
  EXPECT_EQ(stage->achievements.size(), 2u) << "evaluated with or without the animation";
}

TEST_F(HudUITest, AnimatedPushesPlayTheirSoundAndIcon) {
  MakeHud();
  struct Case {
    std::function<void(HudUI&, bool)> push;
    std::string sound;
    std::shared_ptr<platform::skeleton::Armature> panel;
    std::string icon;
  };
  auto house = hud->HouseHealth()->GetSlot()->ChildArmature();
  // An empty sound marks a push whose sound is not checked, as for the waves.
  const std::vector<Case> cases = {
      {[](HudUI& h, bool a) { h.UpdateHouseHealth(9, 10, a); }, HudUI::HOUSE_HIT_SOUND, house, "HouseHealthIcon"},
      {[](HudUI& h, bool a) { h.UpdateCoins(5, a); }, HudUI::GOLD_UP_SOUND, hud->TopRightPanel(), "GoldIcon"},
      {[](HudUI& h, bool a) { h.UpdateDiamonds(5, a); }, HudUI::GEM_UP_SOUND, hud->TopRightPanel(), "GemIcon"},
      {[](HudUI& h, bool a) { h.UpdateWaves(2, 9, a); }, "", hud->TopRightPanel(), "WaveIcon"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    Silence();
    // The same values are pushed twice, first plain and then animated. The sound and icon must
    // therefore follow the flag and not a change of value, unlike the level's push.
    c.push(*hud, false);
    EXPECT_FALSE(IconPlays(c.panel, c.icon));
    if (!c.sound.empty()) {
      EXPECT_FALSE(Playing(c.sound));
    }
    c.push(*hud, true);
    EXPECT_TRUE(IconPlays(c.panel, c.icon));
    if (!c.sound.empty()) {
      EXPECT_TRUE(Playing(c.sound));
    }
  }
}

TEST_F(HudUITest, ReSendsTheTwoPlayerActions) {
  MakeHud();
  std::vector<std::string> heard;
  std::shared_ptr<HudTrapIcon> slot;
  for (const std::string* type : {&HudEvent::TRAP_TAPPED, &HudEvent::ATTACK_TAPPED})
    hud->AddEventListener(*type, [&](platform::core::Event& e) {
      heard.push_back(e.type);
      // Params gives a pointer that is tested first, so an event without a trap icon leaves the
      // slot caught earlier in place.
      if (auto* tapped = e.Params<std::shared_ptr<HudTrapIcon>>()) slot = *tapped;
    });
  const auto s = OnStage(*hud->BottomPanel()->AllTrapIcon()[0]->TrapBone()->Display());
  world.H().Tap(s.x + s.width / 2, s.y + s.height / 2);
  Step();
  hud->AttackButton()->SetEnabled(true);
  const auto a = OnStage(*hud->AttackButton()->display());
  world.H().Tap(a.x + a.width / 2, a.y + a.height / 2);
  Step();
  // Comparing the whole list also proves that each tap is heard once and in order.
  EXPECT_EQ(heard, (std::vector<std::string>{HudEvent::TRAP_TAPPED, HudEvent::ATTACK_TAPPED}));
  EXPECT_EQ(slot, hud->BottomPanel()->AllTrapIcon()[0]);

  // The frame update drives the attack button's fill with the stage's milliseconds.
  stage->hero = std::make_shared<info::PlayerInfo>();
  stage->hero->CurrentAttackProperties->Cooldown = 1000;
  hud->AttackButton()->SetCooldown();
  hud->Update(500);
  EXPECT_EQ(hud->AttackButton()->CurrentCoolDownTime(), 500);
  // A frame of zero milliseconds must leave the cooldown where it was.
  hud->Update(0);
  EXPECT_EQ(hud->AttackButton()->CurrentCoolDownTime(), 500);
}

TEST_F(HudUITest, TheBannerGrowsStaysAndShrinksAway) {
  MakeHud();
  const auto banner = hud->WaveFinishArmature()->Display();
  const double rest = hud->BannerRestScale();
  EXPECT_FALSE(banner->Parent());
  hud->ShowMessage("Spring complete!");
  EXPECT_EQ(banner->Parent(), hud.get());
  EXPECT_EQ(hud->GetChildIndex(banner.get()), hud->NumChildren() - 1) << "above the text layer";
  EXPECT_EQ(TextOf(hud->WaveFinishText()), "Spring complete!");
  // The show starts at a quarter of the resting scale and reaches it within the first second.
  EXPECT_NEAR(banner->scaleX, rest / 4, 1e-9);
  Step(4, 250);
  EXPECT_NEAR(banner->scaleX, rest, 1e-9);
  Step(4, 250);
  EXPECT_EQ(banner->Parent(), hud.get()) << "still there 2 s after";
  Step(4, 250);
  // The extra step lets the removal happen once the full 3 s have passed.
  Step();
  EXPECT_FALSE(banner->Parent()) << "gone after 3 s";
  EXPECT_NEAR(banner->scaleX, rest, 1e-9);

  // A second message while the first shows starts the show again.
  hud->ShowMessage("one");
  Step(6, 250);
  hud->ShowMessage("two");
  // This is 2.5 s after the second message but 4 s after the first, so the banner would be gone if
  // the first show's timing still ran. The three steps that follow bring it to 3.25 s.
  Step(10, 250);
  EXPECT_EQ(banner->Parent(), hud.get());
  EXPECT_EQ(TextOf(hud->WaveFinishText()), "two");
  Step(3, 250);
  EXPECT_FALSE(banner->Parent());
}

TEST_F(HudUITest, OptionsPauseAGameThatIsNotOnlineWhileTheSettingsAreOpen) {
  MakeHud();
  // Keeps every panel alive after the HUD has let go of it, so that its late events can still be
  // sent.
  std::vector<std::shared_ptr<doubles::SettingsPanelDouble>> panels;
  stage->makePanel = [&] {
    panels.push_back(std::make_shared<doubles::SettingsPanelDouble>());
    return panels.back();
  };
  struct Case {
    bool online;
    bool tutorial;
    std::string how;  // "close", "quit" or "dispose"
    int pauses, resumes, ends, unloads, closes;
    bool hardQuitted;
  };
  // Only an offline game is paused, and closing or disposing the panel resumes it. Quitting never
  // resumes: it closes the connection, sets hardQuitted and ends the stage, or in the tutorial
  // unloads that instead.
  const std::vector<Case> cases = {
      {false, false, "close", 1, 1, 0, 0, 0, false},  {true, false, "close", 0, 0, 0, 0, 0, false},
      {false, false, "quit", 1, 0, 1, 0, 1, true},    {true, false, "quit", 0, 0, 1, 0, 1, true},
      {false, true, "quit", 1, 0, 0, 1, 0, true},     {false, false, "dispose", 1, 1, 0, 0, 0, false},
      {true, false, "dispose", 0, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.online) + " " + std::to_string(c.tutorial) + " " + c.how);
    *stage = doubles::HudStageDouble{};
    // Assigning a fresh double clears the counts while the object stays the same, but it also
    // wipes makePanel, which must be set again for each case.
    stage->makePanel = [&] {
      panels.push_back(std::make_shared<doubles::SettingsPanelDouble>());
      return panels.back();
    };
    stage->online = c.online;
    stage->tutorial = c.tutorial;
    // The options button, tapped on the screen.
    const auto b = OnStage(*hud->BottomLeftPanel()->GetBone("OptionButton")->Display());
    world.H().Tap(b.x + b.width / 2, b.y + b.height / 2);
    Step();
    ASSERT_EQ(stage->panelsMade, 1);
    const auto panel = panels.back();
    EXPECT_EQ(hud->HudSettingsPanel(), panel);
    EXPECT_EQ(popups::PopUpManager::CurrentPopUp(), panel);
    EXPECT_EQ(stage->pauses, c.pauses);
    hud->OptionTapped();
    EXPECT_EQ(stage->panelsMade, 1) << "one panel at a time";

    if (c.how == "close") {
      popups::PopUpManager::RemovePopUp(panel, [&] { panel->Close(); });
      // Sixty frames of 16 ms, 960 ms in all, give the popup time to go and its callback time to
      // close the panel.
      Step(60, 16);
    } else if (c.how == "quit") {
      panel->ConfirmQuit();
    } else {
      popups::PopUpManager::RemoveAllPopUps();  // disposed with no close event
      EXPECT_TRUE(panel->IsDisposed());
      // With no close event to react to, the HUD finds the disposed panel in its frame update,
      // forgets it and resumes a game it had paused.
      hud->Update(16);
    }
    EXPECT_FALSE(hud->HudSettingsPanel());
    EXPECT_EQ(stage->pauses, c.pauses);
    EXPECT_EQ(stage->resumes, c.resumes);
    EXPECT_EQ(stage->endStages, c.ends);
    EXPECT_EQ(stage->tutorialUnloads, c.unloads);
    EXPECT_EQ(stage->connectionCloses, c.closes);
    EXPECT_EQ(stage->hardQuitted, c.hardQuitted);
    // Events of a forgotten panel change nothing.
    panel->Close();
    EXPECT_EQ(stage->resumes, c.resumes);
    popups::PopUpManager::RemoveAllPopUps();
    // The popup manager is reached through static calls, so its state would otherwise carry over
    // into the next case.
    popups::PopUpManager::Reset();
  }
}

TEST_F(HudUITest, DisposalTakesEveryPartOffTheClockAndTheWallet) {
  MakeHud();
  auto& clock = armature::AnimationClock::Current();
  // The panel and the minimap are held here because the HUD's own getters may return null once it
  // is disposed.
  const auto topLeft = hud->TopLeftPanel();
  const auto minimap = hud->Minimap();
  EXPECT_TRUE(clock.Contains(topLeft.get()));
  minimap->Dispose();  // the bundle disposes the minimap first at a map change
  hud->Dispose();
  EXPECT_FALSE(clock.Contains(topLeft.get()));
  EXPECT_FALSE(hud->Parent());
  EXPECT_FALSE(hud->Minimap());
  EXPECT_FALSE(hud->Factory());
  root->shop->AddCoins(5);  // no listener left
  // From here the test has no expectations: a second disposal, and updates, pushes and resizes
  // after it, must simply pass without touching the parts that are gone.
  hud->Dispose();
  hud->Update(16);
  hud->UpdateCoins(3);
  hud->Resize();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::stages::hud
