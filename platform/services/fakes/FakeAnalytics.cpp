// The scripted analytics.
#include "platform/services/fakes/FakeAnalytics.h"

#include <sstream>

namespace platform::services::fakes {

// Turns each call into a named script entry with text arguments, so a test can compare exactly
// what was sent.
void FakeAnalytics::CreateTracker(const std::string& trackingId) { script.Record("CreateTracker", {trackingId}); }

void FakeAnalytics::EnableAdvertisingIdCollection(bool enabled) {
  script.Record("EnableAdvertisingIdCollection", {enabled ? "true" : "false"});
}

void FakeAnalytics::SendScreenView(const std::string& name, const std::map<std::string, std::string>& params) {
  std::vector<std::string> args{name};
  // The map iterates by key, so b=2 inserted before a=1 is still recorded as a=1, b=2.
  for (const auto& [k, v] : params) args.push_back(k + "=" + v);
  script.Record("SendScreenView", std::move(args));
}

void FakeAnalytics::SendEvent(const std::string& category, const std::string& action, const std::string& label,
                              std::optional<double> value) {
  // Default stream formatting applies: 2.0 is recorded as "2" and 1234567 as "1.23457e+06".
  std::ostringstream v;
  if (value) v << *value;
  script.Record("SendEvent", {category, action, label, v.str()});
}

}  // namespace platform::services::fakes
