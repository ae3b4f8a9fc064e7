// Platform tests over the device profile.
#include "vodurozarorezi/utils/MobileVersion.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/Device.h"

namespace vodurozarorezi::utils {

namespace {

using platform::runtime::Device;
using platform::runtime::DeviceProfile;

// The lower-cased description of an iOS profile; "" for every other profile.
std::string IosText() {
  // The empty text makes every IosHas test false off iOS, so the model tests need no profile check
  // of their own.
  if (Device::Profile() != DeviceProfile::IOS) return {};
  std::string text = Device::OSDescription();
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The text is lower-cased, so `part` must be given in lower case to match.
bool IosHas(const char* part) { return IosText().find(part) != std::string::npos; }

}  // namespace

bool MobileVersion::Android() { return Device::Profile() == DeviceProfile::Android; }
bool MobileVersion::IphoneIOS() { return Device::Profile() == DeviceProfile::IOS; }
// The profile check is needed here because the test is negated: the empty text off iOS also lacks
// "ipad".
bool MobileVersion::Iphone() { return IphoneIOS() && !IosHas("ipad"); }
bool MobileVersion::Ipad() { return IosHas("ipad"); }
bool MobileVersion::Ipad1() { return IosHas("ipad1"); }
bool MobileVersion::Iphone3gs() { return IosHas("iphone2") || IosHas("iphone1"); }
bool MobileVersion::Iphone4() { return IosHas("iphone3"); }

std::string MobileVersion::IphoneIOSVersion() {
  const std::string text = IosText();
  const std::string marker = "iphone os ";
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return {};
  const std::size_t from = at + marker.size();
  // For "iphone os 17.2 x" the version starts at 10 and the blank is at 14, giving "17.2". Without
  // a blank the count becomes very large and substr stops at the end of the text.
  return text.substr(from, text.find(' ', from) - from);
}

}  // namespace vodurozarorezi::utils
