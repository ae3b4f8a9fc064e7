// The back-office client as the game runs it, on the manual clock, with a profile in a store of
// its own: tests point it at the real service or at the faulty one and record every event of
// the client's static dispatchers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ManualClock.h"
#include "platform/net/HttpClient.h"
#include "platform/store/LocalStore.h"
#include "tests/support/backoffice/Pump.h"
#include "tests/support/backoffice/ServiceUnderTest.h"
#include "tests/support/backoffice/WireClient.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/backoffice/Friends.h"
#include "vodurozarorezi/backoffice/GameData.h"
#include "vodurozarorezi/backoffice/MatchMaking.h"
#include "vodurozarorezi/backoffice/Messages.h"
#include "vodurozarorezi/backoffice/PromoXml.h"
#include "vodurozarorezi/backoffice/User.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace vodurozarorezi::backoffice::testing {

using events::BackOfficeEvent;
using support::backoffice::Store;

// Runs the client's static classes on a manual clock, with a store file per test, and keeps each
// recorded event in `seen`. The constructor installs the clock and the store, then attaches a
// listener for each event type to each source. A test makes a client call, drives the HTTP client
// through Settled or WaitFor, and reads types and params back from `seen`. Clock, store, settings
// and listeners are set through static calls and outlive a fixture, so the destructor undoes them.
// LiveClientTest adds a real service for the store given as its parameter.
struct Seen {
  std::string type;
  std::any params;
};

class ClientFixture {
 protected:
  ClientFixture() {
    // The date is set before the clock is installed, so code reading the installed clock starts
    // from this fixed time.
    clock->SetDate(1.75e12);
    platform::core::Clock::Install(clock);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests have slashes in their names, "X/0" for instance. They become
    // underscores, since a slash in the file name would point into a directory that does not
    // exist. The process id keeps test processes running side by side apart.
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    file = std::filesystem::temp_directory_path() / ("hw-client-" + std::to_string(::getpid()) + "-" + name + ".db");
    // SQLite keeps its write-ahead log and shared memory in files with these suffixes. A leftover
    // under the same name would bring old data into the test; removing a file that is not there is
    // no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    utils::SharedObjectManager::SetStore(platform::store::LocalStore::Open(file));
    profile = userprofile::UserProfile::getInstance();
    Record<User>();
    Record<GameData>();
    Record<MatchMaking>();
    Record<Friends>();
    Record<Messages>();
    Record<PromoXml>();
  }

  // Requests are settled while the listeners are still attached and the clock is installed. The
  // listeners hold `this`, so they must be gone before `seen` is destroyed. The client is already
  // null when CloseConnections has run.
  ~ClientFixture() {
    if (client) support::backoffice::Settle(*client);
    User::Reset();
    MatchMaking::Reset();
    User::removeAllEventListeners();
    GameData::removeAllEventListeners();
    MatchMaking::removeAllEventListeners();
    Friends::removeAllEventListeners();
    Messages::removeAllEventListeners();
    PromoXml::removeAllEventListeners();
    GameData::SetDecodeRegistry(nullptr);
    ApiSettings::Reset();
    userprofile::UserProfile::DropInstance();
    utils::SharedObjectManager::SetStore(nullptr);
    platform::core::Clock::Install(nullptr);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  }

  // Every event of the source's dispatcher goes into `seen`.
  template <class Source>
  void Record() {
    // Each source listens for the full list of types, not only its own, so an event sent by the
    // wrong class shows up as well.
    for (const std::string* type : AllTypes())
      Source::addEventListener(*type, [this](platform::core::Event& e) { seen.push_back({e.type, e.params}); });
  }

