// Player's revive: the label under a fallen hero, the hold on him from within 2.5 tiles, the
// dial on a name tag, the messages that replay the hold on the other device, and the rise
// with a quarter of the maximum health.
#include <algorithm>
#include <cmath>

#include "platform/core/Dispose.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataType.h"
#include "vodurozarorezi/hedgewick/stages/player/Player.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/isoengine/IsoView.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::stages::player {
namespace {

using Type = socketgamedata::SocketGameDataType;
using platform::display::TouchEvent;
using platform::display::TouchPhase;

constexpr double FAR_AWAY = 9999;

// A name without an entry is shown as it stands, so the label is never left blank by a missing
// text.
std::string Text(const std::string& name) { return resources::Resources::GetValue(name).value_or(name); }

double DeviceScale() {
  const auto* ratio = utils::ScaleRatio::getInstance();
  return ratio ? ratio->Scale : 1;
}

// The registry is asked first, so ending a hold whose sound was never added stops nothing.
void StopFile(const std::string& path) {
  auto* registry = sounds::SoundManager::getInstance();
  if (registry->soundIsAdded(path)) registry->stopSound(path);
}

}  // namespace

// The label is built once and kept until Revive disposes it. Setting isInReviveMode at the end
// opens both the distance check of ReviveStep and the touch handling of OnTouch.
void Player::ShowRevive() {
  auto* map = stage ? stage->MapInfo() : nullptr;
  if (!ObjectInfo || !map) return;
  if (!UnderTicker) {
    const double tile = map->TileWidth;
    // The scale weighs only the half-tile parts of the two sizes. With a tile of 100 and a scale
    // of 1 they come to 280 + 50 = 330 and (33.3 + 50) x 1.25, about 104.
    const double scale = DeviceScale();
    UnderTicker =
        MakeLabel(Text(REVIVE_TOO_FAR_TEXT), tile * 2.8 + tile / 2 * scale, (tile / 3 + tile / 2 * scale) * 1.25);
    // Makes the next SetReviveLabel write its text even if the closeness has not changed.
    labelShown = false;
    if (auto* view = stage->IsometricView(); view && view->Map()) view->Map()->OverSprite()->AddChild(UnderTicker);
    PlaceOverObject(map, false);
  }
  // This device's own hero gets no touch listener, because a player cannot revive himself.
  if (stage->MainPlayer().get() != this) {
    touchable = true;
    // The listener is stored in this player, so a strong pointer in it would keep him alive for
    // good. The owner passed with it is what Revive uses to remove it.
    std::weak_ptr<Player> weak = SelfPlayer();
    AddEventListener(
        TouchEvent::TOUCH,
        [weak](platform::core::Event& event) {
          const auto hero = weak.lock();
          if (auto* touch = dynamic_cast<TouchEvent*>(&event); hero && touch) hero->OnTouch(*touch);
        },
        0, this);
  }
  isInReviveMode = true;
}

// Called at each step of the revive mode, but the text is set only on the first call or when the
// closeness changes. The stored playerCloseEnough is also what OnTouch tests.
void Player::SetReviveLabel(bool close) {
  if (labelShown && close == playerCloseEnough) return;
  labelShown = true;
  playerCloseEnough = close;
  if (UnderTicker) UnderTicker->SetText(Text(close ? REVIVE_TEXT : REVIVE_TOO_FAR_TEXT));
}

// Two independent parts: the closeness label while the hero lies in revive mode, and the dial
// while a hold runs on him. The time must be in the unit of REVIVE_TIME.
void Player::ReviveStep(double time) {
  auto* map = stage ? stage->MapInfo() : nullptr;
  if (isInReviveMode && map) {
    // Without a followed hero this distance stays, and the label says too far.
    double d = FAR_AWAY;
    auto* view = stage->IsometricView();
    const auto followed = view ? std::dynamic_pointer_cast<Player>(view->CameraTarget()) : nullptr;
    if (followed && followed->ObjectInfo) {
      // A fallen hero's feet are not refreshed by his own update any more.
      UpdatePositionCenter(*map);
      followed->UpdatePositionCenter(*map);
      d = isoengine::IsoUtils::DistanceIsometric(*this, *followed);
    }
    SetReviveLabel(d < map->TileWidth * REVIVE_DISTANCE_TILES);
  }
  if (!reviveStarted) return;
  // Capped, so a long last step leaves the dial exactly full.
  reviveTimer = std::min(REVIVE_TIME, reviveTimer + time);
  UpdateReviveArmature(reviveTimer / REVIVE_TIME);
  // StartRevive does not set reviveTouched, so a hold begun by it alone fills the dial here but
  // does not raise the hero.
  if (reviveTimer >= REVIVE_TIME && reviveTouched) Revive();
}

// Runs on the fallen hero; the reviver is this device's main player, on whom the hold is started
// and ended.
void Player::OnTouch(TouchEvent& event) {
  if (!ObjectInfo || !stage || !isInReviveMode) return;
  const auto reviver = std::dynamic_pointer_cast<Player>(stage->MainPlayer());
  if (!reviver || reviver.get() == this) return;
  if (event.GetTouch(this, TouchPhase::Began)) {
    // Closeness counts only when the finger comes down; a hero without a dial cannot be revived.
    if (!playerCloseEnough || !reviveArmature || reviveStarted) return;
    reviveTouched = true;
    reviveStarted = true;
    reviver->StartRevive(true, SelfPlayer());
  } else if (event.GetTouch(this, TouchPhase::Ended) && reviveStarted) {
    // A release before the dial is full gives up the hold. The progress is not kept: the next
    // StartRevive sets the timer back to 0.
    reviveTouched = false;
    reviveStarted = false;
    reviver->EndRevive(true, SelfPlayer());
  }
}

