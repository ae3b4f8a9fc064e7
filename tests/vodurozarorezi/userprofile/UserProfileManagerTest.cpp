/*
 * Drives the profile manager through registration, cloud fetch, readiness, notifications and
 * social login, with fakes in place of its services. A typical test registers, answers the
 * registration, then answers the fetch if one was started, and runs the queued delays before it
 * looks at the host's readiness reports. Request ids tie answers to requests, so several tests
 * answer out of order. The manager and the profile are singletons shared by the helpers below and
 * dropped after each test.
 */
#include <gtest/gtest.h>

#include "platform/codec/Amf3.h"
#include "platform/runtime/Device.h"
#include "tests/vodurozarorezi/userprofile/ProfileFakes.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"

namespace vodurozarorezi::userprofile {
namespace {

using events::BackOfficeEvent;
using hedgewick::save::HedgewickSave;
using Status = CloudAnswer::Status;

class UserProfileManagerTest : public testing::ProfileFixture {
 protected:
  void TearDown() override {
    // The device language is process-wide, so a test that changes it must not leave it to the next
    // one.
    platform::runtime::Device::ResetToDefaults();
    ProfileFixture::TearDown();
  }
  UserProfileManager& Manager() { return *UserProfileManager::getInstance(); }
  std::shared_ptr<UserProfile> Profile() { return UserProfile::getInstance(); }

