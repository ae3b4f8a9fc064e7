// The rank widget of the home screen over a scripted game service: the boards it asks, in their
// order, the texts of the answers, the single row of a country without a board, and its tap.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "HomeFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/resources/Resources.h"

namespace home_test {
namespace {

using vodurozarorezi::hedgewick::interfaces::panels::base::MessageBox;

// Drives the rank widget through a whole home screen. SetUp fills the string table, the language
// and the map of boards before a test calls MakeHome, because the widget asks for its ranks while
// the home screen is being built. Requests land as text in calls, and their callbacks wait in
// rankAnswers until a test invokes them, so the test decides when and with what the service
// answers. The Overall and Country helpers read the rows as the player would see them.
class RankTest : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    hs::Homescreen::SetFirstTimePlay(false);
    auto lang = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(lang->load_string(R"(<lang>
      <resource name="Homescreen.Rankwidget.NotRanked">Not ranked</resource>
      <resource name="Homescreen.Rankwidget.Ranked">Rank {0}</resource></lang>)"));
    vodurozarorezi::resources::Resources::Init(lang);
    platform::runtime::Device::SetLanguage("en");
    boards = {{"Overall", "board-all"}, {"Overall_FR", "board-fr"}};
  }
  void TearDown() override {
    vodurozarorezi::resources::Resources::Init(nullptr);
    HomeTest::TearDown();
  }
  std::string Overall() const { return home->GetRankWidget()->OverallTitle()->Text()->Text(); }
  std::string Country() const { return home->GetRankWidget()->CountryTitle()->Text()->Text(); }
  std::vector<std::string> Requests() const {
    std::vector<std::string> out;
    // Position 0 as the search limit makes rfind a prefix test, so other recorded calls are left
    // out and the order of the rank requests is kept.
    for (const auto& c : calls)
      if (c.rfind("GetPlayerRank", 0) == 0) out.push_back(c);
    return out;
  }
};

TEST_F(RankTest, SignedInItAsksTheOverallBoardThenTheCountrysAndWritesTheRanksWithTheLocalesGrouping) {
  signedIn = true;
  MakeHome();
  auto* widget = home->GetRankWidget();
  ASSERT_TRUE(widget->HasCountryBoard());
  EXPECT_TRUE(widget->Flag());
  EXPECT_EQ(Overall(), "Not ranked");
  EXPECT_EQ(Country(), "Not ranked");
  ASSERT_EQ(Requests(), std::vector<std::string>{"GetPlayerRank board-all"}) << "one at a time";
  // Answering the first request is what sends the second: the country's board is asked only after
  // the overall answer arrived. 12345 is written as 12,345 because SetUp chose English.
  rankAnswers.at(0)(12345);
  EXPECT_EQ(Overall(), "Rank 12,345");
  ASSERT_EQ(Requests(), (std::vector<std::string>{"GetPlayerRank board-all", "GetPlayerRank board-fr"}));
  rankAnswers.at(1)(0);
  EXPECT_EQ(Country(), "Not ranked") << "0 is not a rank";
  UntilHandOver();
  Frames(0.6);
  EXPECT_TRUE(widget->OverallTitle()->Visible());
  EXPECT_TRUE(widget->CountryTitle()->Visible());
}

TEST_F(RankTest, ACountryWithoutABoardShowsOneOverallRowWithoutAFlagAndAsksOnce) {
  signedIn = true;
  // Without this entry the widget has no country row at all, so CountryTitle is null and the
  // Country helper must not be called here.
  boards.erase("Overall_FR");
  MakeHome();
  auto* widget = home->GetRankWidget();
  EXPECT_FALSE(widget->HasCountryBoard());
  EXPECT_FALSE(widget->Flag());
  EXPECT_EQ(widget->CountryTitle(), nullptr);
  // A negative answer counts as no rank, just like 0, and with no country board nothing further is
  // asked.
  rankAnswers.at(0)(-3);
  EXPECT_EQ(Overall(), "Not ranked");
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(RankTest, NotSignedInBothRowsSayNotRankedWithTheFlagAndATapOpensTheLeaderboardOrSaysOffline) {
  MakeHome();
  UntilHandOver();
  Frames(0.6);
  auto* widget = home->GetRankWidget();
  EXPECT_TRUE(widget->Flag());
  EXPECT_EQ(Overall(), "Not ranked");
  EXPECT_EQ(Country(), "Not ranked");
  EXPECT_TRUE(Requests().empty());
  // Cleared so that the comparison below sees the calls of the tap alone, in their order.
  calls.clear();
  ASSERT_TRUE(Tap(widget->Button()->display));
  EXPECT_EQ(calls, (std::vector<std::string>{"GameServicePanelOpen", "ShowLeaderboard board-all"}));
  EXPECT_FALSE(regularCycle) << "on Android the leaderboard's trip to the background keeps the home screen";
  offline = true;
  calls.clear();
  ASSERT_TRUE(Tap(widget->Button()->display));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Top<MessageBox>());
}

TEST_F(RankTest, AnAnswerAfterTheHomeScreenWentIsIgnored) {
  signedIn = true;
  MakeHome();
  ASSERT_EQ(rankAnswers.size(), 1u);
  home->Dispose();
  // The callback outlives the widget, so it must notice the release; a live signed-in widget would
  // go on to ask the country's board here.
  rankAnswers[0](7);
  EXPECT_EQ(Requests().size(), 1u) << "no second request from a released widget";
}

}  // namespace
}  // namespace home_test
