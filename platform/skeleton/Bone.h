// One bone of an armature: its setup pose, an offset that game code may add (it moves the bone's
// children too), and its global transform relative to the armature, updated as the armature
// advances or is invalidated. The armature keeps the global matrices of all its bones in one
// array; a bone reads its own from there.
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
  // `data` is one bone of the armature's data (which it keeps alive); index is its place there.
  Bone(Armature* armature, std::shared_ptr<const BoneData> data, int index, Bone* parent);

  const std::string& Name() const { return data->name; }
  const BoneData& Data() const { return *data; }
  // The parent bone, nullptr for a root bone.
  Bone* Parent() const;
  // The armature, nullptr once the bone was removed from it.
  Armature* GetArmature() const { return armature; }

  // Added to the setup pose and the animation (positions and angles add, scales multiply).
  Transform offset;
  // False hides the displays of the bone's slots (at the next pose: InvalidateUpdate).
  bool visible = true;
  // x, y, rotation, skew, scaleX, scaleY relative to the armature (read only). They are the
  // components of GlobalMatrix(), worked out at each pose only for the bones that code holds:
  // those it got from the armature (GetBone, Bones), a slot (GetBone) or a child (Parent).
  Transform global;
  const display::Matrix& GlobalMatrix() const;

  // The first slot on this bone, its shown display and its child armature (nullptr when none).
  Slot* GetSlot() const { return slot; }
  std::shared_ptr<display::DisplayObject> Display() const;
  Armature* ChildArmature() const;

  // Asks the armature to pose again at its next advance.
  void InvalidUpdate();

  // The global matrix of a bone with `local` transform under a parent (nullptr for a root),
  // honouring the bone's inherit flags. parentGlobal may be nullptr: the parent's components are
  // then taken from its matrix where the flags need them.
  static display::Matrix ComputeGlobalMatrix(const BoneData& data, const Transform& local,
                                             const display::Matrix* parentMatrix, const Transform* parentGlobal);

 private:
  friend class Armature;
  friend class Slot;
  // Asks for `global` to be kept from now on (code holds the bone).
  void Watch();
  void UpdateGlobal() { global = Transform::FromMatrix(GlobalMatrix()); }
  // The armature lets go of the bone (removed, or the armature is gone): it keeps its last matrix.
  void Detach();

  Armature* armature;
  std::shared_ptr<const BoneData> data;
  int index;
  Bone* parent;
  Slot* slot = nullptr;
  display::Matrix detachedMatrix;
  bool watched = false;
};

}  // namespace platform::skeleton
