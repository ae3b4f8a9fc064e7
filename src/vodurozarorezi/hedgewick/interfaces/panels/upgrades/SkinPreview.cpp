// The skin preview.
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/SkinPreview.h"

#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

// Loads a skin in stages: Schedule waits, Load requests the asset, and Loaded takes the hero from
// it and starts the animation. The target bone can be named before or after that, so Place is
// tried from both sides and does nothing until hero and content both exist. One lifetime guards
// the delayed call and another the load, which lets Cancel stop the first without touching the
// second.
SkinPreview::~SkinPreview() { Dispose(); }

void SkinPreview::Schedule(std::int32_t skinId, double delaySeconds) {
  if (asset) return;
  // A new request replaces the one still waiting.
  waitLife.Renew();
  waiting = true;
  auto* juggler = platform::tween::Juggler::getInstance();
  // With no juggler to run the delay, the load starts at once.
  if (!juggler) {
    Load(skinId);
    return;
  }
  juggler->DelayCall(waitLife.Guard([this, skinId] { Load(skinId); }), delaySeconds)->SetOwner(waitLife);
}

void SkinPreview::Load(std::int32_t skinId) {
  waiting = false;
  if (asset) return;
  asset = std::make_shared<assets::SkinAsset>(skinId);
  asset->AddEventListener(assets::BaseAsset::COMPLETE, life.Guard([this](platform::core::Event&) { Loaded(); }), 0,
                          this);
}

void SkinPreview::Loaded() {
  // A repeated completion, or an asset that came without an armature, changes nothing.
  if (!asset || hero || !asset->playerArmature) return;
  hero = asset->playerArmature;
  armature::AnimationClock::Current().Add(hero);
  hero->Display()->scaleX = hero->Display()->scaleY = scale;
  hero->GetAnimation().GotoAndPlay(ANIMATION, -1, -1, 0);
  // Poses the hero on its first frame now, so it is not placed in an unposed state.
  hero->AdvanceTime(0);
  hero->UpdatePose();
  Place();
}

void SkinPreview::PlaceOn(std::shared_ptr<platform::skeleton::Armature> content, const std::string& bone) {
  target = content;
  targetBone = bone;
  Place();
}

void SkinPreview::Place() {
  auto content = target.lock();
  if (!hero || !content) return;
  auto bone = content->GetBone(targetBone);
  if (!bone) return;
  content->UpdatePose();
  const auto rect = armature::ArmatureUtils::GetRectFromBone(*bone);
  armature::ArmatureUtils::AddObjectAtPlaceHolder(hero->Display(), *bone, armature::ArmatureUtils::FIT_NO_RESIZE_CENTER,
                                                  true);
  // This overrides the position the placeholder call gave, so it must come after it. With a bone
  // box at y 20 and height 170, the hero's y is 20 + 170 / 1.7 = 120.
  hero->Display()->x = rect.x + rect.width / 2;
  hero->Display()->y = rect.y + rect.height / FEET_DIVISOR;
}

void SkinPreview::Cancel() {
  waitLife.Renew();
  waiting = false;
}

void SkinPreview::Detach() {
  // The hero itself is kept, so a later PlaceOn can stand it on new content without another load.
  if (hero) hero->Display()->RemoveFromParent();
}

void SkinPreview::Dispose() {
  waitLife.End();
  life.End();
  waiting = false;
  if (hero) {
    armature::AnimationClock::Current().Remove(hero.get());
    hero->Display()->RemoveFromParent();
    hero.reset();
  }
  if (asset) {
    asset->RemoveEventListenersOf(this);
    asset->Dispose();
    asset.reset();
  }
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
