// Player: construction with its sounds, bar and name tag, the skin, the attacks with the shot
// picture, hits, death, energy, drops, setting a trap, Reset and Dispose.
#include "vodurozarorezi/hedgewick/stages/player/Player.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/AnimationEvent.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/isoengine/IsoView.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/Random.h"
#include "vodurozarorezi/utils/ScaleRatio.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::stages::player {
namespace {

using isovellobject::VellObjectType;
using platform::display::Point;

// Lays a hero's sounds, animations, shot picture, energy and drops over the object base. The
// attack and hit overrides call the base step and add the hero's own part around it, with
// SetVolume run before a sound that depends on the hero's volume. The animation and drop methods
// return at once when ObjectInfo is null. Current animation states pass through KeepState, so a
// missing animation leaves the previous one in place. Sound copies registered at construction are
// removed again by a full Dispose.
sounds::SoundManager& Sounds() { return *sounds::SoundManager::getInstance(); }

double DeviceScale() {
  const auto* ratio = utils::ScaleRatio::getInstance();
  return ratio ? ratio->Scale : 1;
}

// The byte offset after `count` code points of UTF-8 text (the end when it has fewer).
std::size_t CodePointOffset(const std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character that was already counted. Skipping them
    // means the returned offset never splits a character of valid UTF-8.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (seen == count) return i;
    ++seen;
  }
  return text.size();
}

