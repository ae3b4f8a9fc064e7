// The animation control of one armature: which animation plays, from where, how often, and the
// cross-fade from the one before. An unknown animation name does nothing and traces once.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/skeleton/AnimationCache.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Pose.h"

namespace platform::skeleton {

class Armature;

class Animation {
 public:
  explicit Animation(Armature& armature);

  std::vector<std::string> AnimationNames() const;
  const std::vector<std::shared_ptr<const AnimationData>>& AnimationList() const;
  std::shared_ptr<const AnimationData> GetAnimationData(const std::string& name) const;

  // fadeInTime < 0 takes the animation's own; duration > 0 stretches one loop to that many
  // seconds; playTimes < 0 takes the animation's own, 0 loops for ever. Null for an unknown name.
  std::shared_ptr<AnimationState> GotoAndPlay(const std::string& name, double fadeInTime = -1, double duration = -1,
                                              int playTimes = -1);
  // Shows the animation stopped at a time in seconds, or at a progress 0..1 of one loop.
  std::shared_ptr<AnimationState> GotoAndStop(const std::string& name, double time);
  std::shared_ptr<AnimationState> GotoAndStopByProgress(const std::string& name, double progress);
  // Stops the current animation where it is; Play resumes it (or replays it once complete).
  void Stop();
  void Play();
  bool IsPlaying() const;
  bool IsComplete() const;

  const std::shared_ptr<AnimationState>& LastAnimationState() const { return current; }
  std::string LastAnimationName() const;

  double timeScale = 1;

  // The armature's part: advancing, and the pose to show now.
  void Advance(double seconds, std::vector<AnimationState::Passed>& passed);
  bool NeedsPose() const;
  // Returns the cached frame when the pose came whole from the cache (no cross-fade).
  const AnimationCache::Frame* ComputePose(Pose& out);

 private:
  std::shared_ptr<AnimationState> Start(const std::string& name, double fadeInTime, double duration, int playTimes);
  const AnimationCache::Frame* SamplePose(const AnimationState& state, Pose& out) const;

  Armature& armature;
  std::shared_ptr<AnimationState> current;
  std::shared_ptr<AnimationState> fadingOut;
  double fadeTime = 0;
  double fadeTotal = 0;
  Pose fadePose;
  bool poseDirty = true;
  std::set<std::string> traced;
};

}  // namespace platform::skeleton
