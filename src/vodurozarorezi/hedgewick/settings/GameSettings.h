// The player's settings: mutes, tutorial flags, the flexible checkpoint, language and map checkpoints.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Record.h"

namespace vodurozarorezi::hedgewick::settings {

class GameSettings : public platform::codec::Record<GameSettings> {
 public:
  // The first two letters of the device language, lower-cased.
  static std::string DeviceLanguage();

  bool Sound_Mute = false;
  bool Music_Mute = false;
  bool ShowGameTutorial = true;
  bool ShowHomescreenTutorial = true;
  bool MultiplayerAllowFlexibleCheckpoint = true;
  std::string Lang = DeviceLanguage();
  std::vector<std::int32_t> MapCheckpoint;

  static void DeclareMembers(platform::codec::Members<GameSettings>& m);
};

}  // namespace vodurozarorezi::hedgewick::settings
