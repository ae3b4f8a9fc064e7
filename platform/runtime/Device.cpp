/*
 * Answers from one shared state, built on first use; OS text and SDK level are worked out from the
 * profile at each call, so they change with it.
 */
#include "platform/runtime/Device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace platform::runtime {
namespace {
struct DeviceState {
  // A build setting that does not parse falls back to Android.
  DeviceProfile profile = ParseDeviceProfile(HW_DEVICE_PROFILE).value_or(DeviceProfile::Android);
  std::string language = "en";
  bool languageOverridden = false;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values, hence the unsigned char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
}  // namespace

DeviceProfile Device::Profile() { return State().profile; }

void Device::SetProfile(DeviceProfile profile) { State().profile = profile; }

std::string Device::OSDescription() {
  switch (State().profile) {
    case DeviceProfile::Android: return "Android 13";
    case DeviceProfile::IOS: return "iPhone OS 17.2";
    case DeviceProfile::Desktop: return "Desktop Linux";
  }
  return "Desktop Linux";
}

int Device::AndroidSdkVersion() { return State().profile == DeviceProfile::Android ? 33 : 0; }

std::string Device::Language() { return State().language; }

void Device::SetLanguage(const std::string& code) {
  // An empty code means "en" and still counts as an override, which blocks ReadSystemLanguage.
  State().language = code.empty() ? "en" : Lower(code);
  State().languageOverridden = true;
}

void Device::ReadSystemLanguage() {
  if (State().languageOverridden) return;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return;
  // An empty first entry keeps the language already held.
  if (locales[0].language != nullptr && locales[0].language[0] != '\0') {
    State().language = Lower(locales[0].language);
  }
  SDL_free(locales);
}

// Clears the override flag too, so the next ReadSystemLanguage takes effect.
void Device::ResetToDefaults() { State() = DeviceState{}; }

}  // namespace platform::runtime
