// How the local services behave in the app, from the build settings: the state of each ad
// network (available, unavailable or failing) and the fixed geolocation position.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/local/LocalAdNetwork.h"
#include "platform/services/local/LocalGeolocation.h"

namespace platform::services::local {

struct LocalServiceSettings {
  std::map<std::string, LocalAdNetworkSettings> adNetworks;
  LocalGeolocationSettings geolocation;

  // HEDGEWICK_LOCAL_AD_NETWORKS and HEDGEWICK_LOCAL_GEO_POSITION.
  static LocalServiceSettings FromBuild();
  // "ad_vungle:available,ad_applovin:failing"; states available, unavailable, failing. Entries
  // that do not read are traced and skipped.
  static std::map<std::string, LocalAdNetworkSettings> ParseAdNetworks(std::string_view text);
  // "longitude,latitude" in degrees (-180..180, -90..90); "denied" refuses access; nullopt when
  // it does not read.
  static std::optional<LocalGeolocationSettings> ParseGeolocation(std::string_view text);

  // The settings of a network; one not listed is available.
  LocalAdNetworkSettings AdNetwork(const std::string& name) const;
};

}  // namespace platform::services::local
