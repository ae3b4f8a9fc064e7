// Slot displays: which one shows, where it sits on its bone, its tint and alpha.
#include "platform/skeleton/Slot.h"

#include "platform/core/Dispose.h"
#include "platform/display/Image.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/Bone.h"

namespace platform::skeleton {

// The vectors filled here run parallel by display index. SetDisplay can later lengthen displays,
// children and replaced, while both placement lists keep the length of the data. The slot data is
// held by pointer, so it has to outlive the slot.
Slot::Slot(Armature* owner, const SlotData& slotData, Bone* slotBone)
    : armature(owner), data(&slotData), bone(slotBone) {
  state = {slotData.displayIndex, slotData.color, slotData.alpha, slotData.visible};
  displays.resize(slotData.displays.size());
  children.resize(slotData.displays.size());
  replaced.resize(slotData.displays.size(), false);
  for (const DisplayData& d : slotData.displays) {
    const display::Matrix m = d.transform.ToMatrix();
    replacedPlacements.push_back(m);
    if (d.type == DisplayData::Type::Image) {
      display::Matrix pivot;
      // Multiply applies this shift first, so the image's pivot point lands on the transform's
      // origin: pivot (10, 5) under a plain move to (100, 50) puts the image's own origin at (90,
      // 45).
      pivot.tx = -d.pivotX;
      pivot.ty = -d.pivotY;
      placements.push_back(Multiply(m, pivot));
    } else {
      placements.push_back(m);
    }
  }
}

Bone* Slot::GetBone() const {
  if (bone) bone->Watch();
  return bone;
}

display::DisplayObject* Slot::ShownDisplay() const {
  const int i = state.displayIndex;
  return i >= 0 && i < static_cast<int>(displays.size()) ? displays[i].get() : nullptr;
}

Armature* Slot::ShownChild() const {
  const int i = state.displayIndex;
  return i >= 0 && i < static_cast<int>(children.size()) ? children[i].get() : nullptr;
}

// Not range-checked: i has to be an index of the slot data, which UpdateDisplay tests through
// fromData before calling.
const display::Matrix& Slot::Placement(int i) const { return replaced[i] ? replacedPlacements[i] : placements[i]; }

void Slot::Init(int index, std::shared_ptr<display::DisplayObject> display, std::shared_ptr<Armature> child) {
  displays[index] = std::move(display);
  children[index] = std::move(child);
}

void Slot::SetDisplayIndex(int index) {
  if (index == state.displayIndex) return;
  state.displayIndex = index;
  if (armature) armature->DisplayListChanged();
}

std::shared_ptr<display::DisplayObject> Slot::Display() const {
  const int i = state.displayIndex;
  return i >= 0 && i < static_cast<int>(displays.size()) ? displays[i] : nullptr;
}

std::shared_ptr<Armature> Slot::ChildArmature() const {
  const int i = state.displayIndex;
  return i >= 0 && i < static_cast<int>(children.size()) ? children[i] : nullptr;
}

std::vector<std::shared_ptr<Armature>> Slot::ChildArmatures() const {
  std::vector<std::shared_ptr<Armature>> list;
  for (const auto& c : children)
    if (c) list.push_back(c);
  return list;
}

void Slot::SetDisplay(std::shared_ptr<display::DisplayObject> display, int index) {
  if (index < 0) index = std::max(0, state.displayIndex);
  if (index >= static_cast<int>(displays.size())) {
    displays.resize(index + 1);
    children.resize(index + 1);
    replaced.resize(index + 1, false);
  }
  core::DisposeAndReset(children[index]);
  // Passing the display that is already at this index leaves it in its parent.
  if (displays[index] && displays[index] != display) displays[index]->RemoveFromParent();
  displays[index] = std::move(display);
  replaced[index] = true;
  // Forgetting the display last written makes the next UpdateDisplay write matrix and visibility
  // again, even when the same object was set.
  appliedDisplay = nullptr;
  if (armature) {
    armature->DisplayListChanged();
    armature->InvalidateUpdate();
  }
}

void Slot::Apply(const SlotPose& pose) {
  // The comparisons have to come before state is overwritten. The dirty flags are or-ed, so a
  // change brought by one pose survives a later, equal pose until ApplyColor has written it.
  if (pose.displayIndex != state.displayIndex && armature) armature->DisplayListChanged();
  colorDirty = colorDirty || pose.color != state.color;
  alphaDirty = alphaDirty || pose.alpha != state.alpha;
  state = pose;
}

// Tints and fades every display of the slot (shown or not) from data, so a switch of the
// display index shows the same colour; displays replaced by code are left as they are.
void Slot::ApplyColor() {
  for (std::size_t i = 0; i < displays.size(); ++i) {
    if (!displays[i] || replaced[i]) continue;
    if (alphaDirty) displays[i]->alpha = state.alpha;
    auto* image = colorDirty ? dynamic_cast<display::Image*>(displays[i].get()) : nullptr;
    if (image) image->SetColor(state.color);
  }
  colorDirty = alphaDirty = false;
}

void Slot::UpdateDisplay() {
  if (colorDirty || alphaDirty) ApplyColor();
  display::DisplayObject* shown = ShownDisplay();
  if (!shown || !bone) return;
  const int i = state.displayIndex;
  // An index that SetDisplay added beyond the data has no placement: with 2 displays in the data,
  // index 3 takes the bone's matrix as it is.
  const bool fromData = i < static_cast<int>(data->displays.size());
  const display::Matrix& boneMatrix = bone->GlobalMatrix();
  const display::Matrix m = fromData ? Multiply(boneMatrix, Placement(i)) : boneMatrix;
  const bool visible = state.visible && bone->visible;
  if (shown != appliedDisplay || !(m == appliedMatrix)) {
    // The placement already includes the pivot, so one left on the image would count twice. A
    // replaced display keeps its own pivot, which is why replacedPlacements leaves the data's
    // pivot out.
    if (fromData && !replaced[i] && data->displays[i].type == DisplayData::Type::Image)
      shown->pivotX = shown->pivotY = 0;
    shown->SetTransformationMatrix(m);
  }
  if (shown != appliedDisplay || visible != appliedVisible) shown->visible = visible;
  appliedDisplay = shown;
  appliedMatrix = m;
  appliedVisible = visible;
}

// With both pointers cleared, later calls to SetDisplayIndex and SetDisplay skip the armature, and
// UpdateDisplay returns before it needs the bone. The displays stay in the list, detached from
// their parents.
void Slot::Release() {
  for (auto& c : children)
    if (c) c->Dispose();
  for (auto& d : displays)
    if (d) d->RemoveFromParent();
  armature = nullptr;
  bone = nullptr;
}

}  // namespace platform::skeleton
