// The game's fixed constants: its identities at the outside services (build settings), the
// economy's rates and rewards, the app version and analytics name, the private-room share link
// and its reading, the standard pop-up options, the offline message and the finish-now price.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/settings/TimeToHardCurrencyInfo.h"
#include "vodurozarorezi/popups/PopUpOptions.h"

namespace vodurozarorezi::hedgewick::settings {

class StaticSettings {
 public:
  // Identities (build settings). The AppLovin key is a secret: hand it to the ads start-up only.
  static std::string AppId();  // the Apple id on iOS, the Google Play id elsewhere
  static std::string AppleAppId();
  static std::string GooglePlayAppId();
  static std::string VungleAppId();
  static std::string AppLovinSdkKey();
  static std::string FacebookAppId();
  static std::string AndroidGCMId();
  static std::string GoogleAnalyticsTrackerId();
  // The share link of a private room: "{0}" stands for the room id.
  static std::string DeepLinkingJoinGameUrl();
  static std::string FacebookAppNamespace();
  static inline const std::string FacebookPermissions = "public_profile,user_friends";

  static constexpr double ExperienceToCoins = 0.1;
  static constexpr double CoinsToDiamondValue = 20;
  static constexpr double MillisecondsToDiamondValue = 20000;
  static constexpr double DropCoinsXpRatio = 0.15;
  static constexpr double DropDiamondXpRatio = 0.01;
  static constexpr std::int32_t MaxTrapsCount = 5;
  static constexpr std::int32_t LoginToFacebookDiamondsReward = 5;
  static constexpr std::int32_t FreeCoinsFacebookInviteRewardPerFriendsValue = 20;
  static constexpr std::int32_t MatchMakingMaxAttempts = 32;
  static constexpr std::int32_t AdsRewardFreeCoinsPanel = 25;
  static constexpr std::int32_t AdsRewardDealsPanel = 150;

  // The app version, 1.55.
  static double Version();
  static std::string GetAppName();
  // The room id of a link: after the first "//", the text after the first "join/" up to the next
  // "join/" or the end; "" when there is no "join/".
  static std::string GetDeepLinkingRoomIdByArgs(const std::string& args);

  // Diamonds for finishing `timeLeft` ms at once: each tier's share rounded up, nothing beyond
  // the six tiers, lowered to a multiple of 5 above 15, at least 2 (also for 0, < 0 and NaN).
  static std::int32_t GetFinishNowPriceFromTime(double timeLeft);
  // The price tiers, in order.
  static const std::vector<TimeToHardCurrencyInfo>& TimeBreakdowns();

  static std::int32_t GetDisplaySpeedNumber(double pace);
  static std::int32_t GetDisplayRangeNumber(double range);

  // "Warning.BackendIssues" while the device is online but the game runs offline, else
  // "Warning.InternetRequired" (the language texts; the key itself when the file lacks it).
  static std::string GetOfflineModeMessage();
  // Where the root's offline flag is read (none: not offline).
  static void SetOfflineModeSource(std::function<bool()> source);
  // False only on a mobile device whose network is reported unreachable.
  static bool IsOnline();

  static std::shared_ptr<popups::PopUpOptions> GetStandardPopupOptions();
};

}  // namespace vodurozarorezi::hedgewick::settings
