// GameSettings: its stored members and its operations.
#include "vodurozarorezi/hedgewick/settings/GameSettings.h"

#include <cctype>

#include "platform/runtime/Device.h"

namespace vodurozarorezi::hedgewick::settings {

// Registers the stored members under their names and reads the two-letter device language, which
// is also the starting Lang of a new record.
void GameSettings::DeclareMembers(platform::codec::Members<GameSettings>& m) {
  m.Add("Sound_Mute", &GameSettings::Sound_Mute)
      .Add("Music_Mute", &GameSettings::Music_Mute)
      .Add("ShowGameTutorial", &GameSettings::ShowGameTutorial)
      .Add("ShowHomescreenTutorial", &GameSettings::ShowHomescreenTutorial)
      .Add("MultiplayerAllowFlexibleCheckpoint", &GameSettings::MultiplayerAllowFlexibleCheckpoint)
      .Add("Lang", &GameSettings::Lang)
      .Add("MapCheckpoint", &GameSettings::MapCheckpoint);
}

std::string GameSettings::DeviceLanguage() {
  // A shorter or empty text passes through, as position 0 is never out of range; "EN-us" becomes
  // "en" after the loop.
  std::string code = platform::runtime::Device::Language().substr(0, 2);
  // The cast to unsigned char matters: std::tolower is undefined for negative char values.
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return code;
}

}  // namespace vodurozarorezi::hedgewick::settings
