// The attack button: its looks, its touches and its cooldown fill.
#include "vodurozarorezi/hedgewick/stages/hud/HudAttackButton.h"

#include <cmath>
#include <stdexcept>

#include "platform/display/TouchEvent.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::hud {

using platform::display::TouchEvent;
using platform::display::TouchPhase;
using utils::BoneTitle;

namespace {
// Runs the attack button on a prepared armature: touches switch its looks and send the tap, while
// a timer shrinks a masked fill picture. The constructor checks the bones, measures their boxes
// and pins the fill to its bottom edge, and the later height changes rely on that. SetCooldown
// starts the timer and Update advances it; a negative currentCoolDown means that none is running.
const std::string NORMAL = "Normal";
const std::string PRESS = "Press";
const std::string DEACTIVATED = "Deactivated";
const std::string BACK = "Back";
const std::string COOLDOWN = "Cooldown";
}  // namespace

HudAttackButton::HudAttackButton(std::shared_ptr<platform::skeleton::Armature> buttonArmature,
                                 std::weak_ptr<IHudStage> stage)
    : armature(std::move(buttonArmature)), hudStage(std::move(stage)) {
  if (!armature) throw std::invalid_argument("hud: the attack button needs its armature");
  // Checking the five bones up front lets the code below dereference them without further tests.
  for (const std::string* name : {&NORMAL, &PRESS, &DEACTIVATED, &BACK, &COOLDOWN})
    if (!armature->GetBone(*name)) throw std::invalid_argument("hud: the attack button has no bone " + *name);
  // Two bones share the name "Cooldown": the outer one belongs to the button and carries the mask,
  // the inner one sits in its child armature and holds the fill picture.
  auto outer = armature->GetBone(COOLDOWN);
  auto inner = outer->GetSlot() ? outer->GetSlot()->ChildArmature() : nullptr;
  auto innerBone = inner ? inner->GetBone(COOLDOWN) : nullptr;
  cooldownImage = innerBone ? std::dynamic_pointer_cast<platform::display::Image>(innerBone->Display()) : nullptr;
  if (!cooldownImage) throw std::invalid_argument("hud: the attack button's cooldown has no fill picture");
  armature->AdvanceTime(0);

  backHeight = BoneTitle::BoxOfBone(*armature->GetBone(BACK)).height;
  // A back 120 high gives a fill that starts at 100.
  coolDownMaxHeight = backHeight - FILL_MARGIN;

  // The fill stands on the bottom edge of its box: its top edge comes down as it shrinks.
  const auto box = BoneTitle::BoxOfBone(*innerBone);
  fillRectHeight = box.height;
  cooldownImage->pivotX = 0;
  cooldownImage->pivotY = cooldownImage->QuadHeight();
  cooldownImage->scaleX = box.width / cooldownImage->QuadWidth();
  // With rotation and skew cleared, a change of scaleY moves the top edge straight down.
  cooldownImage->rotation = cooldownImage->skewX = cooldownImage->skewY = 0;
  cooldownImage->x = box.x;
  cooldownImage->y = box.y + box.height;
  SetFillHeight(box.height);

  roundMask = std::make_shared<platform::display::Shape>();
  // Both extents come from the width, so the mask is round even when the box is not square: a
  // width of 105 gives 50 for each.
  roundMask->DrawEllipse(box.x + box.width / 2, box.y + box.height / 2, box.width / 2.1, box.width / 2.1, 0xFFFFFF);
  outer->Display()->SetMask(roundMask);

  armature->Display()->AddEventListener(
      TouchEvent::TOUCH, [this](platform::core::Event& e) { OnTouch(e); }, 0, this);
  ShowPressed(false);
  Show(COOLDOWN, false);
}

HudAttackButton::~HudAttackButton() = default;

const std::shared_ptr<platform::display::Sprite>& HudAttackButton::display() const {
  // A static empty pointer gives the returned reference something lasting to refer to when there
  // is no armature.
  static const std::shared_ptr<platform::display::Sprite> none;
  return armature ? armature->Display() : none;
}

void HudAttackButton::SetEnabled(bool value) {
  enabled = value;
  if (armature) Show(DEACTIVATED, !value);
}

void HudAttackButton::SetCooldown() {
  if (!armature) return;
  auto stage = hudStage.lock();
  auto info = stage ? stage->MainPlayerInfo() : nullptr;
  const double length = info && info->CurrentAttackProperties ? info->CurrentAttackProperties->Cooldown : 0;
  // The negated comparison also catches NaN. A rejected length leaves a cooldown that is already
  // running untouched, and Update never divides by zero.
  if (!(length > 0) || !std::isfinite(length)) return;
  Show(COOLDOWN, true);
  currentCoolDown = length;
  currentCoolDownTime = 0;
}

void HudAttackButton::Update(double ms) {
  if (!armature || currentCoolDown < 0) return;
  currentCoolDownTime += ms;
  // With a cooldown of 2000 ms, 500 ms passed and a maximum height of 100, the fill is 1500 / 2000
  // * 100 = 75 high. A frame that overshoots the end gives a negative height, which is replaced
  // below in the same call.
  SetFillHeight((currentCoolDown - currentCoolDownTime) / currentCoolDown * coolDownMaxHeight);
  if (currentCoolDownTime < currentCoolDown) return;
  currentCoolDown = -1;
  currentCoolDownTime = 0;
  Show(COOLDOWN, false);
  // The hidden fill goes back to the full back height, so it is not still empty when the next
  // cooldown shows it.
  SetFillHeight(backHeight);
}

double HudAttackButton::FillHeight() const {
  return cooldownImage ? cooldownImage->QuadHeight() * cooldownImage->scaleY : 0;
}

void HudAttackButton::SetFillHeight(double height) {
  // The scale is taken against the unscaled picture height, so repeated calls do not build on each
  // other.
  if (cooldownImage) cooldownImage->scaleY = height / cooldownImage->QuadHeight();
}

void HudAttackButton::OnTouch(platform::core::Event& e) {
  auto* touches = dynamic_cast<TouchEvent*>(&e);
  if (!touches || !enabled || !armature) return;
  const auto* target = armature->Display().get();
  // Both phases are tested separately, so one event that carries a beginning and an ending touch
  // shows the press and sends the tap.
  if (touches->GetTouch(target, TouchPhase::Began)) {
    ShowPressed(true);
    sounds::SoundManager::getInstance()->playSound(SOUND);
  }
  if (touches->GetTouch(target, TouchPhase::Ended)) {
    ShowPressed(false);
    HudEvent tapped(HudEvent::ATTACK_TAPPED);
    DispatchEvent(tapped);
  }
}

void HudAttackButton::ShowPressed(bool pressed) {
  Show(PRESS, pressed);
  Show(NORMAL, !pressed);
}

void HudAttackButton::Show(const std::string& bone, bool visible) {
  interfaces::buttons::ArmatureBones::Show(*armature, bone, visible);
}

void HudAttackButton::Dispose() {
  // Listeners go first, while the armature is still held, because their callback points at this
  // button.
  if (armature) armature->Display()->RemoveEventListenersOf(this);
  armature::ArmatureRelease::Release(armature);
  cooldownImage.reset();
  roundMask.reset();
  // Makes any later Update return at once.
  currentCoolDown = -1;
  HudCooldownBase::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
