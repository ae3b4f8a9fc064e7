// What the game may ask about the device: its profile, the OS text that profile reports, and
// the preferred language. Tests override each in code.
#pragma once

#include <string>

#include "platform/runtime/DeviceProfile.h"

namespace platform::runtime {

class Device {
 public:
  static DeviceProfile Profile();
  static void SetProfile(DeviceProfile profile);

  // The OS description of the profile ("Android 13", "iPhone OS 17.2", "Desktop Linux").
  static std::string OSDescription();
  // The Android SDK level the Android profile reports (33, Android 13); 0 on other profiles.
  static int AndroidSdkVersion();

  // Lower-case language code of the first preferred locale ("en", "pt", "zh"); "en" when
  // nothing is known.
  static std::string Language();
  static void SetLanguage(const std::string& code);
  // Reads the preferred locale from SDL (called once the video subsystem is up).
  static void ReadSystemLanguage();

  // Back to the build settings (tests).
  static void ResetToDefaults();
};

}  // namespace platform::runtime
