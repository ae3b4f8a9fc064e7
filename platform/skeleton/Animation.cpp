// Animation control and cross-fading.
#include "platform/skeleton/Animation.h"

#include <algorithm>

#include "platform/core/Trace.h"
#include "platform/skeleton/AnimationCache.h"
#include "platform/skeleton/Armature.h"

namespace platform::skeleton {

// Runs one current animation state and blends it in over a frozen pose of the one before. Start
// swaps states, Advance moves the state and the fade forward, and ComputePose turns the result
// into a pose. The poseDirty flag links them: whatever changes the picture sets it, and
// ComputePose clears it.
Animation::Animation(Armature& owner) : armature(owner) {}

std::vector<std::string> Animation::AnimationNames() const {
  std::vector<std::string> names;
  for (const auto& a : AnimationList()) names.push_back(a->name);
  return names;
}

const std::vector<std::shared_ptr<const AnimationData>>& Animation::AnimationList() const {
  return armature.Data().animations;
}

std::shared_ptr<const AnimationData> Animation::GetAnimationData(const std::string& name) const {
  return armature.Data().Animation(name);
}

std::shared_ptr<AnimationState> Animation::Start(const std::string& name, double fadeInTime, double duration,
                                                 int playTimes) {
  if (armature.IsDisposed()) return nullptr;
  auto data = GetAnimationData(name);
  if (!data) {
    // The insert succeeds only the first time, so a missing name is traced once rather than on
    // each call. The current animation carries on untouched.
    if (traced.insert(name).second)
      core::Trace("skeleton: armature \"" + armature.Name() + "\" has no animation \"" + name + "\"");
    return nullptr;
  }
  // A negative time asks for the fade stored with the animation; 0 asks for a hard cut.
  const double fade = fadeInTime < 0 ? data->fadeInTime : fadeInTime;
  if (current && fade > 0) {
    // Must come before current is replaced below, as it captures the outgoing pose that the fade
    // starts from.
    ComputePose(fadePose);
    fadingOut = current;
    fadeTime = 0;
    fadeTotal = fade;
  } else {
    fadingOut.reset();
  }
  current = std::make_shared<AnimationState>(data, playTimes, duration);
  // Set after the ComputePose call above, which clears it.
  poseDirty = true;
  return current;
}

std::shared_ptr<AnimationState> Animation::GotoAndPlay(const std::string& name, double fadeInTime, double duration,
                                                       int playTimes) {
  auto state = Start(name, fadeInTime, duration, playTimes);
  if (state) armature.InvalidateUpdate();
  return state;
}

std::shared_ptr<AnimationState> Animation::GotoAndStop(const std::string& name, double time) {
  // No fade, because the requested frame has to show at once and not mixed with the old pose.
  auto state = Start(name, 0, -1, -1);
  if (!state) return nullptr;
  state->SetCurrentTime(time);
  state->Stop();
  armature.UpdatePose();
  return state;
}

std::shared_ptr<AnimationState> Animation::GotoAndStopByProgress(const std::string& name, double progress) {
  auto data = GetAnimationData(name);
  // Progress 0.25 of a 2 second animation stops at 0.5. For an unknown name the time does not
  // matter, since Start returns null.
  return GotoAndStop(name, data ? std::clamp(progress, 0.0, 1.0) * data->totalTime : 0);
}

void Animation::Stop() {
  if (current) current->Stop();
}

void Animation::Play() {
  if (!current) {
    const std::string& fallback = armature.Data().defaultAnimation;
    if (!fallback.empty()) GotoAndPlay(fallback);
    return;
  }
  // A finished state is replaced by a fresh one with the same play count; a state that was merely
  // stopped resumes where it was.
  if (current->IsComplete()) {
    GotoAndPlay(current->Name(), 0, -1, current->PlayTimes());
    return;
  }
  current->Play();
  poseDirty = true;
}

bool Animation::IsPlaying() const { return current && current->IsPlaying(); }

bool Animation::IsComplete() const { return current && current->IsComplete(); }

std::string Animation::LastAnimationName() const { return current ? current->Name() : std::string(); }

void Animation::Advance(double seconds, std::vector<AnimationState::Passed>& passed) {
  // The time scale applies to the fade as well: at 2, a fade of 0.2 seconds is over in 0.1.
  const double step = seconds * timeScale;
  // Kept apart from the playing test below, so a fade still finishes when the current animation is
  // stopped.
  if (fadingOut) {
    fadeTime += step;
    if (fadeTime >= fadeTotal) fadingOut.reset();
    // Also set on the step that ends the fade, so that a last pose is computed without the old one
    // mixed in.
    poseDirty = true;
  }
  if (current && current->IsPlaying()) {
    current->Advance(step, passed);
    poseDirty = true;
  }
}

bool Animation::NeedsPose() const { return poseDirty; }

const AnimationCache::Frame* Animation::SamplePose(const AnimationState& state, Pose& out) const {
  const AnimationCache* cache = armature.GetAnimationCache().get();
  // The cache serves only states with tweening on. Without a cached frame the pose is sampled from
  // the data, and the null result tells the caller so.
  if (cache && state.tweenEnabled) {
    if (const AnimationCache::Frame* cached = cache->FrameAt(state.Name(), state.DataTime())) {
      out = cached->pose;
      return cached;
    }
  }
  out.Sample(armature.Data(), state.Data(), state.DataTime(), state.tweenEnabled);
  return nullptr;
}

const AnimationCache::Frame* Animation::ComputePose(Pose& out) {
  poseDirty = false;
  if (!current) {
    out.Reset(armature.Data());
    return nullptr;
  }
  const AnimationCache::Frame* cached = SamplePose(*current, out);
  if (fadingOut && fadeTotal > 0) {
    // The weight grows from 0 to 1: 0.05 into a fade of 0.2 gives 0.25. Null is returned even if
    // the sample came from the cache, because the blended pose no longer equals that frame.
    out.BlendFrom(fadePose, std::clamp(fadeTime / fadeTotal, 0.0, 1.0));
    return nullptr;
  }
  return cached;
}

}  // namespace platform::skeleton
