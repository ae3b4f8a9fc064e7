// The playback of one animation on one armature: its time in the current loop, the loops done,
// whether it plays, and the events it passes while advancing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

class AnimationState {
 public:
  // One event passed while advancing, in time order: an AnimationEvent type constant and, for
  // frame events, the event's name in the animation data (both live as long as that data).
  struct Passed {
    const std::string* type = nullptr;
    const std::string* eventName = nullptr;
  };

  // duration > 0 stretches one loop to that many seconds; playTimes 0 loops for ever.
  AnimationState(std::shared_ptr<const AnimationData> data, int playTimes, double duration);

  const std::string& Name() const { return data->name; }
  const AnimationData& Data() const { return *data; }
  // Seconds of one loop as played (after stretching).
  double TotalTime() const;
  // Seconds into the current loop, as played.
  double CurrentTime() const;
  // Jumps within the loop (clamped to 0..TotalTime) without passing any event.
  void SetCurrentTime(double seconds);
  int PlayTimes() const { return playTimes; }
  int CurrentPlayTimes() const { return loopsDone; }
  bool IsPlaying() const { return playing && !complete; }
  bool IsComplete() const { return complete; }
  // Time within the loop in the animation's own seconds (what the pose is sampled at).
  double DataTime() const { return time; }

  void Play() { playing = true; }
  void Stop() { playing = false; }

  // Moves the play head; appends what it passes, "start" first on the first advance.
  void Advance(double seconds, std::vector<Passed>& passed);

  // Keyframe tweening; false holds every keyframe until the next one.
  bool tweenEnabled = true;
  double timeScale = 1;

 private:
  void PassEvents(double from, double to, bool inclusive, std::vector<Passed>& passed) const;

  std::shared_ptr<const AnimationData> data;
  int playTimes;
  double speed = 1;  // data seconds per played second
  double time = 0;
  int loopsDone = 0;
  bool playing = true;
  bool started = false;
  bool complete = false;
};

}  // namespace platform::skeleton
