// Test doubles of the services the profile and its manager call, and a fixture with a store of
// its own per test, a manual clock and every service wired.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/store/LocalStore.h"
#include "support/backoffice/FakeBackOffice.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/save/ProfileSaveRules.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"
#include "vodurozarorezi/userprofile/ProfileServices.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileManager.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace vodurozarorezi::userprofile::testing {

// Each command is logged as text, and the session fields are public so that a test can set them
// without raising an event.
class FakeSocial : public ISocialManager {
 public:
  void Init(const std::string& appId) override { calls.push_back("Init " + appId); }
  bool IsFacebookAuthenticated() const override { return authenticated; }
  std::string FacebookUserId() const override { return userId; }
  std::string FacebookName() const override { return name; }
  // The token is built from the user id, so fb1 yields token-of-fb1 and a test can tell whose
  // token was sent. It is empty while nobody is authenticated.
  std::string AccessToken() const override { return authenticated ? "token-of-" + userId : ""; }
  void LoginToFacebook(const std::string& permissions) override { calls.push_back("Login " + permissions); }
  void LogoutFromFacebook() override {
    calls.push_back("Logout");
    // The flag falls before the event goes out, so a listener that asks for the session already
    // sees it closed.
    authenticated = false;
    DispatchEventWith(LOGGED_OUT);
  }
  void GetFriendsList() override { calls.push_back("GetFriendsList"); }
  std::vector<FacebookFriend> FacebookFriends() const override { return friends; }

  // The login finished for that user.
  void LogIn(const std::string& id, const std::string& displayName) {
    // The id, name and flag are set before LOGGED_IN, because its listeners read them back from
    // this object.
    userId = id;
    name = displayName;
    authenticated = true;
    DispatchEventWith(LOGGED_IN);
  }

  bool authenticated = false;
  std::string userId;
  std::string name;
  std::vector<FacebookFriend> friends;
  std::vector<std::string> calls;
};

class FakeGameServices : public IGameServicesInfo {
 public:
  bool IsSigned() const override { return isSigned; }
  std::string PlayerName() const override { return playerName; }
  bool isSigned = false;
  std::string playerName;
};

// One readiness report as the manager gave it; the number of entries in FakeHost::ready shows
// whether readiness came once, twice or not at all.
struct ReadyCall {
  bool offline;
  CloudAnswer cloud;
};

class FakeHost : public IProfileManagerHost {
 public:
  void BackEndReady(bool offline, const CloudAnswer& cloud) override { ready.push_back({offline, cloud}); }
  double LastAppInBackgroundTime() const override { return lastBackground; }
  void SetIsRegularAppInBackgroundCycle(bool value) override { regularCycle = value; }
  void SetIsPushNotificationRequestPending(bool value) override { pushRequestPending = value; }
  std::string InvokeMessageId() const override { return invokeMessageId; }
  void SetInvokeMessageId(const std::string& id) override { invokeMessageId = id; }
  bool IsHomescreenReady() const override { return homescreenReady; }
  void UpdateEmailInboxWidget(std::int32_t count) override { widgetCounts.push_back(count); }
  std::int32_t GetLevelFromExperience(std::uint32_t experience) const override {
    // Integer division gives a level per 100 points, starting at 1: 250 points make 1 + 2 = 3.
    return 1 + static_cast<std::int32_t>(experience / 100);
  }

  std::vector<ReadyCall> ready;
  // NAN until a test puts a date here, so no background time is known at the start.
  double lastBackground = NAN;
  bool regularCycle = false;
  bool pushRequestPending = false;
  std::string invokeMessageId;
  bool homescreenReady = false;
  std::vector<std::int32_t> widgetCounts;
};

class FakePush : public IPushNotificationManager {
 public:
  void InitPushService(const std::string& senderId) override { calls.push_back("Init " + senderId); }
  void RegisterNotifications() override { calls.push_back("Register"); }
  std::string TokenId() const override { return token; }
  // The token is stored before COMPLETE is raised, so TokenId() already returns it to the
  // listeners. An empty string plays a push registration that failed.
  void Complete(const std::string& newToken) {
    token = newToken;
    DispatchEventWith(COMPLETE);
  }
  std::string token;
  std::vector<std::string> calls;
};

class FakeLocalNotifications : public ILocalNotificationsManager {
 public:
  struct Scheduled {
    double readyTime;
    std::string title;
    std::string message;
  };
  // The map keeps the last notification of each id, while count grows with every call. A repeated
  // schedule under the same id therefore shows in count although the map keeps its size.
  void RegisterLocalNotification(std::int32_t id, double readyTime, const std::string& title,
                                 const std::string& message) override {
    scheduled[id] = {readyTime, title, message};
    ++count;
  }
  std::map<std::int32_t, Scheduled> scheduled;
  int count = 0;
};

class FakeNotificationsClient : public INotificationsClient {
 public:
  bool IsConnected() const override { return connected; }
  void Init(const std::string& address, std::int32_t port, const std::string& userId, double keepAlive, bool pooler,
            double health) override {
    // All arguments go into one string, so a test can compare the whole call at once. The doubles
    // are cast to int because std::to_string would print 10000 as 10000.000000.
    calls.push_back("Init " + address + ":" + std::to_string(port) + " " + userId + " " +
                    std::to_string(static_cast<int>(keepAlive)) + " " + (pooler ? "pooler" : "nopooler") + " " +
                    std::to_string(static_cast<int>(health)));
  }
  void SignIn() override { calls.push_back("SignIn"); }
  // Disconnect and ForceClose have the same effect on the flag but are logged under different
  // names, so tests can tell which one was chosen. Init does not set connected; a test does that
  // itself or raises CONNECTED.
  void Disconnect() override {
    calls.push_back("Disconnect");
    connected = false;
  }
  void ForceClose() override {
    calls.push_back("ForceClose");
    connected = false;
  }
  void Receive(std::shared_ptr<InboxMessage> message) { DispatchEventWith(NOTIFY_INBOX_MESSAGE, false, message); }
  bool connected = false;
  std::vector<std::string> calls;
};

