// The page and event category names reported to the analytics service.
#pragma once

#include <string>

namespace vodurozarorezi::hedgewick::settings {

// Gives the analytics names one shared definition, so reports of a kind carry the same text. The
// strings are inline, so several source files can include the header without duplicate
// definitions. Name and text may differ: EVENT_TYPE_BACKEND is sent as "BackOffice".
class GoogleAnalyticsTrackers {
 public:
  static inline const std::string MAIN = "Homescreen";
  static inline const std::string EVENT_TYPE_BACKEND = "BackOffice";
  static inline const std::string EVENT_TYPE_UPGRADE_SKILLS = "UpgradeSkills";
  static inline const std::string EVENT_TYPE_UPGRADE_TRAPS = "UpgradeTraps";
  static inline const std::string EVENT_TYPE_UNLOCK_SKINS = "UnlockSkins";
  static inline const std::string EVENT_TYPE_UPGRADE_DEALS = "Deals";
  static inline const std::string EVENT_TYPE_PLAY_WITH_FRIENDS = "PlayWithFriends";
  static inline const std::string EVENT_TYPE_AD_WATCHED = "AdsWatched";
  static inline const std::string EVENT_TYPE_FREE_COINS = "FreeCoins";
};

}  // namespace vodurozarorezi::hedgewick::settings
