// Scroll physics of one axis.
#include "platform/controls/detail/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace platform::controls::detail {
namespace {

constexpr double kMinVelocity = 0.02;       // points per ms; slower throws stop
constexpr double kVelocityWindowMs = 100;   // the release velocity looks this far back
constexpr double kEdgeDeceleration = 0.98;  // past an edge a throw slows down fast
constexpr double kPageThrowVelocity = 0.3;  // a flick this fast goes to the next page

double QuadOut(double t) { return -t * (t - 2); }

}  // namespace

double ScrollAxis::Elastic(double raw) const {
  if (raw < 0) return raw * elasticity;
  if (raw > max) return max + (raw - max) * elasticity;
  return raw;
}

void ScrollAxis::BeginDrag(double fingerAt, double nowMs) {
  mode = Mode::None;
  velocity = 0;
  dragStartFinger = fingerAt;
  dragStartPosition = position;
  samples.clear();
  samples.push_back({nowMs, position});
}

void ScrollAxis::Drag(double fingerAt, double nowMs) {
  if (!enabled) return;
  // Undo the elastic share of the start so that a drag that began past an edge does not jump.
  double start = dragStartPosition;
  if (start < 0) start /= elasticity;
  if (start > max) start = max + (start - max) / elasticity;
  position = Elastic(start - (fingerAt - dragStartFinger));
  samples.push_back({nowMs, position});
  while (samples.size() > 2 && nowMs - samples.front().ms > kVelocityWindowMs) samples.pop_front();
}

void ScrollAxis::Release(double nowMs) {
  velocity = 0;
  if (!samples.empty() && nowMs - samples.back().ms <= kVelocityWindowMs) {
    const Sample& first = samples.front();
    const Sample& last = samples.back();
    if (last.ms > first.ms) velocity = (last.position - first.position) / (last.ms - first.ms);
  }
  samples.clear();
  if (!enabled) return;
  if (pageSize > 0) {
    double index = std::floor(position / pageSize + 0.5);
    if (velocity > kPageThrowVelocity) index = std::floor(position / pageSize) + 1;
    if (velocity < -kPageThrowVelocity) index = std::ceil(position / pageSize) - 1;
    double lastPage = std::ceil(max / pageSize);
    EaseTo(std::min(max, std::clamp(index, 0.0, lastPage) * pageSize), pageThrowMs);
    return;
  }
  if (OutOfRange()) {
    EaseTo(NearestEdge(), elasticSnapMs);
  } else if (std::abs(velocity) >= kMinVelocity) {
    mode = Mode::Throw;
  }
}

void ScrollAxis::EaseTo(double target, double durationMs) {
  if (durationMs <= 0) {
    position = target;
    mode = Mode::None;
    return;
  }
  mode = Mode::Ease;
  from = position;
  to = target;
  elapsed = 0;
  duration = durationMs;
}

bool ScrollAxis::Step(double passedMs) {
  if (passedMs <= 0) return Moving();
  if (mode == Mode::Ease) {
    elapsed += passedMs;
    double t = std::min(1.0, elapsed / duration);
    position = from + (to - from) * QuadOut(t);
    if (t >= 1) mode = Mode::None;
  } else if (mode == Mode::Throw) {
    double rate = OutOfRange() ? kEdgeDeceleration : decelerationRate;
    double decay = std::pow(rate, passedMs);
    // The exact distance of an exponentially slowing throw over the step.
    position += velocity * (decay - 1) / std::log(rate);
    velocity *= decay;
    if (std::abs(velocity) < kMinVelocity) {
      velocity = 0;
      mode = Mode::None;
      if (OutOfRange()) EaseTo(NearestEdge(), elasticSnapMs);
    }
  }
  return Moving();
}

void ScrollAxis::Clamp() {
  if (!Moving()) position = std::clamp(position, 0.0, std::max(0.0, max));
}

}  // namespace platform::controls::detail