std::size_t CodePoints(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// Lengths are counted in code points, not bytes. A name of 15 stays whole; one of 16 keeps 13 and
// gains three dots, so it is 16 long again but visibly cut.
std::string Player::TagName(const std::string& name) {
  if (CodePoints(name) <= TAG_NAME_MAX) return name;
  return name.substr(0, CodePointOffset(name, TAG_NAME_KEPT)) + "...";
}

Player::Player(std::string id, std::int32_t typeId, std::shared_ptr<info::PlayerInfo> record,
               isovellobject::IVellObjectStage* stage)
    : IsoVellObject(std::move(id), typeId, record, stage), playerInfo(std::move(record)) {
  // The energy the record arrives with becomes the ceiling that AddEnergy caps at and Reset
  // refills to, so it must be set before construction.
  playerInfo->MaxEnergy = playerInfo->Energy;
  auto& flags = *ObjectInfo;
  flags.AutoAttack = false;
  flags.ObjectType = VellObjectType::PLAYER;
  flags.AttackObjectType = {VellObjectType::MONSTER};
  flags.UnderAttackTime = UNDER_ATTACK_TIME;
  flags.SeparateAttackCooldown = false;
  flags.RemoveOnDeath = false;
  flags.StopArmatureOnStopMoving = true;
  createCollision = false;
  movementSound.emplace_back(Id, SkinFolder() + FOOTSTEP);
  // The copies' ids contain Id and the skin folder, both of which the base constructor has to have
  // set by now.
  for (const auto* sound : {&ATTACK_RANGE, &ATTACK_MELEE_HIT, &ATTACK_MELEE_MISS}) RegisterCopy(SkinFolder() + *sound);
  if (!IsLocal()) {
    flags.ShowHealthBar = true;
    flags.HealthBarOffset.y = -5;
    MakeNameTag();
  }
  Init();
  // Everything below serves the revive dial, so an offline hero ends here with reviveArmature
  // null.
  if (!stage || !stage->IsOnlineGame() || !stage->HudFactory()) return;
  reviveArmature = stage->HudFactory()->BuildLightArmature(REVIVE_DIAL, "skeleton", "texture");
  if (!reviveArmature) return;
  const auto inner = reviveArmature->GetBone("Inner");
  if (auto* dial = inner ? inner->ChildArmature() : nullptr) {
    // Holds the dial at its start and keeps the state, so that its position can be set later
    // instead of playing by itself.
    reviveAnimationState = dial->GetAnimation().GotoAndStop("Pin", 0);
    if (reviveAnimationState) reviveAnimationState->Stop();
  }
  armature::AnimationClock::Current().Add(reviveArmature);
}

std::shared_ptr<Player> Player::SelfPlayer() { return std::static_pointer_cast<Player>(Self()); }

// A hero without a stage or user record counts as not local. He gets a health bar in the
// constructor, while MakeNameTag finds no user and makes no tag.
bool Player::IsLocal() const {
  const auto& user = playerInfo ? playerInfo->InfoUser : nullptr;
  return stage && user && user->Id == stage->CurrentUserId();
}

// A negative skin id is raised to 0 before the unsigned cast, which would otherwise make it a huge
// number. The result has no trailing slash because the sound constants begin with one.
std::string Player::SkinFolder() const {
  return SKIN_FOLDER +
         info::AssetTypeList::GetAssetByName(static_cast<std::uint32_t>(std::max(0, assetTypeId))).value_or("Default");
}

// Registers a path under the hero's Id followed by the path, so two heroes with the same skin have
// separate entries. For Id "7" and "assets/brothers/Default/AttackRange.mp3" the entry is
// "7assets/brothers/Default/AttackRange.mp3".
void Player::RegisterCopy(const std::string& path) {
  const std::string copy = Id + path;
  // Noted before the early return, so Dispose also removes a copy that was already registered.
  soundCopies.push_back(copy);
  auto& registry = Sounds();
  if (registry.soundIsAdded(copy)) return;
  // The copy plays the sound data the skin bundle registered under the path, when it did.
  std::any data = utils::Utils::GetFilePath(path);
  if (const auto shared = registry.getSound(path); shared && shared->SoundObject()) data = shared->SoundObject();
  registry.addSound(copy, {{"sound", data}, {"volume", 1.0}, {"group", SFX_GROUP}});
}

void Player::PlayCopy(const std::string& path) {
  const std::string copy = Id + path;
  // An unset volume counts as 0 and stays silent, hence callers run SetVolume first.
  if (volume.value_or(0) > 0 && Sounds().soundIsAdded(copy)) Sounds().playSound(copy, *volume);
}

void Player::PlayFile(const std::string& path, double at) {
  if (at > 0 && Sounds().soundIsAdded(path)) Sounds().playSound(path, at);
}

std::shared_ptr<isoengine::IsoTicker> Player::MakeLabel(const std::string& text, double width, double height) {
  auto label = std::make_shared<isoengine::IsoTicker>();
  label->SetText(text, width, height, themes::HedgewickTheme::TickerOverHeadTextFormat);
  if (const auto& title = label->TickerText()) {
    title->AddFakeShadow(1.5, 1.5, 0x000000);
    title->SetVAlign(platform::display::VAlign::Bottom);
  }
  return label;
}

void Player::MakeNameTag() {
  auto* map = stage ? stage->MapInfo() : nullptr;
  const auto& user = playerInfo->InfoUser;
  if (!map || !user) return;
  const double tile = map->TileWidth;
  const double scale = DeviceScale();
  // With a tile width of 60 and a device scale of 1 the label is 168 + 30 = 198 wide and 10 + 30 =
  // 40 high.
  OverTicker = MakeLabel(TagName(user->Name), tile * 2.8 + tile / 2 * scale, tile / 6 + tile / 2 * scale);
}

void Player::SetSkin(isoengine::IsoMapInfo* mapInfo, std::shared_ptr<platform::skeleton::Armature> objectArmature,
                     bool cache) {
  if (!ObjectInfo || !objectArmature) return;
  // Set ahead of the base call, which therefore runs with the new width: a tile width of 60 gives
  // 108. Without map info the old width stays.
  if (mapInfo) ObjectInfo->HealthBarWidth = mapInfo->TileWidth * BAR_TILES;
  IsoVellObject::SetSkin(mapInfo, objectArmature, cache);
  if (const auto& shown = objectArmature->Display()) shown->scaleX = shown->scaleY = SKIN_SCALE;
  objectArmature->EnableAnimationCache(armature::ArmaturePooler::CACHE_FRAME_RATE);
  PlaceOverObject(mapInfo, true);
}

void Player::Update(isovellobject::IVellObjectStage* s, double time) {
  // The revive advances before the base update, so that update sees any state the revive has just
  // changed.
  if (ObjectInfo) ReviveStep(time);
  IsoVellObject::Update(s, time);
}

void Player::AttackAnim(bool checkAttackAnimationFinish) {
  if (!ObjectInfo || !ObjectInfo->IsActive) return;
  IsoVellObject::AttackAnim(checkAttackAnimationFinish);
  const auto& skin = ObjectArmature();
  const auto& current = Info->CurrentAttackProperties;
  // The base step has run since the first check, so ObjectInfo is tested again before it is used.
  if (!ObjectInfo || !current) return;
  SetVolume();
  std::string animation;
  if (current->AttackTypeId == RANGED) {
    // Just the first live target gets a picture. With no target the attack still plays its sound
    // and animation.
    if (const auto targets = LiveTargets(*current); !targets.empty()) Shoot(*targets.front());
    PlayCopy(SkinFolder() + ATTACK_RANGE);
    const double at = volume.value_or(0);
    // The callback holds a copy of the volume and not the hero, so it reads nothing from him when
    // it fires.
    if (auto* juggler = platform::tween::Juggler::getInstance())
      juggler->DelayCall([at] { PlayFile(MONSTER_HIT_SOUND, at); }, SHOT_HIT_SOUND_DELAY)->SetOwner(this);
    animation = currentAnimationDirectionName + "AttackRange";
  } else {
    // The melee entry's live targets decide between the hit and the miss sound; the size test
    // guards a hero with fewer than two attacks.
    const bool hit = Info->AttackProperties.size() > MELEE && Info->AttackProperties[MELEE] &&
                     !LiveTargets(*Info->AttackProperties[MELEE]).empty();
    PlayCopy(SkinFolder() + (hit ? ATTACK_MELEE_HIT : ATTACK_MELEE_MISS));
    animation = currentAnimationDirectionName + "AttackMelee";
  }
  if (skin) KeepState(skin->GetAnimation().GotoAndPlay(animation));
  if (skin && currentAnimationState) currentAnimationState->tweenEnabled = false;
}

// Draws the flight only and applies no damage. If the map, layer, texture or juggler is missing,
// it returns before anything has been added to the map.
void Player::Shoot(const IsoVellObject& target) {
  auto* map = stage ? stage->MapInfo() : nullptr;
  auto* layer = Parent();
  const auto factory = stage ? stage->PlayerFactory(Id) : nullptr;
  const auto atlas = factory ? factory->GetTextureAtlas("texture") : nullptr;
  const auto texture = atlas ? atlas->GetTexture(SHOT_TEXTURE) : nullptr;
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!map || !layer || !texture || !juggler) return;
  auto picture = std::make_shared<isoengine::IsoImage>(texture);
  // For a tile height of 40 the picture starts 32 above the hero's point and ends 20 above the
  // target's. The rotation below uses the two ground points without these offsets.
  const Point start{x, y - map->TileHeight / 1.25};
  const Point end{target.x, target.y - map->TileHeight / 2.0};
  picture->x = start.x;
  picture->y = start.y;
  picture->rotation = std::atan2(target.y - y, target.x - x);
  layer->AddChild(picture);
  shot = picture;
  const double tileWidth = map->TileWidth;
  const double angle = map->TileAngle;
  // The callbacks hold the picture weakly, so they do not keep it alive once the layer and the
  // tween let go of it.
  std::weak_ptr<isoengine::IsoImage> weak = picture;
  auto place = [weak, tileWidth, angle] {
    const auto image = weak.lock();
    if (!image || tileWidth <= 0) return;
    Point flat{image->x, image->y};
    // Screen position is converted back to flat map coordinates and then to tiles, because the
    // depth box is updated from the picture's place on the map. Without this on each tween step
    // its depth would stay that of the start.
    isoengine::IsoUtils::isoToCart(flat, angle);
    image->TileRealPos = {flat.x / tileWidth, flat.y / tileWidth};
    image->UpdateDepthBox();
  };
  place();
  // Flight time grows with distance, so shots keep one speed: 200 px takes 0.14 s, close to the
  // 0.15 s delay of the hit sound.
  const double seconds = isoengine::IsoUtils::PointDistanceFast(start, {target.x, target.y}) * SHOT_SECONDS_PER_PX;
  auto flight = platform::tween::TweenDisplay(*juggler, picture, seconds, platform::tween::Ease::Linear);
  flight->MoveTo(end.x, end.y);
  flight->OnUpdate(place);
  flight->OnComplete([weak] {
    if (const auto image = weak.lock()) {
      image->RemoveFromParent();
      image->Dispose();
    }
  });
}

