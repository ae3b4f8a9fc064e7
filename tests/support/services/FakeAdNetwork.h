// Scripted ad network for tests. Start returns startSucceeds. "Load" success marks the placement
// available and sends LOADED; failure (data: int code) sends LOAD_FAILED. "Play" success sends
// STARTED and then plays "PlayEnd" (success: FINISHED and HIDDEN; silence: the ad never ends);
// "Play" failure sends LOAD_FAILED.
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

  bool startSucceeds = true;
  bool started = false;
  std::set<std::string> available;
  Script script;
};

}  // namespace platform::services::fakes
