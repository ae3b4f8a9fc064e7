// One axis of a scroll container: the position within [0, max], dragging with elastic edges, the
// throw after a release (an exponential slow-down, the same for every frame rate), the snap back
// from past an edge and eased moves to a position. Times are milliseconds.
#pragma once

#include <deque>

namespace platform::controls::detail {

class ScrollAxis {
 public:
  double position = 0;
  double max = 0;
  bool enabled = true;

  // Settings, copied from the container before each use.
  double decelerationRate = 0.998;  // of the velocity per millisecond
  double elasticity = 0.33;         // share of the finger's movement past an edge
  double elasticSnapMs = 500;
  double pageSize = 0;  // > 0 snaps to pages
  double pageThrowMs = 500;

  void BeginDrag(double fingerAt, double nowMs);
  // The finger is at `fingerAt` (moving the finger forward moves the content back).
  void Drag(double fingerAt, double nowMs);
  // Starts the throw, the snap back or the page snap.
  void Release(double nowMs);
  void EaseTo(double target, double durationMs);
  void Stop() { mode = Mode::None; }
  // Returns true while it moves.
  bool Step(double passedMs);
  bool Moving() const { return mode != Mode::None; }
  // Keeps the position within the range (a resize); not while it moves.
  void Clamp();
  double Velocity() const { return velocity; }

 private:
  enum class Mode { None, Throw, Ease };
  struct Sample {
    double ms;
    double position;
  };

  double Elastic(double raw) const;
  double NearestEdge() const { return position < 0 ? 0 : (position > max ? max : position); }
  bool OutOfRange() const { return position < 0 || position > max; }

  Mode mode = Mode::None;
  double velocity = 0;  // points per millisecond
  double dragStartFinger = 0;
  double dragStartPosition = 0;
  std::deque<Sample> samples;
  double from = 0, to = 0, elapsed = 0, duration = 0;
};

}  // namespace platform::controls::detail