  // Switches the identity by writing the fields directly. No login event is raised, so the manager
  // does not register by itself as it does after FakeSocial::LogIn.
  void MakeFacebook() {
    auto profile = Profile();
    profile->FacebookId = "fb1";
    profile->CurrentProfileType = UserProfileType::FACEBOOK;
  }
  // The returned save is the same object the profile holds, so a test can go on changing it before
  // it registers.
  std::shared_ptr<HedgewickSave> GiveSave() {
    auto save = HedgewickSave::Create(true);
    Profile()->SetUserGameData(save);
    return save;
  }
  std::shared_ptr<InboxMessage> Message(const std::string& id, std::int32_t type, const std::string& payload = "") {
    auto m = std::make_shared<InboxMessage>();
    m->Id = id;
    m->Type = type;
    m->FromUserId = "sender-" + id;
    m->Payload = payload;
    return m;
  }
  // The registration answered, the fetch (if any) answered, the readiness delay run.
  void Register(bool success = true) {
    // Only the registration is answered here. A fetch that it starts stays open until the test
    // calls AnswerGameData or FailGameData, and queued delays wait for RunDelayed.
    Manager().RegisterUser();
    backOffice.AnswerRegistration(success);
  }
};

TEST_F(UserProfileManagerTest, TheRegistrationCarriesTheProfileAndTheSave) {
  auto save = GiveSave();
  // nl is not among the supported cultures, so the registration carries en.
  save->Settings->Lang = "nl";
  save->Shop->AddCoins(1234);
  // FakeHost turns 250 points into level 3, the playerLvl expected below.
  save->PlayerUpgrade->Experience = 250;
  games.isSigned = true;
  games.playerName = "Bob";
  Manager().RegisterUser();
  ASSERT_EQ(backOffice.registrations.size(), 1u);
  const auto& r = backOffice.registrations[0];
  EXPECT_EQ(r.bundleId, "app");
  EXPECT_EQ(r.userId, Profile()->UserId());
  EXPECT_EQ(r.tokenId, "");
  EXPECT_EQ(r.culture, "en");
  EXPECT_EQ(r.currencyCount, 1234);
  EXPECT_EQ(r.playerLvl, 3);
  EXPECT_EQ(r.version, 1.5);
  EXPECT_EQ(r.stageId, 1);
  EXPECT_EQ(r.deviceId, Profile()->DeviceId);
  EXPECT_EQ(r.profileType, 0);
  EXPECT_EQ(r.nickName, "Bob");
  EXPECT_FALSE(Manager().IsNewUser);
}

TEST_F(UserProfileManagerTest, ANewUserRegistersWithTheDeviceCultureNoCoinsAndLevelOne) {
  // With no save to read a language from, the culture comes from the device, and only the part
  // before the hyphen counts: pt-BR becomes pt.
  platform::runtime::Device::SetLanguage("pt-BR");
  Manager().RegisterUser();
  const auto& r = backOffice.registrations.at(0);
  EXPECT_EQ(r.culture, "pt");
  EXPECT_EQ(r.currencyCount, 0);
  EXPECT_EQ(r.playerLvl, 1);
  EXPECT_TRUE(Manager().IsNewUser);
}

TEST_F(UserProfileManagerTest, CultureMapping) {
  // Upper case is accepted, as FR shows. Anything outside the eight supported languages, the empty
  // string included, falls back to en.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"en", "en"}, {"FR", "fr"}, {"de", "de"}, {"it", "it"}, {"es", "es"}, {"pt", "pt"},
      {"ru", "ru"}, {"zh", "zh"}, {"nl", "en"}, {"", "en"},   {"ja", "en"}};
  for (const auto& [lang, culture] : cases) EXPECT_EQ(UserProfileManager::CultureFor(lang), culture) << lang;
}

TEST_F(UserProfileManagerTest, AGuestNeverFetchesAndAsksForItsFriends) {
  Register();
  EXPECT_TRUE(Profile()->IsUserRegistered());
  EXPECT_EQ(backOffice.CountOf("GetFriendsInfo"), 1u);
  EXPECT_EQ(backOffice.CountOf("GetGameData"), 0u);
  // Readiness is there without RunDelayed: a guest has no cloud answer to wait for, so its status
  // is NotFetched.
  ASSERT_EQ(host.ready.size(), 1u);
  EXPECT_FALSE(host.ready[0].offline);
  EXPECT_EQ(host.ready[0].cloud.status, Status::NotFetched);
  EXPECT_FALSE(Manager().IsProfileChangePending);
}

TEST_F(UserProfileManagerTest, TheFetchDecisionOfAFacebookProfile) {
  MakeFacebook();
  Register();
  EXPECT_EQ(social.calls.back(), "GetFriendsList");
  EXPECT_EQ(backOffice.CountOf("GetGameData"), 1u) << "the first registration of a run fetches";
  // Ends the open fetch. The 29-second case below then shows that a failed fetch does not by
  // itself make the next registration fetch again.
  backOffice.FailGameData();

  struct Case {
    double secondsAway;
    bool fetches;
  };
  // The limit is inclusive: 29 seconds in the background start no fetch, exactly 30 do.
  for (const Case c : {Case{29, false}, Case{30, true}}) {
    backOffice.calls.clear();
    host.ready.clear();
    host.lastBackground = Now();
    Advance(c.secondsAway * 1000);
    Register();
    EXPECT_EQ(backOffice.CountOf("GetGameData"), c.fetches ? 1u : 0u) << c.secondsAway;
    // With a fetch running, readiness has to wait for its answer; without one it follows the
    // registration at once.
    EXPECT_EQ(host.ready.size(), c.fetches ? 0u : 1u) << c.secondsAway;
    if (c.fetches) backOffice.FailGameData();
  }
}

TEST_F(UserProfileManagerTest, CloudAnswersReachReadinessHalfASecondLater) {
  MakeFacebook();
  // The record carries another user's key on purpose, so the check on soName at the end can show
  // that the manager puts in the current user's key.
  auto cloud = std::make_shared<UserProfileData>(UserProfileData::KeyOf("someone-else"));
  cloud->GameData = HedgewickSave::Create(true);
  cloud->LastSaveDate = 77;
  // The answers are real AMF3 bytes decoded through the cloud registry, so the types are restored
  // from the data as in a download. An encoded null means that the cloud holds no save.
  const auto cloudBytes = platform::codec::EncodeAmf3(platform::codec::AmfValue(cloud));
  const auto profileBytes = platform::codec::EncodeAmf3(platform::codec::AmfValue(std::make_shared<UserProfile>()));
  const auto nullBytes = platform::codec::EncodeAmf3(platform::codec::AmfValue(nullptr));
  const auto registry = hedgewick::aliases::ClassAliasTable::CloudSaveRegistry();

  struct Case {
    const char* name;
    std::function<void()> answer;
    Status status;
  };
  const std::vector<Case> cases = {
      {"record", [&] { backOffice.AnswerGameData(cloudBytes, registry); }, Status::Received},
      {"nothing stored", [&] { backOffice.AnswerGameData(nullBytes, registry); }, Status::NoSave},
      {"transport error", [&] { backOffice.FailGameData(); }, Status::Failed},
      {"a profile instead of a record", [&] { backOffice.AnswerGameData(profileBytes, registry); }, Status::Failed},
  };
  for (const auto& c : cases) {
    host.ready.clear();
    // The first registration of a run fetches anyway; the later rounds would not, so a pending
    // profile change forces a fetch in each.
    Manager().IsProfileChangePending = true;
    Register();
    backOffice.AnswerUpload(true);  // an upload's answer is no fetch answer
    c.answer();
    EXPECT_TRUE(host.ready.empty()) << c.name;
    // The fetch's time limit is still queued as well, but its wait is longer than this delay, so
    // it stays in the queue and cannot add a failure here.
    RunDelayed(UserProfileManager::CLOUD_ANSWER_DELAY_S);
    ASSERT_EQ(host.ready.size(), 1u) << c.name;
    EXPECT_FALSE(host.ready[0].offline);
    EXPECT_EQ(host.ready[0].cloud.status, c.status) << c.name;
    if (c.status == Status::Received) {
      const auto& record = host.ready[0].cloud.record;
      EXPECT_EQ(record->LastSaveDate, 77);
      EXPECT_EQ(record->soName, UserProfileData::KeyOf("fb1")) << "a downloaded key is never trusted";
    }
  }
}

TEST_F(UserProfileManagerTest, AnUnansweredFetchFailsAtItsTimeLimitAndALateAnswerIsDropped) {
  MakeFacebook();
  Manager().IsProfileChangePending = true;
  Register();
  // The short delay has nothing to deliver yet, which shows that readiness is not reported merely
  // because time passes.
  RunDelayed(UserProfileManager::CLOUD_ANSWER_DELAY_S);
  EXPECT_TRUE(host.ready.empty());
  // The time limit fires here and may queue a further delay. RunDelayed leaves calls added during
  // its run alone, so the next line gives them their turn.
  RunDelayed(UserProfileManager::CLOUD_FETCH_LIMIT_S);
  RunDelayed(UserProfileManager::CLOUD_ANSWER_DELAY_S);
  ASSERT_EQ(host.ready.size(), 1u);
  EXPECT_EQ(host.ready[0].cloud.status, Status::Failed);
  const auto nullBytes = platform::codec::EncodeAmf3(platform::codec::AmfValue(nullptr));
  // The answer itself is valid and would mean NoSave; it is dropped only because its fetch has
  // already been given up.
  backOffice.AnswerGameData(nullBytes, hedgewick::aliases::ClassAliasTable::CloudSaveRegistry());
  RunDelayed(UserProfileManager::CLOUD_ANSWER_DELAY_S);
  EXPECT_EQ(host.ready.size(), 1u) << "the late answer must not become a second readiness";
}

TEST_F(UserProfileManagerTest, OfflineReadiness) {
  mobile = true;
  reachable = false;
  // The argument true asks for a registration whose outcome leads to no readiness, so even being
  // offline is not reported. The plain call reports offline at once. Neither one reaches the back
  // office.
  Manager().RegisterUser(true);
  EXPECT_TRUE(host.ready.empty());
  EXPECT_TRUE(backOffice.registrations.empty());
  Manager().RegisterUser();
  ASSERT_EQ(host.ready.size(), 1u);
  EXPECT_TRUE(host.ready[0].offline);
  EXPECT_FALSE(Manager().IsProfileChangePending);
  EXPECT_TRUE(backOffice.registrations.empty());
}

TEST_F(UserProfileManagerTest, AFailedRegistrationIsOfflineAndKeepsTheFetchPending) {
  MakeFacebook();
  Register(false);
  ASSERT_EQ(host.ready.size(), 1u);
  EXPECT_TRUE(host.ready[0].offline);
  // The pending mark survives the failure, and that is why the second registration, which
  // succeeds, still fetches the cloud save.
  EXPECT_TRUE(Manager().IsProfileChangePending);
  Register();
  EXPECT_EQ(backOffice.CountOf("GetGameData"), 1u);
}

TEST_F(UserProfileManagerTest, OfTwoRegistrationsOnlyTheLatestLeadsToReadiness) {
  Manager().RegisterUser();
  // The id is kept because a later request takes its place as the default target of
  // AnswerRegistration.
  const auto first = backOffice.registrationIds.back();
  Manager().RegisterUser();
  backOffice.AnswerRegistration(true, first);
  EXPECT_TRUE(host.ready.empty()) << "the older of two normal replies is ignored";
  backOffice.AnswerRegistration(true);
  ASSERT_EQ(host.ready.size(), 1u);
  EXPECT_FALSE(host.ready[0].offline);
}

TEST_F(UserProfileManagerTest, ACloudAnswerIsTakenOnlyForTheCurrentIdentitysLatestFetch) {
  mobile = true;
  MakeFacebook();
  Register();  // the fetch of fb1 runs
  ASSERT_EQ(backOffice.fetches.size(), 1u);
  // fb1's request id is saved before the login, so its answer can be delivered after fb2 has
  // started a fetch of its own.
  const auto fetchOfFb1 = backOffice.fetches[0].first;
  social.LogIn("fb2", "Bea");  // another identity: it registers at once
  backOffice.AnswerRegistration(true);
  ASSERT_EQ(backOffice.fetches.size(), 2u);
  EXPECT_EQ(backOffice.fetches[1].second, "fb2");

  auto cloudOfFb1 = std::make_shared<UserProfileData>(UserProfileData::KeyOf("fb1"));
  cloudOfFb1->GameData = HedgewickSave::Create(true);
  const auto registry = hedgewick::aliases::ClassAliasTable::CloudSaveRegistry();
  // The reply arrives late but well-formed, with fb1's own request id. Taking it would give fb2
  // the progress of another account.
  backOffice.AnswerGameData(platform::codec::EncodeAmf3(platform::codec::AmfValue(cloudOfFb1)), registry, fetchOfFb1);
  RunDelayed(UserProfileManager::CLOUD_ANSWER_DELAY_S);
  EXPECT_TRUE(host.ready.empty()) << "fb1's save must never become fb2's";

  // Without an id the latest fetch is answered, here fb2's. Its NoSave reaches the host, so the
  // rejected reply did not use up the open fetch.
  backOffice.AnswerGameData(platform::codec::EncodeAmf3(platform::codec::AmfValue(nullptr)), registry);
  RunDelayed(UserProfileManager::CLOUD_ANSWER_DELAY_S);
  ASSERT_EQ(host.ready.size(), 1u);
  EXPECT_EQ(host.ready[0].cloud.status, Status::NoSave);
}

// Each of the two checks on its own keeps a wrong answer out: the latest request's id under
// another identity, and the current identity's older request.
TEST_F(UserProfileManagerTest, ACloudAnswerNeedsTheLatestRequestAndTheCurrentIdentityEach) {
  mobile = true;
  MakeFacebook();
  Register();
  // Without this mark the second registration would start no fetch, and there would be no older
  // request to test with.
  Manager().IsProfileChangePending = true;
  Register();  // a second fetch of the same identity
  ASSERT_EQ(backOffice.fetches.size(), 2u);
  const auto [older, olderUser] = backOffice.fetches[0];
  const auto [latest, latestUser] = backOffice.fetches[1];
  ASSERT_EQ(olderUser, "fb1");
  ASSERT_EQ(latestUser, "fb1");
  auto cloud = std::make_shared<UserProfileData>(UserProfileData::KeyOf("fb1"));
  cloud->GameData = HedgewickSave::Create(true);
  const auto bytes = platform::codec::EncodeAmf3(platform::codec::AmfValue(cloud));
  const auto registry = hedgewick::aliases::ClassAliasTable::CloudSaveRegistry();
  // The event is raised directly, so that any request id can be paired with any user, which an
  // ordinary answer to a request would not do. The bytes are decoded anew each time, giving every
  // reply a record of its own.
  const auto answer = [&](std::uint64_t request, const std::string& user) {
    auto value = platform::codec::DecodeAmf3(bytes, registry);
    ASSERT_TRUE(value);
    backOffice.DispatchEventWith(events::BackOfficeEvent::GAME_DATA_GET_SUCCESS, false,
                                 events::GameDataReply{request, user, value.Value()});
    RunDelayed(UserProfileManager::CLOUD_ANSWER_DELAY_S);
  };
  answer(latest, "fb2");
  EXPECT_TRUE(host.ready.empty()) << "the latest request's id under another identity";
  answer(older, "fb1");
  EXPECT_TRUE(host.ready.empty()) << "the current identity's older request";
  // The right pair comes last: it still gets through, so the two refusals above left the fetch
  // open and were due to the mismatch alone.
  answer(latest, "fb1");
  ASSERT_EQ(host.ready.size(), 1u);
  EXPECT_EQ(host.ready[0].cloud.status, Status::Received);
}

TEST_F(UserProfileManagerTest, AfterAFailedFetchNothingIsUploadedUntilTheCloudAnswers) {
  MakeFacebook();
  Register();
  backOffice.FailGameData();
  RunDelayed(UserProfileManager::CLOUD_ANSWER_DELAY_S);
  ASSERT_EQ(host.ready.size(), 1u);
  EXPECT_EQ(host.ready[0].cloud.status, Status::Failed);
  GiveSave();  // the fresh save readiness makes for an identity with no local record
  Profile()->Save();
  Profile()->SaveOnline();
  EXPECT_TRUE(backOffice.uploads.empty()) << "a fresh save must not replace the unread cloud save";

  struct Case {
    const char* name;
    bool answerNoSave;
  };
  // The order matters: a second failure must keep uploads blocked, and only then does a NoSave
  // answer release them. NoSave is enough because it proves that there is no cloud save to
  // overwrite.
  for (const Case& c : {Case{"failed again", false}, Case{"no save", true}}) {
    Manager().IsProfileChangePending = true;
    Register();
    if (c.answerNoSave) {
      backOffice.AnswerGameData(platform::codec::EncodeAmf3(platform::codec::AmfValue(nullptr)),
                                hedgewick::aliases::ClassAliasTable::CloudSaveRegistry());
    } else {
      backOffice.FailGameData();
    }
    Advance(10);
    Profile()->Save();
    Profile()->SaveOnline();
    // The uploads are never cleared, so the count of 1 also confirms that nothing went out in the
    // rounds before.
    EXPECT_EQ(backOffice.uploads.size(), c.answerNoSave ? 1u : 0u) << c.name;
  }
}

TEST_F(UserProfileManagerTest, RepliesAreMatchedToTheirRequests) {
  // The first request is marked to lead to no readiness and the second is not. If the flag were
  // shared instead of kept with its request, the reply to one could be judged by the flag of the
  // other.
  Manager().RegisterUser(true);
  const auto first = backOffice.registrationIds.back();
  Manager().RegisterUser(false);
  const auto second = backOffice.registrationIds.back();
  backOffice.AnswerRegistration(true, first);
  EXPECT_TRUE(host.ready.empty()) << "the older request's answer is ignored";
  backOffice.AnswerRegistration(true, second);
  EXPECT_EQ(host.ready.size(), 1u) << "the latest request keeps its own flag";

  host.ready.clear();
  Manager().RegisterUser(false);
  // This request replaces the plain one before it, so its failure is the only reply that counts,
  // and its flag keeps it silent.
  Manager().RegisterUser(true);
  backOffice.AnswerRegistration(false);
  EXPECT_TRUE(host.ready.empty()) << "an ignored resynchronisation leads to no readiness";
  // This id was answered successfully above. A second reply to it, even a failed one, must not
  // turn into an offline readiness.
  backOffice.AnswerRegistration(false, second);
  EXPECT_TRUE(host.ready.empty()) << "a repeated answer changes nothing";
}

TEST_F(UserProfileManagerTest, AnIdentityChangeReRegistersAtOnce) {
  mobile = true;
  link.connected = true;
  // The profile starts out registered with no change pending, so the new registration and the
  // pending mark below can only come from the login.
  Profile()->SetIsUserRegistered(true);
  Manager().IsProfileChangePending = false;
  social.LogIn("fb1", "Ann");
  // An identity change takes the link down with Disconnect, whereas a registration under the same
  // identity uses ForceClose, as the next test shows.
  EXPECT_EQ(link.calls.front(), "Disconnect");
  ASSERT_EQ(backOffice.registrations.size(), 1u);
  EXPECT_EQ(backOffice.registrations[0].userId, "fb1");
  EXPECT_EQ(backOffice.registrations[0].profileType, 1);
  EXPECT_EQ(backOffice.registrations[0].socialToken, "token-of-fb1") << "a social identity proves itself";
  EXPECT_TRUE(Manager().IsProfileChangePending);
  EXPECT_EQ(Profile()->FacebookName, "Ann") << "the manager stores the name after the switch";
  backOffice.AnswerRegistration(true);
  EXPECT_EQ(backOffice.CountOf("GetGameData"), 1u);
  // The link opens again only after the registration is answered, and now under the new user id.
  EXPECT_EQ(link.calls.back(), "Init 127.0.0.1:10999 fb1 10000 nopooler 20000");
}

TEST_F(UserProfileManagerTest, ARegistrationClosesAnOpenLinkAndConnectsItAgain) {
  link.connected = true;
  Register();
  EXPECT_EQ(link.calls.at(0), "ForceClose");
  // rfind with position 0 looks only at the start of the string, so this checks the prefix and
  // leaves the arguments open.
  EXPECT_EQ(link.calls.at(1).rfind("Init ", 0), 0u);
  // Init alone does not sign in; SignIn has to wait until the link reports that it is connected.
  link.DispatchEventWith(INotificationsClient::CONNECTED);
  EXPECT_EQ(link.calls.back(), "SignIn");
}

TEST_F(UserProfileManagerTest, LiveInboxMessagesAreRoutedByType) {
  // The manager must exist before the first message, since it is the listener that routes them.
  Manager();
  struct Case {
    std::int32_t type;
    bool kept;
    bool shown;
    bool declined;
    bool fetchesList;
  };
  // Types 1 and 4 are kept in the profile and shown. Type 6, the gift, is not kept from the live
  // link; it makes the manager fetch the list from the back office. Type 100 passes a decline on
  // for its sender, and 101 has none of these effects.
  const std::vector<Case> cases = {{1, true, true, false, false},
                                   {4, true, true, false, false},
                                   {6, false, false, false, true},
                                   {100, false, false, true, false},
                                   {101, false, false, false, false}};
  int n = 0;
  for (const auto& c : cases) {
    // Assigning clears the fake in place, so the pointer the services hold to it stays valid.
    messages = {};
    backOffice.calls.clear();
    // A fresh id for each case, or the lookup below could find a message kept by an earlier one.
    const std::string id = "m" + std::to_string(n++);
    link.Receive(Message(id, c.type, "500,2"));
    EXPECT_EQ(Profile()->GetInboxMessageById(id) != nullptr, c.kept) << c.type;
    EXPECT_EQ(messages.shown.size(), c.shown ? 1u : 0u) << c.type;
    EXPECT_EQ(messages.declined == std::vector<std::string>{"sender-" + id}, c.declined) << c.type;
    EXPECT_EQ(backOffice.CountOf("GetMessages"), c.fetchesList ? 1u : 0u) << c.type;
  }
}

TEST_F(UserProfileManagerTest, TheFetchedInboxUpdatesTheWidgetAndShowsTheLaunchMessage) {
  Manager();
  messages.unread = 3;
  // The id of the message that launched the app is used up by the next fetched inbox, whether or
  // not the message can be shown. It is cleared in both rounds, so a later fetch cannot open it
  // again.
  host.invokeMessageId = "m9";
  backOffice.DispatchEventWith(BackOfficeEvent::INBOX_GET_MESSAGES_SUCCESS);
  EXPECT_TRUE(host.widgetCounts.empty());
  EXPECT_TRUE(messages.shownById.empty()) << "before the intro is over the launch message is dropped";
  EXPECT_EQ(host.invokeMessageId, "");

  // With the home screen ready, the same event now updates the widget with the unread count and
  // opens the message.
  host.homescreenReady = true;
  host.invokeMessageId = "m9";
  backOffice.DispatchEventWith(BackOfficeEvent::INBOX_GET_MESSAGES_SUCCESS);
  EXPECT_EQ(host.widgetCounts, std::vector<std::int32_t>{3});
  EXPECT_EQ(messages.shownById, std::vector<std::string>{"m9"});
  EXPECT_EQ(host.invokeMessageId, "");
}

TEST_F(UserProfileManagerTest, ALaunchFromANotificationNamesItsMessage) {
  mobile = true;
  Manager();
  struct Case {
    bool ios;
    std::string payload;
    std::string id;
  };
  // On iOS the id sits at the top level of the JSON, elsewhere inside extras. The third case
  // offers the iOS shape to another platform and the fourth is not JSON at all; both leave the id
  // empty.
  for (const Case& c :
       {Case{false, R"({"extras":{"messageId":"a1"}})", "a1"}, Case{true, R"({"messageId":"i1"})", "i1"},
        Case{false, R"({"messageId":"i1"})", ""}, Case{false, "not json {", ""}}) {
    ios = c.ios;
    // The id is emptied before each event, so a payload without a usable id cannot pass on the
    // result of the case before.
    host.invokeMessageId = "";
    push.DispatchEventWith(IPushNotificationManager::RESUMED_FROM_NOTIFICATION, false, c.payload);
    EXPECT_EQ(host.invokeMessageId, c.id) << c.payload;
  }
}

TEST_F(UserProfileManagerTest, PushCompletionSchedulesTheEngagementRemindersOnce) {
  mobile = true;
  android = true;
  ProfileManagerServices::Current().AndroidGCMId = "gcm";
  Register();  // a new Android user is asked for push at once
  EXPECT_TRUE(Profile()->RequestedPushNotifications);
  EXPECT_EQ(push.calls, (std::vector<std::string>{"Init gcm", "Register"}));

  push.Complete("tok1");
  EXPECT_EQ(Profile()->PushNotificationToken, "tok1");
  EXPECT_EQ(backOffice.pushTokens, std::vector<std::string>{"tok1"});
  EXPECT_EQ(Stored<UserProfile>(UserProfile::SO_NAME)->PushNotificationToken, "tok1");
  // The token is stored and sent at once, but the reminders wait for their own delay.
  EXPECT_EQ(local.count, 0);
  RunDelayed(UserProfileManager::ENGAGEMENT_DELAY_S);
  ASSERT_EQ(local.scheduled.size(), 3u);
  // Hours become milliseconds: 80 * 3600000 is 288000000. RunDelayed does not move the clock, so
  // Now() is still the date the reminders were counted from.
  EXPECT_EQ(local.scheduled[2].readyTime, Now() + 80 * 3600000.0);
  EXPECT_EQ(local.scheduled[3].readyTime, Now() + 178 * 3600000.0);
  EXPECT_EQ(local.scheduled[4].readyTime, Now() + 360 * 3600000.0);
  EXPECT_EQ(local.scheduled[3].title, "Local.Notification.Engagement.3.Title");
  EXPECT_EQ(local.scheduled[4].message, "Local.Notification.Engagement.4.Message");

  push.Complete("tok2");
  RunDelayed(UserProfileManager::ENGAGEMENT_DELAY_S);
  // Scheduling again would reuse the ids 2 to 4 and leave the map at three entries, so only the
  // call count can show that it did not happen.
  EXPECT_EQ(local.count, 3) << "a completion with a stored token schedules nothing";
  EXPECT_EQ(Profile()->PushNotificationToken, "tok2");

  // An empty token must not overwrite a working one, neither in memory, nor in the store, nor at
  // the back office.
  push.Complete("");
  EXPECT_EQ(Profile()->PushNotificationToken, "tok2") << "a failed push registration keeps the stored token";
  EXPECT_EQ(backOffice.pushTokens.back(), "tok2");
  EXPECT_EQ(Stored<UserProfile>(UserProfile::SO_NAME)->PushNotificationToken, "tok2");
}

TEST_F(UserProfileManagerTest, TheTokenFollowsARegistration) {
  // The token is already known before the registration, so no new push completion is needed for it
  // to reach the back office.
  Profile()->PushNotificationToken = "tok";
  Register();
  EXPECT_EQ(backOffice.pushTokens, std::vector<std::string>{"tok"});
}

TEST_F(UserProfileManagerTest, AskingForPushOnIosMarksTheRequestAndNeedsARegistration) {
  mobile = true;
  ios = true;
  // The user is not registered yet, so the request is not marked as made and can be repeated
  // below.
  Manager().AskFirstTimeForPushNotificationToken();
  EXPECT_FALSE(Profile()->RequestedPushNotifications);
  Profile()->SetIsUserRegistered(true);
  // Set to true first, so that the check below proves that asking for push clears it.
  host.regularCycle = true;
  Manager().AskFirstTimeForPushNotificationToken();
  EXPECT_TRUE(Profile()->RequestedPushNotifications);
  EXPECT_TRUE(host.pushRequestPending);
  EXPECT_FALSE(host.regularCycle);
  EXPECT_EQ(push.calls, (std::vector<std::string>{"Init ", "Register"}));
}

TEST_F(UserProfileManagerTest, FacebookCommands) {
  // Three conditions are tried in turn: off a mobile device the command does nothing, an open
  // session makes it do nothing either, and only the last call starts a login.
  Manager().LoginToFacebook(true);
  EXPECT_FALSE(Manager().IsFacebookLoginPending) << "off a device nothing happens";
  mobile = true;
  social.authenticated = true;
  Manager().LoginToFacebook(true);
  EXPECT_FALSE(Manager().IsFacebookLoginPending) << "already authenticated";
  social.authenticated = false;
  Manager().LoginToFacebook(true);
  EXPECT_TRUE(Manager().IsFacebookLoginPending);
  // The argument true is remembered here until the login is over, while the host is told that
  // leaving the app for the login is a regular background cycle.
  EXPECT_TRUE(Manager().ShowFreeCoinsPanelInviteFriendsOption);
  EXPECT_TRUE(host.regularCycle);
  EXPECT_EQ(social.calls.back(), "Login public_profile,user_friends");
}

TEST_F(UserProfileManagerTest, FacebookFriendsAreImported) {
  mobile = true;
  Manager();
  auto known = std::make_shared<users::UserInfo>();
  known->Id = "f1";
  known->Name = "Known";
  known->Registered = true;
  Profile()->AddFriend(known);
  // F1 differs from the known f1 in case and name. Before any login is reported the list event
  // must not import either friend, so the count stays at 1.
  social.friends = {{"F1", "Renamed"}, {"f2", "New"}};
  social.DispatchEventWith(ISocialManager::FRIENDS_LIST_SUCCESS);
  EXPECT_EQ(Profile()->FriendsList().size(), 1u) << "taken up only after a login report of this run";
  social.LogIn("fb1", "Ann");
  // Cleared so that the count at the end covers only what the import asks for, not the login
  // before it.
  backOffice.calls.clear();
  social.DispatchEventWith(ISocialManager::FRIENDS_LIST_SUCCESS);
  // The login switched to the Facebook record; its friends are the imported ones.
  auto friends = Profile()->FriendsList();
  ASSERT_EQ(friends.size(), 2u);
  // An imported friend has no country or type from the social network, so XX and 1 are filled in.
  EXPECT_EQ(friends[1]->Country, "XX");
  EXPECT_EQ(friends[1]->Type, 1);
  EXPECT_EQ(backOffice.CountOf("GetFriendsInfo"), 1u);
}

TEST_F(UserProfileManagerTest, LogOutUploadsFirst) {
  mobile = true;
  MakeFacebook();
  // The save gives the logout something to upload; SetIsUserRegistered below and the registered id
  // at the back office complete the state of a user who is online.
  Profile()->Save();  // a change since the last upload
  Profile()->SetIsUserRegistered(true);
  backOffice.registeredUserId = "fb1";
  social.authenticated = true;
  // The upload has to go out while the profile is still fb1. After it, the logout returns the
  // profile to its guest id, and that change of identity registers the guest.
  Manager().LogOutFromFacebook();
  EXPECT_EQ(backOffice.uploads.size(), 1u);
  EXPECT_EQ(Profile()->UserId(), Profile()->GuestUserId);
  EXPECT_EQ(backOffice.registrations.back().userId, Profile()->GuestUserId);
}

}  // namespace
}  // namespace vodurozarorezi::userprofile
