// The game's constants and the finish-now price.
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/NumberConversion.h"
#include "platform/net/Reachability.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/utils/MobileVersion.h"

// The generated source of the identity build settings.
namespace vodurozarorezi::hedgewick::settings::identities {
// Supplies fixed configuration and works out values from it: the finish-now price, display
// numbers, a link's room id and the offline message. The identity getters copy views from the
// identities namespace into strings the caller owns. The one piece of state that changes is the
// offline source, set by SetOfflineModeSource and read by GetOfflineModeMessage after IsOnline has
// said yes.
std::string_view AppleAppId();
std::string_view GooglePlayAppId();
std::string_view VungleAppId();
std::string_view AppLovinSdkKey();
std::string_view FacebookAppId();
std::string_view FacebookAppNamespace();
std::string_view AndroidGCMId();
std::string_view GoogleAnalyticsTrackerId();
std::string_view ShareLinkHost();
}  // namespace vodurozarorezi::hedgewick::settings::identities

namespace vodurozarorezi::hedgewick::settings {

namespace {

// Built on first use, so it does not depend on the initialisation order of source files. It starts
// empty and must be tested before it is called.
std::function<bool()>& OfflineModeSource() {
  static std::function<bool()> source;
  return source;
}

// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
double Round(double value) { return std::floor(value + 0.5); }

std::int32_t ToInt(double value) { return platform::core::ToInt32(value); }

std::string Text(const std::string& key) { return resources::Resources::GetValue(key).value_or(key); }

}  // namespace

std::string StaticSettings::AppId() { return utils::MobileVersion::IphoneIOS() ? AppleAppId() : GooglePlayAppId(); }
std::string StaticSettings::AppleAppId() { return std::string(identities::AppleAppId()); }
std::string StaticSettings::GooglePlayAppId() { return std::string(identities::GooglePlayAppId()); }
std::string StaticSettings::VungleAppId() { return std::string(identities::VungleAppId()); }
std::string StaticSettings::AppLovinSdkKey() { return std::string(identities::AppLovinSdkKey()); }
std::string StaticSettings::FacebookAppId() { return std::string(identities::FacebookAppId()); }
std::string StaticSettings::AndroidGCMId() { return std::string(identities::AndroidGCMId()); }
std::string StaticSettings::GoogleAnalyticsTrackerId() { return std::string(identities::GoogleAnalyticsTrackerId()); }
std::string StaticSettings::FacebookAppNamespace() { return std::string(identities::FacebookAppNamespace()); }

std::string StaticSettings::DeepLinkingJoinGameUrl() {
  // Trailing slashes are dropped so that exactly one separates host and path.
  std::string host(identities::ShareLinkHost());
  while (!host.empty() && host.back() == '/') host.pop_back();
  // The "join/" part must match JOIN in GetDeepLinkingRoomIdByArgs, which finds the room id by it.
  return host + "/join/{0}";
}

double StaticSettings::Version() { return 1.55; }

std::string StaticSettings::GetAppName() {
  if (utils::MobileVersion::Android()) return "Hedgewick - Android";
  if (utils::MobileVersion::IphoneIOS()) return "Hedgewick - iOS";
  return "Hedgewick";
}

std::string StaticSettings::GetDeepLinkingRoomIdByArgs(const std::string& args) {
  static const std::string JOIN = "join/";
  const auto scheme = args.find("//");
  // The search starts after the "//", so a "join/" in front of it is not taken; without "//" the
  // whole text is searched.
  const std::string rest = scheme == std::string::npos ? args : args.substr(scheme + 2);
  const auto join = rest.find(JOIN);
  if (join == std::string::npos) return "";
  const auto start = join + JOIN.size();
  const auto next = rest.find(JOIN, start);
  return rest.substr(start, next == std::string::npos ? std::string::npos : next - start);
}

const std::vector<TimeToHardCurrencyInfo>& StaticSettings::TimeBreakdowns() {
  // The first number is the tier's own length, not a running limit: the second tier covers the
  // remaining time from 300000 to 900000 ms.
  static const std::vector<TimeToHardCurrencyInfo> tiers = {{300000, MillisecondsToDiamondValue},
                                                            {600000, 80000},
                                                            {3600000, 100000},
                                                            {7200000, 120000},
                                                            {21600000, 140000},
                                                            {86400000, 160000}};
  return tiers;
}

std::int32_t StaticSettings::GetFinishNowPriceFromTime(double timeLeft) {
  double price = 0;
  for (const auto& tier : TimeBreakdowns()) {
    // Written as a negation so that NaN stops the loop too.
    if (!(timeLeft > 0)) break;
    // Each tier rounds up by itself: 310000 ms costs 300000 / 20000 = 15 plus 10000 / 80000
    // rounded up to 1, so 16, which the step below lowers to 15.
    price += std::ceil(std::min(timeLeft, tier.Time) / tier.Value);
    timeLeft -= tier.Time;
  }
  // Six full tiers add up to 15 + 8 + 36 + 60 + 155 + 540 = 814, so the cast cannot overflow.
  auto diamonds = static_cast<std::int32_t>(price);
  if (diamonds > 15) diamonds -= diamonds % 5;
  return std::max(diamonds, 2);
}

// A smaller pace shows a larger number: 4 gives 40, 6 gives 0, and anything clearly above 6 turns
// negative.
std::int32_t StaticSettings::GetDisplaySpeedNumber(double pace) { return ToInt(Round((6 - pace) * 20)); }

std::int32_t StaticSettings::GetDisplayRangeNumber(double range) { return ToInt(Round(range / 2)); }

void StaticSettings::SetOfflineModeSource(std::function<bool()> source) { OfflineModeSource() = std::move(source); }

bool StaticSettings::IsOnline() {
  if (!utils::MobileVersion::MobileDevice()) return true;
  const auto* reachability = platform::net::Reachability::getInstance();
  // Without a reachability object the device counts as online.
  return !reachability || reachability->Online();
}

std::string StaticSettings::GetOfflineModeMessage() {
  const auto& offline = OfflineModeSource();
  // The source is asked only while online, and only if one is set, as calling an empty
  // std::function throws.
  if (IsOnline() && offline && offline()) return Text("Warning.BackendIssues");
  return Text("Warning.InternetRequired");
}

std::shared_ptr<popups::PopUpOptions> StaticSettings::GetStandardPopupOptions() {
  // A new object for each call, so a caller may change its options without touching another
  // pop-up's.
  auto options = std::make_shared<popups::PopUpOptions>();
  options->CenterToScreen = true;
  options->ResizeToScreen = true;
  options->ResizeScaleRatio = 1;
  return options;
}

}  // namespace vodurozarorezi::hedgewick::settings
