// A stage of 711 x 400 points on a window of the same size, the frame juggler, and pop-ups that
// record what the manager does to them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/app/StageHost.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/popups/PopUpManager.h"

namespace popups_test {

using Log = std::vector<std::string>;

// Both a sprite and an IPopUp, because the manager refuses a pop-up that is no display object. It
// only notes the calls it gets, so any change on the layer is the manager's doing.
class RecordingPopUp : public platform::display::Sprite, public vodurozarorezi::popups::IPopUp {
 public:
  RecordingPopUp(std::string popupName, double width, double height, std::shared_ptr<Log> sharedLog)
      : log(std::move(sharedLog)) {
    name = std::move(popupName);
    // The quad gives the sprite its bounds, which the manager measures when the options lack a
    // size.
    AddChild(std::make_shared<platform::display::Quad>(width, height, 0xCCCCCC));
  }
  void Dispose() override {
    // Logged before the base class tears the sprite down, while the name is still intact.
    log->push_back(name + ".Dispose");
    Sprite::Dispose();
  }
  void ForceClose() override { log->push_back(name + ".ForceClose"); }

 private:
  // Shared with the fixture, so calls on several pop-ups and manager events fall into one ordered
  // list.
  std::shared_ptr<Log> log;
};

inline platform::runtime::Application::Options Window() {
  auto options = harness::Harness::DefaultOptions();
  options.width = 711;
  options.height = 400;
  return options;
}

// The manager is static, so each test hands it a fresh layer and resets it afterwards; otherwise
// stacks and listeners would carry over into the next test.
class PopUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixes the default padding at 10, on which the expected scales depend.
    vodurozarorezi::popups::PopUpOptions::SetDeviceScale(1);
    host = std::make_unique<platform::app::StageHost>(h.App(), 711, 400);
    hookup = std::make_unique<platform::app::JugglerHookup>(h.App());
    layer = std::make_shared<platform::display::Sprite>();
    host->GetStage()->AddChild(layer);
    Manager::SetAddToContainer(layer);
  }
  void TearDown() override {
    // Runs while the layer and the juggler still exist, since members are destroyed only after
    // TearDown.
    Manager::Reset();
    vodurozarorezi::popups::PopUpOptions::SetDeviceScale(std::nullopt);
  }

  using Manager = vodurozarorezi::popups::PopUpManager;
  using Options = vodurozarorezi::popups::PopUpOptions;

  std::shared_ptr<RecordingPopUp> Make(const std::string& popupName, double width = 300, double height = 200) {
    return std::make_shared<RecordingPopUp>(popupName, width, height, log);
  }
  // With these options opening and closing finish inside the call, so no frames need stepping.
  // Each call makes a new object because the manager stores the private shade in it.
  static std::shared_ptr<Options> NoAnimation() {
    auto o = std::make_shared<Options>();
    o->AnimationType = "";
    return o;
  }
  // Records the manager's events into the log.
  void ListenToManager() {
    for (const auto* type : {"popup_before_open", "popup_open", "popup_close"}) {
      Manager::addEventListener(type, [this, type](platform::core::Event& e) {
        EXPECT_EQ(e.params.type(), typeid(bool));
        log->push_back(type);
      });
    }
  }
  int IndexOf(const platform::display::DisplayObject* object) const { return layer->GetChildIndex(object); }
  void Seconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame, as the division can land just below a whole number:
    // 0.55 s gives 11 frames of 50 ms.
    const int frames = static_cast<int>(seconds / 0.05 + 0.5);
    h.Step(frames, 50);
  }

  // Declared first, so it is destroyed last: the host and the hookup are built on its application.
  harness::Harness h{Window()};
  std::unique_ptr<platform::app::StageHost> host;
  std::unique_ptr<platform::app::JugglerHookup> hookup;
  std::shared_ptr<platform::display::Sprite> layer;
  std::shared_ptr<Log> log = std::make_shared<Log>();
};

}  // namespace popups_test