void Player::UnderAttackAnim(const AttackPtr& attack) {
  if (!ObjectInfo) return;
  SetVolume();
  if (volume.value_or(0) > 0) {
    // The nearest whole index of a uniform real in [0, 3]: the first and last come up half as often.
    const double r = utils::Random::GetRandomNumberByMinMax(0, static_cast<double>(HIT_SOUNDS.size() - 1));
    // A value of 2.6 becomes floor(3.1) = 3, the fourth sound. The minimum keeps the index inside
    // the list whatever the rounding gives.
    lastHitSound = HIT_SOUNDS[std::min(HIT_SOUNDS.size() - 1, static_cast<std::size_t>(std::floor(r + 0.5)))];
    PlayFile(lastHitSound, *volume);
  }
  IsoVellObject::UnderAttackAnim(attack);
}

// Replaces the base animation without calling it and ignores the flag. The sound plays at full
// volume, independent of the hero's own.
void Player::DeathAnim(bool) {
  if (!ObjectInfo) return;
  if (const auto& skin = ObjectArmature())
    KeepState(skin->GetAnimation().GotoAndPlay(DEATH_ANIMATION, -1, DEATH_FADE_TIME, 1));
  PlayFile(DEATH_SOUND, 1);
}

// Shows a hero who is already down: it jumps to the end of the death animation, with no sound and
// no playing. Without animation data it stops at time 0.
void Player::ForceDeath() {
  const auto& skin = ObjectArmature();
  if (!ObjectInfo || !skin) return;
  const auto data = skin->GetAnimation().GetAnimationData(DEATH_ANIMATION);
  KeepState(skin->GetAnimation().GotoAndStop(DEATH_ANIMATION, data ? data->totalTime : 0));
}

