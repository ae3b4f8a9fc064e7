// The Facebook widget.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FacebookWidget.h"

#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

// Without an armature nothing is built: button and both texts stay null, and the other methods
// test for that. Both texts follow bones of the armature but live in textLayer, so they have to be
// placed, hidden and disposed separately from it.
FacebookWidget::FacebookWidget(std::shared_ptr<platform::skeleton::Armature> widgetArmature,
                               const std::shared_ptr<platform::display::DisplayObjectContainer>& textLayer)
    : armature(std::move(widgetArmature)) {
  if (!armature) return;
  text1 = std::make_unique<utils::BoneTitle>(armature->GetBone("Text1"), parts::Text("Facebook.Widget.Login"),
                                             themes::HedgewickTheme::HomescreenLeftTextFormat, false, std::nullopt,
                                             textLayer);
  text2 = std::make_unique<utils::BoneTitle>(
      armature->GetBone("Text2"), parts::Format("Facebook.Widget.Reward", std::to_string(LOGIN_REWARD_DIAMONDS)),
      themes::HedgewickTheme::FacebookWidgetRewardTextFormat, false, std::nullopt, textLayer);
  button = std::make_shared<vodurozarorezi::buttons::BaseButton>(armature->Display(), false);
  button->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event&) {
        // An offline tap ends with the message, so listeners of the widget hear only taps made
        // online.
        if (parts::ShowOfflineMessageWhenOffline()) return;
        events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED);
        DispatchEvent(tapped);
      },
      0, this);
}

FacebookWidget::~FacebookWidget() { Dispose(); }

void FacebookWidget::SetVisible(bool visible) {
  // Recorded before the armature check, so Visible() returns the last request even when there is
  // nothing to show.
  shown = visible;
  if (!armature) return;
  armature->Display()->alpha = visible ? 1 : 0;
  // Touch is switched together with alpha, so the faded-out widget does not take taps meant for
  // what lies around it.
  armature->Display()->touchable = visible;
  if (text1) text1->SetVisible(visible);
  if (text2) text2->SetVisible(visible);
}

void FacebookWidget::Place() {
  if (text1) text1->Place();
  if (text2) text2->Place();
}

void FacebookWidget::Dispose() {
  // The destructor calls Dispose() again after an explicit call; the flag makes that second run do
  // nothing.
  if (disposed) return;
  disposed = true;
  if (button) {
    // The tap listener holds a raw this, and Button() hands out shared ownership, so the listener
    // must go before the widget does.
    button->RemoveEventListenersOf(this);
    button->Dispose();
    button.reset();
  }
  if (text1) text1->Dispose();
  text1.reset();
  if (text2) text2->Dispose();
  text2.reset();
  if (armature) {
    armature->Dispose();
    armature.reset();
  }
  RemoveAllEventListeners();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
