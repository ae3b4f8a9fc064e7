// A check box drawn by the child armature of a bone, whose bones "Checked", "Unchecked",
// "Border" and, optionally, "Back" draw the box. Every tap sends "item_tapped" first and then
// flips Checked, so listeners see the state before the tap.
#pragma once

#include <memory>
#include <string>

#include "platform/display/TextField.h"
#include "platform/skeleton/Bone.h"
#include "vodurozarorezi/armature/ArmatureButton.h"

namespace vodurozarorezi::armature {

class ArmatureCheckBox : public ArmatureButton {
 public:
  // A bone without a child armature throws std::invalid_argument.
  ArmatureCheckBox(std::shared_ptr<platform::skeleton::Bone> bone, const std::string& text = "",
                   const std::string& textBone = "", const utils::TextFormat& textFormat = {},
                   bool initialState = false);
  ~ArmatureCheckBox() override;

  bool Checked = false;

  void Dispose() override;

 protected:
  void ButtonTapped(platform::gesture::GestureEvent& e) override;
  // The box belongs to the armature of its bone, which its owner frees.
  bool OwnsDisplay() const override { return false; }

 private:
  void ShowState();
  double TextLeft(platform::display::TextField& field) const;

  std::shared_ptr<platform::skeleton::Bone> checkBoxBone;
};

}  // namespace vodurozarorezi::armature
