// One bone of an armature: its setup pose, an offset that game code may add (it moves the bone's
// children too), and its global transform relative to the armature, updated as the armature
// advances or is invalidated.
#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

class Armature;
class Slot;

class Bone {
 public:
  Bone(Armature* armature, const BoneData& data, Bone* parent);

  const std::string& Name() const { return data.name; }
  const BoneData& Data() const { return data; }
  // The parent bone, nullptr for a root bone.
  Bone* Parent() const { return parent; }
  // The armature, nullptr once the bone was removed from it.
  Armature* GetArmature() const { return armature; }

  // Added to the setup pose and the animation (positions and angles add, scales multiply).
  Transform offset;
  // False hides the displays of the bone's slots (at the next pose: InvalidateUpdate).
  bool visible = true;
  // x, y, rotation, skew, scaleX, scaleY relative to the armature (read only).
  Transform global;
  const display::Matrix& GlobalMatrix() const { return globalMatrix; }

  // The first slot on this bone, its shown display and its child armature (nullptr when none).
  Slot* GetSlot() const { return slot; }
  std::shared_ptr<display::DisplayObject> Display() const;
  Armature* ChildArmature() const;

  // Asks the armature to pose again at its next advance.
  void InvalidUpdate();

  // The global matrix of a bone with `local` transform under a parent (nullptr for a root),
  // honouring the bone's inherit flags.
  static display::Matrix ComputeGlobalMatrix(const BoneData& data, const Transform& local,
                                             const display::Matrix* parentMatrix, const Transform* parentGlobal);

 private:
  friend class Armature;
  void Update(const Transform& animationOffset);
  void SetGlobal(const display::Matrix& matrix, const Transform& components);

  Armature* armature;
  BoneData data;
  Bone* parent;
  Slot* slot = nullptr;
  display::Matrix globalMatrix;
};

}  // namespace platform::skeleton
