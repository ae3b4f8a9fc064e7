// Shared pieces of the service tests: a manual clock with an answer queue to step, an event
// recorder, and taps on overlay buttons found by name.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/ManualClock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/services/AnswerQueue.h"
#include "platform/services/local/OverlayLayer.h"

namespace services_test {

struct Recorded {
  std::string type;
  std::any params;
};

// Records every event of the given types sent by a dispatcher.
class EventLog {
 public:
  void Listen(platform::core::EventDispatcher& dispatcher, const std::vector<std::string>& types);
  std::vector<std::string> Types() const;
  const std::vector<Recorded>& Events() const { return events; }
  template <class T>
  const T& ParamsAt(std::size_t i) const {
    return std::any_cast<const T&>(events.at(i).params);
  }
  void Clear() { events.clear(); }

 private:
  std::vector<Recorded> events;
};

// Installs a manual clock and the Android profile for the test's lifetime.
class ServiceClock {
 public:
  ServiceClock();
  ~ServiceClock();
  // Moves the clock and delivers what is due.
  void Step(double ms);
  platform::core::ManualClock& Clock() { return *clock; }
  platform::services::AnswerQueue queue;

 private:
  std::shared_ptr<platform::core::ManualClock> clock;
};

// An overlay layer over a headless parent of 1280 x 720 points.
struct HeadlessOverlay {
  explicit HeadlessOverlay(platform::services::AnswerQueue& queue);
  std::shared_ptr<platform::display::Sprite> parent = std::make_shared<platform::display::Sprite>();
  std::shared_ptr<platform::services::local::OverlayLayer> layer;
};

std::shared_ptr<platform::display::DisplayObject> FindByName(platform::display::DisplayObject& root,
                                                             const std::string& name);
// A touch that begins and ends on the named object; false when it is not there.
bool Press(platform::display::DisplayObject& root, const std::string& name);

}  // namespace services_test
