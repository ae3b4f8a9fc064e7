// What the social panel tests share: the widget world (global bundle, 800 x 400 stage, frame
// juggler), pop-ups added to the stage, a profile in a store of its own, and the panels' services
// recording what the panels ask of them.
#pragma once

#include <unistd.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/services/IGeolocation.h"
#include "platform/store/LocalStore.h"
#include "vodurozarorezi/backoffice/Friends.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"
#include "vodurozarorezi/hedgewick/interfaces/social/MessagesManager.h"
#include "vodurozarorezi/hedgewick/interfaces/social/SocialServices.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace social_test {

namespace hw = vodurozarorezi::hedgewick;
namespace vz = vodurozarorezi;
using hw::interfaces::social::MessagesManager;
using hw::interfaces::social::SocialServices;
using vz::userprofile::InboxMessage;

// A position source the test answers.
class FakeGeolocation : public platform::services::IGeolocation {
 public:
  bool IsSupported() const override { return supported; }
  bool IsDenied() const override { return denied; }
  // Keeps the interval and delivers nothing by itself; positions come only when a test calls
  // Position. A stop arrives here as an interval of 0.
  void RequestUpdates(double intervalMs) override { requests.push_back(intervalMs); }
  // The event is dispatched inside the call, so a test can check the panel's reaction on the next
  // line without running a frame.
  void Position(double longitude, double latitude) {
    DispatchEventWith(platform::services::GeolocationEvent::UPDATE, false,
                      platform::services::GeoPosition{longitude, latitude});
  }
  // The field changes before the event goes out, so a listener that asks IsDenied while handling
  // it gets the same answer as the event carries.
  void Answer(bool stillDenied) {
    denied = stillDenied;
    DispatchEventWith(platform::services::GeolocationEvent::PERMISSION_CHANGED, false, stillDenied);
  }
  bool supported = true;
  bool denied = false;
  std::vector<double> requests;
};

// One message handed to the send service: recipient, kind and payload.
struct Sent {
  std::string to;
  std::int32_t kind;
  std::string payload;
  // Compares all three fields, so that a test can check the whole list of sent messages, and
  // thereby that nothing extra was sent.
  bool operator==(const Sent&) const = default;
};

