// Global bone transforms with inherited translation, rotation and scale.
#include "platform/skeleton/Bone.h"

#include "platform/skeleton/Armature.h"
#include "platform/skeleton/Slot.h"

namespace platform::skeleton {

Bone::Bone(Armature* owner, std::shared_ptr<const BoneData> boneData, int boneIndex, Bone* parentBone)
    : armature(owner), data(std::move(boneData)), index(boneIndex), parent(parentBone) {}

Bone* Bone::Parent() const {
  // The caller now holds the parent too, so its global components must be kept up from here on.
  if (parent) parent->Watch();
  return parent;
}

// While attached this refers to the armature's array and follows each pose; after Detach it refers
// to the bone's own saved copy.
const display::Matrix& Bone::GlobalMatrix() const { return armature ? armature->boneMatrices[index] : detachedMatrix; }

void Bone::Watch() {
  if (watched) return;
  watched = true;
  // Poses skip the components of unwatched bones, so they may be out of date and are worked out
  // right away.
  UpdateGlobal();
}

void Bone::Detach() {
  if (!armature) return;
  // Must be copied before the armature pointer is cleared. A second call returns early and keeps
  // this saved matrix.
  detachedMatrix = armature->boneMatrices[index];
  armature = nullptr;
  slot = nullptr;
}

std::shared_ptr<display::DisplayObject> Bone::Display() const { return slot ? slot->Display() : nullptr; }

Armature* Bone::ChildArmature() const { return slot ? slot->ChildArmature().get() : nullptr; }

void Bone::InvalidUpdate() {
  if (armature) armature->InvalidateUpdate();
}

display::Matrix Bone::ComputeGlobalMatrix(const BoneData& data, const Transform& local,
                                          const display::Matrix* parentMatrix, const Transform* parentGlobal) {
  const display::Matrix localMatrix = local.ToMatrix();
  if (!parentMatrix) return localMatrix;
  // With everything inherited, the plain matrix product is exact and needs no splitting into
  // components.
  if (data.inheritTranslation && data.inheritRotation && data.inheritScale) return Multiply(*parentMatrix, localMatrix);
  const Transform parentComponents = parentGlobal ? *parentGlobal : Transform::FromMatrix(*parentMatrix);
  // Collects just the inherited parts of the parent; the others stay at the defaults of Transform
  // and so have no effect on the bone.
  Transform kept;
  if (data.inheritRotation) {
    kept.rotation = parentComponents.rotation;
    kept.skew = parentComponents.skew;
  }
  if (data.inheritScale) {
    kept.scaleX = parentComponents.scaleX;
    kept.scaleY = parentComponents.scaleY;
  }
  display::Matrix linear = localMatrix;
  // The position is cleared so that the reduced parent shapes only the rotation, skew and scale;
  // the origin is set separately below.
  linear.tx = linear.ty = 0;
  display::Matrix m = Multiply(kept.ToMatrix(), linear);
  // The origin goes through the full parent matrix even when scale or rotation is not inherited,
  // so the bone stays attached to its point on the parent. Under an unrotated parent at x = 100
  // with scale 2, a bone at local x = 10 that does not inherit scale sits at 120 but keeps its own
  // size. Without inherited translation, the local position is used as it is.
  const display::Point origin =
      data.inheritTranslation ? parentMatrix->TransformPoint(local.x, local.y) : display::Point{local.x, local.y};
  m.tx = origin.x;
  m.ty = origin.y;
  return m;
}

}  // namespace platform::skeleton
