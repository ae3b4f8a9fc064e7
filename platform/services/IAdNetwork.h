// A full-screen ad network's extension (video networks, and the interstitials of the banner
// network): start, load a placement, whether a placement has an ad, play it, and the network's
// notifications as events.
#pragma once

#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace platform::services {

// The params of LOADED, LOAD_FAILED, STARTED, FINISHED and HIDDEN.
struct AdAnswer {
  std::string placement;
  int errorCode = 0;  // LOAD_FAILED: the network's code (NO_FILL or another)
};

// How a network plays its ads (the video network's play configuration): sound, whether the back
// button may close the ad at once, the orientation value with the auto-rotation flag, immersive mode.
struct AdPlayConfig {
  bool soundEnabled = true;
  bool backButtonImmediatelyEnabled = true;
  int orientation = 0;
  bool autoRotation = false;
  bool immersiveMode = false;
  bool operator==(const AdPlayConfig&) const = default;
};

struct AdNetworkEvent {
  static constexpr int NO_FILL = 204;
  static constexpr int ERROR_UNAVAILABLE = -1;
  static inline const std::string LOADED = "ad_network_loaded";
  static inline const std::string LOAD_FAILED = "ad_network_load_failed";
  static inline const std::string STARTED = "ad_network_started";
  // The ad was watched to its end (the completion or reward notice); sent before HIDDEN.
  static inline const std::string FINISHED = "ad_network_finished";
  // The ad's screen closed (the display notification "HIDDEN"); alone when it closed early.
  static inline const std::string HIDDEN = "ad_network_hidden";
  // The player left the app from the ad (a tap on it).
  static inline const std::string LEFT_APPLICATION = "ad_network_left_application";
};

class IAdNetwork : public core::EventDispatcher {
 public:
  // Starts the extension with its key or app id and placement ids; false when it cannot start.
  virtual bool Start(const std::string& key, const std::vector<std::string>& placementIds) = 0;
  virtual bool IsStarted() const = 0;
  // Loads an ad for a placement (or an ad kind, "video" or "interstitial"): LOADED or LOAD_FAILED.
  virtual void Load(const std::string& placement) = 0;
  virtual bool IsAdAvailable(const std::string& placement) const = 0;
  // Plays a loaded ad: STARTED, then FINISHED (watched to the end) and HIDDEN; LOAD_FAILED when
  // there is none.
  virtual void Play(const std::string& placement) = 0;
  // How the next plays look and sound.
  virtual void SetPlayConfig(const AdPlayConfig& config) = 0;
};

}  // namespace platform::services
