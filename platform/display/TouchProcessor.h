// Turns raw touches (stage coordinates) into Touch objects and "touch" events on display
// objects. Began fixes the target by hit testing the stage; moved, stationary and ended go to
// that target. Every touch that changes in one Advance is delivered together, one event per
// target. A tap that begins within 300 ms and 25 points of the last one counts up tapCount. Multi-touch simulation:
// while it is on, a second touch mirrors the mouse around the stage centre (began with the mouse, moving opposite to
// it). IgnoreInput drops every touch.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/display/Touch.h"

namespace platform::display {

class TouchProcessor {
 public:
  explicit TouchProcessor(Stage& stage);

  // Queues a touch at stage coordinates; delivered at the next Advance.
  void Enqueue(std::int64_t id, TouchPhase phase, double globalX, double globalY);
  // Delivers what was queued. Touches that were down and did not change get stationary.
  void Advance();

  bool IgnoreInput() const { return ignoreInput; }
  // Turning it on also ends every touch that is down (their targets get ended).
  void SetIgnoreInput(bool value);
  bool SimulateMultitouch() const { return simulateMultitouch; }
  void SetSimulateMultitouch(bool value) { simulateMultitouch = value; }

  // Touches currently down.
  const std::vector<Touch>& CurrentTouches() const { return current; }
  // Ends every touch (deactivation, lost focus).
  void CancelTouches();

  static constexpr std::int64_t SIMULATED_ID = -1000;

 private:
  struct Queued {
    std::int64_t id;
    TouchPhase phase;
    double x, y;
  };
  void Process(const std::vector<Queued>& batch);
  void Deliver(std::vector<std::int64_t> changedIds);
  Touch* Find(std::int64_t id);

  Stage& stage;
  std::vector<Queued> queue;
  std::vector<Touch> current;
  bool ignoreInput = false;
  bool simulateMultitouch = false;
  double lastTapTime = -1e18;
  double lastTapX = 0, lastTapY = 0;
  int lastTapCount = 0;
};

}  // namespace platform::display
