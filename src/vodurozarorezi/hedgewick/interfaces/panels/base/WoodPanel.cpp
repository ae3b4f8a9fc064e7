/*
 * Builds a fixed-size framed panel on an armature from the shared factory and ties its close
 * button to the pop-up manager. The constructor hangs the title and the button on named bones and
 * leaves out what it can't find, so without an armature the panel stays empty. A tap runs Close,
 * whose callback sends the close event before it disposes the panel.
 */
#include "vodurozarorezi/hedgewick/interfaces/panels/base/WoodPanel.h"

#include "platform/core/Dispose.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {

namespace {
std::shared_ptr<platform::skeleton::Armature> Build() {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  return factory ? factory->BuildArmature(WoodPanel::ARMATURE) : nullptr;
}
}  // namespace

WoodPanel::WoodPanel(const std::string& title, const std::string& pageName) : BasePanel(pageName, Build()) {
  if (!armature) return;
  AddChild(armature->Display());
  if (auto placeholder = armature->GetBone("TitlePlaceHolder"))
    titleBone = std::make_unique<utils::BoneTitle>(placeholder, title, themes::HedgewickTheme::HudCenterTextFormat);
  if (auto close = armature->GetBone("Close")) {
    if (auto display = close->Display()) {
      closeButton = std::make_shared<::vodurozarorezi::buttons::BaseButton>(display, false);
      closeButton->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { Close(); });
    }
  }
}

WoodPanel::~WoodPanel() = default;

// The callback holds self, so the panel outlives its removal until the event is sent. This needs a
// panel owned by a shared_ptr.
void WoodPanel::Close() {
  auto self = std::dynamic_pointer_cast<WoodPanel>(shared_from_this());
  popups::PopUpManager::RemovePopUp(self, [self] {
    events::PopUpEvent closed(events::PopUpEvent::POPUP_CLOSE, false);
    self->DispatchEvent(closed);
    self->Dispose();
  });
}

void WoodPanel::SetSize(double, double) {}

void WoodPanel::Dispose() {
  // A second call does nothing.
  if (IsDisposed()) return;
  if (closeButton) {
    closeButton->RemoveEventListeners(events::GenericEvent::OBJECT_TAPPED);
    closeButton->Dispose();
    closeButton.reset();
  }
  platform::core::DisposeAndReset(titleBone);
  BasePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
