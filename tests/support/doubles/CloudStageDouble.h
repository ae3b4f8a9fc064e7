// The running match as the cloud transition sees it: a plain sprite for its display, the HUD it
// is given, the season map, and a log of every view and hero call ("zoom 0.35 2000", "camera
// 2000", "alpha 0", "touchable 0", "put 1 3,4", "walk 0 5,6"), its own or one it is given. Heroes
// arrive when the test calls Arrive. Hand it to the cloud in a std::shared_ptr. CloudStageDoubleOf
// is the same for an interface that extends the cloud's (the season transition's).
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "vodurozarorezi/hedgewick/stages/transitions/ICloudStage.h"

namespace doubles {

template <class Interface>
class CloudStageDoubleOf : public Interface {
 public:
  using TilePoint = vodurozarorezi::hedgewick::stages::spawns::TilePoint;

  // With a log, every call is written there instead of into its own.
  explicit CloudStageDoubleOf(std::vector<std::string>* sharedLog = nullptr)
      : calls(sharedLog ? *sharedLog : ownCalls) {}

  struct Hero {
    std::int32_t position = 0;
    bool onMap = true;
    std::function<void()> arrived;
  };

  std::shared_ptr<platform::display::DisplayObjectContainer> StageDisplay() override { return display; }
  std::shared_ptr<vodurozarorezi::hedgewick::stages::hud::HudUI> Hud() override { return hud; }
  void SetTouchable(bool value) override { Log("touchable " + std::to_string(value)); }
  std::shared_ptr<vodurozarorezi::hedgewick::stages::stagemap::StageMapBase> CurrentStageMap() const override {
    return map;
  }
  double MapZoom() const override { return mapZoom; }
  bool IsTutorialRunning() const override { return tutorial; }

  void ZoomView(double zoom, double ms) override {
    std::ostringstream line;
    line << "zoom " << zoom << " " << ms;
    Log(line.str());
  }
  void MoveCameraToHouse(double ms) override {
    std::ostringstream line;
    line << "camera " << ms;
    Log(line.str());
  }
  void SetUseObjectAlpha(bool value) override { Log("alpha " + std::to_string(value)); }

  std::size_t HeroCount() const override { return heroes.size(); }
  std::int32_t HeroPosition(std::size_t hero) const override { return heroes.at(hero).position; }
  bool HeroOnMap(std::size_t hero) const override { return heroes.at(hero).onMap; }
  void PutHeroOnTile(std::size_t hero, TilePoint tile) override {
    heroes.at(hero).onMap = true;
    Log("put " + std::to_string(hero) + " " + Tile(tile));
  }
  void WalkHeroToTile(std::size_t hero, TilePoint tile, std::function<void()> arrived) override {
    heroes.at(hero).arrived = std::move(arrived);
    Log("walk " + std::to_string(hero) + " " + Tile(tile));
  }
  // The hero reaches the tile he was sent to.
  void Arrive(std::size_t hero) {
    auto call = std::move(heroes.at(hero).arrived);
    if (call) call();
  }

  void Log(const std::string& line) { calls.push_back(line); }
  static std::string Tile(TilePoint tile) { return std::to_string(tile.x) + "," + std::to_string(tile.y); }

  std::shared_ptr<platform::display::Sprite> display = std::make_shared<platform::display::Sprite>();
  std::shared_ptr<vodurozarorezi::hedgewick::stages::hud::HudUI> hud;
  std::shared_ptr<vodurozarorezi::hedgewick::stages::stagemap::StageMapBase> map;
  double mapZoom = 0.75;
  bool tutorial = false;
  std::vector<Hero> heroes;
  std::vector<std::string> ownCalls;
  std::vector<std::string>& calls;
};

using CloudStageDouble = CloudStageDoubleOf<vodurozarorezi::hedgewick::stages::transitions::ICloudStage>;

}  // namespace doubles