  static std::vector<const std::string*> AllTypes() {
    using E = BackOfficeEvent;
    return {&E::REGISTER_USER_SUCCESS,
            &E::REGISTER_USER_FAILED,
            &E::MATCH_MAKING_REGISTER_SUCCESS,
            &E::MATCH_MAKING_REGISTER_FAILED,
            &E::MATCH_MAKING_ATTEMPT,
            &E::MATCH_MAKING_ROOM_READY,
            &E::MATCH_MAKING_CREATE_ROOM_READY,
            &E::MATCH_MAKING_CREATE_ROOM_FAILED,
            &E::MATCH_MAKING_GET_ROOM_INFO_READY,
            &E::MATCH_MAKING_GET_ROOM_INFO_FAILED,
            &E::GAME_DATA_SAVE_SUCCESS,
            &E::GAME_DATA_SAVE_ERROR,
            &E::GAME_DATA_GET_SUCCESS,
            &E::GAME_DATA_GET_ERROR,
            &E::GET_FRIENDS_LIST_ERROR,
            &E::GET_CLOSEST_PLAYERS_SUCCESS,
            &E::GET_CLOSEST_PLAYERS_FAILED,
            &E::INBOX_GET_MESSAGES_SUCCESS,
            &E::INBOX_GET_MESSAGES_ERROR,
            &E::INBOX_MESSAGE_SENT,
            &E::INBOX_MESSAGE_ERROR,
            &E::PROMO_XML_AVAILABLE};
  }

  std::size_t CountOf(const std::string& type) const {
    std::size_t n = 0;
    for (const auto& s : seen) n += s.type == type;
    return n;
  }
  // Null when no such event has come. The pointer leads into `seen`, so a later event may make it
  // dangle: read it before pumping again.
  const Seen* Last(const std::string& type) const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
      if (it->type == type) return &*it;
    return nullptr;
  }
  // Pumps until an event of the type has come (one more than were there).
  bool WaitFor(const std::string& type) {
    // Counted before pumping, so earlier events of the type do not satisfy the wait: with two in
    // `seen`, it ends at the third.
    const std::size_t before = CountOf(type);
    return support::backoffice::PumpUntil(http, [&] { return CountOf(type) > before; });
  }
  // Pumps until no request is in flight; the events it brought.
  std::vector<std::string> Settled() {
    // An index, not an iterator, because events arriving during Settle may reallocate the vector.
    // The result keeps order of arrival and duplicates.
    const std::size_t before = seen.size();
    EXPECT_TRUE(support::backoffice::Settle(http));
    std::vector<std::string> types;
    for (std::size_t k = before; k < seen.size(); ++k) types.push_back(seen[k].type);
    return types;
  }

  // Registers the profile's guest id as a guest; whether it succeeded.
  bool RegisterGuest() {
    User::RegisterUser("app", profile->GuestUserId, "", "fr", 1200, 1, 1.5, 1, profile->DeviceId, 0,
                       "Guest" + profile->GuestUserId);
    const auto types = Settled();
    // The last event decides. No event at all counts as a failed registration.
    return !types.empty() && types.back() == BackOfficeEvent::REGISTER_USER_SUCCESS;
  }

  void Advance(double ms) { support::backoffice::Advance(*clock, ms); }

  // Ends the client's requests and closes its connections, so that a server stops at once.
  void CloseConnections() {
    // After the reset `http` refers to a destroyed object, so nothing may pump it from here on. A
    // second call does nothing.
    if (!client) return;
    support::backoffice::Settle(*client);
    client.reset();
  }

  std::shared_ptr<platform::core::ManualClock> clock = std::make_shared<platform::core::ManualClock>();
  std::unique_ptr<platform::net::HttpClient> client = std::make_unique<platform::net::HttpClient>();
  // Bound to the object `client` owns, so `client` has to be declared before it.
  platform::net::HttpClient& http = *client;
  std::filesystem::path file;
  std::shared_ptr<userprofile::UserProfile> profile;
  std::vector<Seen> seen;
};

// The client against the real service, once on each store.
class LiveClientTest : public ClientFixture, public ::testing::TestWithParam<Store> {
 protected:
  LiveClientTest() : service(GetParam()) { ApiSettings::SetBaseHttpPath(service.Url()); }
  // Runs while `service` still exists: the connections close first, then the service is destroyed,
  // then the base fixture.
  ~LiveClientTest() override { CloseConnections(); }

  support::backoffice::WireClient Player(const std::string& id) { return {service.Port(), id}; }

  support::backoffice::ServiceUnderTest service;
};

inline std::string StoreParamName(const ::testing::TestParamInfo<Store>& info) {
  return support::backoffice::StoreName(info.param);
}

}  // namespace vodurozarorezi::backoffice::testing
