// Which platform the game runs on. The answers come from the runtime's device profile (desktop,
// Android, iOS), never from the operating system's own text: desktop Linux is no phone. The
// iOS model tests read the profile's own description ("iPhone OS 17.2"), and only on iOS.
#pragma once

#include <string>

namespace vodurozarorezi::utils {

class MobileVersion {
 public:
  static bool Android();
  static bool IphoneIOS();
  static bool MobileDevice() { return Android() || IphoneIOS(); }
  static bool Iphone();
  static bool Ipad();
  static bool Ipad1();
  static bool Iphone3gs();
  static bool Iphone4();
  static bool IsSlowDevice() { return Ipad1() || Iphone3gs() || Iphone4(); }
  static bool Amazon() { return false; }
  // The version after "iphone os " up to the next blank; "" off iOS.
  static std::string IphoneIOSVersion();
};

}  // namespace vodurozarorezi::utils
