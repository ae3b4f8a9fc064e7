// A view of 800 x 400 on the headless application, its frame juggler and a fresh animation clock,
// for the tests of movers and of the view: objects are stepped by hand with UpdatePosition,
// delayed calls and tweens by advancing the juggler.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ViewFixture.h"
#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/isoengine/IsoView.h"

namespace vodurozarorezi::isoengine::fixture {

using platform::display::Point;

// The top vertex of a cell on a map of tile width 64.
inline Point Node(double column, double row) {
  Point p{column * 64, row * 64};
  IsoUtils::cartToIso(p, 2);
  return p;
}

class MoverFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Ready());
    armature::AnimationClock::Install(animationClock);
  }
  void TearDown() override {
    view->Dispose();
    armature::AnimationClock::Install(nullptr);
  }

  void Show(std::shared_ptr<IsoMapInfo> info) {
    map = std::move(info);
    view->SetMapInfo(map);
  }
  std::shared_ptr<IsoLayerInfo> Collision() const { return map->GetLayerInfoByName("collision"); }
  // An object on the map's collision layer, added to the view, standing on a cell's top vertex
  // (its first update puts it on that cell).
  template <class T = IsoObject>
  std::shared_ptr<T> Place(const std::string& id, Point cell) {
    auto object = std::make_shared<T>(id, 0, Collision());
    view->AddObject(object);
    object->MoveToTileNow(*map, cell);
    return object;
  }
  bool Step(IsoObject& object, double ms) { return object.UpdatePosition(*map, ms); }
  void Wait(double seconds) { hookup.GetJuggler().AdvanceTime(seconds); }

  harness::Harness h;
  platform::app::JugglerHookup hookup{h.App()};
  std::shared_ptr<platform::skeleton::WorldClock> animationClock = std::make_shared<platform::skeleton::WorldClock>();
  std::shared_ptr<IsoView> view = std::make_shared<IsoView>(800, 400);
  std::shared_ptr<IsoMapInfo> map;
};

}  // namespace vodurozarorezi::isoengine::fixture
