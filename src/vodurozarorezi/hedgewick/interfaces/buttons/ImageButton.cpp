// The picture button: its label, its picture and their release.
#include "vodurozarorezi/hedgewick/interfaces/buttons/ImageButton.h"

#include "platform/core/Dispose.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/BuiltArmature.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ButtonTitles.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

using platform::skeleton::Armature;

// Puts a label and an optional picture on an armature that is given or built here. Whether it was
// built is fixed at construction in built, and OwnsDisplay reads that later to decide if the
// display is this button's to release. Dispose takes the picture and title off first, since a
// given armature lives on after the button.
std::shared_ptr<Armature> ImageButton::BuildIfMissing(const std::shared_ptr<Armature>& given) {
  if (given) return given;
  return BuiltArmature::Light(ARMATURE);
}

ImageButton::ImageButton(const std::string& buttonText, std::shared_ptr<platform::display::DisplayObject> image,
                         std::shared_ptr<Armature> buttonArmature)
    : ArmatureButton(BuildIfMissing(buttonArmature), "", "", {}, !buttonArmature),
      text(buttonText),
      picture(std::move(image)),
      built(!buttonArmature) {
  Armature& armature = *this->buttonArmature;
  title =
      std::make_shared<utils::BoneTitle>(armature.GetBone("Text"), text, themes::HedgewickTheme::UiWhiteLeftTextFormat);
  title->AddShadow(1, 0.785, 0, 3, 0, 2);
  if (picture) {
    // Without an "Image" bone the picture is kept but not placed, and Dispose still releases it.
    if (auto bone = armature.GetBone("Image")) {
      ArmatureBones::PlaceCentered(picture, *bone, true);
    }
  }
  armature.UpdatePose();
}

ImageButton::~ImageButton() = default;

void ImageButton::UpdateText(const std::string& newText, bool updateShadowDistance) {
  // The text is stored even when there is no title left to show it.
  text = newText;
  if (title) title->UpdateText(newText, updateShadowDistance);
}

void ImageButton::Dispose() {
  if (IsDisposed()) return;
  // The picture is the button's own even on a given armature, so it goes here whatever built says.
  platform::core::DetachAndDispose(picture);
  ButtonTitles::Release(title);
  ArmatureButton::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
