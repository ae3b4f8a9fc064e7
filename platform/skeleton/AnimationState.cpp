// Play-head movement, loop counting and event passing of one animation.
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/AnimationEvent.h"

namespace platform::skeleton {
namespace {
// Beyond this many loop ends in one step, whole loops are skipped without events.
constexpr int MAX_LOOPS_PER_STEP = 100;
}  // namespace

// The default play count is read through the member, not the parameter, which has been moved from
// by then; this relies on data being declared before playTimes.
AnimationState::AnimationState(std::shared_ptr<const AnimationData> d, int times, double duration)
    : data(std::move(d)), playTimes(times < 0 ? data->playTimes : times) {
  // A 2-second animation stretched to 4 seconds gets speed 0.5, so each played second moves the
  // head half a data second. Without a usable duration or length, speed stays 1.
  if (duration > 0 && data->totalTime > 0) speed = data->totalTime / duration;
}

double AnimationState::TotalTime() const { return data->totalTime / speed; }

double AnimationState::CurrentTime() const { return time / speed; }

void AnimationState::SetCurrentTime(double seconds) {
  time = std::clamp(seconds * speed, 0.0, data->totalTime);
  // A NaN passes through clamp unchanged, since its comparisons are all false, so it is turned
  // into the loop start here.
  if (std::isnan(time)) time = 0;
  // A finished animation can advance again after a jump, but loopsDone is kept, so with its plays
  // used up it completes at the next loop end.
  complete = false;
}

void AnimationState::PassEvents(double from, double to, bool inclusive, std::vector<Passed>& passed) const {
  for (const FrameEventData& e : data->events)
    if (e.time >= from && (e.time < to || (inclusive && e.time <= to)))
      passed.push_back({&AnimationEvent::ANIMATION_FRAME_EVENT, &e.name});
}

void AnimationState::Advance(double seconds, std::vector<Passed>& passed) {
  if (!IsPlaying()) return;
  if (!started) {
    started = true;
    passed.push_back({&AnimationEvent::START});
  }
  const double length = data->totalTime;
  double remaining = std::max(0.0, seconds * timeScale * speed);
  if (!std::isfinite(remaining)) remaining = 0;
  // With no length there is no loop to walk: each advance passes the events at time 0, and any
  // positive play count completes on the first one.
  if (length <= 0) {
    PassEvents(0, 0, true, passed);
    complete = playTimes > 0;
    if (complete) passed.push_back({&AnimationEvent::COMPLETE});
    return;
  }
  int loopEnds = 0;
  while (true) {
    // Landing exactly on the end counts as a loop end. With length 1, time 0.75 and 0.5 remaining,
    // the events up to 1 are passed, the loop is counted, and the next turn moves the head from 0
    // to 0.25.
    if (time + remaining < length) {
      PassEvents(time, time + remaining, false, passed);
      time += remaining;
      return;
    }
    PassEvents(time, length, true, passed);
    remaining -= length - time;
    ++loopsDone;
    if (playTimes > 0 && loopsDone >= playTimes) {
      time = length;
      complete = true;
      passed.push_back({&AnimationEvent::COMPLETE});
      return;
    }
    passed.push_back({&AnimationEvent::LOOP_COMPLETE});
    time = 0;
    // A huge step would otherwise queue events for every loop it crosses.
    if (++loopEnds >= MAX_LOOPS_PER_STEP && remaining >= length) {
      if (playTimes == 0) {
        remaining = std::fmod(remaining, length);
      } else {
        // Leaves at least one loop undone, so the last one still ends in the branch above that
        // passes its events and completes. With 500 plays and 100 done, at most 399 are skipped.
        const double skip = std::min(std::floor(remaining / length), double(playTimes - 1 - loopsDone));
        loopsDone += static_cast<int>(skip);
        remaining -= skip * length;
      }
    }
  }
}

}  // namespace platform::skeleton
