// The scripted ad network.
#include "support/services/FakeAdNetwork.h"

namespace platform::services::fakes {

namespace {
// Turns scripted answers into the ad events a listener would get, recording each call before
// acting on it. A loaded placement enters the available set and leaves it when its play begins. A
// failure's data becomes the event's code through an exact type match, so empty data, or a number
// held as a long, counts as NO_FILL. The callbacks hold a bare pointer to the fake, which must
// therefore outlive any answer still to be delivered.
int CodeOf(const std::any& data) {
  const auto* code = std::any_cast<int>(&data);
  return code != nullptr ? *code : AdNetworkEvent::NO_FILL;
}
}  // namespace

bool FakeAdNetwork::Start(const std::string& key, const std::vector<std::string>& placementIds) {
  // The key goes first, then the placements in order: key "k" with "a" and "b" is recorded as "k",
  // "a", "b".
  std::vector<std::string> args{key};
  args.insert(args.end(), placementIds.begin(), placementIds.end());
  script.Record("Start", std::move(args));
  started = startSucceeds;
  return started;
}

void FakeAdNetwork::Load(const std::string& placement) {
  script.Record("Load", {placement});
  script.Deliver(
      script.Next("Load"),
      [this, placement](const std::any&) {
        available.insert(placement);
        DispatchEventWith(AdNetworkEvent::LOADED, false, AdAnswer{placement, 0});
      },
      [this, placement](const std::any& data) {
        DispatchEventWith(AdNetworkEvent::LOAD_FAILED, false, AdAnswer{placement, CodeOf(data)});
      });
}

void FakeAdNetwork::Play(const std::string& placement) {
  script.Record("Play", {placement});
  script.Deliver(
      script.Next("Play"),
      [this, placement](const std::any&) {
        // Erased before STARTED goes out, so a listener asking during that event already finds the
        // placement unavailable. A failed play leaves it in the set.
        available.erase(placement);
        DispatchEventWith(AdNetworkEvent::STARTED, false, AdAnswer{placement, 0});
        // The ending is drawn only once the play has succeeded, so a failed play uses up no
        // "PlayEnd" answer.
        script.Deliver(
            script.Next("PlayEnd"),
            [this, placement](const std::any&) {
              DispatchEventWith(AdNetworkEvent::FINISHED, false, AdAnswer{placement, 0});
              DispatchEventWith(AdNetworkEvent::HIDDEN, false, AdAnswer{placement, 0});
            },
            [this, placement](const std::any&) {
              DispatchEventWith(AdNetworkEvent::HIDDEN, false, AdAnswer{placement, 0});
            });
      },
      [this, placement](const std::any& data) {
        DispatchEventWith(AdNetworkEvent::LOAD_FAILED, false, AdAnswer{placement, CodeOf(data)});
      });
}

void FakeAdNetwork::SetPlayConfig(const AdPlayConfig& config) {
  script.Record("SetPlayConfig");
  playConfig = config;
}

}  // namespace platform::services::fakes
