/*
 * Plays one ad at a time by walking an ordered list of networks. A show request resets the shared
 * flags and calls TryNetwork, which plays a ready ad or starts a load and returns. Network events
 * then drive the rest: OnNetworkEvent plays the loaded ad, moves to the next network or begins the
 * end. A show ends in Finish, reached from the delay timer, the time limit or the end of the list.
 * StartNetworks has to run first, since it fills the order.
 */
#include "vodurozarorezi/hedgewick/app/local/LocalAdsManager.h"

#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"

namespace vodurozarorezi::hedgewick::app::local {

using platform::services::AdAnswer;
using platform::services::AdNetworkEvent;

LocalAdsManager::LocalAdsManager(std::map<std::string, std::shared_ptr<platform::services::IAdNetwork>> all)
    : networks(std::move(all)) {
  for (const auto& [name, network] : networks) {
    for (const auto& type : {AdNetworkEvent::LOADED, AdNetworkEvent::LOAD_FAILED, AdNetworkEvent::STARTED,
                             AdNetworkEvent::FINISHED, AdNetworkEvent::HIDDEN}) {
      // The name and type are captured by value because the callback outlives this loop.
      network->AddEventListener(
          type,
          [this, name = name, type](platform::core::Event& e) { OnNetworkEvent(name, type, e.Params<AdAnswer>()); }, 0,
          this);
    }
  }
}

LocalAdsManager::~LocalAdsManager() {
  for (const auto& [name, network] : networks) network->RemoveEventListenersOf(this);
  // The timer callbacks capture this, so they must not tick after destruction.
  if (limit) limit->Stop();
  if (finish) finish->Stop();
}

std::shared_ptr<platform::core::Timer> LocalAdsManager::After(double ms, std::function<void()> call) {
  auto timer = std::make_shared<platform::core::Timer>(ms, 1);
  timer->AddEventListener(platform::core::TimerEvent::TIMER,
                          [call = std::move(call)](platform::core::Event&) { call(); });
  timer->Start();
  return timer;
}

void LocalAdsManager::StartNetworks(const std::string& vungleAppId, const std::vector<std::string>& placements,
                                    const std::string& appLovinSdkKey, const std::vector<std::string>& defaultOrder) {
  vunglePlacements = placements;
  order = defaultOrder;
  if (auto vungle = networks.find(AD_NETWORK_VUNGLE); vungle != networks.end())
    vungle->second->Start(vungleAppId, placements);
  if (auto appLovin = networks.find(AD_NETWORK_APPLOVIN); appLovin != networks.end())
    appLovin->second->Start(appLovinSdkKey, {});
}

std::string LocalAdsManager::KeyFor(const std::string& network) const {
  return network == AD_NETWORK_VUNGLE ? placement : adType;
}

void LocalAdsManager::CacheInterstitialAd(const std::string& type) {
  for (const auto& name : order) {
    auto found = networks.find(name);
    // Preloading involves only the first started network in the order that is not Vungle; the
    // return below ends the search even if its ad is already there.
    if (found == networks.end() || !found->second->IsStarted() || name == AD_NETWORK_VUNGLE) continue;
    if (!found->second->IsAdAvailable(type)) found->second->Load(type);
    return;
  }
}

void LocalAdsManager::LoadInGameVideoAds() {
  auto vungle = networks.find(AD_NETWORK_VUNGLE);
  // Index 2 is read below, so three placements are required; with a, b and c, only a and c are
  // loaded.
  if (vungle == networks.end() || !vungle->second->IsStarted() || vunglePlacements.size() < 3) return;
  for (const auto& id : {vunglePlacements[0], vunglePlacements[2]})
    if (!vungle->second->IsAdAvailable(id)) vungle->second->Load(id);
}

void LocalAdsManager::ShowInterstitialAd(const std::string& type, const std::string& name) {
  if (showing) return;
  showing = true;
  started = false;
  finishing = false;
  adType = type;
  placement = name;
  // One limit covers the whole walk, not each network: if the first fails after 3000 ms, the next
  // has 2000 ms left to start.
  limit = After(START_LIMIT_MS, [this] {
    if (showing && !started) Finish(false);
  });
  TryNetwork(0);
}

void LocalAdsManager::TryNetwork(std::size_t index) {
  // The member current is the loop variable, so it already names the network when Play or Load
  // sends an event before returning.
  for (current = index; current < order.size(); ++current) {
    auto found = networks.find(order[current]);
    if (found == networks.end() || !found->second->IsStarted()) continue;
    const std::string key = KeyFor(found->first);
    if (found->second->IsAdAvailable(key)) {
      found->second->Play(key);
    } else {
      // The walk pauses here; LOADED or LOAD_FAILED resumes it in OnNetworkEvent.
      found->second->Load(key);
    }
    return;
  }
  platform::core::Trace("ads: no network could show an ad");
  Finish(false);
}

void LocalAdsManager::OnNetworkEvent(const std::string& network, const std::string& type, const AdAnswer* answer) {
  // Only the network now being tried may change the show, so a late failure from an earlier one
  // cannot skip a step.
  if (!showing || current >= order.size() || order[current] != network) return;
  // An answer for another key, such as a preloaded placement, is ignored; an event without an
  // answer passes.
  if (answer && answer->placement != KeyFor(network)) return;
  if (type == AdNetworkEvent::LOADED && !started) {
    networks[network]->Play(KeyFor(network));
  } else if (type == AdNetworkEvent::LOAD_FAILED && !started) {
    TryNetwork(current + 1);
  } else if (type == AdNetworkEvent::STARTED && !started) {
    started = true;
    if (limit) limit->Stop();
    DispatchEventWith(AD_STARTED);
  } else if ((type == AdNetworkEvent::FINISHED || type == AdNetworkEvent::HIDDEN) && started && !finishing) {
    // FINISHED and HIDDEN can both arrive for one ad; the flag lets just the first start the
    // delay.
    finishing = true;
    finish = After(FINISH_DELAY_MS, [this] { Finish(true); });
  }
}

void LocalAdsManager::Finish(bool shown) {
  // The timers are only stopped: this may run inside one of their ticks.
  if (limit) limit->Stop();
  if (finish) finish->Stop();
  finishing = false;
  // The flags are reset before any event goes out, so a listener to the finish event can request
  // the next show at once.
  const bool wasStarted = started;
  showing = false;
  started = false;
  if (!shown) {
    if (!wasStarted) DispatchEventWith(AD_STARTED);
    DispatchEventWith(AD_FINISH, false, false);
    return;
  }
  DispatchEventWith(AD_FINISH);
}

}  // namespace vodurozarorezi::hedgewick::app::local
