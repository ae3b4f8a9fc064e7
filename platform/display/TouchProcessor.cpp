// From raw touches to touch events on display objects.
#include "platform/display/TouchProcessor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/display/TouchEvent.h"

namespace platform::display {
namespace {
// Measured from the end of the previous tap to the beginning of the next one, since lastTapTime is
// set when a touch ends.
constexpr double MULTI_TAP_MS = 300;
constexpr double MULTI_TAP_DISTANCE = 25;
}  // namespace

TouchProcessor::TouchProcessor(Stage& stage) : stage(stage) {}

void TouchProcessor::Enqueue(std::int64_t id, TouchPhase phase, double globalX, double globalY) {
  if (ignoreInput) return;
  queue.push_back({id, phase, globalX, globalY});
  // The mirrored point is the first one reflected through the stage centre: on a 320 x 480 stage,
  // (100, 50) gives (220, 430). Only id 0 is mirrored, and the copy has its own id, so both fit in
  // one batch.
  if (simulateMultitouch && id == 0)
    queue.push_back({SIMULATED_ID, phase, stage.StageWidth() - globalX, stage.StageHeight() - globalY});
}

void TouchProcessor::Advance() {
  if (ignoreInput) {
    // SetIgnoreInput raises the flag only after its ended events went out, so a listener may still
    // have queued touches by then; they are dropped here.
    queue.clear();
    return;
  }
  // A batch holds each touch id once; a second change of one id starts the next batch.
  std::vector<Queued> pending;
  // Listeners run inside Process and may call Enqueue. Swapping first sends such touches to the
  // next Advance and keeps this loop's vector unchanged.
  pending.swap(queue);
  std::vector<Queued> batch;
  for (const Queued& q : pending) {
    bool seen = std::any_of(batch.begin(), batch.end(), [&](const Queued& b) { return b.id == q.id; });
    if (seen) {
      // Began and moved of one id in the same frame become two batches. In a single batch the
      // moved phase would overwrite began before a listener saw it.
      Process(batch);
      batch.clear();
    }
    batch.push_back(q);
  }
  if (!batch.empty()) Process(batch);
}

Touch* TouchProcessor::Find(std::int64_t id) {
  for (Touch& t : current)
    if (t.id == id) return &t;
  return nullptr;
}

void TouchProcessor::Process(const std::vector<Queued>& batch) {
  double now = core::Clock::Current().NowMs();
  for (Touch& t : current) {
    t.phase = TouchPhase::Stationary;
    t.previousGlobalX = t.globalX;
    t.previousGlobalY = t.globalY;
  }
  std::vector<std::int64_t> changed;
  for (const Queued& q : batch) {
    Touch* t = Find(q.id);
    if (q.phase == TouchPhase::Began) {
      if (!t) {
        // Growing the vector can move its elements, so pointers from an earlier Find are not valid
        // after this.
        current.emplace_back();
        t = &current.back();
      }
      Touch fresh;
      fresh.id = q.id;
      fresh.phase = TouchPhase::Began;
      fresh.globalX = fresh.previousGlobalX = q.x;
      fresh.globalY = fresh.previousGlobalY = q.y;
      fresh.timestamp = now;
      // Both limits are inclusive: a tap ended at (10, 10) and one begun 250 ms later at (25, 30)
      // are exactly 25 apart and count as a multi-tap.
      if (now - lastTapTime <= MULTI_TAP_MS && std::hypot(q.x - lastTapX, q.y - lastTapY) <= MULTI_TAP_DISTANCE)
        fresh.tapCount = lastTapCount + 1;
      fresh.SetTarget(stage.HitTest({q.x, q.y}));
      *t = fresh;
    } else {
      // A change of a touch that never began (a mouse moving with no button down) is dropped:
      // there is no hovering on a touch screen.
      if (!t) continue;
      t->phase = q.phase;
      t->globalX = q.x;
      t->globalY = q.y;
      t->timestamp = now;
      if (q.phase == TouchPhase::Ended) {
        lastTapTime = now;
        lastTapX = q.x;
        lastTapY = q.y;
        lastTapCount = t->tapCount;
      }
    }
    if (std::find(changed.begin(), changed.end(), q.id) == changed.end()) changed.push_back(q.id);
  }
  Deliver(std::move(changed));
}

void TouchProcessor::Deliver(std::vector<std::int64_t> changedIds) {
  // One event per target, carrying every touch that is down; the same target is not told twice.
  std::vector<std::shared_ptr<DisplayObject>> targets;
  for (std::int64_t id : changedIds) {
    Touch* t = Find(id);
    if (!t) continue;
    auto target = t->Target();
    if (target && std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
  }
  // Listeners get a copy because they may call CancelTouches, which changes current. Ended touches
  // are still in it, and are removed only after the dispatch.
  std::vector<Touch> snapshot = current;
  for (auto& target : targets) {
    if (target->IsDisposed()) continue;
    TouchEvent e(snapshot);
    target->DispatchEvent(e);
  }
  current.erase(
      std::remove_if(current.begin(), current.end(), [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
      current.end());
}

void TouchProcessor::CancelTouches() {
  if (current.empty()) return;
  std::vector<std::int64_t> ids;
  for (Touch& t : current) {
    // Equal positions make the forced end show no movement. The lastTap fields stay as they are,
    // so a cancelled touch does not start a multi-tap.
    t.previousGlobalX = t.globalX;
    t.previousGlobalY = t.globalY;
    t.phase = TouchPhase::Ended;
    ids.push_back(t.id);
  }
  Deliver(std::move(ids));
}

void TouchProcessor::SetIgnoreInput(bool value) {
  if (value && !ignoreInput) {
    queue.clear();
    CancelTouches();
  }
  ignoreInput = value;
}

}  // namespace platform::display