// Gives each test its own database file, profile and recorders. Tests steer the services by
// changing the flags below and then read the recorders; because the services are shared objects
// whose callbacks point into this fixture, TearDown has to clear them again.
class SocialTest : public widgets_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The base may skip the test, and then nothing here is set up; TearDown makes the same check
    // before it undoes anything.
    if (IsSkipped()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterized tests contain slashes, which would be taken as directories in the
    // file path.
    for (char& c : name)
      if (c == '/') c = '_';
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    file = std::filesystem::temp_directory_path() / ("hw-social-" + std::to_string(::getpid()) + "-" + name + ".db");
    // Clears what an aborted run with the same process id and name may have left, so that the
    // profile starts empty.
    Remove();
    // The store is set before the profile is first fetched, so that the profile works on this
    // test's file.
    vz::utils::SharedObjectManager::SetStore(platform::store::LocalStore::Open(file));
    profile = vz::userprofile::UserProfile::getInstance();
    vz::popups::PopUpManager::SetAddToContainer(env.Host().GetStage());
    auto& s = SocialServices::Current();
    // Starts from no callbacks at all, so nothing set by an earlier test stays in place.
    s = {};
    // The callbacks capture the fixture and read its members when called, so a test can change a
    // flag at any time after SetUp.
    s.IsHomescreenReady = [this] { return homeReady; };
    s.UpdateEmailInboxWidget = [this](std::int32_t unread) { widgetCounts.push_back(unread); };
    s.SetRegularAppInBackgroundCycle = [this](bool regular) { cycleFlags.push_back(regular); };
    s.ListenPrivateMatchManager = [this](const std::string& room, std::shared_ptr<vz::users::UserInfo> user) {
      rooms.emplace_back(room, user ? user->Id : std::string("(none)"));
    };
    s.OpenInvitation = [this](const std::string& payload) { invitations.push_back(payload); };
    s.NotifyDecline = [this](const std::string& id) { declines.push_back(id); };
    // Credits are summed, not stored, so a gift paid twice shows up as a doubled total.
    s.CreditCoins = [this](std::int32_t amount) { coins += amount; };
    s.CreditDiamonds = [this](std::int32_t amount) { diamonds += amount; };
    s.IsUserRegistered = [this] { return registered; };
    s.SendMessage = [this](const std::string& to, std::int32_t kind, const std::string& payload) {
      sent.push_back({to, kind, payload});
    };
    s.GetClosestPlayers = [this](double longitude, double latitude) { searches.emplace_back(longitude, latitude); };
    s.MakeGeolocation = [this]() -> std::shared_ptr<platform::services::IGeolocation> {
      // A null source is how the panel learns that the device offers no geolocation.
      if (!offersGeolocation) return nullptr;
      // Each request makes a new source and the member keeps the latest one; a test that needs an
      // earlier one holds its own pointer.
      geolocation = std::make_shared<FakeGeolocation>();
      geolocation->denied = geolocationDenied;
      return geolocation;
    };
    s.ShowMessageBox = [this](const std::string& text, std::int32_t icon) { boxes.emplace_back(text, icon); };
    s.ShowMailTicker = [this](const std::string& text) { tickers.push_back(text); };
    s.AddEventView = [this](const std::string& category, const std::string& action, const std::string& label,
                            std::int32_t value) {
      // The four values are joined with slashes, for example "PlayWithFriends/ChatOptionSent/Chat
      // Option Sent/10", so an event can be compared as one string.
      events.push_back(category + "/" + action + "/" + label + "/" + std::to_string(value));
    };
    auto& widgets = hw::interfaces::components::ComponentServices::Current();
    // Requests made by widgets go to the real manager, so a reply button opens a real options
    // panel. This callback captures nothing from the fixture.
    widgets.ShowNewMessagePanel = [](const std::string& title, std::int32_t set, const std::string& id) {
      MessagesManager::ShowNewMessagePanel(title, set, id);
    };
  }
  void TearDown() override {
    if (!IsSkipped()) {
      // The pop-ups go while the services are still set, so a panel that calls one during its
      // removal still finds it.
      vz::popups::PopUpManager::RemoveAllPopUps();
      vz::popups::PopUpManager::Reset();
      MessagesManager::Reset();
      // These callbacks point to this fixture and must not outlive it.
      SocialServices::Current() = {};
      hw::interfaces::components::ComponentServices::Current() = {};
      vz::backoffice::Friends::removeAllEventListeners();
      // Delayed calls of a test must not reach the next one.
      env.GetJuggler().Purge();
      // The profile is dropped before its store is taken away, and the file is deleted last.
      vz::userprofile::UserProfile::DropInstance();
      vz::utils::SharedObjectManager::SetStore(nullptr);
      Remove();
    }
    WidgetTest::TearDown();
  }
  void Remove() {
    // SQLite in write-ahead mode keeps two side files next to the database; a leftover one could
    // bring old data into a new file. Removing a file that does not exist is not an error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  }

  // Runs whole 50 ms frames, rounded to the nearest: 0.6 s gives 12 frames and 3.1 s gives 62.
  // Without the added half, a quotient just under a whole number would lose a frame.
  void Seconds(double seconds) { env.Step(static_cast<int>(seconds / 0.05 + 0.5), 50); }
  void Frame() { env.Step(1, 16); }
  // Taps the middle of a display on the screen, then runs the frame that delivers it.
  void Tap(const std::shared_ptr<platform::display::DisplayObject>& shown) {
    // A failed assertion here leaves only this helper; the calling test goes on without the tap.
    ASSERT_TRUE(shown);
    const auto b = shown->GetBounds(shown.get());
    // The bounds are in the display's own space, so the middle has to be converted to stage
    // coordinates. Starting from b.x and b.y keeps it right for a display whose content does not
    // begin at 0, 0.
    const auto at = shown->LocalToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    env.Tap(at.x, at.y);
    Frame();
  }

  // The currency follows from the level: the default level 7 gives 2100.
  static std::shared_ptr<vz::users::UserInfo> User(const std::string& id, const std::string& name,
                                                   std::int32_t level = 7) {
    auto user = std::make_shared<vz::users::UserInfo>();
    user->Id = id;
    user->Name = name;
    user->Lvl = level;
    user->Currency = level * 300;
    user->Country = "fr";
    return user;
  }
  // The message is in the inbox as soon as this returns, and the returned pointer is the same
  // object, so setting Read on it changes what the manager counts. The defaults make it a message
  // from the player Zoe.
  std::shared_ptr<InboxMessage> Message(const std::string& id, std::int32_t type, const std::string& payload,
                                        const std::string& from = "2000000002", const std::string& name = "Zoe",
                                        double date = 100) {
    auto message = std::make_shared<InboxMessage>();
    message->Id = id;
    message->Type = type;
    message->Payload = payload;
    message->FromUserId = from;
    message->FromName = name;
    message->DateTime = date;
    profile->AddMessageToInbox(message);
    return message;
  }
  template <class Panel>
  std::shared_ptr<Panel> Shown() {
    // Looks at the current pop-up alone. The result is null when there is none or when it is of
    // another type, so a test can also use it to check that a panel is absent.
    return std::dynamic_pointer_cast<Panel>(vz::popups::PopUpManager::CurrentPopUp());
  }

  std::filesystem::path file;
  std::shared_ptr<vz::userprofile::UserProfile> profile;
  bool homeReady = true;
  bool registered = true;
  bool offersGeolocation = true;
  bool geolocationDenied = false;
  // Empty until a panel asks for a source, so tests assert it before use.
  std::shared_ptr<FakeGeolocation> geolocation;
  std::vector<std::int32_t> widgetCounts;
  // Each value passed to the background cycle service, in order; back() is the setting now in
  // force.
  std::vector<bool> cycleFlags;
  // Room id and invited user's id for each room request.
  std::vector<std::pair<std::string, std::string>> rooms;
  std::vector<std::string> invitations;
  std::vector<std::string> declines;
  std::int32_t coins = 0;
  std::int32_t diamonds = 0;
  std::vector<Sent> sent;
  std::vector<std::pair<double, double>> searches;
  std::vector<std::pair<std::string, std::int32_t>> boxes;
  std::vector<std::string> tickers;
  std::vector<std::string> events;
};

}  // namespace social_test