// In this device's own hold the dial hangs on the fallen hero's name tag; when another hero
// revives, it hangs on that reviver's tag.
Player* Player::TagHolderFor(const Player& fallen) {
  const bool local = stage && stage->MainPlayer().get() == this;
  return local ? const_cast<Player*>(&fallen) : this;
}

// Runs on the reviver. Without a fallen hero given, it takes the one remembered from the last
// hold, and does nothing if he is gone or has no dial.
void Player::StartRevive(bool dispatch, std::shared_ptr<Player> fallen) {
  if (!fallen) fallen = playerToRevive.lock();
  if (!ObjectInfo || !fallen || !fallen->ObjectInfo || !fallen->reviveArmature) return;
  PlayFile(REVIVE_TIMER_SOUND, 1);
  ResetDirection();
  StopMoving();
  if (const auto& skin = ObjectArmature()) KeepState(skin->GetAnimation().GotoAndPlay(ADD_TRAP_ANIMATION, -1, 0.2, 1));
  playerToRevive = fallen;
  fallen->reviveTimer = 0;
  fallen->UpdateReviveArmature(0);
  const auto& dial = fallen->reviveArmature->Display();
  if (const auto& tag = TagHolderFor(*fallen)->OverTicker) {
    const auto back = fallen->reviveArmature->GetBone("Back");
    const auto backDisplay = back ? back->Display() : nullptr;
    tag->AddChild(dial);
    dial->x = tag->Width() / 2;
    // The dial sits above the tag, raised by a quarter of its back's height: a tag 40 high and a
    // back 60 high give -40 - 15 = -55.
    dial->y = -tag->Height() - (backDisplay ? backDisplay->Height() : 0) / 4;
  }
  if (dispatch && stage) stage->DispatchRevive(Self(), Type::REVIVE_STARTED, fallen->Id);
  // OnTouch has already set this for a local hold; for a replayed one, this is what lets
  // ReviveStep run the timer.
  fallen->reviveStarted = true;
}

void Player::EndRevive(bool dispatch, std::shared_ptr<Player> fallen) {
  if (!fallen) fallen = playerToRevive.lock();
  if (!ObjectInfo || !fallen) return;
  StopFile(REVIVE_TIMER_SOUND);
  fallen->reviveStarted = false;
  // Taken off whichever tag holds it, so the holder need not be worked out again.
  if (fallen->reviveArmature) fallen->reviveArmature->Display()->RemoveFromParent();
  if (const auto& skin = ObjectArmature()) KeepState(skin->GetAnimation().GotoAndPlay(STILL_ANIMATION));
  if (dispatch && stage) stage->DispatchRevive(Self(), Type::REVIVE_ENDED, fallen->Id);
}

// The dial's animation is used as a gauge: it is moved to the share of its length and stopped
// there, so that only the revive timer advances it. Half the time shows the middle of the
// animation.
void Player::UpdateReviveArmature(double percent) {
  if (!reviveAnimationState) return;
  // NaN would pass through the clamp, so a value that is not finite becomes 0 first.
  percent = std::clamp(std::isfinite(percent) ? percent : 0.0, 0.0, 1.0);
  reviveAnimationState->SetCurrentTime(percent * reviveAnimationState->TotalTime());
  reviveAnimationState->Stop();
  if (reviveArmature) reviveArmature->InvalidateUpdate();
}

// Runs on the fallen hero. When isTrueRevive is false, the flags, label and animation are still
// reset, but there is no sound and the health stays as it is.
void Player::Revive(bool dispatch, bool isTrueRevive) {
  if (!ObjectInfo) return;
  const auto self = SelfPlayer();
  RemoveEventListener(TouchEvent::TOUCH, this);
  reviveStarted = false;
  reviveTouched = false;
  isInReviveMode = false;
  reviveTimer = 0;
  labelShown = false;
  playerCloseEnough = false;
  if (isTrueRevive) PlayFile(REVIVE_SOUND, 1);
  ObjectInfo->IsActive = true;
  ObjectInfo->IsDeath = false;
  DeathCalled = false;
  platform::core::DisposeAndReset(UnderTicker);
  // Rounded to whole points: a maximum of 200 gives 50.
  if (isTrueRevive) Info->Health = std::floor(Info->MaxHealth / 4 + 0.5);
  if (const auto& skin = ObjectArmature()) KeepState(skin->GetAnimation().GotoAndPlay(STILL_ANIMATION));
  if (!stage) return;
  const auto main = std::dynamic_pointer_cast<Player>(stage->MainPlayer());
  if (main.get() == this) {
    stage->UpdateMainPlayerHealth(true);
    if (auto* view = stage->IsometricView()) view->SetCameraTarget(self);
    SetSoundObject(self);
  } else {
    stage->UpdatePlayerHealth(self);
    UpdateHealthBar();
  }
  if (!dispatch) return;
  // The reviver's hold is closed first, which stops the sound and takes the dial away, so
  // REVIVE_ENDED is dispatched before REVIVE_OBJECT.
  if (main && main.get() != this) main->EndRevive(true, self);
  stage->DispatchRevive(self, Type::REVIVE_OBJECT, "");
}

}  // namespace vodurozarorezi::hedgewick::stages::player
