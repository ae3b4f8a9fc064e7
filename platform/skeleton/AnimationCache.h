// Poses of every animation of one armature precomputed at a fixed frame rate, with the global
// bone transforms they give, shared by every armature built from the same data. A lookup takes
// the nearest cached frame.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/Pose.h"

namespace platform::skeleton {

class AnimationCache {
 public:
  struct Frame {
    Pose pose;
    std::vector<display::Matrix> boneMatrices;  // global, with no bone offsets
    std::vector<Transform> boneGlobals;
  };

  AnimationCache(std::shared_ptr<const ArmatureData> armature, double frameRate);

  double FrameRate() const { return frameRate; }
  // The cached pose of an animation at a time within one loop, or nullptr for an animation the
  // cache does not hold.
  const Pose* PoseAt(const std::string& animation, double time) const;
  const Frame* FrameAt(const std::string& animation, double time) const;
  // Poses held in total (memory grows with it).
  std::size_t PoseCount() const;

 private:
  std::shared_ptr<const ArmatureData> armature;
  double frameRate;
  std::map<std::string, std::vector<Frame>> frames;
};

}  // namespace platform::skeleton
