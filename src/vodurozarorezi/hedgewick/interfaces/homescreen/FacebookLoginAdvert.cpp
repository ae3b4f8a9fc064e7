// The Facebook login advert.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FacebookLoginAdvert.h"

#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

using events::GenericEvent;
using themes::HedgewickTheme;

namespace {

// Gives null while the global factory is not set. It is a free function because its result is
// passed to the BasePanel constructor, before the advert's own members exist.
std::shared_ptr<platform::skeleton::Armature> Build() {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  return factory ? factory->BuildLightArmature(FacebookLoginAdvert::ARMATURE, "skeleton", "texture") : nullptr;
}

}  // namespace

// Without an armature the advert stays empty: no titles, no buttons, and nothing on the animation
// clock. Otherwise the armature is put on the clock and played, and the titles and buttons are
// attached to its bones.
FacebookLoginAdvert::FacebookLoginAdvert() : BasePanel("FacebookLoginAdvert", Build()) {
  if (!armature) return;
  armature->UpdatePose();
  AddChild(armature->Display());
  armature::AnimationClock::Current().Add(armature);
  armature->GetAnimation().Play();
  // The returned reference stays valid while more titles are added, because the vector holds
  // pointers and moves those, not the titles.
  auto add = [this](const char* bone, const std::string& text, const utils::TextFormat& format) -> utils::BoneTitle& {
    titles.push_back(std::make_unique<utils::BoneTitle>(armature->GetBone(bone), text, format));
    return *titles.back();
  };
  auto& title = add("Title", parts::Text("Facebook.Panel.Title"), HedgewickTheme::FacebookAdTextFormat);
  title.AddShadow();
  title.AddGradient(0x93A4C7, 0x3B5998);
  title.AddStroke(0.5);
  // Bones and texts are numbered from 1: "TextLine1" gets "Facebook.Panel.Line1", and so on to 3.
  for (int i = 1; i <= 3; ++i) {
    auto& line = add(("TextLine" + std::to_string(i)).c_str(), parts::Text("Facebook.Panel.Line" + std::to_string(i)),
                     HedgewickTheme::FacebookAdTextFormat);
    line.AddShadow(2, 0.785, 0, 1, 0);
  }
  auto& reward =
      add("PlusDiamondsText", "+" + std::to_string(REWARD_DIAMONDS), HedgewickTheme::FacebookAdDiamondTextFormat);
  // The angle is 70 degrees turned into radians, about 1.22.
  reward.AddShadow(3, 70 * 3.14159265358979 / 180, 0x5A157A, 1, 0);
  auto buttonBone = armature->GetBone("Button");
  // The button stands where the art shows one, in the panel itself.
  loginButton = std::make_shared<hedgewick::interfaces::buttons::GreenButton>(parts::Text("Facebook.Widget.Login"),
                                                                              nullptr, false, false, true);
  if (buttonBone) hedgewick::interfaces::buttons::ArmatureBones::PlaceCentered(loginButton, *buttonBone, false);
  // Registered with this as owner, so Dispose can remove the advert's listeners with
  // RemoveEventListenersOf and leave those of others alone.
  loginButton->AddEventListener(
      GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event&) {
        GenericEvent tapped(GenericEvent::OBJECT_TAPPED);
        DispatchEvent(tapped);
      },
      0, this);
  // The "Back" bone serves as a measure: its box gives the panel its back size, and its own
  // picture is then made fully transparent.
  if (auto back = armature->GetBone("Back"); back && back->Display()) {
    const auto box = armature::ArmatureUtils::GetRectFromBone(*back);
    SetBackSize(box.width, box.height);
    back->Display()->alpha = 0;
  }
  if (auto close = armature->GetBone("CloseButton"); close && close->Display()) {
    closeButton = std::make_shared<vodurozarorezi::buttons::BaseButton>(close->Display(), false);
    closeButton->AddEventListener(
        GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { Close(); }, 0, this);
  }
}

FacebookLoginAdvert::~FacebookLoginAdvert() { Dispose(); }

// Repeated calls are ignored through closing, since removal from the pop-ups may end later through
// a callback. The advert must be owned by a shared_ptr, as shared_from_this is used here.
void FacebookLoginAdvert::Close() {
  if (disposed || closing) return;
  closing = true;
  auto self = std::dynamic_pointer_cast<popups::IPopUp>(shared_from_this());
  // The callback holds a weak pointer, so it does not keep the advert alive. Expiry is tested
  // first, because disposed is a member and cannot be read once the object is gone.
  auto finish = [weak = std::weak_ptr<platform::display::DisplayObject>(shared_from_this()), this] {
    if (weak.expired() || disposed) return;
    events::PopUpEvent closed(events::PopUpEvent::POPUP_CLOSE, false);
    // Sent before Dispose, so listeners still find the advert whole. If one of them disposes it,
    // the call below returns at once.
    DispatchEvent(closed);
    Dispose();
  };
  const auto* open = popups::PopUpManager::AllPopUp();
  // An advert that is not among the open pop-ups has no removal to wait for, so it finishes
  // immediately; otherwise RemovePopUp is handed the same finish.
  if (!open || std::find(open->begin(), open->end(), self) == open->end()) {
    finish();
    return;
  }
  popups::PopUpManager::RemovePopUp(self, finish);
}

// The flag is set before anything is released, so a nested call, or the later one from the
// destructor, does nothing.
void FacebookLoginAdvert::Dispose() {
  if (disposed) return;
  disposed = true;
  if (loginButton) {
    loginButton->RemoveEventListenersOf(this);
    loginButton->Dispose();
    loginButton.reset();
  }
  // Undoes the Add of the constructor. It comes before BasePanel::Dispose, while the armature
  // pointer is still at hand.
  if (armature) armature::AnimationClock::Current().Remove(armature.get());
  if (closeButton) {
    closeButton->RemoveEventListenersOf(this);
    closeButton->Dispose();
    closeButton.reset();
  }
  for (auto& title : titles)
    if (title) title->Dispose();
  titles.clear();
  BasePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
