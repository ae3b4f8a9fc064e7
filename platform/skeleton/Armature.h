// An animated skeleton built by a SkeletonFactory: bones, slots, animation control and a display
// (a Sprite whose children are the slot displays in draw order). Posing is plain data, so bone
// positions and display bounds are right without GL. Events ("start", "complete",
// "loopComplete", "animationFrameEvent") are queued while advancing and delivered after the
// update, in time order, so a listener may dispose what it likes.
//
// Sections: identity | bones and slots | animation | advancing | cache | dispose
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Bone.h"
#include "platform/skeleton/Pose.h"
#include "platform/skeleton/Slot.h"

namespace platform::skeleton {

class AnimationEvent;

class Armature : public core::EventDispatcher, public std::enable_shared_from_this<Armature> {
 public:
  // Factories build armatures; `light` ones cannot lose bones but animate the same.
  Armature(std::shared_ptr<SkeletonData> skeleton, std::shared_ptr<const ArmatureData> data, bool light);
  ~Armature() override;

  // --- identity ---
  const std::string& Name() const { return data->name; }
  const ArmatureData& Data() const { return *data; }
  bool IsLight() const { return light; }
  const std::shared_ptr<display::Sprite>& Display() const { return sprite; }

  // --- bones and slots ---
  // Bones in data order (parents before children), without removed ones. Bones got here or by
  // name keep their `global` components from then on.
  std::vector<std::shared_ptr<Bone>> Bones() const;
  std::shared_ptr<Bone> GetBone(const std::string& name) const;
  std::vector<std::shared_ptr<Slot>> Slots() const;
  std::shared_ptr<Slot> GetSlot(const std::string& name) const;
  // Removes a bone with its child bones and their slots (their displays leave the armature's
  // display; child armatures are disposed). Light armatures throw std::logic_error.
  bool RemoveBone(const Bone* bone);

  // --- animation ---
  Animation& GetAnimation() { return animation; }

  // --- advancing ---
  // Poses again at the next AdvanceTime even when nothing plays (after changing an offset).
  void InvalidateUpdate() { poseDirty = true; }
  // Poses now from the current animation state, without advancing.
  void UpdatePose();
  // Advances the animation and the shown child armatures, poses, then delivers events.
  void AdvanceTime(double seconds);

  // --- cache ---
  // Uses the poses precomputed at frameRate, shared with every armature of the same data.
  std::shared_ptr<AnimationCache> EnableAnimationCache(double frameRate = 60);
  void DisableAnimationCache() { cache.reset(); }
  const std::shared_ptr<AnimationCache>& GetAnimationCache() const { return cache; }

  // --- dispose ---
  // Disposes the child armatures and the display and removes listeners; idempotent.
  void Dispose();
  bool IsDisposed() const { return disposed; }

 private:
  friend class Bone;
  friend class Slot;
  friend class SkeletonFactory;
  void DisplayListChanged() { displayListDirty = true; }
  void ApplyPose(const AnimationCache::Frame* cached = nullptr);
  void RebuildDisplayList();
  void DeliverPassed();
  void Deliver(const std::vector<AnimationState::Passed>& list, const std::string& animationName);
  void Dispatch(const AnimationState::Passed& passed, const std::string& animationName);

  std::shared_ptr<SkeletonData> skeleton;
  std::shared_ptr<const ArmatureData> data;
  bool light;
  std::shared_ptr<display::Sprite> sprite;
  std::vector<std::shared_ptr<Bone>> bones;   // by data index; removed bones are null
  std::vector<std::shared_ptr<Slot>> slots;   // by data index; removed slots are null
  std::vector<display::Matrix> boneMatrices;  // global, by data index
  Animation animation;
  Pose pose;
  std::vector<int> previousOrder;  // the draw order before the pose being made
  std::shared_ptr<AnimationCache> cache;
  // Events passed while advancing, and the ones being delivered (kept apart, so a listener that
  // advances this armature again does not disturb the delivery). Both keep their capacity.
  std::vector<AnimationState::Passed> passed;
  std::vector<AnimationState::Passed> delivering;
  bool inDelivery = false;
  // One event object refilled for every delivery (none is made while nobody listens).
  std::unique_ptr<AnimationEvent> event;
  bool eventInUse = false;
  bool poseDirty = true;
  bool displayListDirty = true;
  bool disposed = false;
};

}  // namespace platform::skeleton
