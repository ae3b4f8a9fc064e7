// Parses the local-service build settings.
#include "platform/services/local/LocalServiceSettings.h"

#include <charconv>
#include <cmath>

#include "platform/core/Trace.h"

namespace platform::services::local {

namespace {
// Strips plain spaces only; tabs and line breaks stay and make the entry fail to match.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The whole text must be one finite number: "12x" stops before the end, an empty text gives an
// error, and "inf" or "nan" parse but are turned down by isfinite.
std::optional<double> Number(std::string_view s) {
  s = Trim(s);
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}
}  // namespace

// Each pass cuts one entry off the front of the text. "a:available, b:failing" gives "a" with the
// default settings and then, once the space is trimmed, "b" with failing set. When a name is
// repeated, the last entry wins.
std::map<std::string, LocalAdNetworkSettings> LocalServiceSettings::ParseAdNetworks(std::string_view text) {
  std::map<std::string, LocalAdNetworkSettings> out;
  while (!text.empty()) {
    auto comma = text.find(',');
    auto entry = Trim(text.substr(0, comma));
    // Without a comma the entry was the rest of the text, so the view is emptied to end the loop.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (entry.empty()) continue;
    auto colon = entry.find(':');
    auto name = Trim(entry.substr(0, colon));
    // An entry with no colon gets an empty state, which matches none of the three and is traced
    // below.
    auto state = colon == std::string_view::npos ? std::string_view() : Trim(entry.substr(colon + 1));
    LocalAdNetworkSettings s;
    if (state == "available") {
    } else if (state == "unavailable") {
      s.available = false;
    } else if (state == "failing") {
      s.failing = true;
    } else {
      core::Trace("services: ignoring ad network setting '" + std::string(entry) + "'");
      continue;
    }
    if (name.empty()) continue;
    out[std::string(name)] = s;
  }
  return out;
}

std::optional<LocalGeolocationSettings> LocalServiceSettings::ParseGeolocation(std::string_view text) {
  text = Trim(text);
  LocalGeolocationSettings s;
  if (text == "denied") {
    s.denied = true;
    return s;
  }
  auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto lon = Number(text.substr(0, comma));
  auto lat = Number(text.substr(comma + 1));
  // The limits themselves are accepted. "10.5, 45" gives longitude 10.5 and latitude 45; a second
  // comma stays in the latitude text and makes it fail.
  if (!lon || !lat || std::fabs(*lon) > 180 || std::fabs(*lat) > 90) return std::nullopt;
  s.position = GeoPosition{*lon, *lat};
  return s;
}

LocalServiceSettings LocalServiceSettings::FromBuild() {
  LocalServiceSettings s;
  s.adNetworks = ParseAdNetworks(HW_LOCAL_AD_NETWORKS);
  if (auto geo = ParseGeolocation(HW_LOCAL_GEO_POSITION)) {
    // On failure the default geolocation of the struct is left in place, so a bad setting does not
    // stop the start.
    s.geolocation = *geo;
  } else {
    core::Trace("services: geolocation setting does not read; using 0, 0");
  }
  return s;
}

LocalAdNetworkSettings LocalServiceSettings::AdNetwork(const std::string& name) const {
  auto it = adNetworks.find(name);
  return it != adNetworks.end() ? it->second : LocalAdNetworkSettings{};
}

}  // namespace platform::services::local
