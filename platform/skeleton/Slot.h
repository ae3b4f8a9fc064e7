// One slot of an armature: the displays it can show (atlas images or child armatures, also the
// ones not shown), which one is shown, and its colour, alpha and visibility.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/skeleton/Pose.h"

namespace platform::skeleton {

class Armature;
class Bone;

class Slot {
 public:
  Slot(Armature* armature, const SlotData& data, Bone* bone);

  const std::string& Name() const { return data->name; }
  const SlotData& Data() const { return *data; }
  // The bone keeps its `global` components from then on.
  Bone* GetBone() const;

  // The index shown (-1: none). Setting it holds until the animation sets it again.
  int DisplayIndex() const { return state.displayIndex; }
  void SetDisplayIndex(int index);
  // Every display of the slot by index (nullptr where a region was missing).
  const std::vector<std::shared_ptr<display::DisplayObject>>& DisplayList() const { return displays; }
  // The display shown, or nullptr.
  std::shared_ptr<display::DisplayObject> Display() const;
  // Replaces the display at an index (-1: the one shown, or index 0 when none is); an armature
  // display that is replaced is disposed.
  void SetDisplay(std::shared_ptr<display::DisplayObject> display, int index = -1);
  // The child armature shown, or nullptr.
  std::shared_ptr<Armature> ChildArmature() const;
  // Every child armature of the slot, shown or not.
  std::vector<std::shared_ptr<Armature>> ChildArmatures() const;

  std::uint32_t Color() const { return state.color; }
  double Alpha() const { return state.alpha; }
  bool Visible() const { return state.visible; }

 private:
  friend class Armature;
  friend class SkeletonFactory;
  void Init(int index, std::shared_ptr<display::DisplayObject> display, std::shared_ptr<Armature> child);
  void Apply(const SlotPose& pose);
  void UpdateDisplay();
  void ApplyColor();
  void Release();
  display::DisplayObject* ShownDisplay() const;
  Armature* ShownChild() const;
  // Where display i sits on the bone: its data transform, with the image's pivot unless code
  // replaced the display.
  const display::Matrix& Placement(int i) const;

  Armature* armature;
  const SlotData* data;
  Bone* bone;
  SlotPose state;
  std::vector<std::shared_ptr<display::DisplayObject>> displays;
  std::vector<std::shared_ptr<Armature>> children;
  std::vector<bool> replaced;
  std::vector<display::Matrix> placements;          // by data display: transform, then pivot for images
  std::vector<display::Matrix> replacedPlacements;  // by data display: transform only
  // What was last written to the displays: a display is only written when the pose changes
  // it, so values that game code sets on a display (alpha, colour, position) hold until then.
  const display::DisplayObject* appliedDisplay = nullptr;
  display::Matrix appliedMatrix;
  bool appliedVisible = true;
  bool colorDirty = true;
  bool alphaDirty = true;
};

}  // namespace platform::skeleton
