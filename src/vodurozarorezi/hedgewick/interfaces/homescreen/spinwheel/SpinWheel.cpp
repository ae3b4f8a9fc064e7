// The spin wheel: construction, the drag, the spin, the payout.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheel.h"

#include <cmath>
#include <numbers>

#include "platform/core/Clock.h"
#include "platform/display/Quad.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheelEvent.h"
#include "vodurozarorezi/hedgewick/shop/GiftsManager.h"
#include "vodurozarorezi/hedgewick/shop/IShopRoot.h"
#include "vodurozarorezi/hedgewick/shop/ShopServices.h"
#include "vodurozarorezi/hedgewick/shop/ShopUpgradePanelManager.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel {

namespace {

constexpr double PI = std::numbers::pi;
// Used both when the sounds are registered and on each playback.
constexpr double TURN_SOUND_VOLUME = 0.5;
constexpr double TEXT_ALPHA = 0.8;

// A key without a text is shown as the key itself.
std::string Text(const std::string& key) { return resources::Resources::GetValue(key).value_or(key); }

// Without a factory the panel gets a null armature, and the constructor then stops after
// registering the sounds and choosing the first part.
std::shared_ptr<platform::skeleton::Armature> Build(const std::shared_ptr<platform::skeleton::SkeletonFactory>& f) {
  return f ? f->BuildArmature(SpinWheel::ARMATURE, "skeleton", "texture") : nullptr;
}

// Steps into a nested armature. The wheel is nested twice: the "Inside" bone holds the sectors,
// and each sector holds its own icon, text and back.
std::shared_ptr<platform::skeleton::Armature> ChildOf(const std::shared_ptr<platform::skeleton::Bone>& bone) {
  return bone && bone->GetSlot() ? bone->GetSlot()->ChildArmature() : nullptr;
}

}  // namespace

// --- construction ---

SpinWheel::SpinWheel(const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory,
                     std::vector<std::shared_ptr<SpinWheelPart>> wheelParts)
    : BasePanel("SpinWheel", Build(factory)), parts(std::move(wheelParts)) {
  auto* registry = sounds::SoundManager::getInstance();
  for (int i = 1; i <= 2; ++i) {
    // Two entries with the same sound file, so PlayTurnSound() can alternate between them.
    // Dispose() removes them by the same names.
    registry->addSound(TURN_SOUND + std::to_string(i),
                       {{"sound", TURN_SOUND_FILE}, {"volume", TURN_SOUND_VOLUME}, {"group", std::string("SFX")}});
  }
  // The starting sector, so the first CheckPointer() makes no sound unless another sector is under
  // the pointer.
  if (!parts.empty()) currentPart = parts.front();
  if (!armature) return;
  // Posed first: the first pose writes the art's alpha and tint over what code sets.
  armature->UpdatePose();
  AddChild(armature->Display());
  // Must be taken off the clock again in Dispose(), which passes the same armature.
  armature::AnimationClock::Current().Add(armature);
  armature->GetAnimation().Play();
  title = std::make_unique<utils::BoneTitle>(armature->GetBone("Text"), Text(TITLE_KEY),
                                             themes::HedgewickTheme::SpinWheelTitleTextFormat);
  if (auto close = armature->GetBone("Close"); close && close->Display()) {
    closeButton = std::make_shared<vodurozarorezi::buttons::BaseButton>(close->Display(), false);
    closeButton->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { OnClose(); }, 0, this);
  }
  if (auto back = armature->GetBone("Back"); back && back->Display()) {
    const auto box = armature::ArmatureUtils::GetRectFromBone(*back);
    // The back only supplies the panel's size; it is made fully transparent right after being
    // measured.
    SetBackSize(box.width, box.height);
    back->Display()->alpha = 0;
  }
  // One handler serves the three phases of the drag and tells them apart by the event type.
  gesture = std::make_unique<platform::gesture::TransformGesture>(armature->Display());
  for (const auto* type : {&platform::gesture::GestureEvent::BEGAN, &platform::gesture::GestureEvent::CHANGED,
                           &platform::gesture::GestureEvent::ENDED}) {
    gesture->AddEventListener(
        *type,
        [this](platform::core::Event& e) {
          if (auto* g = dynamic_cast<platform::gesture::GestureEvent*>(&e)) OnGesture(*g);
        },
        0, this);
  }
  insideBone = armature->GetBone("Inside");
  auto inside = ChildOf(insideBone);
  for (std::size_t i = 0; inside && i < parts.size(); ++i) {
    auto& part = *parts[i];
    // Bones count from 1 and parts from 0, so parts[0] fills "Part1". A part whose bone is missing
    // gets no icon or text.
    auto sector = ChildOf(inside->GetBone("Part" + std::to_string(i + 1)));
    if (!sector) continue;
    // Posed before the tint and alpha are set, for the same reason as the whole armature above.
    sector->UpdatePose();
    if (auto icon = sector->GetBone("Icon"); icon && part.Icon)
      armature::ArmatureUtils::AddObjectAtPlaceHolder(part.Icon, *icon, armature::ArmatureUtils::FIT_CENTER);
    part.Text = std::make_unique<utils::BoneTitle>(sector->GetBone("Text"), std::to_string(part.Amount),
                                                   themes::HedgewickTheme::SpinWheelTextFormat);
    part.Text->AddFakeShadow();
    if (part.Text->TextSprite()) part.Text->TextSprite()->alpha = TEXT_ALPHA;
    if (auto back = sector->GetBone("Back"))
      if (auto quad = std::dynamic_pointer_cast<platform::display::Quad>(back->Display())) quad->SetColor(part.Color);
  }
  armature->UpdatePose();
}

