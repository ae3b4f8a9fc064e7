// Scripted ad network for tests. Start returns startSucceeds. "Load" success marks the placement
// available and sends LOADED; failure (data: int code) sends LOAD_FAILED. "Play" success sends
// STARTED and then plays "PlayEnd" (success: FINISHED and HIDDEN; failure: HIDDEN alone, the ad
// closed early; silence: the ad never ends); "Play" failure sends LOAD_FAILED. SetPlayConfig keeps
// the configuration.
#pragma once

#include <set>

#include "platform/services/IAdNetwork.h"
#include "support/services/Script.h"

namespace platform::services::fakes {

class FakeAdNetwork : public IAdNetwork {
 public:
  explicit FakeAdNetwork(AnswerQueue& queue) : script(queue) {}

  bool Start(const std::string& key, const std::vector<std::string>& placementIds) override;
  bool IsStarted() const override { return started; }
  void Load(const std::string& placement) override;
  bool IsAdAvailable(const std::string& placement) const override { return available.contains(placement); }
  void Play(const std::string& placement) override;
  void SetPlayConfig(const AdPlayConfig& config) override;

  bool startSucceeds = true;
  bool started = false;
  std::set<std::string> available;
  AdPlayConfig playConfig;
  Script script;
};

}  // namespace platform::services::fakes
