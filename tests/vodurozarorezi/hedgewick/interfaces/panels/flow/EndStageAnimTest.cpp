// The end-of-stage panel: the counts, the local completion at 2 s (best score, the two
// leaderboards, the saves), leaving before it, the two players' replay agreement with its
// countdown, the add-as-friend control, and the panel as drawn.
#include "FlowFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/EndStageAnim.h"

namespace flow_test {
namespace {

using hw::interfaces::panels::enstagepanel::EndStageAnim;
using hw::interfaces::panels::enstagepanel::PlayerCard;
using hw::interfaces::panels::enstagepanel::PlayerScoreInfo;
using hw::multiplayer::MultiplayerSettings;

// Builds one player's result. The gold from experience is a tenth, rounded by adding a half and
// cutting off the fraction: 45 gives 5 and 44 gives 4. The other gold and the gem are fixed at 7
// and 1.
std::shared_ptr<PlayerScoreInfo> Score(const std::string& id, const std::string& name, std::int32_t xp,
                                       std::int32_t kills, const std::string& country = "fr") {
  auto user = std::make_shared<vodurozarorezi::users::UserInfo>();
  user->Id = id;
  user->Name = name;
  user->Country = country;
  auto score = std::make_shared<PlayerScoreInfo>();
  score->SetPlayerScoreInfo(user, xp, static_cast<std::int32_t>(xp * 0.1 + 0.5), 7, 1, kills);
  return score;
}

class EndStageAnimTest : public FlowTest {
 protected:
  std::shared_ptr<EndStageAnim> Show(std::shared_ptr<PlayerScoreInfo> mine, std::shared_ptr<PlayerScoreInfo> other) {
    // The 12 is the wave named in the title. A null second score makes it a panel for one player.
    auto panel = std::make_shared<EndStageAnim>(12, std::move(mine), std::move(other), world.hud);
    auto options = std::make_shared<vodurozarorezi::popups::PopUpOptions>();
    options->ModalAlpha = 0.7;
    options->CenterToScreen = true;
    options->ResizeToScreen = true;
    options->ResizeScaleRatio = 1;
    // The size is asked of the finished panel, so it has to be built before its options are
    // complete.
    options->Width = panel->PanelWidth();
    options->Height = panel->PanelHeight();
    // No opening animation, so the buttons can be tapped without waiting for the pop-up to settle.
    options->AnimationType = vodurozarorezi::popups::PopUpAnimationType::ANIMATION_NONE;
    vodurozarorezi::popups::PopUpManager::AddPopUp(panel, options);
    // The two outcomes go into one list, so their order and number can be checked together.
    panel->AddEventListener(EndStageAnim::STAGE_RETRY, [this](platform::core::Event&) { outcomes.push_back("retry"); });
    panel->AddEventListener(EndStageAnim::STAGE_FINISH,
                            [this](platform::core::Event&) { outcomes.push_back("finish"); });
    return panel;
  }
  // A second player in the list, as the game-data manager keeps it.
  std::shared_ptr<PlayerScoreInfo> Partner(std::int32_t xp) {
    // The score and the list share one user object, so both name the same player. Each call
    // appends to the shared list, so a test that opens a second panel first cuts the list back to
    // one entry.
    auto score = Score("2000000002", "Sis", xp, 3, "de");
    auto info = std::make_shared<hw::info::PlayerInfo>();
    info->InfoUser = score->UsrInfo;
    MultiplayerSettings::AllPlayersInfo.push_back(info);
    return score;
  }
  std::vector<std::string> outcomes;
};

TEST_F(EndStageAnimTest, OnePlayerCountsUpThenRecordsTheBestScoreSubmitsTheTotalAndSaves) {
  // The total experience and the match's own 45 are kept far apart to show which is used where:
  // the best score is compared with the match, while the leaderboards get the total of 5045 as it
  // stands, without adding 45 again.
  save->PlayerUpgrade->Experience = 5045;
  save->BestScore = 900;
  auto panel = Show(Score("1000000001", "Ann", 45, 9), nullptr);
  EXPECT_EQ(panel->TitleText(), "Wave 12 reached!");
  ASSERT_TRUE(panel->Card1());
  EXPECT_FALSE(panel->Card2());
  EXPECT_FALSE(panel->AddAsFriendButton());
  Seconds(1);
  EXPECT_TRUE(submitted.empty()) << "nothing before the local card completes";
  // At 1 s the gold counter hasn't begun to count.
  EXPECT_EQ(panel->Card1()->CounterText(PlayerCard::GOLD), "0");
  Seconds(3.1);
  EXPECT_EQ(panel->Card1()->CounterText(PlayerCard::XP), "45");
  // The gold counter shows the 5 earned from experience.
  EXPECT_EQ(panel->Card1()->CounterText(PlayerCard::GOLD), "5");
  EXPECT_EQ(panel->Card1()->CounterText(PlayerCard::KILLS), "9");
  EXPECT_EQ(save->BestScore, 900) << "a smaller match keeps the best score";
  // The second board's name is made from the player's country in capitals, "fr" giving
  // "Overall_FR".
  const std::vector<std::pair<std::string, std::int32_t>> boards = {{"Overall", 5045}, {"Overall_FR", 5045}};
  EXPECT_EQ(submitted, boards) << "the total experience, to the overall and the country board";
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(onlineSaves, 1);
  ExpectLooksLike("endstage_panel");
  // Replay asks nobody.
  Tap(panel->ReplayButton()->display);
  EXPECT_EQ(outcomes, std::vector<std::string>{"retry"});
}

TEST_F(EndStageAnimTest, ABetterMatchRaisesTheBestScoreAndLeavingEarlyRecordsNothing) {
  save->BestScore = 10;
  auto panel = Show(Score("1000000001", "Ann", 45, 9), nullptr);
  Seconds(2.2);
  EXPECT_EQ(save->BestScore, 45);

  // The first panel has already completed, so its records are cleared and whatever appears next
  // comes from the early one.
  submitted.clear();
  saves = 0;
  // 300 would beat the best score of 45, so a completion that still ran would be noticed.
  auto early = Show(Score("1000000001", "Ann", 300, 9), nullptr);
  Seconds(0.6);
  Tap(early->NoThanksButton()->display);
  EXPECT_EQ(outcomes.back(), "finish");
  early->Dispose();  // as the stage does
  // Well past the 2 s at which the completion was due.
  Seconds(3);
  EXPECT_EQ(save->BestScore, 45) << "a disposed panel's delayed completion never runs";
  EXPECT_TRUE(submitted.empty());
  EXPECT_EQ(saves, 0);
}

TEST_F(EndStageAnimTest, TwoPlayersAgreeOnAReplayWhicheverAsksFirst) {
  // The local player asks first; the other's request then replays at once.
  {
    // Equal experience of 50 on both sides, to see who gets the best score mark.
    auto panel = Show(Score("1000000001", "Ann", 50, 9), Partner(50));
    Seconds(2.2);
    EXPECT_TRUE(panel->Card1()->BestScoreShown()) << "a tie goes to the local player";
    EXPECT_FALSE(panel->Card2()->BestScoreShown());
    EXPECT_EQ(achievements, std::vector<std::int32_t>{3});
    Tap(panel->ReplayButton()->display);
    EXPECT_EQ(retries, 1);
    // Searching backwards from position 0 matches only at the start of the text. The seconds left
    // are not fixed here, only that they begin with a 1.
    EXPECT_EQ(panel->ReplayText().rfind("Asked (1", 0), 0u) << panel->ReplayText();
    Tap(panel->ReplayButton()->display);
    EXPECT_EQ(retries, 1) << "Replay answers once";
    // Every player is marked ready before the panel is told, as both sides must have agreed for
    // the replay to start without another tap.
    for (const auto& player : MultiplayerSettings::AllPlayersInfo) player->PlayerRetryReady = true;
    panel->PlayerWantToPlay();
    EXPECT_EQ(outcomes, std::vector<std::string>{"retry"});
    panel->Dispose();
  }
  // The other player asks first: Accept, then a tap replays.
  outcomes.clear();
  retries = 0;
  // Drops the first panel's partner and clears the remaining player's consent, so the second round
  // starts with nobody ready.
  MultiplayerSettings::AllPlayersInfo.resize(1);
  MultiplayerSettings::AllPlayersInfo[0]->PlayerRetryReady = false;
  auto panel = Show(Score("1000000001", "Ann", 10, 9), Partner(80));
  Seconds(2.2);
  EXPECT_TRUE(panel->Card2()->BestScoreShown());
  panel->PlayerWantToPlay();
  EXPECT_EQ(panel->ReplayTitleText(), "Sis wants to play again!");
  // The request starts the countdown afresh: 2.2 s have passed, yet the label is back at 15.
  EXPECT_EQ(panel->ReplayText(), "Accept (15)");
  EXPECT_TRUE(outcomes.empty());
  // One tap both sends the local player's answer and starts the replay, because the other side has
  // already asked.
  Tap(panel->ReplayButton()->display);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(outcomes, std::vector<std::string>{"retry"});
}

TEST_F(EndStageAnimTest, TheCountdownRunsOutButALateRequestOpensReplayAgain) {
  auto panel = Show(Score("1000000001", "Ann", 10, 9), Partner(5));
  EXPECT_EQ(panel->ReplayText(), "Replay (15)");
  // The label is at 9 after 5.05 s, one lower than 15 less 5, so the waits here must follow the
  // label's steps and not plain subtraction.
  Seconds(5.05);
  EXPECT_EQ(panel->ReplayText(), "Replay (9)");
  Seconds(10.1);
  // About 15 s in all have passed. The button stays in place but no longer reacts, so the tap
  // sends no request.
  EXPECT_EQ(panel->ReplayText(), "Time's up");
  EXPECT_FALSE(panel->ReplayAnswers());
  Tap(panel->ReplayButton()->display);
  EXPECT_EQ(retries, 0);
  // A request from the partner makes the button usable again even after the countdown has ended.
  panel->PlayerWantToPlay();
  EXPECT_TRUE(panel->ReplayAnswers()) << "Accept answers again";
  Tap(panel->ReplayButton()->display);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(outcomes, std::vector<std::string>{"retry"});
}

TEST_F(EndStageAnimTest, AQuittedPartnerStopsReplayAndTheStarAddsAndRemovesTheFriend) {
  std::vector<std::string> friendCalls;
  std::set<std::string> friends;
  auto& widgets = hw::interfaces::components::ComponentServices::Current();
  // The friend check reads the local set, while adding and removing only note the call. The set
  // stays empty through both taps, so the star's change comes from the panel itself.
  widgets.IsFriend = [&](const std::string& id) { return friends.count(id) > 0; };
  widgets.AddFriend = [&](const std::shared_ptr<vodurozarorezi::users::UserInfo>& u) {
    friendCalls.push_back("add " + u->Id);
  };
  widgets.RemoveFriend = [&](const std::shared_ptr<vodurozarorezi::users::UserInfo>& u) {
    friendCalls.push_back("remove " + u->Id);
  };
  auto panel = Show(Score("1000000001", "Ann", 10, 9), Partner(5));
  ASSERT_TRUE(panel->AddAsFriendButton());
  EXPECT_TRUE(panel->FriendStarOff());
  Seconds(1);
  Tap(panel->AddAsFriendButton()->display);
  EXPECT_FALSE(panel->FriendStarOff());
  Tap(panel->AddAsFriendButton()->display);
  EXPECT_EQ(friendCalls, (std::vector<std::string>{"add 2000000002", "remove 2000000002"}));
  // One save for each tap. Only 1 s has passed, so the save made at completion isn't among them.
  EXPECT_EQ(saves, 2);
  // Brings the panel past 2 s, so the picture shows the cards after completion.
  Seconds(1.2);
  ExpectLooksLike("endstage_panel_two_players");
  // Only the replay ends when the partner leaves: its tap sends nothing, while the other button
  // still finishes the stage.
  panel->PlayerQuitted();
  EXPECT_EQ(panel->ReplayText(), "Partner left");
  Tap(panel->ReplayButton()->display);
  EXPECT_EQ(retries, 0);
  Tap(panel->NoThanksButton()->display);
  EXPECT_EQ(outcomes.back(), "finish");
  panel->Dispose();

  // The set is filled before the new panel opens, so the panel finds the partner already a friend
  // and builds no star.
  friends = {"2000000002"};
  MultiplayerSettings::AllPlayersInfo.resize(1);
  auto again = Show(Score("1000000001", "Ann", 10, 9), Partner(5));
  EXPECT_FALSE(again->AddAsFriendButton()) << "no control for a friend";
}

}  // namespace
}  // namespace flow_test