SpinWheel::~SpinWheel() { Dispose(); }

// Converted to global coordinates so it can be compared with the gesture's location.
platform::display::Point SpinWheel::WheelCentre() const {
  if (!armature || !insideBone) return {};
  return armature->Display()->LocalToGlobal({insideBone->global.x, insideBone->global.y});
}

bool SpinWheel::CloseAnswers() const { return closeButton && closeButton->Enabled() && !disposed; }

// A fade still running is removed first; otherwise it would go on lowering the alpha and hide the
// title when it completes.
void SpinWheel::ShowTutorial() {
  if (!title || !title->TextSprite()) return;
  if (titleTween)
    if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->Remove(titleTween.get());
  titleTween.reset();
  title->SetVisible(true);
  title->TextSprite()->alpha = 1;
}

// The speed is the fade's duration as passed to the tween; 0 or less, or no juggler, hides the
// title at once. An already hidden title is left alone.
void SpinWheel::HideTutorial(double speed) {
  if (!title || !title->TextSprite() || !title->Visible()) return;
  auto sprite = title->TextSprite();
  auto* juggler = platform::tween::Juggler::getInstance();
  if (speed <= 0 || juggler == nullptr) {
    sprite->alpha = 0;
    title->SetVisible(false);
    return;
  }
  if (titleTween) juggler->Remove(titleTween.get());
  titleTween = std::make_shared<platform::tween::Tween>(speed);
  titleTween->Animate("alpha", 0, {[sprite] { return sprite->alpha; }, [sprite](double v) { sprite->alpha = v; }});
  titleTween->OnComplete(life.Guard([this] {
    if (title) title->SetVisible(false);
  }));
  // Ties the tween to the wheel's lifetime, as the guarded completion callback does for its own
  // call.
  titleTween->SetOwner(life);
  juggler->Add(titleTween);
}

// --- the rules ---

double SpinWheel::WrapRadians(double angle) {
  if (!std::isfinite(angle)) return 0;
  // The result lies in (-PI, PI]. For 1.5 PI the shifted value is 2.5 PI, the remainder 0.5 PI and
  // the result -0.5 PI. A remainder of 0 or less gets a full turn added, so -PI becomes PI.
  double wrapped = std::fmod(angle + PI, 2 * PI);
  if (wrapped <= 0) wrapped += 2 * PI;
  return wrapped - PI;
}