class FakeMessages : public IMessagesManager {
 public:
  void ShowMessage(const std::shared_ptr<InboxMessage>& message) override { shown.push_back(message->Id); }
  void ShowMessageById(const std::string& id) override { shownById.push_back(id); }
  std::int32_t GetUnreadMessagesCount() const override { return unread; }
  void NotifyDecline(const std::string& userId) override { declined.push_back(userId); }
  std::vector<std::string> shown, shownById, declined;
  std::int32_t unread = 0;
};

// A store file per test, the manual clock at a fixed date and every service a fake.
class ProfileFixture : public ::testing::Test {
 protected:
  // In milliseconds, the unit of Now() and of the dates compared with it.
  static constexpr double START_DATE = 1.7e12;

  void SetUp() override {
    hedgewick::aliases::ClassAliasTable::RegisterAllClasses();
    UserProfile::RegisterClassAliases();
    clock->SetDate(START_DATE);
    platform::core::Clock::Install(clock);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The suite and test names make the file name unique, so tests do not share a store. SQLite
    // keeps its write-ahead log and shared memory in the -wal and -shm files, which must go too,
    // or remains of an earlier run could reach this one.
    file = std::filesystem::path(HW_TEST_BINARY_DIR) /
           (std::string("profile-") + info->test_suite_name() + "-" + info->name() + ".sqlite");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    OpenStore();
    auto& services = ProfileServices::Current();
    services.Social = &social;
    services.GameServices = &games;
    services.BackOffice = &backOffice;
    auto& managerServices = ProfileManagerServices::Current();
    // The reset comes first, since it would wipe whatever the lines below put in. The save rules
    // are installed next and the fakes after them, so the fakes have the last word.
    managerServices = ProfileManagerServices{};
    hedgewick::save::ProfileSaveRules::Install(managerServices);
    managerServices.Host = &host;
    managerServices.Push = &push;
    managerServices.LocalNotifications = &local;
    managerServices.NotificationsClient = &link;
    managerServices.Messages = &messages;
    managerServices.AppId = "app";
    managerServices.Version = 1.5;
    // Nothing waits in real time: the call is queued with its delay and runs when a test calls
    // RunDelayed.
    managerServices.Delay = [this](double seconds, std::function<void()> call) {
      delayed.push_back({seconds, std::move(call)});
    };
    // These read the fixture's flags at each call, so a test can change the platform or the
    // network after the manager exists.
    managerServices.IsMobile = [this] { return mobile; };
    managerServices.IsAndroid = [this] { return android; };
    managerServices.IsIOS = [this] { return ios; };
    managerServices.IsNetworkReachable = [this] { return reachable; };
  }

  void TearDown() override {
    // Both singletons go while the store, the clock and the fakes are still in place. The services
    // hold plain pointers to members of this fixture, so they are reset before those members are
    // destroyed.
    UserProfileManager::DropInstance();
    UserProfile::DropInstance();
    ProfileServices::Current() = ProfileServices{};
    ProfileManagerServices::Current() = ProfileManagerServices{};
    utils::SharedObjectManager::SetStore(nullptr);
    store.reset();
    platform::core::Clock::Install(nullptr);
  }

  void OpenStore() {
    store = platform::store::LocalStore::Open(file);
    // A failed open returns here, before a null store could be installed.
    ASSERT_NE(store, nullptr);
    utils::SharedObjectManager::SetStore(store);
  }

  // A new run on the same device: the profile and its record come back from the store.
  void Restart() {
    UserProfileManager::DropInstance();
    UserProfile::DropInstance();
  }

  // Runs the delayed calls of at least this many seconds' wait, in order.
  void RunDelayed(double upToSeconds) {
    // The queue is moved out first because a running call may queue another one, and growing the
    // vector under the loop would invalidate it. A call runs if its wait is at most upToSeconds;
    // longer ones go back in the queue. Calls queued during the run wait for the next RunDelayed,
    // however short their delay. The clock does not move.
    auto pending = std::move(delayed);
    delayed.clear();
    for (auto& [seconds, call] : pending) {
      if (seconds <= upToSeconds) {
        call();
      } else {
        delayed.push_back({seconds, std::move(call)});
      }
    }
  }

  // Reads what the store holds under the key, not the live object, so a test can tell a saved
  // change from one only in memory. Null if nothing is stored there.
  template <class T>
  std::shared_ptr<T> Stored(const std::string& key) {
    auto stored = utils::SharedObjectManager::GetByteArraySharedObject(key);
    return stored.Found() ? stored.value.As<T>() : nullptr;
  }

  // Moves the clock by milliseconds only; queued calls stay queued until RunDelayed.
  void Advance(double ms) { clock->SetNow(clock->NowMs() + ms); }
  double Now() const { return clock->DateMs(); }

  std::shared_ptr<platform::core::ManualClock> clock = std::make_shared<platform::core::ManualClock>();
  std::filesystem::path file;
  std::shared_ptr<platform::store::LocalStore> store;
  FakeSocial social;
  FakeGameServices games;
  backoffice::fakes::FakeBackOffice backOffice;
  FakeHost host;
  FakePush push;
  FakeLocalNotifications local;
  FakeNotificationsClient link;
  FakeMessages messages;
  std::vector<std::pair<double, std::function<void()>>> delayed;
  bool mobile = false, android = false, ios = false, reachable = true;
};

}  // namespace vodurozarorezi::userprofile::testing
