// The social manager over a scripted social extension: login, logout, friends and requests, the
// picture address, and the launch from game requests with its bounded reading.
#include <gtest/gtest.h>

#include "support/services/FakeSocialLogin.h"
#include "support/services/ServiceClockFixture.h"
#include "vodurozarorezi/hedgewick/social/FacebookEvent.h"
#include "vodurozarorezi/hedgewick/social/SocialManager.h"

namespace {

namespace social = vodurozarorezi::hedgewick::social;
using platform::services::SocialUser;
using platform::services::fakes::Answer;
using social::FacebookEvent;
using social::SocialManager;

// SocialManager is driven through static calls, so what one test sets up would still be there for
// the next. That is why the manager is reset both before the scripted extension goes in and again
// on destruction. Every listener captures this fixture, and what they hear ends up in one ordered
// list of strings that the tests compare whole.
class SocialManagerTest : public platform::services::fakes::ServiceClockFixture {
 protected:
  SocialManagerTest() {
    SocialManager::Reset();
    SocialManager::SetExtension(login);
    for (const auto& type :
         {FacebookEvent::LOGGED_IN, FacebookEvent::LOGGED_OUT, FacebookEvent::LOGIN_FAILED,
          FacebookEvent::INVITE_CANCELED, FacebookEvent::INVITE_COMPLETED, FacebookEvent::FRIENDS_LIST_SUCCESS,
          FacebookEvent::FRIENDS_LIST_ERROR, FacebookEvent::FACEBOOK_GAME_INVITE}) {
      // Flattens an event to its type plus an optional number or text payload, so
      // "invite_completed" with the count 3 is stored as "invite_completed 3". An event carrying
      // neither kind of payload is stored as its bare type.
      SocialManager::addEventListener(type, [this](platform::core::Event& e) {
        std::string line = e.type;
        if (const auto* n = e.Params<std::int32_t>()) line += " " + std::to_string(*n);
        if (const auto* text = e.Params<std::string>()) line += " " + *text;
        heard.push_back(line);
      });
    }
  }
  ~SocialManagerTest() override { SocialManager::Reset(); }
  // Init has to come first, because a login asked for before it never reaches the extension. A
  // login is two steps, the login itself and then the profile, so Run(20) gives both answers time
  // to arrive. The list is emptied at the end, leaving a test to see only the events it causes
  // itself.
  void LogIn() {
    SocialManager::Init("app-id");
    login->script.Then("RequestProfile", Answer::Success(std::vector<SocialUser>{{"77", "Ann"}}));
    SocialManager::LoginToFacebook("public_profile,user_friends");
    Run(20);
    heard.clear();
  }
  // The parts are pasted into the JSON without escaping, so a quote or backslash in an argument
  // would break the text.
  std::string Request(const std::string& id, const std::string& time, const std::string& data) {
    return "{\"id\":\"" + id + "\",\"created_time\":\"" + time + "\",\"data\":\"" + data + "\"}";
  }
  // Puts the method before the id, as in "GET 11", which matches the tail of the script keys such
  // as "GraphRequest GET 11".
  std::vector<std::string> GraphCalls() {
    std::vector<std::string> out;
    for (const auto& call : login->script.CallsOf("GraphRequest")) out.push_back(call.args[1] + " " + call.args[0]);
    return out;
  }