// The result lies in [-180, 180]: 270 becomes -90 and -190 becomes 170, while 180 and -180 both
// stay as they are. A value that is not finite counts as 0.
double SpinWheel::NormalizeDegrees(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double d = std::fmod(degrees, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

double SpinWheel::ReleaseSpeed(const std::vector<SpinWheelMovement>& list) {
  const std::size_t n = list.size();
  if (n == 0) return 0;
  double distance = 0;
  for (std::size_t i = n - std::min<std::size_t>(4, n); i < n; ++i) distance += list[i].Distance;
  distance *= 180 / PI;
  // Four steps span five time stamps, so the time starts at the fifth sample from the end. A
  // shorter list starts at its first sample.
  const double from = n >= 5 ? list[n - 5].Time : list.front().Time;
  const double time = list.back().Time - from;
  // A single sample, or samples with the same time stamp, give 0 instead of a division by zero.
  return time > 0 ? distance / time : 0;
}

std::shared_ptr<SpinWheelPart> SpinWheel::SectorAt(const std::vector<std::shared_ptr<SpinWheelPart>>& list,
                                                   double rotationDegrees) {
  // The pointer stands still while the wheel turns, so its place on the wheel is the negated
  // rotation, brought into the range from 0 to 360. A wheel turned by 90 has its 270-degree mark
  // under the pointer. The first part that covers the angle wins; null means none does.
  double p = -NormalizeDegrees(rotationDegrees);
  if (p < 0) p += 360;
  for (const auto& part : list)
    if (part && part->Covers(p)) return part;
  return nullptr;
}

// --- the drag ---

void SpinWheel::OnGesture(platform::gesture::GestureEvent& e) {
  // Drags are ignored while the wheel spins.
  if (disposed || spinning || !armature) return;
  const auto c = WheelCentre();
  // The arguments are x before y, so the angle is measured from the vertical: a finger straight
  // above the centre gives 0, and moving it clockwise lowers the angle.
  const double a = std::atan2(c.x - e.locationX, c.y - e.locationY);
  const bool began = e.type == platform::gesture::GestureEvent::BEGAN;
  if (began) {
    // Both angles start at the touch point, so the first sample has a distance of 0.
    startAngle = a;
    previousAngle = a;
  }
  // Wrapped so that crossing the seam at PI counts as a small step: going from 3.1 to -3.1 gives
  // 6.2, which wraps to about -0.08 instead of nearly a full turn.
  samples.push_back({platform::core::Clock::Current().NowMs(), WrapRadians(previousAngle - a)});
  CheckPointer();
  if (began) {
    HideTutorial(0);
    // Stops a turn-back still in progress, which would otherwise keep moving the wheel against the
    // finger.
    StopTweens();
  }
  if (e.type == platform::gesture::GestureEvent::ENDED) {
    Release();
    // Once a spin has started, its tween owns the rotation; setting it from the finger below would
    // interfere.
    if (spinning || disposed) return;
  }
  SetRotation((startAngle - a) * 180 / PI);
  previousAngle = a;
}

// Keeps the rotation in degrees within [-180, 180], while the bone takes radians.
void SpinWheel::SetRotation(double degrees) {
  rotation = NormalizeDegrees(degrees);
  if (insideBone) {
    insideBone->offset.rotation = rotation * PI / 180;
    insideBone->InvalidUpdate();
  }
  if (armature) armature->InvalidateUpdate();
}

// Makes the sector under the pointer the one Payout() will pay, and plays a sound when it changes.
// If no sector covers the pointer, the last one stays current.
void SpinWheel::CheckPointer() {
  auto under = SectorAt(parts, rotation);
  if (!under || under == currentPart) return;
  currentPart = under;
  PlayTurnSound();
}

// The counter switches between 1 and 2, so successive sounds use different registered entries.
void SpinWheel::PlayTurnSound() {
  sounds::SoundManager::getInstance()->playSound(TURN_SOUND + std::to_string(turnSoundCounter), TURN_SOUND_VOLUME);
  turnSoundCounter = turnSoundCounter == 1 ? 2 : 1;
}

// Decides the end of a drag: a speed above the threshold spins the wheel, anything else turns it
// back and shows the title again.
void SpinWheel::Release() {
  const double speed = ReleaseSpeed(samples);
  if (speed > minimumWheelGestureTime) {
    Spin(speed);
    return;
  }
  // Cleared so that the next drag's speed is not measured with samples from this one.
  samples.clear();
  TurnBack();
  ShowTutorial();
}

// The rotation is within half a turn of 0, so the tween takes the short way back. Without a
// juggler the wheel jumps there.
void SpinWheel::TurnBack() {
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!juggler) {
    SetRotation(0);
    CheckPointer();
    return;
  }
  spinValue = rotation;
  wheelTween = std::make_shared<platform::tween::Tween>(RETURN_SECONDS);
  wheelTween->Animate("rotation", 0,
                      {[this] { return spinValue; },
                       [this](double v) {
                         spinValue = v;
                         SetRotation(v);
                       }});
  // Checked on each tween update, so the current sector follows the wheel while it turns back.
  wheelTween->OnUpdate(life.Guard([this] { CheckPointer(); }));
  wheelTween->SetOwner(life);
  juggler->Add(wheelTween);
}

// --- the spin ---

void SpinWheel::Spin(double speed) {
  // A turn-back tween must not run alongside the spin.
  StopTweens();
  speed = std::min(speed, MAX_SPIN_SPEED);
  spinning = true;
  const double turns = utils::Utils::RandomNumber(800, 1000);
  // The product is in degrees: a draw of 900 at speed 1 adds 900 degrees, two and a half turns.
  // The prize is not chosen beforehand; it is the sector under the pointer when the wheel stops.
  const double target = rotation + turns * speed;
  // Two seconds at the threshold speed, plus two more for each unit of speed above it.
  const double seconds = 2 + 2 * (speed - minimumWheelGestureTime);
  // The spin starts inside the gesture's own report of the release: the gesture is disposed
  // (no further drags) but kept until the wheel goes, since it is still sending.
  if (gesture) {
    gesture->RemoveEventListenersOf(this);
    gesture->Dispose();
  }
  if (closeButton) closeButton->SetEnabled(false);
  auto* juggler = platform::tween::Juggler::getInstance();
  // The tween runs on its own unwrapped value. The rotation itself is wrapped at 180 degrees, so
  // reading it back would lose the full turns.
  spinValue = rotation;
  if (!juggler) {
    SetRotation(target);
    CheckPointer();
    SpinStopped();
    return;
  }
  // QuadOut starts fast and slows down towards the target.
  wheelTween = std::make_shared<platform::tween::Tween>(seconds, platform::tween::Ease::QuadOut);
  wheelTween->Animate("rotation", target,
                      {[this] { return spinValue; },
                       [this](double v) {
                         spinValue = v;
                         SetRotation(v);
                       }});
  wheelTween->OnUpdate(life.Guard([this] { CheckPointer(); }));
  wheelTween->OnComplete(life.Guard([this] { SpinStopped(); }));
  wheelTween->SetOwner(life);
  juggler->Add(wheelTween);
}

// Setting stopped changes what the close button does: OnClose() now pays instead of just closing.
void SpinWheel::SpinStopped() {
  wheelTween.reset();
  spinning = false;
  stopped = true;
  // Once the wheel stands still its close button answers again: a tap pays the prize now.
  if (closeButton) closeButton->SetEnabled(true);
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!juggler) {
    Payout();
    return;
  }
  // The delayed call and a tap on the close button both lead to Payout(); whichever comes first
  // pays. Without a juggler the payout follows at once.
  juggler->DelayCall(life.Guard([this] { Payout(); }), PAYOUT_DELAY_S)->SetOwner(life);
}

