// The message and offer frame.
#include "vodurozarorezi/hedgewick/interfaces/panels/base/InfoPanel.h"

#include "platform/display/Image.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/utils/ColorizeObject.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {

namespace {
// Builds the frame from the global factory and keeps an inner back aligned with the content area.
// SetSize lets the base class work out the frame and innerRect, then stretches the "InnerBack"
// display to the content's size. Without a factory Build gives null, and the sizing and tinting
// then touch no picture.
std::shared_ptr<platform::skeleton::Armature> Build(const std::string& name) {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  return factory ? factory->BuildLightArmature(name) : nullptr;
}
}  // namespace

// The 1 places the nine-slice copy above the armature's lowest child.
InfoPanel::InfoPanel(const std::string& pageName) : FormattedBasePanel(pageName, Build(ARMATURE), 1) {}

void InfoPanel::SetSize(double width, double height) {
  SetFormattedSize(width, height, 60, 63, 5);
  if (!armature) return;
  if (auto inner = armature->GetBone("InnerBack"))
    if (auto display = inner->Display()) {
      // Bounds in the display's own space ignore its present scale, so repeated calls do not
      // compound: a 100 wide picture gets scale 5 for 500, then 6 for 600.
      const auto own = display->GetBounds(display.get());
      display->rotation = display->skewX = display->skewY = 0;
      display->x = innerRect.x - own.x;
      display->y = innerRect.y - own.y;
      if (own.width > 0) display->scaleX = width / own.width;
      if (own.height > 0) display->scaleY = height / own.height;
    }
}

void InfoPanel::HideCloseButton() {
  if (!armature) return;
  if (auto close = armature->GetBone("Close")) {
    close->visible = false;
    close->InvalidUpdate();
    armature->UpdatePose();
    // Set after the pose update, so that hiding the display has the last word.
    if (auto display = close->Display()) display->visible = false;
  }
}

void InfoPanel::ChangeBackColor(std::uint32_t color) {
  if (!armature) return;
  if (auto inner = armature->GetBone("InnerBack"))
    if (auto image = std::dynamic_pointer_cast<platform::display::Image>(inner->Display())) image->SetColor(color);
}

// BasePanel::SetColorTable calls this override too, so a theme table also reaches the close
// button.
void InfoPanel::SetColor(double hue, double saturation, double brightness, double contrast) {
  FormattedBasePanel::SetColor(hue, saturation, brightness, contrast);
  if (!armature) return;
  if (auto close = armature->GetBone("Close"))
    if (auto display = close->Display())
      utils::ColorizeObject::Colorize(*display, hue, saturation, brightness, contrast);
}

void InfoPanel::Dispose() { FormattedBasePanel::Dispose(); }

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