  std::shared_ptr<platform::services::fakes::FakeSocialLogin> login =
      std::make_shared<platform::services::fakes::FakeSocialLogin>(queue);
  std::vector<std::string> heard;
};

TEST_F(SocialManagerTest, LoginLogoutFriendsAndInvitations) {
  SocialManager::LoginToFacebook("public_profile");
  EXPECT_EQ(login->script.CountOf("Login"), 0u) << "nothing before Init";
  SocialManager::Init("app-id");
  EXPECT_EQ(login->script.CallsOf("Start")[0].args[0], "app-id");
  login->script.Then("Login", Answer::Failure(std::string("cancelled")));
  SocialManager::LoginToFacebook("public_profile");
  Run(10);
  EXPECT_TRUE(heard.empty()) << "a cancelled login sends nothing";
  // Here the login succeeds and only the profile fails. Unlike a cancelled login this is reported,
  // and the user id stays empty.
  login->script.Then("RequestProfile", Answer::Failure(std::string("network")));
  SocialManager::LoginToFacebook("public_profile");
  Run(20);
  EXPECT_EQ(heard, std::vector<std::string>{"login_failed"});
  EXPECT_EQ(SocialManager::FacebookUserId(), "");
  // The fake still counts as logged in after the failed profile. Without this line LogIn would be
  // taken as a repeat and would start no login.
  login->loggedIn = false;
  heard.clear();
  LogIn();
  EXPECT_EQ(SocialManager::FacebookUserId(), "77");
  EXPECT_EQ(SocialManager::FacebookName(), "Ann");
  SocialManager::LoginToFacebook("public_profile");
  // The three are the cancelled login, the one whose profile failed, and the one in LogIn. The
  // call before Init and the call just above add nothing.
  EXPECT_EQ(login->script.CountOf("Login"), 3u) << "no login while logged in";

  login->script.Then("RequestFriends", Answer::Success(std::vector<SocialUser>{{"8", "Bo"}, {"9", "Cy"}}));
  SocialManager::GetFriendsList();
  Run(10);
  EXPECT_TRUE(SocialManager::IsFriend("9"));
  EXPECT_FALSE(SocialManager::IsFriend("10"));
  login->script.Then("RequestFriends", Answer::Failure(std::string("network")));
  SocialManager::GetFriendsList();
  Run(10);
  EXPECT_TRUE(SocialManager::IsFriend("9")) << "a failed request keeps the list";

  // The answer lists three invited ids, and the event carries only their number: "invite_completed
  // 3".
  login->script.Then("OpenGameRequestDialog", Answer::Success(std::vector<std::string>{"8", "9", "10"}));
  SocialManager::InviteFriends("Play with me", "Hedgewick", "hedgewick://join/12", "");
  login->script.Then("OpenGameRequestDialog", Answer::Failure(std::string("cancelled")));
  SocialManager::InviteFriends("Play with me", "Hedgewick", "hedgewick://join/12", "8");
  Run(10);
  // The last argument of InviteFriends reaches the dialog as its fourth argument, here the single
  // friend "8".
  EXPECT_EQ(login->script.CallsOf("OpenGameRequestDialog")[1].args[3], "8");

  SocialManager::LogoutFromFacebook();
  // No Run separates the logout from this check, so "logged_out" has to be sent within the call
  // itself.
  EXPECT_EQ(heard, (std::vector<std::string>{"friends_list_success", "friends_list_error", "invite_completed 3",
                                             "invite_canceled", "logged_out"}));
  EXPECT_EQ(SocialManager::FacebookUserId(), "");
  heard.clear();
  SocialManager::LogoutFromFacebook();
  SocialManager::InviteFriends("m", "t", "d", "");
  EXPECT_TRUE(heard.empty()) << "logged out: no second logout, no dialog";
  EXPECT_EQ(login->script.CountOf("OpenGameRequestDialog"), 2u);
}

TEST_F(SocialManagerTest, OffAPhoneNobodyIsAuthenticatedAndNothingIsSent) {
  platform::runtime::Device::SetProfile(platform::runtime::DeviceProfile::Desktop);
  // The extension claims a live session, so the refusal below can only come from the desktop
  // profile and not from a missing login.
  login->loggedIn = true;
  SocialManager::Init("app-id");
  EXPECT_FALSE(SocialManager::IsFacebookAuthenticated());
  SocialManager::ProccessFacebookArgs("request_ids=11");
  SocialManager::GetFriendsList();
  Run(20);
  EXPECT_EQ(login->script.CountOf("GraphRequest") + login->script.CountOf("RequestFriends"), 0u);
  EXPECT_TRUE(heard.empty());
}

// The characters that would end a path segment are percent-encoded: "/" becomes %2F, "?" becomes
// %3F and "#" becomes %23. The dots stay, but without a slash after them they cannot climb to
// another path.
TEST_F(SocialManagerTest, ThePictureAddressKeepsTheIdInItsPathSegment) {
  EXPECT_EQ(SocialManager::GetFacebookImageUrl("123"),
            SocialManager::GRAPH_API_HOST + "/123/picture?width=125&height=125");
  EXPECT_EQ(SocialManager::GetFacebookImageUrl("../me?x=1#"),
            SocialManager::GRAPH_API_HOST + "/..%2Fme%3Fx%3D1%23/picture?width=125&height=125");
}

TEST_F(SocialManagerTest, TheRequestIdsOfALaunch) {
  struct Case {
    std::string arguments;
    std::vector<std::string> ids;
  };
  // The ids may stand anywhere in the arguments. A bad part is dropped whole while its neighbours
  // stay: from "11,../x,22,,33a" only 11 and 22 remain, and 33a is not cut down to 33. A run of 40
  // digits is too long to be taken as an id.
  for (const auto& c : std::vector<Case>{{"fb://x?request_ids=11,22&ref=notif", {"11", "22"}},
                                         {"ref=notif&request_ids=11", {"11"}},
                                         {"fb://x?request_ids%253D11", {"11"}},
                                         {"request_ids%3D11%2C22", {"11", "22"}},
                                         {"ref=notif", {}},
                                         {"request_ids=11,../x,22,,33a", {"11", "22"}},
                                         {"request_ids=" + std::string(40, '1'), {}}}) {
    // Launch arguments can arrive escaped once or twice, so they are decoded twice: "%253D"
    // becomes "%3D" and then "=". Text without escapes passes through both rounds unchanged.
    EXPECT_EQ(SocialManager::RequestIds(SocialManager::UrlDecode(SocialManager::UrlDecode(c.arguments))), c.ids)
        << c.arguments;
  }
  // Thirty valid ids go in and the list stops at MAX_REQUESTS, which bounds how many requests one
  // launch can cause.
  std::string many = "request_ids=1";
  for (int i = 2; i <= 30; ++i) many += "," + std::to_string(i);
  EXPECT_EQ(SocialManager::RequestIds(many).size(), SocialManager::MAX_REQUESTS);
  EXPECT_EQ(SocialManager::UrlDecode("a%2"), "a%2") << "a broken escape stays";
}

TEST_F(SocialManagerTest, ALaunchFromTwoRequestsInvitesToTheNewestThenDeletesBoth) {
  LogIn();
  // Request 11 answers after 200 ms and 22 after 100 ms, so the answers arrive in the opposite
  // order to the calls. The two dates also write UTC differently, "+00:00" and "Z", and both must
  // read for the comparison to work.
  login->script.Then("GraphRequest GET 11",
                     Answer::Success(Request("11", "2024-03-01T10:00:00+00:00", "hedgewick://join/1"), 200));
  login->script.Then("GraphRequest GET 22",
                     Answer::Success(Request("22", "2024-03-02T10:00:00Z", "hedgewick://join/2"), 100));
  SocialManager::ProccessFacebookArgs("fb://x?request_ids=11,22&ref=notif");
  EXPECT_EQ(GraphCalls(), (std::vector<std::string>{"GET 11", "GET 22"}));
  // At 150 ms only request 22 has answered. The next 100 ms bring in request 11, and only then is
  // the newest chosen by date and everything deleted, newest first.
  Run(150);
  EXPECT_TRUE(heard.empty()) << "one answer holds the invitation back";
  Run(100);
  EXPECT_EQ(heard, std::vector<std::string>{"facebook_game_invite hedgewick://join/2"});
  EXPECT_EQ(GraphCalls(), (std::vector<std::string>{"GET 11", "GET 22", "DELETE 22", "DELETE 11"}));
  // An answer that comes twice invites once.
  login->DispatchEventWith(
      platform::services::SocialLoginEvent::GRAPH_LOADED, false,
      platform::services::GraphAnswer{"22", "", Request("22", "2024-03-02T10:00:00Z", "hedgewick://join/2"), ""});
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(GraphCalls().size(), 4u);
}

// An answer counts only if it is a JSON object with the id that was asked for, a readable date,
// and data and nesting within bounds. Anything else leaves the request pending and not completed,
// so no invitation is sent and nothing is deleted.
TEST_F(SocialManagerTest, BadOrUnreadableRequestsAreDroppedAndHoldTheInvitation) {
  LogIn();
  struct Case {
    const char* name;
    std::string answer;
  };
  for (const auto& c : std::vector<Case>{
           {"no JSON", "{\"id\":"},
           {"no object", "[\"11\"]"},
           {"another id", Request("12", "2024-03-01T10:00:00Z", "hedgewick://join/1")},
           {"a date that does not read", Request("11", "yesterday", "hedgewick://join/1")},
           {"no date", "{\"id\":\"11\",\"data\":\"hedgewick://join/1\"}"},
           {"data too long", Request("11", "2024-03-01T10:00:00Z", std::string(3000, 'x'))},
           {"nested too deep", "{\"id\":\"11\",\"x\":" + std::string(20, '[') + std::string(20, ']') + "}"},
       }) {
    SCOPED_TRACE(c.name);
    // The recorded calls are cleared for each case, so the check for a single GET speaks of this
    // case alone.
    login->script.ClearCalls();
    login->script.Then("GraphRequest GET 11", Answer::Success(c.answer));
    SocialManager::ProccessFacebookArgs("request_ids=11");
    Run(20);
    EXPECT_TRUE(heard.empty());
    // The size stays at one on every pass although the pass before left its request unfinished, so
    // a new launch must not pile up on old entries.
    ASSERT_EQ(SocialManager::PendingRequests().size(), 1u);
    EXPECT_FALSE(SocialManager::PendingRequests()[0].Completed);
    EXPECT_EQ(GraphCalls(), std::vector<std::string>{"GET 11"}) << "nothing deleted";
  }
  login->loggedIn = false;
  login->script.ClearCalls();
  // The last case left one request pending. A launch while logged out has to empty that list as
  // well as send nothing.
  SocialManager::ProccessFacebookArgs("request_ids=11");
  EXPECT_TRUE(SocialManager::PendingRequests().empty()) << "logged out: no request, no event";
  EXPECT_TRUE(GraphCalls().empty());
}

TEST_F(SocialManagerTest, RequestsSortNewestFirstWithMissingDatesLast) {
  auto at = [](double ms) {
    social::FacebookResponse r;
    r.DateTime = ms;
    return r;
  };
  std::vector<social::FacebookResponse> list{at(1), social::FacebookResponse{}, at(3), at(2),
                                             social::FacebookResponse{}};
  list[1].Id = "a";
  list[4].Id = "b";
  // Two entries without a date must compare as equal, false in both directions, or the sort has no
  // valid order to work with. Being stable, it then keeps "a" before "b", which is their order in
  // the input.
  std::stable_sort(list.begin(), list.end(), social::FacebookResponse::NewerFirst);
  EXPECT_EQ(list[0].DateTime, 3);
  EXPECT_EQ(list[1].DateTime, 2);
  EXPECT_EQ(list[2].DateTime, 1);
  EXPECT_EQ(list[3].Id, "a");
  EXPECT_EQ(list[4].Id, "b");
}

}  // namespace