// --- payout and closing ---

void SpinWheel::Payout() {
  // The paid flag turns the later of the two calls into a no-op.
  if (disposed || paid || closing) return;
  // The gift may have been taken meanwhile (another wheel, another device's save): then the
  // wheel pays nothing and closes as if the player had closed it.
  if (!shop::GiftsManager::Is24HoursGiftAvailable() || !currentPart) {
    SpinWheelEvent closed(SpinWheelEvent::SPINWHEEL_CLOSE);
    DispatchEvent(closed);
    Close();
    return;
  }
  // Set before the wallet is credited and events are sent, so a call arriving during these steps
  // cannot pay a second time.
  paid = true;
  auto* root = shop::IShopRoot::getInstance();
  auto wallet = root ? root->Shop() : nullptr;
  if (wallet) {
    // Any currency type other than coins is credited as diamonds.
    if (currentPart->CurrencyType == SpinWheelPart::CURRENCY_COINS) {
      wallet->AddCoins(currentPart->Amount);
      wallet->SaveCoins();
    } else {
      wallet->AddDiamonds(currentPart->Amount);
      wallet->SaveDiamonds();
    }
  }
  if (auto services = shop::ShopServices::Get()) services->SaveProfile();
  analytics::Analytics::AddEventView("FreeCoins", "OnWheelSpined", "");
  shop::ShopUpgradePanelManager::DisplayCurrencyWin(currentPart->Amount, currentPart->CurrencyType);
  SpinWheelEvent complete(SpinWheelEvent::SPINWHEEL_COMPLETE);
  DispatchEvent(complete);
  shop::GiftsManager::Redeem24HoursGiftAvailable();
  Close();
}

