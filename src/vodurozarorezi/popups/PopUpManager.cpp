// The pop-up stack, its shades, the scale and centring rules and the animations.
#include "vodurozarorezi/popups/PopUpManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/display/StageView.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/events/PopUpEvent.h"

namespace vodurozarorezi::popups {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::Quad;

namespace {

// Keeps one process-wide stack of open pop-ups and shows them in a container, which is the
// display's stage unless another was set. AddPopUp pushes the pop-up, lays shades beneath it, then
// scales, centres and animates it, each step using the result of the one before. RemovePopUp takes
// the entry off the stack at once, but Finish detaches the display, runs the callback and sends
// the close event only when the closing animation ends, or immediately without one. A tap on a
// shade leads back to RemovePopUp for the top pop-up.
constexpr double ANIMATION_TIME = 0.5;
// A factor on the pop-up's own scale, not an absolute scale: one fitted at 1.5 opens from 1.2.
constexpr double SCALE_FROM = 0.8;

struct State {
  bool made = false;
  // Runs parallel to options: entry i of one belongs to entry i of the other, so both must be
  // pushed and erased together.
  std::vector<std::shared_ptr<IPopUp>> popups;
  std::vector<std::shared_ptr<PopUpOptions>> options;
  std::shared_ptr<IPopUp> current;
  std::shared_ptr<PopUpOptions> currentOptions;
  std::shared_ptr<Quad> shade;
  std::shared_ptr<buttons::BaseButton> shadeButton;
  std::shared_ptr<platform::tween::Tween> shadeFade;
  // Weak, so the manager does not keep a screen alive; once the container is gone, AddToContainer
  // gives null.
  std::weak_ptr<DisplayObjectContainer> container;
  bool containerSet = false;
};

// Built on first use, so no caller depends on the order in which static objects are initialised.
State& S() {
  static State state;
  return state;
}

// Throws for a null pop-up as well, because casting null gives null. AddPopUp calls it before any
// event or push, so a rejected pop-up leaves the stack as it was.
std::shared_ptr<DisplayObject> DisplayOf(const std::shared_ptr<IPopUp>& popup) {
  auto display = std::dynamic_pointer_cast<DisplayObject>(popup);
  if (!display) throw std::invalid_argument("popups: a pop-up must be a display object");
  return display;
}

void Send(const std::string& type) {
  events::PopUpEvent event(type);
  PopUpManager::dispatchEvent(event);
}

// Callbacks of callers must not break the manager's own sequence.
void CallSafely(const std::function<void()>& call, const char* what) {
  if (!call) return;
  try {
    call();
  } catch (const std::exception& ex) {
    platform::core::Trace(std::string("popups: ") + what + " threw: " + ex.what());
  } catch (...) {
    platform::core::Trace(std::string("popups: ") + what + " threw");
  }
}

platform::display::Stage* StageOf(DisplayObjectContainer* container) {
  if (container)
    if (auto* stage = container->GetStage()) return stage;
  auto* host = platform::display::StageView::getInstance();
  return host ? host->GetStage().get() : nullptr;
}

// Gives 0 x 0 without a stage, which AddPopUp takes as having no screen to fit.
void StageSize(double& width, double& height) {
  auto container = PopUpManager::AddToContainer();
  auto* stage = StageOf(container.get());
  width = stage ? stage->StageWidth() : 0;
  height = stage ? stage->StageHeight() : 0;
}

// Shared and private shades both end here, so a tap closes the top pop-up by its own options,
// whichever shade was hit. CallOnFinish is passed on only here; a removal from code brings its own
// callback.
void OnShadeTapped(platform::core::Event&) {
  auto& s = S();
  if (s.current && s.currentOptions && s.currentOptions->ModalCloseOnTap)
    PopUpManager::RemovePopUp(s.current, s.currentOptions->CallOnFinish);
}

std::shared_ptr<buttons::BaseButton> MakeShadeButton(const std::shared_ptr<Quad>& shade) {
  auto button = std::make_shared<buttons::BaseButton>(shade, false);
  button->AddEventListener(events::GenericEvent::OBJECT_TAPPED, OnShadeTapped);
  return button;
}

void MakeState() {
  auto& s = S();
  if (s.made) return;
  s.made = true;
  s.shade = std::make_shared<Quad>(1, 1, 0x000000);
  s.shade->alpha = 0.5;
  s.shadeButton = MakeShadeButton(s.shade);
  // A container set beforehand wins over the stage, even when it was set to null.
  if (!s.containerSet) {
    if (auto* host = platform::display::StageView::getInstance()) s.container = host->GetStage();
  }
}

void StopShadeFade() {
  auto& s = S();
  if (!s.shadeFade) return;
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->Remove(s.shadeFade.get());
  s.shadeFade.reset();
}

// Works on the options alone, so it also serves options that have already left the stack.
void ReleasePrivateShade(PopUpOptions& options) {
  if (options.privateModalButton) options.privateModalButton->RemoveEventListeners(events::GenericEvent::OBJECT_TAPPED);
  // The button's Dispose takes the quad out of the container and releases it.
  platform::core::DisposeAndReset(options.privateModalButton);
  platform::core::DetachAndDispose(options.privateModalObject);
}

void Finish(const std::shared_ptr<DisplayObject>& display, const std::function<void()>& callWhenFinish) {
  auto& s = S();
  // The stack may have been refilled while the closing animation ran. If B opens 0.2 s into the
  // closing of A, the stack holds B when A finishes and the shade stays. Removing it before the
  // callback also lets the callback open a modal pop-up that attaches it again.
  if (s.popups.empty() && s.shade) {
    StopShadeFade();
    s.shade->RemoveFromParent();
  }
  display->RemoveFromParent();
  CallSafely(callWhenFinish, "a pop-up's completion callback");
  Send(events::PopUpEvent::POPUP_CLOSE);
}

}  // namespace

// With w 400, h 300, RealHeight 500, ratio 2, padding 10, device scale 1 and a stage of 800 x 600:
// the shift is 100, maxW is (100 + 200) * 2 = 600 and fits, maxH is (125 + 125) * 2 = 500. As 500
// + 20 + 100 exceeds 600, maxH becomes 580 and the shift stays. The scale is min(600 / 400, 580 /
// 500) = 1.16.
PopUpManager::Fit PopUpManager::ScaleToScreen(const PopUpOptions& o, double w, double h, double sw, double sh,
                                              double s) {
  Fit fit;
  const double real = o.RealHeight != 0 ? o.RealHeight : h;
  fit.shift = o.RealHeight != 0 ? (o.RealHeight - h) / 2 : 0;
  const double k = o.ResizeScaleRatio;
  const double p = o.Padding;
  double maxW = (w / 4 + w / 2 * s) * k;
  if (maxW + 2 * p > sw) maxW = sw - 2 * p;
  double maxH = (real / 4 + real / 4 * s) * k;
  if (maxH + 2 * p + fit.shift > sh)
    maxH = sh - 2 * p;
  else
    fit.shift = 0;
  // A pop-up with no size has nothing to fit.
  if (w > 0 && real > 0) fit.scale = std::min(maxW / w, maxH / real);
  return fit;
}

void PopUpManager::AddPopUp(const std::shared_ptr<IPopUp>& popup, std::shared_ptr<PopUpOptions> options) {
  auto display = DisplayOf(popup);
  Send(events::PopUpEvent::POPUP_BEFORE_OPEN);
  MakeState();
  auto& s = S();
  if (!options) options = std::make_shared<PopUpOptions>();
  s.popups.push_back(popup);
  s.options.push_back(options);

  auto container = AddToContainer();
  if (!container) {
    platform::core::Trace("popups: no container and no stage to show a pop-up on");
  }
  double sw = 0, sh = 0;
  StageSize(sw, sh);

  // The pop-up is already pushed, so 1 means it opened the stack. Only that first pop-up decides
  // whether the shared shade is shown; later ones leave it as it is.
  if (s.popups.size() == 1) {
    // A shade still fading from the last stack is taken over, not left to fade to 0.
    StopShadeFade();
    if (options->Modal) {
      if (container) container->AddChild(s.shade);
      s.shade->Resize(sw, sh);
      s.shade->x = s.shade->y = 0;
      s.shade->alpha = options->ModalAlpha;
    } else {
      s.shade->RemoveFromParent();
    }
  }
  if (options->PrivateModeal) {
    auto quad = std::make_shared<Quad>(std::max(1.0, sw), std::max(1.0, sh), 0x000000);
    quad->Resize(sw, sh);
    quad->alpha = options->PrivateModealAlpha;
    // The options carry the private shade until removal, so two open pop-ups must not share one
    // options object: the second would overwrite the first one's shade.
    options->privateModalObject = quad;
    options->privateModalButton = MakeShadeButton(quad);
    if (container) container->AddChild(quad);
  }
  if (container) container->AddChild(display);

  double w = options->Width, h = options->Height;
  // Measured before the fit changes the scale. One missing dimension is enough for both to be
  // measured.
  if (!(w > 0 && h > 0)) {
    w = display->Width();
    h = display->Height();
  }
  Fit fit;
  // Without a stage there is no screen to fit.
  if (options->ResizeToScreen && sw > 0 && sh > 0) {
    fit = ScaleToScreen(*options, w, h, sw, sh, PopUpOptions::DeviceScale());
    display->scaleX = display->scaleY = fit.scale;
  }
  if (options->CenterToScreen) {
    // The pivot is in the pop-up's unscaled coordinates, hence w / 2 without the scale, and it
    // makes the animation grow from the middle. The shift is in layout units and must be scaled:
    // 100 at scale 1.16 on a stage 600 high gives y = 300 + 116 = 416.
    display->pivotX = w / 2;
    display->pivotY = h / 2;
    display->x = sw / 2;
    display->y = sh / 2 + fit.shift * fit.scale;
  }
  auto* juggler = platform::tween::Juggler::getInstance();
  if (options->AnimationType == PopUpAnimationType::ANIMATION_SCALEUP && juggler) {
    // The final scale has to be read before it is lowered to the starting one.
    const double sx = display->scaleX, sy = display->scaleY;
    display->scaleX = SCALE_FROM * sx;
    display->scaleY = SCALE_FROM * sy;
    auto tween = platform::tween::TweenDisplay(*juggler, display, ANIMATION_TIME, platform::tween::Ease::QuadOut);
    tween->Animate("scaleX", sx).Animate("scaleY", sy);
  }
  // Set before the event, so that listeners of "popup_open" find the new pop-up as current; those
  // of "popup_before_open" still see the previous one.
  s.current = popup;
  s.currentOptions = options;
  Send(events::PopUpEvent::POPUP_OPEN);
}

void PopUpManager::RemovePopUp(const std::shared_ptr<IPopUp>& popup, std::function<void()> callWhenFinish, double) {
  auto& s = S();
  if (!popup) return;
  auto it = std::find(s.popups.begin(), s.popups.end(), popup);
  if (it == s.popups.end()) return;
  // From here on only display and options are used: popup may refer to s.current or to an element
  // of the stack, and both change below.
  auto display = DisplayOf(popup);
  const auto index = static_cast<std::size_t>(it - s.popups.begin());
  auto options = s.options[index];
  s.popups.erase(it);
  s.options.erase(s.options.begin() + static_cast<std::ptrdiff_t>(index));
  // Removing a pop-up from the middle leaves the top one current.
  s.current = s.popups.empty() ? nullptr : s.popups.back();
  s.currentOptions = s.options.empty() ? nullptr : s.options.back();

  auto* juggler = platform::tween::Juggler::getInstance();
  // The shade has no parent when the stack was opened by a pop-up that is not modal; then there is
  // nothing to fade.
  if (s.popups.empty() && juggler && s.shade->Parent()) {
    StopShadeFade();
    s.shadeFade = platform::tween::TweenDisplay(*juggler, s.shade, ANIMATION_TIME, platform::tween::Ease::QuadOut);
    s.shadeFade->Animate("alpha", 0);
  }
  ReleasePrivateShade(*options);

  if (options->AnimationType == PopUpAnimationType::ANIMATION_SCALEUP && juggler) {
    juggler->RemoveTweens(display.get());  // an opening still running gives way to the closing
    // Starts from the scale reached so far: an opening stopped at 0.9 closes to 0.72.
    const double to = SCALE_FROM * display->scaleX;
    auto tween = platform::tween::TweenDisplay(*juggler, display, ANIMATION_TIME, platform::tween::Ease::QuadOut);
    tween->Animate("scaleX", to).Animate("scaleY", to);
    std::weak_ptr<DisplayObject> weak = display;
    // Holds the display weakly: if it is gone when the tween ends, neither the callback nor
    // "popup_close" follows.
    tween->onComplete = [weak, callWhenFinish = std::move(callWhenFinish)] {
      if (auto shown = weak.lock()) Finish(shown, callWhenFinish);
    };
  } else {
    // Here the callback and the event run before RemovePopUp returns.
    Finish(display, callWhenFinish);
  }
}

void PopUpManager::RemoveAllPopUps() {
  auto& s = S();
  // The shade exists only once the state is made. Pop-ups already in their closing animation are
  // off the stack and finish on their own.
  if (!s.made || s.popups.empty()) return;
  StopShadeFade();
  s.shade->RemoveFromParent();
  // The stacks are emptied first, so that what the pop-ups' owners do on the forced close
  // (removing another of them, opening a new one) meets a consistent manager.
  auto popups = std::move(s.popups);
  auto options = std::move(s.options);
  s.popups.clear();
  s.options.clear();
  s.current.reset();
  s.currentOptions.reset();
  auto* juggler = platform::tween::Juggler::getInstance();
  for (const auto& popup : popups) {
    auto display = DisplayOf(popup);
    if (juggler) juggler->RemoveTweens(display.get());
    display->RemoveFromParent();
    // The owner is told while the pop-up still holds its contents; Dispose releases them
    // afterwards.
    popup->ForceClose();
    popup->Dispose();
  }
  for (const auto& o : options) ReleasePrivateShade(*o);
}

// Points to the live stack, so a caller that removes pop-ups while iterating needs a copy.
const std::vector<std::shared_ptr<IPopUp>>* PopUpManager::AllPopUp() { return S().made ? &S().popups : nullptr; }

std::shared_ptr<IPopUp> PopUpManager::CurrentPopUp() { return S().current; }

std::shared_ptr<PopUpOptions> PopUpManager::CurrentOptions() { return S().currentOptions; }

std::shared_ptr<DisplayObjectContainer> PopUpManager::AddToContainer() { return S().container.lock(); }

void PopUpManager::SetAddToContainer(const std::shared_ptr<DisplayObjectContainer>& container) {
  S().container = container;
  S().containerSet = true;
}

std::shared_ptr<Quad> PopUpManager::SharedShade() { return S().shade; }

void PopUpManager::Reset() {
  auto& s = S();
  StopShadeFade();
  for (const auto& o : s.options) ReleasePrivateShade(*o);
  if (s.shadeButton) s.shadeButton->Dispose();
  if (s.shade) s.shade->RemoveFromParent();
  // Also clears made and containerSet, so the next AddPopUp builds a new shade and looks up the
  // stage again unless a container is set first.
  s = State{};
  removeAllEventListeners();
}

}  // namespace vodurozarorezi::popups
