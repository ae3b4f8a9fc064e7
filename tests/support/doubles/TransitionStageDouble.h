// The match as the season transition sees it, writing every call into a shared log ("started 0",
// "changing 1", "swap", "load", "set up", "in cloud ready", "ready", "finish"), with the cloud's
// calls of CloudStageDouble ("touchable 0", "walk 0 5,6", ...). A load completes when the test
// calls Loaded. It must live in a std::shared_ptr.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CloudStageDouble.h"
#include "vodurozarorezi/hedgewick/stages/transitions/ITransitionStage.h"

namespace doubles {

class TransitionStageDouble
    : public CloudStageDoubleOf<vodurozarorezi::hedgewick::stages::transitions::ITransitionStage> {
 public:
  explicit TransitionStageDouble(std::vector<std::string>& sharedLog)
      : CloudStageDoubleOf(&sharedLog), log(sharedLog) {}

  void SetGameStarted(bool value) override { log.push_back("started " + std::to_string(value)); }
  void SetMapChanging(bool value) override { log.push_back("changing " + std::to_string(value)); }
  std::int32_t CurrentYear() const override { return year; }
  std::vector<std::shared_ptr<vodurozarorezi::hedgewick::info::PlayerInfo>> AllPlayersInfo() const override {
    return players;
  }
  void SetCurrentStageMap() override { log.push_back("swap"); }
  void LoadCurrentMap(std::function<void()> loaded) override {
    log.push_back("load");
    pendingLoad = std::move(loaded);
  }
  void SetCurrentMap() override { log.push_back("set up"); }
  void StageInCloudReady() override { log.push_back("in cloud ready"); }
  void StageReady() override { log.push_back("ready"); }
  void SendStageFinish() override { log.push_back("finish"); }

  // The season's files are in.
  void Loaded() {
    auto call = std::move(pendingLoad);
    if (call) call();
  }

  std::vector<std::string>& log;
  std::int32_t year = 1;
  std::vector<std::shared_ptr<vodurozarorezi::hedgewick::info::PlayerInfo>> players;
  std::function<void()> pendingLoad;
};

}  // namespace doubles