// Before a spin the wheel closes without a prize; after one the tap pays at once; during one it
// does nothing.
void SpinWheel::OnClose() {
  if (disposed || spinning || closing) return;
  if (stopped) {
    Payout();
    return;
  }
  SpinWheelEvent closed(SpinWheelEvent::SPINWHEEL_CLOSE);
  DispatchEvent(closed);
  Close();
}

void SpinWheel::Close() {
  if (disposed || closing) return;
  // Set before the removal, which may finish later, so that further taps or the delayed payout do
  // not close the wheel twice.
  closing = true;
  auto self = std::dynamic_pointer_cast<popups::IPopUp>(shared_from_this());
  const auto* open = popups::PopUpManager::AllPopUp();
  const bool shown = open && std::find(open->begin(), open->end(), self) != open->end();
  // May run after the wheel has been disposed by other means; the watch then stops it before it
  // touches any member. The close event is sent before Dispose(), while the wheel is still intact.
  auto finish = [this, watch = life.GetWatch()] {
    if (!watch) return;
    events::PopUpEvent closed(events::PopUpEvent::POPUP_CLOSE, false);
    DispatchEvent(closed);
    Dispose();
  };
  // A wheel that is not in the pop-up list has nothing to be removed from, so it finishes
  // directly.
  if (!shown) {
    finish();
    return;
  }
  popups::PopUpManager::RemovePopUp(self, finish);
}

// Covers the wheel's own tween only; the title's fade is handled separately.
void SpinWheel::StopTweens() {
  if (!wheelTween) return;
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->Remove(wheelTween.get());
  wheelTween.reset();
}

void SpinWheel::Dispose() {
  if (disposed) return;
  disposed = true;
  // Ended before anything is released, so guarded tween and delay callbacks no longer reach the
  // wheel.
  life.End();
  auto* registry = sounds::SoundManager::getInstance();
  for (int i = 1; i <= 2; ++i) registry->removeSound(TURN_SOUND + std::to_string(i));
  if (armature) armature::AnimationClock::Current().Remove(armature.get());
  StopTweens();
  if (titleTween)
    if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->Remove(titleTween.get());
  titleTween.reset();
  samples.clear();
  // The wheel disposes the parts it was given, so they end with it.
  for (auto& part : parts)
    if (part) part->Dispose();
  if (closeButton) {
    closeButton->RemoveEventListenersOf(this);
    closeButton->Dispose();
    closeButton.reset();
  }
  if (gesture) {
    gesture->RemoveEventListenersOf(this);
    gesture->Dispose();
    gesture.reset();
  }
  if (title) {
    title->Dispose();
    title.reset();
  }
  insideBone.reset();
  // Comes last, after the button, gesture and title attached to the armature's display have been
  // released.
  BasePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel
