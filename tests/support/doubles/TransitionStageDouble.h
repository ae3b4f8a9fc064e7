// The match as the season transition sees it, writing every call into a shared log ("started 0",
// "changing 1", "touchable 0", "swap", "load", "set up", "in cloud ready", "ready", "finish").
// A load completes when the test calls Loaded.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/stages/transitions/ITransitionStage.h"

namespace doubles {

class TransitionStageDouble : public vodurozarorezi::hedgewick::stages::transitions::ITransitionStage {
 public:
  explicit TransitionStageDouble(std::vector<std::string>& sharedLog) : log(sharedLog) {}

  void SetGameStarted(bool value) override { log.push_back("started " + std::to_string(value)); }
  void SetMapChanging(bool value) override { log.push_back("changing " + std::to_string(value)); }
  void SetTouchable(bool value) override { log.push_back("touchable " + std::to_string(value)); }
  std::shared_ptr<vodurozarorezi::hedgewick::stages::stagemap::StageMapBase> CurrentStageMap() const override {
    return map;
  }
  std::int32_t CurrentYear() const override { return year; }
  bool IsTutorialRunning() const override { return tutorial; }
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
  std::shared_ptr<vodurozarorezi::hedgewick::stages::stagemap::StageMapBase> map;
  std::int32_t year = 1;
  bool tutorial = false;
  std::vector<std::shared_ptr<vodurozarorezi::hedgewick::info::PlayerInfo>> players;
  std::function<void()> pendingLoad;
};

}  // namespace doubles
