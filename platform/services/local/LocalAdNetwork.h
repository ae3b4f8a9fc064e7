// A video-ad network of the app. Loading a placement makes an ad available after loadDelayMs (the
// placements named at Start are loaded by the network itself, and each again after it played);
// playing one shows the full-screen house ad with a countdown of videoSeconds and a close button at
// its end, sending STARTED when it shows and FINISHED then HIDDEN when it is closed (HIDDEN alone
// when the player skips it before its end). The network's
// setting can make it unavailable (it does not start, so every request fails at once) or failing
// (it starts, but every load and play answers LOAD_FAILED at once), so the game's fallback chain
// runs without a network.
#pragma once

#include <memory>
#include <set>

#include "platform/services/IAdNetwork.h"
#include "platform/services/local/OverlayLayer.h"
#include "platform/services/local/detail/HouseAdPanel.h"
#include "platform/services/local/detail/LocalService.h"

namespace platform::services::local {

struct LocalAdNetworkSettings {
  bool available = true;
  bool failing = false;
  double loadDelayMs = 500;
  int videoSeconds = 5;
};

class LocalAdNetwork : public IAdNetwork, public LocalService {
 public:
  LocalAdNetwork(std::string name, LocalAdNetworkSettings settings, std::shared_ptr<OverlayLayer> overlay,
                 AnswerQueue& queue = AnswerQueue::Main());
  ~LocalAdNetwork() override;

  bool Start(const std::string& key, const std::vector<std::string>& placementIds) override;
  bool IsStarted() const override { return started; }
  void Load(const std::string& placement) override;
  bool IsAdAvailable(const std::string& placement) const override;
  void Play(const std::string& placement) override;

  void SetPlayConfig(const AdPlayConfig& config) override { playConfig = config; }
  const AdPlayConfig& PlayConfig() const { return playConfig; }

  // The close button's action; does nothing before the countdown has ended.
  void Close();
  // The player closes the ad before its end (the back key): HIDDEN alone, the ad not watched.
  void Skip();
  HouseAdPanel* Panel() const { return panel.get(); }
  const std::string& Name() const { return name; }

  LocalAdNetworkSettings settings;

 private:
  void Fail(const std::string& placement, int code);
  void Tick();
  void EndPlay(bool watched);

  std::string name;
  std::shared_ptr<OverlayLayer> overlay;
  bool started = false;
  std::set<std::string> loaded;
  std::set<std::string> loading;
  std::set<std::string> autoPlacements;
  std::shared_ptr<HouseAdPanel> panel;
  std::string playing;
  AdPlayConfig playConfig;
  double endMs = 0;
};

}  // namespace platform::services::local
