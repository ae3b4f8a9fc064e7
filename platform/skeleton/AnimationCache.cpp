// Precomputation and lookup of cached poses.
#include "platform/skeleton/AnimationCache.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/Bone.h"

namespace platform::skeleton {
namespace {
// Ten minutes at 60 frames per second; longer animations are not cached.
constexpr double MAX_FRAMES = 36000;
}  // namespace

AnimationCache::AnimationCache(std::shared_ptr<const ArmatureData> data, double rate)
    : armature(std::move(data)), frameRate(rate > 0 ? rate : 60) {
  const auto& bones = armature->bones;
  for (const auto& animation : armature->animations) {
    // The count covers both ends of the animation: 0.5 s at 60 frames per second gives ceil(30) +
    // 1 = 31 poses, indices 0 to 30. Subtracting 1e-9 keeps a product that rounding left just
    // above a whole number from adding a frame.
    const double needed = std::ceil(animation->totalTime * frameRate - 1e-9) + 1;
    if (needed > MAX_FRAMES) continue;  // left to live evaluation
    const auto count = static_cast<std::size_t>(needed);
    std::vector<Frame> list(count);
    for (std::size_t i = 0; i < count; ++i) {
      Frame& f = list[i];
      // The last index can lie past the end when the length is no whole number of frames, so its
      // time is held at totalTime: 0.51 s at 60 gives 32 frames, and index 31 samples 0.51 instead
      // of 0.5167.
      f.pose.Sample(*armature, *animation, std::min(i / frameRate, animation->totalTime), true);
      f.boneMatrices.resize(bones.size());
      f.boneGlobals.resize(bones.size());
      for (std::size_t b = 0; b < bones.size(); ++b) {
        const int p = bones[b].parentIndex;
        // Reads the parent's matrix and components from this same frame, which works only because
        // parents precede their children in the bone data.
        f.boneMatrices[b] =
            Bone::ComputeGlobalMatrix(bones[b], bones[b].transform.Plus(f.pose.bones[b]),
                                      p >= 0 ? &f.boneMatrices[p] : nullptr, p >= 0 ? &f.boneGlobals[p] : nullptr);
        f.boneGlobals[b] = Transform::FromMatrix(f.boneMatrices[b]);
      }
    }
    frames.emplace(animation->name, std::move(list));
  }
}

const AnimationCache::Frame* AnimationCache::FrameAt(const std::string& animation, double time) const {
  auto it = frames.find(animation);
  if (it == frames.end() || it->second.empty()) return nullptr;
  // Adding 0.5 before the floor picks the nearest frame: 0.04 s at 60 is 2.4 and gives frame 2.
  // Negative times and NaN become 0 through the max, and times past the end take the last frame.
  const double frame = std::floor(std::max(0.0, time) * frameRate + 0.5);
  const auto index = std::min(static_cast<std::size_t>(frame), it->second.size() - 1);
  return &it->second[index];
}

const Pose* AnimationCache::PoseAt(const std::string& animation, double time) const {
  const Frame* f = FrameAt(animation, time);
  return f ? &f->pose : nullptr;
}

std::size_t AnimationCache::PoseCount() const {
  std::size_t n = 0;
  for (const auto& [name, list] : frames) n += list.size();
  return n;
}

}  // namespace platform::skeleton
