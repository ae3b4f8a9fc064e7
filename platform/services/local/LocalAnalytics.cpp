// Appends analytics hits as JSON lines.
#include "platform/services/local/LocalAnalytics.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Clock.h"
#include "platform/core/Trace.h"
#include "platform/services/local/detail/LocalService.h"

namespace platform::services::local {

// Writes each hit as one JSON object per line to a local file, stamped with the clock's date. Hits
// sent before CreateTracker are dropped silently. Both send methods build their object and pass
// its text to Append, which opens the file anew for each line and so keeps no handle between
// calls.
LocalAnalytics::LocalAnalytics(std::filesystem::path p) : path(p.empty() ? DefaultPath() : std::move(p)) {}

std::filesystem::path LocalAnalytics::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  if (xdg != nullptr && *xdg == '/') {
    base = xdg;  // XDG says a relative value is to be ignored
  } else {
    const char* home = std::getenv("HOME");
    // Without HOME the path becomes relative to the working directory: ./.local/share.
    base = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
  }
  return base / "hedgewick" / "analytics.jsonl";
}

bool LocalAnalytics::IsSupported() const { return LocalService::OnDevice(); }

void LocalAnalytics::CreateTracker(const std::string&) { tracker = true; }

void LocalAnalytics::SendScreenView(const std::string& name, const std::map<std::string, std::string>& params) {
  if (!tracker) return;
  nlohmann::json hit = {{"type", "screenview"}, {"time", core::Clock::Current().DateMs()}, {"name", name}};
  if (!params.empty()) hit["params"] = params;
  // Indent -1 keeps the hit on one line, which the line-based format needs; the replace handler
  // substitutes invalid UTF-8, where the default would throw.
  Append(hit.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAnalytics::SendEvent(const std::string& category, const std::string& action, const std::string& label,
                               std::optional<double> value) {
  if (!tracker) return;
  nlohmann::json hit = {{"type", "event"},
                        {"time", core::Clock::Current().DateMs()},
                        {"category", category},
                        {"action", action},
                        {"label", label}};
  // JSON has no NaN or infinity, so such a value is left out and the event is still written.
  if (value && std::isfinite(*value)) hit["value"] = *value;
  Append(hit.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalAnalytics::Append(const std::string& line) {
  std::error_code ec;
  // The error_code overload does not throw; a directory that could not be made shows up as a
  // failed stream below.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line << '\n';
  out.flush();
  // Traced once per object, so an unwritable path does not fill the log with a line per hit.
  if (!out && !failureTraced) {
    failureTraced = true;
    core::Trace("services: analytics cannot write " + path.string());
  }
}

}  // namespace platform::services::local
