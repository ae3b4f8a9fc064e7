/*
 * Checks the game's fixed settings and the small calculations beside them: the price for finishing
 * an upgrade at once, room ids in links, display numbers, store ids and the offline message. Most
 * are pure functions and run through tables of cases. The store and offline tests also change the
 * device profile, the text resources and the offline source, which are shared by the process, so
 * they put them back before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/codec/XmlDocument.h"
#include "platform/net/Reachability.h"
#include "platform/runtime/Device.h"
#include "vodurozarorezi/hedgewick/settings/GoogleAnalyticsTrackers.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::hedgewick::settings {
namespace {

using platform::runtime::Device;
using platform::runtime::DeviceProfile;

constexpr double MIN = 60000;
constexpr double HOUR = 3600000;

TEST(StaticSettingsTest, FinishNowPrice) {
  struct Case {
    double timeLeft;
    std::int32_t price;
  };
  // Converting NaN or infinity to an integer is undefined in C++, so the price function has to
  // settle these inputs before it makes its result an int32.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Up to five minutes a diamond buys 20000 ms: 60000 gives 3 and 300000 gives 15. The price never
  // drops below 2, which also covers zero, negative times and NaN. From five minutes on the listed
  // prices are multiples of 5, and from 33 h 15 min on the price stays at 810.
  for (const Case& c : {Case{0, 2},
                        Case{-5000, 2},
                        Case{nan, 2},
                        Case{-inf, 2},
                        Case{1, 2},
                        Case{40000, 2},
                        Case{60000, 3},
                        Case{300000, 15},
                        Case{300001, 15},
                        Case{6 * MIN, 15},
                        Case{15 * MIN, 20},
                        Case{1040000, 25},  // 15 for the first tier, 8 for the second, 2 for the third
                        Case{1800000, 30},
                        Case{HOUR, 50},
                        Case{HOUR + 15 * MIN, 55},
                        Case{2 * HOUR, 80},
                        Case{6 * HOUR, 190},
                        Case{24 * HOUR, 605},
                        Case{33 * HOUR + 15 * MIN, 810},
                        Case{1000 * HOUR, 810},
                        Case{inf, 810}})
    EXPECT_EQ(StaticSettings::GetFinishNowPriceFromTime(c.timeLeft), c.price) << c.timeLeft;
}

TEST(StaticSettingsTest, PriceTiers) {
  const auto& tiers = StaticSettings::TimeBreakdowns();
  ASSERT_EQ(tiers.size(), 6u);
  double total = 0;
  for (const auto& t : tiers) total += t.Time;
  // The tier lengths add up to the time at which the price above stops growing, so changing the
  // length of a tier moves that ceiling too.
  EXPECT_EQ(total, 33 * HOUR + 15 * MIN);
  EXPECT_EQ(tiers[0].Value, StaticSettings::MillisecondsToDiamondValue);
  EXPECT_EQ(tiers[5].Value, 160000);
}

TEST(StaticSettingsTest, RoomIdOfALink) {
  struct Case {
    const char* args;
    const char* id;
  };
  // The id is the text after the first "join/" up to the next one, so "r1join/r2" gives r1.
  // Without that marker the result is empty.
  for (const Case& c : {Case{"http://share.example/join/abc123", "abc123"}, Case{"hedgewick://join/r1join/r2", "r1"},
                        Case{"http://share.example/nothing/here", ""}, Case{"http://join/x", "x"},
                        Case{"https://a.example/path//join/id7", "id7"}, Case{"", ""}})
    EXPECT_EQ(StaticSettings::GetDeepLinkingRoomIdByArgs(c.args), c.id) << c.args;
  const std::string link = StaticSettings::DeepLinkingJoinGameUrl();
  EXPECT_NE(link.find("/join/{0}"), std::string::npos);
  std::string room = link;
  // Fills the three characters of the placeholder, so the link the game shares is checked against
  // the parser that has to read it.
  room.replace(room.find("{0}"), 3, "room42");
  EXPECT_EQ(StaticSettings::GetDeepLinkingRoomIdByArgs(room), "room42") << "the share link reads back";
}

TEST(StaticSettingsTest, DisplayNumbers) {
  struct Case {
    double pace;
    std::int32_t speed;
  };
  // The results fit (6 - pace) * 20 with halves rounded up: 3.5 gives 50, and 6.125 gives -2.5,
  // which becomes -2 and not -3.
  for (const Case& c : {Case{4, 40}, Case{3.5, 50}, Case{7, -20}, Case{5.975, 1}, Case{6.125, -2}})
    EXPECT_EQ(StaticSettings::GetDisplaySpeedNumber(c.pace), c.speed) << c.pace;
  EXPECT_EQ(StaticSettings::GetDisplayRangeNumber(350), 175);
  EXPECT_EQ(StaticSettings::GetDisplayRangeNumber(215), 108) << "halves up";
  // A pace that is not a number shows as 0.
  EXPECT_EQ(StaticSettings::GetDisplaySpeedNumber(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(StaticSettingsTest, AppNameAndStoreIdFollowTheDevice) {
  struct Case {
    DeviceProfile profile;
    const char* name;
    bool apple;
  };
  // Only iOS takes the Apple id. The desktop build has no id of its own and uses the Google Play
  // one.
  for (const Case& c :
       {Case{DeviceProfile::Android, "Hedgewick - Android", false}, Case{DeviceProfile::IOS, "Hedgewick - iOS", true},
        Case{DeviceProfile::Desktop, "Hedgewick", false}}) {
    Device::SetProfile(c.profile);
    EXPECT_EQ(StaticSettings::GetAppName(), c.name);
    EXPECT_EQ(StaticSettings::AppId(), c.apple ? StaticSettings::AppleAppId() : StaticSettings::GooglePlayAppId());
  }
  Device::ResetToDefaults();
  EXPECT_EQ(StaticSettings::Version(), 1.55);
  EXPECT_EQ(StaticSettings::FacebookPermissions, "public_profile,user_friends");
  EXPECT_EQ(StaticSettings::AppLovinSdkKey().size(), 86u);
  EXPECT_EQ(GoogleAnalyticsTrackers::EVENT_TYPE_UPGRADE_DEALS, "Deals");
}

TEST(StaticSettingsTest, OfflineMessageAndOnlineState) {
  auto doc = platform::codec::XmlDocument::Parse(R"(<lang><resource name="Warning.InternetRequired">Internet</resource>
                      <resource name="Warning.BackendIssues">Backend</resource></lang>)");
  ASSERT_TRUE(doc);
  resources::Resources::Init(std::make_shared<const platform::codec::XmlDocument>(doc.Value()));
  platform::net::Reachability reachability;
  bool offlineMode = false;
  // The lambda reads the local flag by reference, so each case only has to set the flag. The
  // source must be removed before this test returns.
  StaticSettings::SetOfflineModeSource([&] { return offlineMode; });
  struct Case {
    DeviceProfile profile;
    platform::net::ConnectionKind network;
    bool offlineMode;
    bool online;
    const char* message;
  };
  using platform::net::ConnectionKind;
  // The backend text appears only when the device is online and offline mode is on; the other
  // combinations show the internet text. The desktop profile counts as online even without a
  // network.
  for (const Case& c : {Case{DeviceProfile::Android, ConnectionKind::None, true, false, "Internet"},
                        Case{DeviceProfile::Android, ConnectionKind::Wifi, true, true, "Backend"},
                        Case{DeviceProfile::Android, ConnectionKind::Wifi, false, true, "Internet"},
                        Case{DeviceProfile::Desktop, ConnectionKind::None, true, true, "Backend"}}) {
    Device::SetProfile(c.profile);
    reachability.Override(c.network);
    offlineMode = c.offlineMode;
    EXPECT_EQ(StaticSettings::IsOnline(), c.online);
    EXPECT_EQ(StaticSettings::GetOfflineModeMessage(), c.message);
  }
  // The last case left a desktop device that is online, so getting the internet text now shows
  // that a missing source counts as offline mode being off.
  StaticSettings::SetOfflineModeSource({});
  EXPECT_EQ(StaticSettings::GetOfflineModeMessage(), "Internet");
  resources::Resources::Init(nullptr);
  Device::ResetToDefaults();
}

TEST(StaticSettingsTest, StandardPopupOptions) {
  const auto options = StaticSettings::GetStandardPopupOptions();
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->CenterToScreen);
  EXPECT_TRUE(options->ResizeToScreen);
  EXPECT_EQ(options->ResizeScaleRatio, 1);
  // The first record is still held here, so the second cannot get the same address by reuse. A
  // caller may change its options without affecting others.
  EXPECT_NE(StaticSettings::GetStandardPopupOptions(), options) << "a new record each time";
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::settings
