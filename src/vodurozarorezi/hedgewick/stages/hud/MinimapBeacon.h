// A help beacon of the minimap: a new "Minimap/MinimapBeacon" of the season's factory that plays
// its "beacon" animation once with the help ping; the minimap disposes it when that ends.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/armature/ArmaturePanel.h"

namespace vodurozarorezi::hedgewick::stages::hud {

class MinimapBeacon : public armature::ArmaturePanel {
 public:
  static inline const std::string ARMATURE = "Minimap/MinimapBeacon";
  static inline const std::string SOUND = "assets/sounds/Hud_Ping_HelpMe.mp3";

  explicit MinimapBeacon(std::shared_ptr<platform::skeleton::Armature> beaconArmature);
  ~MinimapBeacon() override;

  // Seconds of the beacon's animation (0 without one).
  double Duration() const;
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
