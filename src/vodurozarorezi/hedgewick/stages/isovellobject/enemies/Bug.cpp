// Bug: the ground shadow and the endless bobbing of the figure.
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/Bug.h"

#include <cmath>
#include <numbers>

#include "platform/core/Dispose.h"
#include "platform/display/Image.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {
namespace {

// Eases in and out between 0 and 1: 0.25 gives about 0.15 and 0.5 gives 0.5, so the bob slows down
// at both ends of its way.
double SineInOut(double t) { return -(std::cos(std::numbers::pi * t) - 1) / 2; }

// A still copy of a bone's picture, placed as the armature shows it.
std::shared_ptr<platform::display::Image> CopyOf(const platform::skeleton::Bone& bone) {
  // A bone that shows something other than an image gives no copy, and SetSkin then adds an empty
  // shadow sprite.
  const auto image = std::dynamic_pointer_cast<platform::display::Image>(bone.Display());
  if (!image) return nullptr;
  auto copy = std::make_shared<platform::display::Image>(image->GetTexture());
  copy->x = image->x, copy->y = image->y;
  copy->pivotX = image->pivotX, copy->pivotY = image->pivotY;
  copy->scaleX = image->scaleX, copy->scaleY = image->scaleY;
  copy->rotation = image->rotation;
  return copy;
}

}  // namespace

void Bug::SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
                  bool cache) {
  EnemyBase::SetSkin(mapInfo, std::move(objectArmature), cache);
  const auto& skin = ObjectArmature();
  if (!ObjectInfo || !mapInfo || !skin) return;
  shadowBone = skin->GetBone(SHADOW_BONE);
  if (shadowBone) {
    // The pose is brought up to date before CopyOf reads the bone's image, since the copy does not
    // follow the skeleton afterwards.
    skin->UpdatePose();
    shadowSprite = std::make_shared<platform::display::Sprite>();
    if (auto copy = CopyOf(*shadowBone)) shadowSprite->AddChild(copy);
    shadowSprite->scaleX = skin->Display()->scaleX;
    shadowSprite->scaleY = skin->Display()->scaleY;
    shadowSprite->y = mapInfo->TileHeight / 2.0;
    // Under the figure: the shadow is on the ground the bug flies over.
    AddChildAt(shadowSprite, 0);
    // The armature's own shadow would bob along with the figure, so it is hidden and the still
    // copy takes its place.
    shadowBone->visible = false;
    shadowBone->InvalidUpdate();
  }
  ShakeObject();
  PlaceOverObject(mapInfo);
}

// Runs one move to a random height within BOB_RANGE and starts the next when it ends. Heights are
// picked around 0 rather than the last position, so the figure does not drift away.
void Bug::ShakeObject() {
  const auto& skin = ObjectArmature();
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!ObjectInfo || !skin || !juggler) return;
  auto bob = platform::tween::TweenDisplay(*juggler, skin->Display(), BOB_TIME, SineInOut);
  bob->MoveTo(0, utils::Random::GetRandomNumberByMinMax(-BOB_RANGE, BOB_RANGE));
  // The callback holds only a weak reference, so the tween does not keep the bug alive, and the
  // chain ends once ObjectInfo is gone.
  std::weak_ptr<Bug> weak = std::static_pointer_cast<Bug>(Self());
  bob->OnComplete([weak] {
    if (const auto bug = weak.lock(); bug && bug->ObjectInfo) bug->ShakeObject();
  });
  bob->SetOwner(this);
}

void Bug::Dispose() {
  if (const auto& skin = ObjectArmature()) {
    // The tweens go before the position is reset; a running one would move the armature again
    // after it returned to the pool.
    if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveTweens(skin->Display().get());
    // The pooled armature goes back as it came: at rest, its shadow shown.
    skin->Display()->x = skin->Display()->y = 0;
  }
  if (shadowBone) {
    shadowBone->visible = true;
    shadowBone->InvalidUpdate();
    shadowBone.reset();
  }
  platform::core::DetachAndDispose(shadowSprite);
  // The base class comes last because the steps above still need the armature and its bone.
  EnemyBase::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
