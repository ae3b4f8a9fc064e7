/*
 * Switches the device profile and checks that every platform question answers to match it. The
 * profile is shared static state, so each test sets the one it needs and puts the defaults back at
 * the end, or later tests would run on the wrong device.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Device.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::utils {
namespace {

using platform::runtime::Device;
using platform::runtime::DeviceProfile;

TEST(MobileVersionTest, AnswersFollowTheDeviceProfile) {
  struct Case {
    DeviceProfile profile;
    bool android, ios, mobile, iphone, ipad, slow;
    const char* iosVersion;
  };
  const std::vector<Case> cases = {
      {DeviceProfile::Desktop, false, false, false, false, false, false, ""},
      {DeviceProfile::Android, true, false, true, false, false, false, ""},
      {DeviceProfile::IOS, false, true, true, true, false, false, "17.2"},
  };
  for (const auto& c : cases) {
    Device::SetProfile(c.profile);
    const auto name = std::string(platform::runtime::DeviceProfileName(c.profile));
    EXPECT_EQ(MobileVersion::Android(), c.android) << name;
    EXPECT_EQ(MobileVersion::IphoneIOS(), c.ios) << name;
    EXPECT_EQ(MobileVersion::MobileDevice(), c.mobile) << name;
    // The iOS profile counts as an iPhone and not as an iPad, so these two answers differ although
    // both belong to iOS.
    EXPECT_EQ(MobileVersion::Iphone(), c.iphone) << name;
    EXPECT_EQ(MobileVersion::Ipad(), c.ipad) << name;
    EXPECT_EQ(MobileVersion::IsSlowDevice(), c.slow) << name;
    EXPECT_FALSE(MobileVersion::Amazon()) << name;
    EXPECT_EQ(MobileVersion::IphoneIOSVersion(), c.iosVersion) << name;
  }
  Device::ResetToDefaults();
}

TEST(MobileVersionTest, DesktopLinuxIsNoPhone) {
  Device::SetProfile(DeviceProfile::Desktop);
  // The case means something only if the system description names Linux: that word alone must not
  // make the device an Android phone.
  ASSERT_NE(Device::OSDescription().find("Linux"), std::string::npos);
  EXPECT_FALSE(MobileVersion::Android());
  EXPECT_FALSE(MobileVersion::MobileDevice());
  Device::ResetToDefaults();
}

}  // namespace
}  // namespace vodurozarorezi::utils
