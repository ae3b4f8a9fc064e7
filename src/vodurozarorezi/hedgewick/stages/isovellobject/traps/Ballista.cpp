// Ballista: the table apart from the bow, the arrow's flight and the flight sound.
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/Ballista.h"

#include <cmath>
#include <numbers>

#include "platform/core/Dispose.h"
#include "platform/display/Image.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::traps {
namespace {

using isoengine::IsoUtils;
using platform::display::Point;

// Shows a ballista as a still table under a moving bow, and each shot as a separate picture flying
// across the map. SetSkin finds the two bones and replaces the table bone with a copy. AttackAnim
// starts the shot: ShootArrow hides the arrow bone and sends a free image to the target, and
// AttackAnimationFinish shows the bone again. Both bones belong to the armature, so Dispose
// restores them before the base class is disposed.
std::shared_ptr<platform::display::Image> ImageOf(const platform::skeleton::Bone& bone) {
  return std::dynamic_pointer_cast<platform::display::Image>(bone.Display());
}

}  // namespace

void Ballista::SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
                       bool cache) {
  TrapBase::SetSkin(mapInfo, std::move(objectArmature), cache);
  const auto& skin = ObjectArmature();
  if (!ObjectInfo || !mapInfo || !skin) return;
  arrowBone = skin->GetBone(ARROW_BONE);
  tableBone = skin->GetBone(TABLE_BONE);
  if (!tableBone) return;
  // The copy below takes its placement from the bone's image, so the pose has to be current first.
  skin->UpdatePose();
  tableSprite = std::make_shared<platform::display::Sprite>();
  if (const auto image = ImageOf(*tableBone)) {
    // A still copy of the table, as the armature shows it; the bone itself is hidden while this
    // ballista wears the armature.
    auto copy = std::make_shared<platform::display::Image>(image->GetTexture());
    copy->x = image->x, copy->y = image->y;
    copy->pivotX = image->pivotX, copy->pivotY = image->pivotY;
    copy->scaleX = image->scaleX, copy->scaleY = image->scaleY;
    copy->rotation = image->rotation;
    tableSprite->AddChild(copy);
  }
  tableSprite->y = mapInfo->TileHeight / 2.0;
  // Index 0 puts the table beneath the other children, so the bow is drawn over it.
  AddChildAt(tableSprite, 0);
  tableBone->visible = false;
  tableBone->InvalidUpdate();
}

void Ballista::AttackAnim(bool) {
  if (!ObjectInfo) return;
  TrapBase::AttackAnim(false);
  ShootArrow();
  PlayThrowSound();
}

// Deals only with the picture of the shot, aimed at the first live target; no damage is dealt
// here.
void Ballista::ShootArrow() {
  auto* map = stage ? stage->MapInfo() : nullptr;
  const auto& attack = Info->CurrentAttackProperties;
  const auto targets = attack ? LiveTargets(*attack) : std::vector<std::shared_ptr<IsoVellObject>>{};
  // A shot replayed from the host whose target is gone here shows no arrow.
  if (!map || targets.empty() || !arrowBone) return;
  const auto image = ImageOf(*arrowBone);
  auto* layer = Parent();
  if (!image || !layer) return;
  const auto& target = *targets.front();
  auto shot = std::make_shared<isoengine::IsoImage>(image->GetTexture());
  shot->pivotX = image->pivotX, shot->pivotY = image->pivotY;
  shot->x = x;
  shot->y = y - map->TileHeight * ARROW_START_HEIGHT;
  shot->scaleX = arrowBone->global.scaleX;
  shot->scaleY = arrowBone->global.scaleY;
  // A target straight to the right gives 0 - pi, one straight to the left pi - pi = 0: the
  // unrotated picture points left.
  shot->rotation = std::atan2(target.y - y, target.x - x) - std::numbers::pi;
  layer->AddChild(shot);
  // Keeps the arrow from showing twice, on the bow and in flight; it stays hidden until
  // AttackAnimationFinish.
  arrowBone->visible = false;
  arrowBone->InvalidUpdate();
  arrow = shot;

  // The flight time grows with the distance, so twice as far takes twice as long. The distance is
  // measured to the target's own point, though the flight ends half a tile height above it.
  const double d = IsoUtils::PointDistanceFast({shot->x, shot->y}, {target.x, target.y});
  auto* juggler = platform::tween::Juggler::getInstance();
  // Without a juggler nothing would move the picture or ever remove it, so it goes at once.
  if (!juggler) {
    shot->RemoveFromParent();
    shot->Dispose();
    return;
  }
  auto flight = platform::tween::TweenDisplay(*juggler, shot, d * ARROW_TIME_PER_PIXEL, platform::tween::Ease::Linear);
  flight->MoveTo(target.x, target.y - map->TileHeight / 2.0);
  // The callbacks hold the picture weakly, so they don't keep it alive, and copy the tile numbers
  // instead of using the map or this ballista, either of which may be gone before the arrow lands.
  std::weak_ptr<isoengine::IsoImage> weak = shot;
  const double tileWidth = map->TileWidth, tileAngle = map->TileAngle;
  flight->OnUpdate([weak, tileWidth, tileAngle] {
    const auto flying = weak.lock();
    if (!flying) return;
    Point real{flying->x, flying->y};
    // Both calls change the point in place and in this order: screen to flat coordinates, then to
    // tile units. The depth box is updated once the new position is stored.
    IsoUtils::isoToCart(real, tileAngle);
    IsoUtils::getRealTileIndices(real, tileWidth);
    flying->TileRealPos = real;
    flying->UpdateDepthBox();
  });
  flight->OnComplete([weak] {
    if (const auto flying = weak.lock()) {
      flying->RemoveFromParent();
      flying->Dispose();
    }
  });
}

void Ballista::AttackAnimationFinish() {
  if (!ObjectInfo) return;
  if (arrowBone) {
    arrowBone->visible = true;
    arrowBone->InvalidUpdate();
  }
  TrapBase::AttackAnimationFinish();
}

void Ballista::PlayThrowSound() {
  SetVolume();
  auto& registry = *sounds::SoundManager::getInstance();
  // The sound is registered under throwSound, not under the object id, so later shots reuse the
  // entry.
  if (!registry.soundIsAdded(throwSound)) {
    std::any data = utils::Utils::GetFilePath(throwSound);
    registry.addSound(throwSound, {{"sound", data}, {"volume", OWN_SOUND_VOLUME}, {"group", SFX_GROUP}});
  }
  registry.playSound(throwSound, volume.value_or(0), 1);
}

void Ballista::Dispose() {
  // The loop takes the members' addresses so that it can also clear them. A ballista disposed
  // between shot and finish still has its arrow hidden, and an armature used again would lack that
  // arrow and the table.
  for (auto* bone : {&tableBone, &arrowBone}) {
    if (!*bone) continue;
    (*bone)->visible = true;
    (*bone)->InvalidUpdate();
    bone->reset();
  }
  platform::core::DetachAndDispose(tableSprite);
  TrapBase::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::traps
