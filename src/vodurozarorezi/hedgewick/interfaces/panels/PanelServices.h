// What the game-flow panels (pre-game, end of stage, settings) reach outside the interface
// toolkit, in one place: the live save, the profile's saving and identity, the root's screen
// reload, the global bundle's culture switch, the game service and its leaderboards, the
// platform's picker and link handler, achievements, and the in-match exchange with the other
// device. The app wires the game's implementations; tests wire doubles. An unset hook does
// nothing (or answers "none"/false), so a panel never fails for a service that is not there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ILinkOpener.h"
#include "platform/services/INativeDialogs.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"

namespace vodurozarorezi::hedgewick::assets {
class GlobalAsset;
}

namespace vodurozarorezi::hedgewick::interfaces::panels {

struct PanelServices {
  // --- the save and the profile ---
  // The root's live save (wallet, hero, settings); null before there is one.
  std::function<std::shared_ptr<save::HedgewickSave>()> UserGameData;
  // The profile's user id and device id.
  std::function<std::string()> UserId;
  std::function<std::string()> DeviceId;
  std::function<bool()> IsFacebookProfile;
  // Stores the profile on the device; uploads it (a registered Facebook profile with changes).
  std::function<void()> SaveProfile;
  std::function<void()> SaveProfileOnline;
  // The profile manager's Facebook login (starts it where the device can) and log-out.
  std::function<void()> LoginToFacebook;
  std::function<void()> LogOutFromFacebook;

  // --- the root and the global bundle ---
  // Launch image, every pop-up removed, the home screen rebuilt (after a new registration when
  // asked).
  std::function<void(bool registerUser)> ForceHomescreenReload;
  // The global bundle, whose AddCulture sends "added" once the culture is in.
  std::function<assets::GlobalAsset*()> GlobalAssets;

  // --- game service ---
  std::function<bool()> IsGameServiceSigned;
  std::function<void()> GameServiceSignIn;
  std::function<void()> GameServiceSignOut;
  // Submits a score to the leaderboard of that internal id ("Overall", "Overall_FR"); a board
  // the configuration does not list, or a player not signed in, drops it.
  std::function<void(const std::string& internalId, std::int32_t score)> SubmitScore;
  std::function<void(std::int32_t kind)> EvaluateAchievement;

  // --- platform ---
  platform::services::INativeDialogs* Dialogs = nullptr;
  platform::services::ILinkOpener* Links = nullptr;

  // --- the other device (the in-match exchange) ---
  // Marks the local player ready in an invited game and tells the other device (109 from the
  // host with its season, 110 from the guest); may close the panel and start the game.
  std::function<void()> SendPlayerInviteReady;
  // Marks the local player as wanting a replay and tells the other device (107).
  std::function<void()> SendRetry;

  // The services in force (one set per run; the app replaces it).
  static PanelServices& Current();

  // The live save's settings and hero record, or null.
  static std::shared_ptr<settings::GameSettings> Settings();
  static std::shared_ptr<attributes::PlayerAttributes> Hero();
  static void Save();
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
