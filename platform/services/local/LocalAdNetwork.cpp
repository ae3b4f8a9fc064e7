// The local ad network: loads on the shared clock, the house ad, the network's notifications.
#include "platform/services/local/LocalAdNetwork.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Trace.h"

namespace platform::services::local {

// Simulates a video-ad network by moving placements from loading to loaded and then into a single
// playing panel, with results sent as events through Later. Start has to succeed first, or Load
// and Play answer ERROR_UNAVAILABLE. Play uses up the loaded ad and shows the panel, Tick counts
// it down, and Close and Skip both end in EndPlay, which loads the placements named at Start
// again.
LocalAdNetwork::LocalAdNetwork(std::string n, LocalAdNetworkSettings s, std::shared_ptr<OverlayLayer> o, AnswerQueue& q)
    : LocalService(q), settings(s), name(std::move(n)), overlay(std::move(o)) {}

// The overlay is shared and can outlive this object, while the panel's close action captures this,
// so a panel still showing is taken down here.
LocalAdNetwork::~LocalAdNetwork() {
  if (panel) overlay->Hide(panel);
}

bool LocalAdNetwork::Start(const std::string&, const std::vector<std::string>& placementIds) {
  // The key and placement ids are secrets of the outside network: never traced.
  // Off a phone the network's extension does not exist.
  started = settings.available && OnDevice();
  if (!started) {
    core::Trace("services: ad network " + name + (OnDevice() ? " is set unavailable" : " is not on this device"));
    return false;
  }
  // Placements named at start are cached by the network itself, as video networks do.
  autoPlacements.insert(placementIds.begin(), placementIds.end());
  for (const auto& placement : placementIds) Load(placement);
  return true;
}

void LocalAdNetwork::Fail(const std::string& placement, int code) {
  Later(0, [this, placement, code] {
    DispatchEventWith(AdNetworkEvent::LOAD_FAILED, false, AdAnswer{placement, code});
  });
}

void LocalAdNetwork::Load(const std::string& placement) {
  if (!started) return Fail(placement, AdNetworkEvent::ERROR_UNAVAILABLE);
  if (settings.failing) return Fail(placement, AdNetworkEvent::NO_FILL);
  // An ad that is already loaded is announced again without waiting loadDelayMs, so a repeated
  // request still gets its answer.
  if (loaded.contains(placement)) {
    Later(0, [this, placement] { DispatchEventWith(AdNetworkEvent::LOADED, false, AdAnswer{placement, 0}); });
    return;
  }
  if (!loading.insert(placement).second) return;  // the load under way answers
  Later(settings.loadDelayMs, [this, placement] {
    loading.erase(placement);
    // settings is public and can change during the delay, so failing is checked again before the
    // ad counts as loaded.
    if (settings.failing) {
      DispatchEventWith(AdNetworkEvent::LOAD_FAILED, false, AdAnswer{placement, AdNetworkEvent::NO_FILL});
      return;
    }
    loaded.insert(placement);
    DispatchEventWith(AdNetworkEvent::LOADED, false, AdAnswer{placement, 0});
  });
}

bool LocalAdNetwork::IsAdAvailable(const std::string& placement) const {
  return started && !settings.failing && loaded.contains(placement);
}

void LocalAdNetwork::Play(const std::string& placement) {
  if (!started) return Fail(placement, AdNetworkEvent::ERROR_UNAVAILABLE);
  // One ad plays at a time: a Play while a panel is showing answers NO_FILL and leaves the loaded
  // ad in place.
  if (settings.failing || panel || !loaded.contains(placement)) return Fail(placement, AdNetworkEvent::NO_FILL);
  loaded.erase(placement);
  playing = placement;
  panel = std::make_shared<HouseAdPanel>(overlay->Width(), overlay->Height(), "The hedgehog needs you. Play now!",
                                         settings.videoSeconds, [this] { Close(); });
  overlay->Show(panel);
  Later(0, [this, placement] { DispatchEventWith(AdNetworkEvent::STARTED, false, AdAnswer{placement, 0}); });
  endMs = core::Clock::Current().NowMs() + settings.videoSeconds * 1000.0;
  if (settings.videoSeconds > 0) Later(1000, [this] { Tick(); });
}

void LocalAdNetwork::Tick() {
  if (!panel) return;
  // From the clock, so a long frame does not slow the countdown down.
  double left = endMs - core::Clock::Current().NowMs();
  int seconds = left > 0 ? static_cast<int>(std::ceil(left / 1000)) : 0;
  panel->SetRemaining(seconds);
  // Waits only until the next whole second, so a late tick does not shift the later ones. With 5
  // seconds, a tick 1300 ms after the start has 3700 ms left, shows 4 and waits 3700 - 3000 = 700
  // ms.
  if (seconds > 0) Later(left - (seconds - 1) * 1000.0, [this] { Tick(); });
}

void LocalAdNetwork::Close() {
  if (!panel || panel->Remaining() > 0) return;
  EndPlay(true);
}

void LocalAdNetwork::Skip() {
  if (panel) EndPlay(false);
}

void LocalAdNetwork::EndPlay(bool watched) {
  overlay->Hide(panel);
  panel.reset();
  auto placement = playing;
  playing.clear();
  // Play took the placement out of loaded, so this starts a real load with its full delay.
  if (autoPlacements.contains(placement)) Load(placement);
  Later(0, [this, placement, watched] {
    if (watched) DispatchEventWith(AdNetworkEvent::FINISHED, false, AdAnswer{placement, 0});
    DispatchEventWith(AdNetworkEvent::HIDDEN, false, AdAnswer{placement, 0});
  });
}

}  // namespace platform::services::local