bool Player::HitMelee(double) {
  if (!ObjectInfo || Info->AttackProperties.size() <= MELEE || !Info->AttackProperties[MELEE]) return false;
  const auto melee = Info->AttackProperties[MELEE];
  // Made current before Attack, since AttackAnim picks the ranged or melee branch from
  // CurrentAttackProperties.
  Info->CurrentAttackProperties = melee;
  return Attack(melee->ObjectToAttack, MELEE);
}

void Player::AddEnergy(std::int32_t energyCount) {
  if (!playerInfo) return;
  // The sum is taken in 64 bits so that a large gain cannot overflow before the cap. Energy 90 of
  // 100 plus 25 gives 115 and is stored as 100.
  const std::int64_t sum = static_cast<std::int64_t>(playerInfo->Energy) + energyCount;
  playerInfo->Energy = static_cast<std::int32_t>(std::min<std::int64_t>(sum, playerInfo->MaxEnergy));
}

void Player::TakeDrop(const std::shared_ptr<drops::DropBase>& drop) {
  // A drop is taken once: a second pick-up of the same drop finds it inactive.
  if (!ObjectInfo || !drop || !drop->ObjectInfo || !drop->ObjectInfo->IsActive) return;
  // The drop ends for whichever hero took it, but the gain below is booked only for this device's
  // hero, so a partner's pick-up adds nothing here.
  drop->Death(nullptr, false);
  if (!stage || stage->MainPlayer().get() != this) return;
  const std::int32_t amount = drop->Amount();
  if (amount <= 0) return;
  if (drop->assetTypeId == static_cast<std::int32_t>(info::AssetTypeList::DROP_COINS)) {
    stage->AddPlayerGoldGain(amount);
  } else if (drop->assetTypeId == static_cast<std::int32_t>(info::AssetTypeList::DROP_DIAMOND)) {
    stage->AddPlayerGemGain(amount);
  } else {
    // Other kinds of drop return here, which keeps the ticker to coins and diamonds.
    return;
  }
  ShowTicker(std::to_string(amount), drop->DropTexture());
}

void Player::AddTrapAnim() {
  if (!ObjectInfo) return;
  ResetDirection();
  StopMoving();
  if (const auto& skin = ObjectArmature()) {
    KeepState(skin->GetAnimation().GotoAndPlay(ADD_TRAP_ANIMATION, -1, 0.2, 1));
    std::weak_ptr<Player> weak = SelfPlayer();
    // The listener must know its own id to remove itself, yet the id exists only after
    // AddEventListener returns. The shared box is captured first and filled afterwards.
    auto handle = std::make_shared<platform::core::ListenerId>();
    *handle = skin->AddEventListener(
        platform::skeleton::AnimationEvent::COMPLETE,
        [weak, handle, armature = std::weak_ptr<platform::skeleton::Armature>(skin)](platform::core::Event&) {
          // Removed on its first call, so the end of a later animation on this armature does not
          // trigger it again. The weak capture avoids a cycle of armature, listener and armature.
          if (const auto shown = armature.lock()) shown->RemoveEventListener(*handle);
          const auto hero = weak.lock();
          // The next update puts the hero back into the still pose of his facing.
          if (hero && hero->ObjectInfo && !hero->ObjectInfo->IsMoving) hero->ObjectInfo->IsMoving = true;
        },
        0, this);
  }
  SetVolume();
  PlayFile(ADD_TRAP_SOUND, volume.value_or(0));
}

void Player::Reset() {
  if (!ObjectInfo) return;
  playerInfo->Energy = playerInfo->MaxEnergy;
  UpdateHealthBar();
  IsoVellObject::Reset();
  // Both flags are false: no message goes out and this does not count as a true revive.
  Revive(false, false);
}

void Player::Dispose() {
  // A hero without ObjectInfo has nothing of his own left to release, so only the base runs.
  if (!ObjectInfo) {
    IsoVellObject::Dispose();
    return;
  }
  SetObjectInView(true);
  RemoveHealthBar(false);
  RemoveEventListener(platform::display::TouchEvent::TOUCH, this);
  // During a map change the hero must live on, so the return leaves his record, dial and sound
  // copies untouched.
  if (stage && stage->MapChanging()) return;
  armature::ArmatureRelease::Release(reviveArmature);
  reviveAnimationState.reset();
  for (const auto& copy : soundCopies)
    if (Sounds().soundIsAdded(copy)) Sounds().removeSound(copy);
  soundCopies.clear();
  IsoVellObject::Dispose();
  // Dropped last, after the base has finished; IsLocal copes with a null record from here on.
  playerInfo.reset();
}

}  // namespace vodurozarorezi::hedgewick::stages::player
