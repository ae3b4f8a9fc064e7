// The game's save rule, language and build settings for the profile manager.
#include "vodurozarorezi/hedgewick/save/ProfileSaveRules.h"

#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"
#include "vodurozarorezi/hedgewick/settings/GameSettings.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

namespace vodurozarorezi::hedgewick::save {
namespace {

// Fills the profile manager's services with a save reader, a language callback and the build
// settings. Install must run before those services are used; ReadSave later turns a record into
// the few facts a registration needs.
std::optional<userprofile::GameSaveFacts> ReadSave(const platform::codec::RecordBase& record) {
  const auto* save = dynamic_cast<const HedgewickSave*>(&record);
  // A record of another type gives nullopt, while a HedgewickSave that lacks a part still gives
  // facts, with that part's field left at its default.
  if (save == nullptr) return std::nullopt;
  userprofile::GameSaveFacts facts;
  if (save->Settings) facts.lang = save->Settings->Lang;
  if (save->Shop) facts.coins = save->Shop->TotalCurrentCoins;
  if (save->PlayerUpgrade) facts.experience = save->PlayerUpgrade->Experience;
  return facts;
}

}  // namespace

void ProfileSaveRules::Install(userprofile::ProfileManagerServices& services) {
  services.ReadGameSave = ReadSave;
  // Stays a call, so the language is read at each use; the values below are fetched once, at
  // install.
  services.DeviceLanguage = [] { return settings::GameSettings::DeviceLanguage(); };
  services.AppId = settings::StaticSettings::AppId();
  services.Version = settings::StaticSettings::Version();
  services.FacebookAppId = settings::StaticSettings::FacebookAppId();
  services.FacebookPermissions = settings::StaticSettings::FacebookPermissions;
  services.AndroidGCMId = settings::StaticSettings::AndroidGCMId();
}

}  // namespace vodurozarorezi::hedgewick::save
