// The countdown: its armature, bar, titles, ticks and the delayed "complete".
#include "vodurozarorezi/hedgewick/interfaces/components/UpgradingWidget.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Dispose.h"
#include "platform/core/TimerEvent.h"
#include "platform/display/Image.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/BuiltArmature.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/TimeString.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

using themes::HedgewickTheme;
using utils::TimeString;

// Builds the parts in the order they depend on each other: armature, tap button, titles, bar, then
// the timer whose ticks update them. When the armature cannot be built the constructor stops
// early, so the button, titles, bar and timer stay null; this is why the other methods test them
// before use.
UpgradingWidget::UpgradingWidget(double end, double total, std::int32_t toLvl, bool shortTitle,
                                 const std::string& useTitle, bool addStroke)
    : endTime(end), totalLength(total), armature(buttons::BuiltArmature::Full(ARMATURE)) {
  if (!armature) return;
  AddChild(armature->Display());
  button = std::make_shared<vodurozarorezi::buttons::BaseButton>(armature->Display(), false);
  button->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) {
    events::GenericEvent tapped(events::GenericEvent::OBJECT_TAPPED);
    DispatchEvent(tapped);
  });
  timeTitle =
      std::make_shared<utils::BoneTitle>(armature->GetBone("Text"), TimeString::GetTimeLeftString(endTime).value_or(""),
                                         HedgewickTheme::UiWhiteCenterShadowTextFormat);
  // Has to come before the first Tick, which sizes the bar.
  MakeBar();
  std::string text = useTitle;
  if (text.empty())
    text = shortTitle ? WidgetText::Get("UpgradingWidget.Title.Short")
                      : WidgetText::Get("UpgradingWidget.Title", std::to_string(toLvl));
  title =
      std::make_shared<utils::BoneTitle>(armature->GetBone("Title"), text, HedgewickTheme::UpgradingWidgetTextFormat);
  if (addStroke) title->AddStroke(0.5, 1, 0xFFFFFF);
  armature->UpdatePose();

  timer = std::make_unique<platform::core::Timer>(TICK_MS, 0);
  timer->AddEventListener(platform::core::TimerEvent::TIMER, [this](platform::core::Event&) { Tick(); });
  timer->Start();
  // Fills in the time and bar at once instead of a second later. If the end has already passed,
  // this call stops the timer and schedules "complete" with the usual delay, which leaves the
  // owner time to add its listener after construction.
  Tick();
}

UpgradingWidget::~UpgradingWidget() { Release(); }

// Swaps the picture on the "Progress" bone for a nine-slice bar with the same texture, so it can
// change width without stretching its ends. If the bone is missing or shows something other than
// an Image, bar stays null and the countdown runs without one.
void UpgradingWidget::MakeBar() {
  auto bone = armature->GetBone("Progress");
  auto image = bone ? std::dynamic_pointer_cast<platform::display::Image>(bone->Display()) : nullptr;
  if (!image) return;
  const auto box = utils::BoneTitle::BoxOfBone(*bone);
  fullWidth = box.width;
  const auto& texture = image->GetTexture();
  const double tw = texture->Width();
  const double th = texture->Height();
  // The stretching middle is the inner 80 percent of the texture: one of 100 by 20 gives the
  // rectangle 10, 2, 80, 16, leaving a border of a tenth on each side.
  bar = std::make_shared<platform::display::NineSliceImage>(
      texture, platform::display::Rectangle{tw / 10, th / 10, tw * 0.8, th * 0.8}, 1);
  bar->SetSize(MIN_BAR_WIDTH, box.height);
  bar->x = box.x;
  bar->y = box.y;
  // Takes the old picture's place among its siblings, so whatever the art draws over the progress
  // picture is still drawn over the bar.
  if (auto* container = image->Parent()) container->AddChildAt(bar, container->GetChildIndex(image.get()));
  buttons::ArmatureBones::Show(*armature, "Progress", false);
}

void UpgradingWidget::UpgradeProgressBar() {
  if (!bar) return;
  const double left = endTime - platform::core::Clock::Current().DateMs();
  // With a total of 60000 ms and 15000 left the fraction is 1 - 0.25 = 0.75, so a full width of
  // 200 gives 150. A total of zero or less counts as finished and avoids the division.
  const double fraction = totalLength > 0 ? 1 - left / totalLength : 1;
  const double width = fraction * fullWidth;
  // More time left than the total gives a negative width, which is raised to the minimum. The
  // upper bound is at least MIN_BAR_WIDTH because std::clamp needs its low bound not to exceed its
  // high one; a full width of 3 therefore gives 5.
  bar->SetWidth(
      std::clamp(std::isfinite(width) ? width : MIN_BAR_WIDTH, MIN_BAR_WIDTH, std::max(MIN_BAR_WIDTH, fullWidth)));
}

void UpgradingWidget::Tick() {
  if (IsDisposed() || !timer) return;
  const auto left = TimeString::GetTimeLeftString(endTime);
  if (left && !left->empty()) {
    if (timeTitle) timeTitle->UpdateText(*left);
    UpgradeProgressBar();
    return;
  }
  if (timeTitle) timeTitle->UpdateText(TimeString::GetNullTimeLeftString());
  timer->Stop();
  auto* juggler = platform::tween::Juggler::getInstance();
  // A completion that is already waiting is not scheduled a second time.
  if (!juggler || pendingComplete) return;
  // The delayed call holds a bare this, so it also takes a watch on life. The watch is tested
  // before IsDisposed, since after destruction no member may be touched.
  const auto alive = life.GetWatch();
  pendingComplete = juggler->DelayCall(
      [this, alive] {
        if (!alive || IsDisposed()) return;
        // Cleared before the event goes out: a listener may dispose the widget, and Release would
        // otherwise cancel the call that is running.
        pendingComplete.reset();
        DispatchEventWith(COMPLETE);
      },
      COMPLETE_DELAY_S);
}

// Hides the art alone. The timer goes on ticking, and "complete" is still sent.
void UpgradingWidget::Hide() {
  if (armature && armature->Display()) armature->Display()->visible = false;
}

// Shared by Dispose and the destructor, so it can run twice; the members it resets are skipped the
// second time. The life ends first, which makes a delayed call that still fires do nothing, and
// the button goes before the armature whose display it wraps.
void UpgradingWidget::Release() {
  life.End();
  if (button) {
    button->RemoveAllEventListeners();
    button->Dispose();
    button.reset();
  }
  if (timer) {
    timer->Stop();
    timer->RemoveAllEventListeners();
    timer.reset();
  }
  if (pendingComplete) {
    pendingComplete->Cancel();
    pendingComplete.reset();
  }
  for (auto* t : {&timeTitle, &title}) {
    if (*t) (*t)->Dispose();
    t->reset();
  }
  platform::core::DetachAndDispose(bar);
  armature::ArmatureRelease::Release(armature);
}

void UpgradingWidget::Dispose() {
  if (IsDisposed()) return;
  Release();
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
