// The home screen's services as the app fills them, over the game's social and game-service
// facades with scripted platform extensions: an invitation answers its asker once, with the
// number of friends it reached or a cancel, and a rank request takes the next rank answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/services/FakeGameService.h"
#include "support/services/FakeNativeDialogs.h"
#include "support/services/FakeSocialLogin.h"
#include "support/services/ServiceClockFixture.h"
#include "vodurozarorezi/hedgewick/app/HomescreenLink.h"
#include "vodurozarorezi/hedgewick/gameservices/GameServicesManager.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomescreenServices.h"
#include "vodurozarorezi/hedgewick/social/SocialManager.h"

namespace homescreen_link_test {
namespace {

using platform::services::fakes::Answer;
using vodurozarorezi::hedgewick::app::HomescreenLink;
using vodurozarorezi::hedgewick::gameservices::GameServicesManager;
using vodurozarorezi::hedgewick::interfaces::homescreen::HomescreenServices;
using vodurozarorezi::hedgewick::social::SocialManager;

// The link and both managers hold process-wide state. The constructor installs the link before a
// test body runs. The destructor withdraws it and resets both managers, so the extensions one test
// hands over do not stay for the next.
class HomescreenLinkTest : public platform::services::fakes::ServiceClockFixture {
 protected:
  HomescreenLinkTest() { HomescreenLink::Install(); }
  ~HomescreenLinkTest() override {
    HomescreenLink::Withdraw();
    SocialManager::Reset();
    GameServicesManager::Reset();
  }
  HomescreenServices& Services() { return HomescreenServices::Current(); }
  // Both callbacks append to the same list, so its order and length show which outcome came and
  // how often. They capture this, which holds because each test runs the clock before the fixture
  // goes.
  void Invite() {
    Services().InviteFriends(
        "message", "title", [this](std::int32_t n) { answers.push_back("sent " + std::to_string(n)); },
        [this] { answers.push_back("cancelled"); });
  }
  std::vector<std::string> answers;
};

TEST_F(HomescreenLinkTest, AnInvitationAnswersOnceWithTheRecipientsOrACancel) {
  // The fake is marked as logged in before it is handed over, and Init comes after SetExtension.
  // The facade therefore reports a session without a login call.
  auto login = std::make_shared<platform::services::fakes::FakeSocialLogin>(queue);
  login->loggedIn = true;
  SocialManager::SetExtension(login);
  SocialManager::Init("app-id");
  ASSERT_TRUE(Services().IsFacebookAuthenticated());

  // Three recipient ids become "sent 3": the asker hears their number, not the ids.
  login->script.Then("OpenGameRequestDialog", Answer::Success(std::vector<std::string>{"8", "9", "10"}));
  Invite();
  Run(20);
  ASSERT_EQ(login->script.CountOf("OpenGameRequestDialog"), 1u);
  EXPECT_EQ(login->script.CallsOf("OpenGameRequestDialog")[0].args[0], "message");
  EXPECT_EQ(login->script.CallsOf("OpenGameRequestDialog")[0].args[1], "title");
  // An accepted dialog with no recipients is still a success and gives "sent 0", not a cancel.
  login->script.Then("OpenGameRequestDialog", Answer::Success(std::vector<std::string>{}));
  Invite();
  Run(20);
  login->script.Then("OpenGameRequestDialog", Answer::Failure(std::string("cancelled")));
  Invite();
  Run(20);
  // The asker has only two callbacks, so a network failure arrives as a cancel too.
  login->script.Then("OpenGameRequestDialog", Answer::Failure(std::string("network")));
  Invite();
  Run(20);
  EXPECT_EQ(answers, (std::vector<std::string>{"sent 3", "sent 0", "cancelled", "cancelled"}))
      << "each invitation hears its own answer only, once";

  // Logged out, no dialog opens and no answer comes.
  login->loggedIn = false;
  SocialManager::LogoutFromFacebook();
  answers.clear();
  Invite();
  Run(20);
  EXPECT_FALSE(Services().IsFacebookAuthenticated());
  EXPECT_TRUE(answers.empty());
  // The four calls are the ones made while logged in; the fifth invitation never reached the
  // extension.
  EXPECT_EQ(login->script.CountOf("OpenGameRequestDialog"), 4u);
}

TEST_F(HomescreenLinkTest, ARankRequestTakesTheNextRankAnswerAndTheLeaderboardOpensOnTheService) {
  auto service = std::make_shared<platform::services::fakes::FakeGameService>(queue);
  auto dialogs = std::make_shared<platform::services::fakes::FakeNativeDialogs>(queue);
  GameServicesManager::SetExtensions(service, dialogs);
  EXPECT_FALSE(Services().IsGameServiceSigned());
  // The answer to Start is scripted before Init, which sets off the sign-in that uses it.
  service->script.Then("Start", Answer::Success());
  GameServicesManager::Init();
  Run(100);
  ASSERT_TRUE(Services().IsGameServiceSigned());

  std::vector<std::int32_t> ranks;
  service->script.Then("RequestPlayerRank", Answer::Success(std::int32_t{1234}, 50));
  Services().GetPlayerRank("board-overall", [&](std::int32_t rank) { ranks.push_back(rank); });
  Run(100);
  // The second request is made after the first has been answered, so each one meets its own
  // scripted rank.
  service->script.Then("RequestPlayerRank", Answer::Success(std::int32_t{7}, 50));
  // The sign tells the two callbacks apart: rank 7 reaching the first callback again would be
  // recorded as 7, not -7.
  Services().GetPlayerRank("board-fr", [&](std::int32_t rank) { ranks.push_back(-rank); });
  Run(100);
  EXPECT_EQ(ranks, (std::vector<std::int32_t>{1234, -7})) << "one answer each, in order";
  ASSERT_EQ(service->script.CountOf("RequestPlayerRank"), 2u);
  EXPECT_EQ(service->script.CallsOf("RequestPlayerRank")[1].args[0], "board-fr");

  Services().ShowLeaderboard("board-overall");
  Run(20);
  ASSERT_EQ(service->script.CountOf("ShowLeaderboard"), 1u);
  EXPECT_EQ(service->script.CallsOf("ShowLeaderboard")[0].args[0], "board-overall");
}

}  // namespace
}  // namespace homescreen_link_test
