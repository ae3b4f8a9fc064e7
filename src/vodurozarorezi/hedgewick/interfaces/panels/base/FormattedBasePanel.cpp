// The formatted frame: close button, content area and the close path.
#include "vodurozarorezi/hedgewick/interfaces/panels/base/FormattedBasePanel.h"

#include <algorithm>

#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/popups/PopUpManager.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {

using platform::display::Rectangle;

// Turns a measured back into a resizable frame around a content area. The constructor reads the
// art once: it wires the close button and records how far the placeholder's centre lies from the
// back's. SetFormattedSize derives the back, the close button and innerRect from the wanted
// content size, and AddContent fits a display object into innerRect, so the size has to be set
// first. A tap on the close button runs Close, which goes through the pop-up manager and ends in
// Dispose.
FormattedBasePanel::FormattedBasePanel(const std::string& pageName,
                                       std::shared_ptr<platform::skeleton::Armature> panelArmature, int addChildAt)
    : BasePanel(pageName, std::move(panelArmature), true, 4, 0.8, addChildAt) {
  if (!armature) return;
  AddChild(armature->Display());
  if (auto close = armature->GetBone("Close")) {
    if (auto* child = close->ChildArmature()) {
      if (auto hitArea = child->GetBone("Back"))
        if (auto display = hitArea->Display()) display->alpha = 0;
    }
    if (auto display = close->Display()) {
      closeButton = std::make_shared<::vodurozarorezi::buttons::BaseButton>(display, false);
      // The listener holds a bare this, so Dispose removes it before the button is let go.
      closeButton->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { Close(); });
    }
  }
  if (auto inner = armature->GetBone("PanelInnerPlaceHolder")) {
    innerRect = utils::BoneTitle::BoxOfBone(*inner);
    // With the placeholder's centre at y 130 and the back's at 120 the offset is 10, and every
    // later size applies it again.
    innerOffset = {innerRect.x + innerRect.width / 2 - (backBox.x + backBox.width / 2),
                   innerRect.y + innerRect.height / 2 - (backBox.y + backBox.height / 2)};
  }
}

FormattedBasePanel::~FormattedBasePanel() = default;

void FormattedBasePanel::SetFormattedSize(double width, double height, double widthPadding, double heightPadding,
                                          double closeButtonPadding, utils::BoneTitle* title) {
  // Content of 500 x 300 with paddings 60 and 63 gives a frame of 560 x 363.
  const double frameWidth = width + widthPadding;
  const double frameHeight = height + heightPadding;
  // Has to come first: it moves backBox, from which the title width, the close button and
  // innerRect below are worked out.
  SetBackSize(frameWidth, frameHeight);
  // The title's left margin is repeated on the right: starting 80 inside a 560 wide frame, it gets
  // 400.
  if (title && title->Text())
    title->Text()->SetWidth(std::max(0.0, frameWidth - 2 * (title->BoneRect().x - backBox.x)));
  if (armature)
    if (auto close = armature->GetBone("Close"))
      if (auto display = close->Display())
        display->x = backBox.x + frameWidth - display->Width() / 2 + closeButtonPadding;
  innerRect = {backBox.x + (frameWidth - width) / 2 + innerOffset.x,
               backBox.y + (frameHeight - height) / 2 + innerOffset.y, width, height};
}

void FormattedBasePanel::AddContent(const std::shared_ptr<platform::display::DisplayObject>& content,
                                    const Rectangle& contentRect) {
  if (!armature || !content) return;
  const auto& container = armature->Display();
  auto placeholder = armature->GetBone("PanelInnerPlaceHolder");
  auto placeholderDisplay = placeholder ? placeholder->Display() : nullptr;
  // An index of -1 (no placeholder, or one that is not a direct child) puts the content on top.
  const int index = placeholderDisplay ? container->GetChildIndex(placeholderDisplay.get()) : -1;
  if (index >= 0)
    container->AddChildAt(content, index);
  else
    container->AddChild(content);
  // One factor for both axes keeps the proportions: a 1000 x 300 rectangle in a 500 x 300 area
  // takes min(0.5, 1) = 0.5. An empty rectangle keeps 1 and avoids a division by zero.
  double scale = 1;
  if (contentRect.width > 0 && contentRect.height > 0)
    scale = std::min(innerRect.width / contentRect.width, innerRect.height / contentRect.height);
  content->scaleX = content->scaleY = scale;
  // The rectangle need not start at the content's origin, so its scaled centre is what gets
  // aligned with the area's centre.
  content->x = innerRect.x + innerRect.width / 2 - (contentRect.x + contentRect.width / 2) * scale;
  content->y = innerRect.y + innerRect.height / 2 - (contentRect.y + contentRect.height / 2) * scale;
  if (placeholderDisplay) {
    placeholderDisplay->alpha = 0;
    placeholderDisplay->touchable = false;
  }
}

void FormattedBasePanel::Close() {
  // The callback's copy of this pointer keeps the panel alive until the removal calls back.
  // Listeners hear the event before Dispose, while the panel can still be read.
  auto self = std::dynamic_pointer_cast<FormattedBasePanel>(shared_from_this());
  popups::PopUpManager::RemovePopUp(self, [self] {
    events::PopUpEvent closed(events::PopUpEvent::POPUP_CLOSE, false);
    self->DispatchEvent(closed);
    self->Dispose();
  });
}

void FormattedBasePanel::Dispose() {
  if (IsDisposed()) return;
  // The button wraps a display of the armature, so it is released before BasePanel::Dispose
  // releases the armature.
  if (closeButton) {
    closeButton->RemoveEventListeners(events::GenericEvent::OBJECT_TAPPED);
    closeButton->Dispose();
    closeButton.reset();
  }
  BasePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
