// One sampled pose of an armature: the animation offset of every bone and the state of every
// slot and the draw order, at one time of one animation. Live evaluation and the animation cache
// both produce it, so both give the same result.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

struct SlotPose {
  int displayIndex = 0;
  std::uint32_t color = 0xFFFFFF;
  double alpha = 1;
  bool visible = true;
  bool operator==(const SlotPose&) const = default;
};

struct Pose {
  std::vector<Transform> bones;  // offsets from the setup pose, by bone index
  std::vector<SlotPose> slots;   // by slot index
  std::vector<bool> slotKeyed;   // the animation sets this slot (others keep what they show)
  std::vector<int> drawOrder;    // slot indices, back to front

  // The setup pose: no bone offsets, the slots' setup values, the setup draw order.
  void Reset(const ArmatureData& armature);
  // The pose of `animation` at `time` seconds within one loop; without tween every keyframe holds.
  void Sample(const ArmatureData& armature, const AnimationData& animation, double time, bool tween);
  // Moves the bone offsets towards `to` by weight (0 keeps this pose); slots and draw order
  // take `to`'s values.
  void BlendTowards(const Pose& to, double weight);
  // The same blend made in this pose (the `to`): from.BlendTowards(*this, weight), in place.
  void BlendFrom(const Pose& from, double weight);

  bool operator==(const Pose&) const = default;
};

}  // namespace platform::skeleton
