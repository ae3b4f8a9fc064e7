// The check box: its layout over the editor's bones and its state.
#include "vodurozarorezi/armature/ArmatureCheckBox.h"

#include <stdexcept>

#include "platform/skeleton/Slot.h"

namespace vodurozarorezi::armature {

namespace {
// A null bone, a bone without a slot and a slot without a child armature all end in the same
// exception.
std::shared_ptr<platform::skeleton::Armature> ChildOf(const std::shared_ptr<platform::skeleton::Bone>& bone) {
  auto child = bone && bone->GetSlot() ? bone->GetSlot()->ChildArmature() : nullptr;
  if (!child) throw std::invalid_argument("armature: a check box needs a bone with a child armature");
  return child;
}
}  // namespace

// The left edge of the drawn glyphs in the space of the box's armature display.
double ArmatureCheckBox::TextLeft(platform::display::TextField& field) const {
  // Maps the top-left corner of the text's bounds into the box's display and keeps x. In the
  // fallback, a field at x 30 with bounds starting at 12 gives 42.
  const auto bounds = field.TextBounds();
  try {
    return field.GetTransformationMatrix(buttonArmature->Display().get()).TransformPoint({bounds.x, bounds.y}).x;
  } catch (const std::invalid_argument&) {
    return field.x + bounds.x;  // the text lies in another tree: its own parent's space
  }
}

// ChildOf reads the bone before checkBoxBone takes it by move, as the base is initialised first.
// The false for addAsChild leaves the box's display where its bone has it.
ArmatureCheckBox::ArmatureCheckBox(std::shared_ptr<platform::skeleton::Bone> bone, const std::string& text,
                                   const std::string& textBone, const utils::TextFormat& textFormat, bool initialState)
    : ArmatureButton(ChildOf(bone), text, textBone, textFormat, false),
      Checked(initialState),
      checkBoxBone(std::move(bone)) {
  checkBoxBone->visible = true;
  checkBoxBone->InvalidUpdate();
  const auto& field = buttonBoneTitle ? buttonBoneTitle->Text() : nullptr;
  if (field) field->touchable = true;
  if (auto back = buttonArmature->GetBone("Back")) back->visible = false;
  // Runs before the loop so that the global values copied there come from an updated pose.
  ShowState();
  for (const char* name : {"Border", "Checked", "Unchecked"}) {
    auto part = buttonArmature->GetBone(name);
    auto shown = part ? part->Display() : nullptr;
    if (!shown) continue;
    shown->scaleX = part->global.scaleX;
    shown->scaleY = part->global.scaleY;
    shown->y = part->global.y;
  }
  // Centred text starts at a place that depends on its length, so all three parts get the left
  // edge of the glyphs as their x. Other alignments leave x alone.
  if (field && textFormat.align == "center") {
    const double left = TextLeft(*field);
    for (const char* name : {"Border", "Checked", "Unchecked"}) {
      auto part = buttonArmature->GetBone(name);
      if (auto shown = part ? part->Display() : nullptr) shown->x = left;
    }
  }
}

ArmatureCheckBox::~ArmatureCheckBox() = default;

// Only the bone "Checked" is switched; "Unchecked" keeps its visibility in both states.
void ArmatureCheckBox::ShowState() {
  if (auto checked = buttonArmature->GetBone("Checked")) checked->visible = Checked;
  buttonArmature->UpdatePose();
}

void ArmatureCheckBox::ButtonTapped(platform::gesture::GestureEvent& e) {
  ArmatureButton::ButtonTapped(e);
  // Disposal empties buttonArmature, which ShowState would dereference.
  if (IsDisposed()) return;  // a listener let go of the box
  Checked = !Checked;
  ShowState();
}

void ArmatureCheckBox::Dispose() {
  if (IsDisposed()) return;
  checkBoxBone.reset();
  ArmatureButton::Dispose();
}

}  // namespace vodurozarorezi::armature
