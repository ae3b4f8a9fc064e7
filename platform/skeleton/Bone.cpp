// Global bone transforms with inherited translation, rotation and scale.
#include "platform/skeleton/Bone.h"

#include "platform/skeleton/Armature.h"
#include "platform/skeleton/Slot.h"

namespace platform::skeleton {

Bone::Bone(Armature* owner, const BoneData& boneData, Bone* parentBone)
    : armature(owner), data(boneData), parent(parentBone) {}

std::shared_ptr<display::DisplayObject> Bone::Display() const { return slot ? slot->Display() : nullptr; }

Armature* Bone::ChildArmature() const { return slot ? slot->ChildArmature().get() : nullptr; }

void Bone::InvalidUpdate() {
  if (armature) armature->InvalidateUpdate();
}

display::Matrix Bone::ComputeGlobalMatrix(const BoneData& data, const Transform& local,
                                          const display::Matrix* parentMatrix, const Transform* parentGlobal) {
  const display::Matrix localMatrix = local.ToMatrix();
  if (!parentMatrix) return localMatrix;
  if (data.inheritTranslation && data.inheritRotation && data.inheritScale) return Multiply(*parentMatrix, localMatrix);
  Transform kept;
  if (data.inheritRotation) {
    kept.rotation = parentGlobal->rotation;
    kept.skew = parentGlobal->skew;
  }
  if (data.inheritScale) {
    kept.scaleX = parentGlobal->scaleX;
    kept.scaleY = parentGlobal->scaleY;
  }
  display::Matrix linear = localMatrix;
  linear.tx = linear.ty = 0;
  display::Matrix m = Multiply(kept.ToMatrix(), linear);
  const display::Point origin =
      data.inheritTranslation ? parentMatrix->TransformPoint(local.x, local.y) : display::Point{local.x, local.y};
  m.tx = origin.x;
  m.ty = origin.y;
  return m;
}

void Bone::Update(const Transform& animationOffset) {
  const Transform local = data.transform.Plus(animationOffset).Plus(offset);
  globalMatrix =
      ComputeGlobalMatrix(data, local, parent ? &parent->globalMatrix : nullptr, parent ? &parent->global : nullptr);
  global = Transform::FromMatrix(globalMatrix);
}

void Bone::SetGlobal(const display::Matrix& matrix, const Transform& components) {
  globalMatrix = matrix;
  global = components;
}

}  // namespace platform::skeleton
