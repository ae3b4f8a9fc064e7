// The pre-game panel and its season bar: the bar's maximum year by year, the line-up pass over
// the slots with its two fall-backs, trap changes through the change-traps panel, Play by game
// type and the invited game's countdown; and the panels as drawn.
#include <gmock/gmock.h>

#include "FlowFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PreGamePanel.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

namespace flow_test {
namespace {

using hw::interfaces::panels::PreGamePanel;
using hw::interfaces::panels::pregamepanel::StageBar;
using hw::interfaces::panels::pregamepanel::StageBarButton;
using hw::multiplayer::MultiplayerSettings;
using ::testing::ElementsAre;

// Checks the pre-game panel against the save and the multiplayer statics. The panel works from
// these as it is constructed, so a test writes them first and builds the panel afterwards. Tests
// about the opening state construct it directly and dispose of it by hand; those that tap or let
// time pass go through Show(), which puts it on the stage as a pop-up. The three letters shorten
// the lists of season button states.
const std::string L = StageBarButton::STATE_LOCK;
const std::string A = StageBarButton::STATE_ACTIVE;
const std::string D = StageBarButton::STATE_DEACTIVATE;

class PreGamePanelTest : public FlowTest {
 protected:
  // The pop-up takes its size from the panel. The half second that passes here is part of the
  // panel's life, which the countdown test has to count in.
  std::shared_ptr<PreGamePanel> Show(std::int32_t type) {
    auto panel = std::make_shared<PreGamePanel>(type);
    auto options = hw::settings::StaticSettings::GetStandardPopupOptions();
    options->Width = panel->PanelWidth();
    options->Height = panel->PanelHeight();
    vodurozarorezi::popups::PopUpManager::AddPopUp(panel, options);
    Seconds(0.5);
    return panel;
  }
  // Keeps the order of Buttons(), so position 0 to 3 in the list is the season's place within the
  // year.
  static std::vector<std::string> States(const StageBar& bar) {
    std::vector<std::string> out;
    for (const auto& button : bar.Buttons()) out.push_back(button->CurrentState);
    return out;
  }
  static bool ArrowShown(const StageBar& bar, const char* bone) {
    return hw::interfaces::buttons::ArmatureBones::IsShown(*bar.PanelArmature(), bone);
  }
};

// Seasons are numbered from 0 straight through the years, four to a year. Season 5 is therefore in
// year 5 / 4 + 1 = 2, on button 5 % 4 = 1, and season 3 is the last button of year 1.
TEST_F(PreGamePanelTest, TheBarShowsTheYearOfTheMaximumAndSelectsTheFurthestSeasonOfTheYearShown) {
  struct Case {
    std::int32_t checkpoint;
    std::int32_t year;
    std::int32_t selected;
    // A marks the selected season, D an open one that is not selected, L one beyond the maximum.
    std::vector<std::string> states;
    bool previous, next;
  };
  const std::vector<Case> cases = {
      {0, 1, 0, {A, L, L, L}, false, false},  // a new player
      {5, 2, 5, {D, A, L, L}, true, false},   // summer of year 2
      {3, 1, 3, {D, D, D, A}, false, false},  // winter of year 1
  };
  for (const auto& c : cases) {
    // The saved checkpoint and the player's maximum are set to the same season, so the expected
    // values don't depend on which of the two is read.
    save->Settings->MapCheckpoint = {0, c.checkpoint};
    MultiplayerSettings::AllPlayersInfo[0]->PlayerMaxSeason = c.checkpoint;
    auto panel = std::make_shared<PreGamePanel>(0);
    auto& bar = *panel->Bar();
    EXPECT_EQ(bar.YearShown(), c.year) << c.checkpoint;
    EXPECT_EQ(bar.SelectedSeason, c.selected) << c.checkpoint;
    EXPECT_EQ(States(bar), c.states) << c.checkpoint;
    EXPECT_EQ(ArrowShown(bar, "PreviousYear"), c.previous) << c.checkpoint;
    EXPECT_EQ(ArrowShown(bar, "NextYear"), c.next) << c.checkpoint;
    // This panel was not handed to the pop-up manager, so the test disposes of it before the next
    // case.
    panel->Dispose();
  }
}

// With the maximum at 5, year 2 has two open seasons, 4 and 5. A tap on a locked button must leave
// the selection as it was.
TEST_F(PreGamePanelTest, YearsMoveWithTheArrowsAndTapsPickOnlyOpenSeasons) {
  save->Settings->MapCheckpoint = {0, 5};
  MultiplayerSettings::AllPlayersInfo[0]->PlayerMaxSeason = 5;
  auto panel = Show(0);
  auto& bar = *panel->Bar();
  Tap(bar.Buttons()[3]->PanelArmature()->Display());  // winter of year 2 is locked
  EXPECT_EQ(bar.SelectedSeason, 5);
  // The first button of year 2 stands for season (2 - 1) * 4 + 0 = 4.
  Tap(bar.Buttons()[0]->PanelArmature()->Display());
  EXPECT_EQ(bar.SelectedSeason, 4);
  EXPECT_EQ(States(bar), (std::vector<std::string>{A, D, L, L}));
  // The maximum 5 lies outside year 1, so the selection moves to that year's last season, 3.
  Tap(bar.PanelArmature()->GetBone("PreviousYear")->Display());
  EXPECT_EQ(bar.YearShown(), 1);
  EXPECT_EQ(bar.SelectedSeason, 3) << "an earlier year selects its winter";
  EXPECT_EQ(States(bar), (std::vector<std::string>{D, D, D, A}));
  bar.GoNextYear();
  EXPECT_EQ(bar.SelectedSeason, 5) << "back in the last year the maximum is selected again";
  // Play hands the selection to every player and to the next online game, and saves.
  Tap(panel->PlayButton()->display);
  EXPECT_EQ(MultiplayerSettings::AllPlayersInfo[0]->PlayerSelectedSeason, 5);
  EXPECT_EQ(MultiplayerSettings::LastSelectedSeason, 5);
  EXPECT_TRUE(MultiplayerSettings::AllPlayersInfo[0]->PlayerInviteReady);
  // Asks for at least one save because the exact number of writes is not part of the rule.
  EXPECT_GE(saves, 1);
}

// A guest must not use its own progress. Its checkpoint 9 would open the bar in year 9 / 4 + 1 =
// 3, but the bar stays locked, untouchable and at -1 until the host's choice is known.
TEST_F(PreGamePanelTest, TheGuestsBarHasNoMaximumUntilTheHostsSeasonArrives) {
  save->Settings->MapCheckpoint = {0, 9};
  MultiplayerSettings::IsHost = false;
  auto other = std::make_shared<hw::info::PlayerInfo>();
  other->InfoUser = std::make_shared<vodurozarorezi::users::UserInfo>();
  other->InfoUser->Name = "Sis";
  MultiplayerSettings::AllPlayersInfo.push_back(other);
  auto panel = Show(3);
  auto& bar = *panel->Bar();
  EXPECT_EQ(bar.SelectedSeason, -1);
  EXPECT_EQ(States(bar), (std::vector<std::string>{L, L, L, L}));
  EXPECT_FALSE(bar.PanelArmature()->Display()->touchable);
  EXPECT_EQ(panel->Title()->Text()->Text(), "Play with Sis");
  Tap(panel->PlayButton()->display);
  EXPECT_EQ(inviteReady, 1);
  // The bar's -1 must not leak into the player's info either.
  EXPECT_EQ(MultiplayerSettings::AllPlayersInfo[0]->PlayerSelectedSeason, 0) << "the guest chooses no season";
  // The host's season has to be in place before WaitingBrother() runs, since that call brings it
  // into the bar. Season 6 is year 2, third button, and the other three stay locked for a guest.
  MultiplayerSettings::LastSelectedSeason = 6;
  panel->WaitingBrother();
  EXPECT_TRUE(panel->OverButtonTitle->Visible());
  EXPECT_EQ(bar.YearShown(), 2);
  EXPECT_EQ(bar.SelectedSeason, 6);
  EXPECT_EQ(States(bar), (std::vector<std::string>{L, L, A, L}));
}

// The badge starts at 20 and falls by one each second. Show() has already used 0.5 s, so 9.5 s
// more make 10.
TEST_F(PreGamePanelTest, TheInviteCountdownCountsInTheBadgeAndPressesPlayAtZero) {
  auto other = std::make_shared<hw::info::PlayerInfo>();
  other->InfoUser = std::make_shared<vodurozarorezi::users::UserInfo>();
  MultiplayerSettings::AllPlayersInfo.push_back(other);
  auto panel = Show(3);
  EXPECT_EQ(panel->StarText()->Text()->Text(), "20");
  Seconds(9.5);  // 10 s since it opened
  EXPECT_EQ(panel->StarText()->Text()->Text(), "10");
  EXPECT_EQ(inviteReady, 0);
  // 20.1 s in all: just past zero, so the automatic press has happened and the badge stands at 0.
  Seconds(10.1);
  EXPECT_EQ(panel->StarText()->Text()->Text(), "0");
  EXPECT_EQ(inviteReady, 1) << "Play ran by itself";
  EXPECT_EQ(other->PlayerSelectedSeason, 0);
}

// Building the panel rewrites the saved line-up. It has five places, and 0 stands for an empty
// one. The cases go from a new save to a line-up with one unavailable trap, and then to no
// available trap at all.
TEST_F(PreGamePanelTest, TheLineUpPassFallsBackOnTheLineUpThenOnTheOwnedTraps) {
  // A new player: one slot, the first trap.
  {
    auto panel = std::make_shared<PreGamePanel>(0);
    EXPECT_THAT(save->PlayerUpgrade->TrapsLineUp, ElementsAre(501, 0, 0, 0, 0));
    EXPECT_FALSE(panel->SlotIcons()[0]->locked);
    EXPECT_EQ(panel->SlotIcons()[0]->trapId, 501u);
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(panel->SlotIcons()[i]->locked);
    panel->Dispose();
  }
  // Three slots, owned 501, 502, 503, 503 upgrading, line-up 503, 501.
  Own(502);
  Own(503);
  upgrading = {503};
  save->PlayerUpgrade->UnlockedTrapSlots = 3;
  save->PlayerUpgrade->TrapsLineUp = {503, 501, 0, 0, 0};
  auto panel = std::make_shared<PreGamePanel>(0);
  // 503 is first in the saved line-up but is being upgraded, so it drops out. 501 moves to the
  // front from the line-up, 502 comes in from the owned traps, and the third open slot stays 0
  // because no other trap is available.
  EXPECT_THAT(save->PlayerUpgrade->TrapsLineUp, ElementsAre(501, 502, 0, 0, 0));
  EXPECT_THAT(panel->Equipped(), ElementsAre(501, 502));
  // Every owned trap upgrading: the slots stay empty and Play still works.
  upgrading = {501, 502, 503};
  auto empty = std::make_shared<PreGamePanel>(0);
  EXPECT_THAT(save->PlayerUpgrade->TrapsLineUp, ElementsAre(0, 0, 0, 0, 0));
  empty->Dispose();
  panel->Dispose();
}

// A trap may sit in one slot only, so picking one that is already placed exchanges the two slots
// instead of copying it.
TEST_F(PreGamePanelTest, PickingATrapSwapsItWithTheSlotsOwnAndAnUpgradingTrapCannotBePicked) {
  Own(502);
  Own(503);
  Own(504);
  upgrading = {504};
  save->PlayerUpgrade->UnlockedTrapSlots = 3;
  save->PlayerUpgrade->TrapsLineUp = {501, 503, 502, 0, 0};
  auto panel = Show(0);
  // Every trap in the line-up is available, so opening the panel must leave their order alone.
  EXPECT_THAT(save->PlayerUpgrade->TrapsLineUp, ElementsAre(501, 503, 502, 0, 0));
  // Index 4 is the fifth slot, and only the first three are unlocked.
  Tap(panel->SlotIcons()[4]->Armature()->Display());  // locked: nothing opens
  EXPECT_FALSE(panel->ChangePanel());
  Tap(panel->SlotIcons()[0]->Armature()->Display());
  auto change = panel->ChangePanel();
  ASSERT_TRUE(change);
  Seconds(0.5);
  const auto& cells = change->Icons();
  EXPECT_EQ(cells[1]->trapId, 502u) << "the owned traps in the order they were acquired";
  EXPECT_TRUE(cells[3]->Disabled()) << "504 is being upgraded";
  EXPECT_TRUE(cells[4]->locked) << "past the owned traps";
  Tap(cells[3]->Armature()->Display());
  EXPECT_EQ(panel->ChangePanel(), change) << "an upgrading trap answers no tap";
  Tap(cells[1]->Armature()->Display());  // 502, which sits in slot 2
  Seconds(0.6);
  EXPECT_FALSE(panel->ChangePanel()) << "the pick closed it";
  // 502 went from slot 2 to slot 0, and 501, which was there, took slot 2. 503 was not involved.
  EXPECT_THAT(save->PlayerUpgrade->TrapsLineUp, ElementsAre(502, 503, 501, 0, 0));
  EXPECT_EQ(panel->SlotIcons()[2]->trapId, 501u);
  // The trap already in the slot changes nothing.
  Tap(panel->SlotIcons()[0]->Armature()->Display());
  ASSERT_TRUE(panel->ChangePanel());
  Seconds(0.5);
  // Slot 0 now holds 502, and cell 1 still shows 502 because the cells follow the owned traps and
  // not the line-up.
  Tap(panel->ChangePanel()->Icons()[1]->Armature()->Display());
  Seconds(0.6);
  EXPECT_FALSE(panel->ChangePanel());
  EXPECT_THAT(save->PlayerUpgrade->TrapsLineUp, ElementsAre(502, 503, 501, 0, 0));
}

// The box means the reverse of the stored flag: left unticked it stores true, ticked it stores
// false.
TEST_F(PreGamePanelTest, TheFlexibleBoxStoresItsOppositeOnPlayAndCompletionClosesThePanel) {
  struct Case {
    bool tick;
    bool stored;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    // Set again for each case, because the case before has stored its own result here.
    save->Settings->MultiplayerAllowFlexibleCheckpoint = true;
    auto panel = Show(1);
    ASSERT_TRUE(panel->FlexibleCheckBox());
    EXPECT_FALSE(panel->FlexibleCheckBox()->Checked) << "allowed: unticked";
    if (c.tick) panel->FlexibleCheckBox()->Checked = true;
    int completed = 0, closed = 0;
    panel->AddEventListener("completed", [&](platform::core::Event&) { ++completed; });
    panel->AddEventListener("popup_close", [&](platform::core::Event&) { ++closed; });
    panel->Play();
    EXPECT_EQ(save->Settings->MultiplayerAllowFlexibleCheckpoint, c.stored);
    // Completion is reported within Play() itself, while the close event and the disposal are
    // checked only after the closing time has passed.
    EXPECT_EQ(completed, 1);
    Seconds(0.6);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(panel->IsDisposed());
  }
}

TEST_F(PreGamePanelTest, ThePanelsLookAsExpected) {
  Own(504);
  Own(506);
  save->PlayerUpgrade->UnlockedTrapSlots = 3;
  save->PlayerUpgrade->TrapsLineUp = {501, 504, 506, 0, 0};
  save->Settings->MapCheckpoint = {0, 5};
  MultiplayerSettings::AllPlayersInfo[0]->PlayerMaxSeason = 5;
  auto panel = Show(1);
  // The picture is taken a full second after opening. Time moves in fixed steps, so a changed wait
  // can change the drawn frame and with it the reference.
  Seconds(0.5);
  ExpectLooksLike("pregame_panel");
  Tap(panel->SlotIcons()[1]->Armature()->Display());
  Seconds(0.6);
  ExpectLooksLike("change_traps_panel");
}

}  // namespace
}  // namespace flow_test
