// The free-coins widget.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FreeCoinsWidget.h"

#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

// Without an armature neither button nor title exists, and Place() and Dispose() allow for that.
FreeCoinsWidget::FreeCoinsWidget(std::shared_ptr<platform::skeleton::Armature> widgetArmature,
                                 const std::shared_ptr<platform::display::DisplayObjectContainer>& textLayer)
    : armature(std::move(widgetArmature)) {
  if (!armature) return;
  button = std::make_shared<vodurozarorezi::buttons::BaseButton>(armature->Display(), false);
  button->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event&) {
        // The button's tap is sent on as a new event of the widget, so listeners need not know the
        // button.
        events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED);
        DispatchEvent(tapped);
      },
      0, this);
  title = std::make_unique<utils::BoneTitle>(armature->GetBone("Text"), parts::Text("FreeCoins.Widget.Title"),
                                             themes::HedgewickTheme::HomescreenLeftTextFormat, false, std::nullopt,
                                             textLayer);
  // Hidden until Place() has put it at its bone; otherwise it could show at a position the
  // animation has not reached yet.
  title->SetVisible(false);
}

// The qualified call names the version that runs: in a destructor, virtual calls do not reach
// derived classes.
FreeCoinsWidget::~FreeCoinsWidget() { FreeCoinsWidget::Dispose(); }

void FreeCoinsWidget::Place() {
  if (!title) return;
  title->Place();
  title->SetVisible(true);
}

void FreeCoinsWidget::Dispose() {
  if (IsDisposed()) return;
  if (button) {
    // The listener holds a raw this, so it goes before the button is released.
    button->RemoveEventListenersOf(this);
    button->Dispose();
    button.reset();
  }
  if (title) title->Dispose();
  title.reset();
  if (armature) {
    armature->Dispose();
    armature.reset();
  }
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
