/*
 * Checks that a newly built settings record takes its language from the device, in lower case and
 * without the region.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Device.h"
#include "vodurozarorezi/hedgewick/settings/GameSettings.h"

namespace vodurozarorezi::hedgewick::settings {
namespace {

TEST(GameSettingsTest, DefaultsAndTheDeviceLanguage) {
  for (const auto& [device, lang] : {std::pair{"pt", "pt"}, std::pair{"ZH", "zh"}, std::pair{"en-GB", "en"}}) {
    // The language has to be set before the record is built, since Lang is filled at construction:
    // en-GB gives en.
    platform::runtime::Device::SetLanguage(device);
    GameSettings s;
    EXPECT_EQ(s.Lang, lang) << device;
    EXPECT_FALSE(s.Sound_Mute || s.Music_Mute);
    EXPECT_TRUE(s.ShowGameTutorial && s.ShowHomescreenTutorial && s.MultiplayerAllowFlexibleCheckpoint);
    EXPECT_TRUE(s.MapCheckpoint.empty());
  }
  platform::runtime::Device::ResetToDefaults();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::settings
