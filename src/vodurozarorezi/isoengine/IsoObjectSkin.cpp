// IsoObject's presentation: the skin and its measures, the walk animation, the facings, the hop
// timer, the see-through rule and the view culling, alpha, pause and the armature's release.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Image.h"
#include "platform/tween/DisplayTween.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/isoengine/IsoObject.h"
#include "vodurozarorezi/isoengine/IsoView.h"

namespace vodurozarorezi::isoengine {
namespace {

// Binds an armature to the object's inner sprite and the shared animation clock, and turns elapsed
// time, angle and viewport into animation, facing and display-list changes. SetSkin measures the
// images and reads the event times that AdvanceHops later compares with JumpTimer. UpdateAngle
// picks currentDirection, SetDirection turns it into an animation name, and the walk animation
// cannot play until that name is set. CheckIfObjectInView, Pause and Resume share the clock
// through PauseArmature, armatureInPooler and objectInView.
platform::skeleton::WorldClock& Clock() { return armature::AnimationClock::Current(); }

const std::string JUMP_START = "JumpStart";
const std::string JUMP_END = "JumpEnd";

}  // namespace

void IsoObject::SetVisibility(bool value) { objectSprite->visible = value; }

void IsoObject::SetSkin(IsoMapInfo*, std::shared_ptr<platform::skeleton::Armature> objectArmature, bool) {
  if (disposed || !objectArmature) return;
  // Setting the same armature again skips the release, so it is measured anew without leaving the
  // object.
  if (armature && armature != objectArmature) ReleaseArmature();
  const auto& shown = objectArmature->Display();
  shown->alpha = 1;
  armatureName = objectArmature->Name();
  auto& animation = objectArmature->GetAnimation();
  animation.Stop();
  Clock().Add(objectArmature);
  armature = std::move(objectArmature);
  objectSprite->AddChild(shown);

  armature->UpdatePose();
  // Starting from zeros keeps x and y at or below 0. Sizes are the largest single texture, not a
  // union: widths 40 and 64 give 64.
  ObjectRect = {};
  for (const auto& slot : armature->Slots()) {
    const auto image = slot ? std::dynamic_pointer_cast<platform::display::Image>(slot->Display()) : nullptr;
    if (!image) continue;
    const auto& texture = image->GetTexture();
    const auto frame = texture->Frame();
    ObjectRect.x = std::min(ObjectRect.x, frame ? frame->x : 0.0);
    ObjectRect.y = std::min(ObjectRect.y, frame ? frame->y : 0.0);
    ObjectRect.width = std::max(ObjectRect.width, texture->Width());
    ObjectRect.height = std::max(ObjectRect.height, texture->Height());
  }
  ObjectOffset = objectSprite->GetBounds(objectSprite.get());

  const auto& list = animation.AnimationList();
  // Without a first animation the hop times and JumpTotalTime keep their earlier values.
  if (list.empty() || !list.front()) return;
  const auto& first = *list.front();
  currentAnimationState = animation.GotoAndStop(first.name, 0);
  armature->InvalidateUpdate();
  // Event times are in seconds and JumpTimer in ms, so an event at 0.25 is stored as 250.
  for (const auto& event : first.events) {
    if (event.name == JUMP_START) StopJumpStartAt = event.time * 1000;
    if (event.name == JUMP_END) StopJumpEndAt = event.time * 1000;
  }
  const double total = first.totalTime * 1000;
  JumpTotalTime = AnimationPlayTime > 0 ? total / AnimationPlayTime : total;
  if (StopJumpStartAt != -1) StopJumpAnim = true;
}

void IsoObject::StartMovementAnimation() {
  // Reset before the guard, so a new cycle begins even when there is no animation to play.
  JumpTimer = 0;
  currentAnimationTime = 0;
  if (!armature || currentAnimationDirectionName.empty()) return;
  currentAnimationState = armature->GetAnimation().GotoAndPlay(currentAnimationDirectionName, -1, AnimationPlayTime, 0);
  if (!currentAnimationState) return;
  currentAnimationState->tweenEnabled = false;
  currentAnimationState->SetCurrentTime(0);
}

void IsoObject::StopMovementAnimation() {
  if (!armature || currentAnimationDirectionName.empty()) return;
  auto& animation = armature->GetAnimation();
  currentAnimationState = animation.GotoAndStop(currentAnimationDirectionName, 0);
  animation.Stop();
  if (currentAnimationState) currentAnimationState->tweenEnabled = false;
}

// With take-off at 200 ms and landing at 600, a timer going 190, 210, 610 runs MovementStart at
// 210 and MovementEnd at 610. A single long step from 190 to 610 misses the airborne window, so
// neither hook runs for that hop.
void IsoObject::AdvanceHops(double time) {
  if (Paused) {
    pauseTime += time;
    if (pauseTime >= PauseBetweenAnimation) {
      Paused = false;
      pauseTime = 0;
      StartMovementAnimation();
    }
  }
  if (!Paused) JumpTimer += time;
  const bool hops = StopJumpStartAt != -1;
  if (hops) {
    if (StopJumpAnim && StopJumpStartAt < JumpTimer && JumpTimer < StopJumpEndAt) {
      StopJumpAnim = false;
      MovementStart();
    }
    if (!StopJumpAnim && JumpTimer >= StopJumpEndAt) {
      StopJumpAnim = true;
      MovementEnd();
    }
  }
  if (JumpTimer < JumpTotalTime) return;
  if (!hops) MovementEnd();
  // JumpTimer is left at the cycle's end here; StartMovementAnimation sets it back to 0 once
  // pauseTime reaches PauseBetweenAnimation.
  if (PauseBetweenAnimation != 0 && !Paused) {
    StopMovementAnimation();
    Paused = true;
    pauseTime = 0;
  }
  if (PauseBetweenAnimation == 0) {
    JumpTimer = 0;
    MovementStart();
  }
}

// Each facing covers 45 degrees centred on a multiple of 45. LEFT straddles the wrap, taking both
// 350 and 10, hence the two-sided test first.
void IsoObject::SetDirectionFromCurrentAngle() {
  const double a = currentAngle;
  if (a >= 337.5 || a < 22.5) {
    currentDirection = DIRECTION_LEFT;
  } else if (a < 67.5) {
    currentDirection = DIRECTION_BACKLEFT;
  } else if (a < 112.5) {
    currentDirection = DIRECTION_BACK;
  } else if (a < 157.5) {
    currentDirection = DIRECTION_BACKRIGHT;
  } else if (a < 202.5) {
    currentDirection = DIRECTION_RIGHT;
  } else if (a < 247.5) {
    currentDirection = DIRECTION_FRONTRIGHT;
  } else if (a < 292.5) {
    currentDirection = DIRECTION_FRONT;
  } else {
    currentDirection = DIRECTION_FRONTLEFT;
  }
}

void IsoObject::ApplyExtents(const Extents& e) {
  minXRelative = e.minX, maxXRelative = e.maxX, minYRelative = e.minY, maxYRelative = e.maxY;
}

void IsoObject::SetDirection() {
  const Extents none{0, 0, 0, 0};
  const Extents& start = startExtents;
  // Swaps the axes of the depth box: x -2..2, y -1..1 becomes x -1..1, y -2..2.
  const Extents transposed{start.minY, start.maxY, start.minX, start.maxX};
  struct Facing {
    const char* name;
    double scaleX;
    const Extents* extents;
  };
  static constexpr const char* BACK = "Back";
  static constexpr const char* BACK_LEFT = "BackLeft";
  static constexpr const char* LEFT = "Left";
  static constexpr const char* FRONT_LEFT = "FrontLeft";
  static constexpr const char* FRONT = "Front";
  // Indexed by the DIRECTION_ constants, so the order must match them. Only left-hand animations
  // exist: BACKRIGHT (1) plays "BackLeft" mirrored by scaleX -1.
  const Facing facings[] = {
      {BACK, 1, &none},  {BACK_LEFT, -1, &start}, {LEFT, -1, &none}, {FRONT_LEFT, -1, &transposed},
      {FRONT, 1, &none}, {FRONT_LEFT, 1, &start}, {LEFT, 1, &none},  {BACK_LEFT, 1, &transposed}};
  // DIRECTION_NONE is 10 and would index past the table; the previous name, mirroring and extents
  // stay.
  if (currentDirection > DIRECTION_BACKLEFT) return;
  const Facing& f = facings[currentDirection];
  currentAnimationDirectionName = f.name;
  objectSprite->scaleX = f.scaleX;
  ApplyExtents(*f.extents);
}

void IsoObject::UpdateAngle(double posX, double posY, bool inverse) {
  const double gx = x - AddPos.x, gy = y - AddPos.y;
  currentAngleRad = inverse ? std::atan2(posY - gy, posX - gx) : std::atan2(gy - posY, gx - posX);
  // atan2 gives -180..180, shifted here to 0..360. For a point straight to the right, inverse
  // gives 0 + 180 = 180, RIGHT; without it 180 + 180 = 360, LEFT, facing away.
  currentAngle = currentAngleRad * 180 / std::numbers::pi + 180;
  SetDirectionFromCurrentAngle();
}

void IsoObject::CheckIfObjectInView(IsoView& isoView) {
  if (disposed) return;
  const auto& vp = isoView.ViewPort();
  const double cx = vp.x + vp.width / 2, cy = vp.y + vp.height / 2;
  if (ShowAlphaMiddleScreen) {
    const double w = ObjectRect.width;
    const double tileHeight = isoView.Map() ? isoView.Map()->TileHeight() : 0;
    const double top = ObjectOffset.y - ObjectRect.y + tileHeight;
    // True when the object's width spans the view's centre and its anchor is below the centre
    // while its top is above. With cx 400 and width 100, x must lie strictly between 350 and 450.
    const bool hides = x + w / 2 > cx && x - w / 2 < cx && y > cy && y + top < cy;
    SetAlpha(hides ? SEE_THROUGH_ALPHA : 1);
  }
  // Culling uses the ground position, so the display offset AddPos.y cannot push an object out of
  // view.
  const double ground = y - AddPos.y;
  const bool inView = x + VIEW_MARGIN > vp.x && x - VIEW_MARGIN < vp.x + vp.width && ground + VIEW_MARGIN > vp.y &&
                      ground - VIEW_MARGIN < vp.y + vp.height;
  if (inView && !objectInView) {
    // Despite its name, armatureInPooler marks an armature that culling took off the clock. One
    // paused meanwhile stays off until Resume.
    if (armatureInPooler) {
      if (armature && !PauseArmature) Clock().Add(armature);
      armatureInPooler = false;
    }
    const auto container = objectParent.lock();
    const auto self = weak_from_this().lock();
    if (container && self && !container->IsDisposed()) container->AddChild(self);
    SetObjectInView(true);
  } else if (!inView && objectInView) {
    if (armature) {
      Clock().Remove(armature.get());
      armatureInPooler = true;
    }
    // Cleared first, so an object that has no parent now is not put back into an earlier
    // container. The reference is weak and does not keep the layer alive.
    objectParent.reset();
    if (auto* container = Parent())
      objectParent =
          std::static_pointer_cast<platform::display::DisplayObjectContainer>(container->weak_from_this().lock());
    RemoveFromParent();
    SetObjectInView(false);
  }
}

void IsoObject::SetAlpha(double alpha) {
  // Compares with the last alpha requested, not the one displayed. CheckIfObjectInView asks in
  // every update, and without this test the fade would restart each time.
  if (currentAlpha && *currentAlpha == alpha) return;
  currentAlpha = alpha;
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!juggler) {
    objectSprite->alpha = alpha;
    return;
  }
  juggler->RemoveTweens(objectSprite.get());
  platform::tween::TweenDisplay(*juggler, objectSprite, ALPHA_TIME)->FadeTo(alpha);
}

void IsoObject::Pause() {
  PauseArmature = true;
  if (armature) Clock().Remove(armature.get());
}

void IsoObject::Resume(bool force) {
  PauseArmature = false;
  // An out-of-view armature stays off the clock unless forced; CheckIfObjectInView adds it on
  // re-entry because PauseArmature is now false.
  if (armature && !disposed && (objectInView || force)) Clock().Add(armature);
}

void IsoObject::Render(platform::display::Painter& painter) {
  if (objectInView) IsoSprite::Render(painter);
}

void IsoObject::ReleaseArmature() {
  if (!armature) return;
  armature::ArmatureRelease::Release(armature, armature::ArmatureRelease::Pooled::GiveBack);
  currentAnimationState.reset();
  // Cleared so that re-entry into view does not treat a later skin as one taken off the clock by
  // culling.
  armatureInPooler = false;
}

}  // namespace vodurozarorezi::isoengine
