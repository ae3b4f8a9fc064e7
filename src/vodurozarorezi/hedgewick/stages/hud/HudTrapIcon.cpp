// A trap slot: binding to a trap, its looks by state, its tap and its drag.
#include "vodurozarorezi/hedgewick/stages/hud/HudTrapIcon.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Dispose.h"
#include "platform/core/NumberConversion.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/save/IGameRoot.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::stages::hud {

using info::AssetTypeList;
using platform::display::Image;
using platform::gesture::GestureEvent;
using platform::skeleton::Armature;
using utils::BoneTitle;

namespace {
// Binds one slot of the trap bar to a trap and turns touches on it into events and stage calls.
// UpdateIcon does the binding: it loads the trap's info, replaces the pictures, adds or removes
// the gestures and sets the first state. SetState then decides which bones and which of the two
// pictures show. A tap is sent as an event for listeners, while a drag talks straight to the
// stage, first adding the trap and then moving its ghost from tile to tile. Both gestures look at
// the current state first and do nothing in a disabled slot.
const std::string PICTURES = "TrapIcons/Small/";
const std::string LOCK_PICTURE = "TrapIcons/Small/TrapLocked";
// The picture goes in above the "Icon" armature's frame and back, under its gloss.
constexpr int PICTURE_INDEX = 3;

// The asset name of a trap type id; nothing for 0 and for ids that name no trap.
std::optional<std::string> TrapName(std::uint32_t id) {
  // The bounds are inclusive, so an id outside this range gives no name even if it belongs to some
  // other asset.
  if (id < AssetTypeList::TRAP_SPIKEWALL || id > AssetTypeList::TRAP_TNTMINE) return std::nullopt;
  return AssetTypeList::GetAssetByName(id);
}

// The player's level of the trap, 1 for a trap he does not own.
std::uint32_t TrapLevel(std::uint32_t id) {
  auto* root = save::IGameRoot::getInstance();
  auto hero = root ? root->BrotherUpgrade() : nullptr;
  auto trap = hero ? hero->GetTrap(id) : nullptr;
  return trap ? trap->TrapLvl : 1;
}

// Null at any step of bone, slot and child armature gives null, so callers need a single test.
std::shared_ptr<Armature> ChildOf(const platform::skeleton::Bone* bone) {
  return bone && bone->GetSlot() ? bone->GetSlot()->ChildArmature() : nullptr;
}
}  // namespace

HudTrapIcon::HudTrapIcon(std::uint32_t id, std::shared_ptr<platform::skeleton::Bone> bone,
                         std::shared_ptr<platform::skeleton::SkeletonFactory> hudFactory,
                         std::shared_ptr<platform::display::DisplayObjectContainer> texts,
                         std::weak_ptr<IHudStage> stage)
    : trapBone(std::move(bone)), factory(std::move(hudFactory)), textLayer(texts), hudStage(std::move(stage)) {
  // The slot's armature is on the shared animation clock from here until Dispose takes it off.
  if (auto slot = SlotArmature()) armature::AnimationClock::Current().Add(slot);
  UpdateIcon(id);
}

HudTrapIcon::~HudTrapIcon() {
  RemoveRecognisers();
  ReleasePictures();
}

std::shared_ptr<Armature> HudTrapIcon::SlotArmature() const { return ChildOf(trapBone.get()); }

// An empty slot costs 0, as does one whose trap info was not found.
std::uint32_t HudTrapIcon::EnergyCost() const { return trapId == 0 || !trapInfo ? 0 : trapInfo->EnergyCost; }

void HudTrapIcon::UpdateIcon(std::uint32_t id) {
  trapId = id;
  // The old pictures go before the new ones are placed, or both would stay in the icon's
  // container.
  ReleasePictures();
  auto slot = SlotArmature();
  if (!slot) return;
  const auto name = TrapName(id);
  if (id != 0 && !name) {
    platform::core::Trace("hud: trap slot with the unknown trap id " + std::to_string(id) + " is shown empty");
    // From here on an unknown id is handled like 0, so trapId never keeps an id without a name.
    trapId = 0;
  }
  if (trapId != 0) {
    trapInfo = upgrades::UpgradeManager::GetTrapInfoAtLvl(trapId, TrapLevel(trapId));
    const std::string cost = interfaces::components::WidgetText::Number(EnergyCost());
    // Rebinding keeps the existing text object and only changes its number; one is built only if
    // the slot has none.
    if (energyText) {
      energyText->UpdateText(cost);
    } else if (auto bone = slot->GetBone("EnergyText")) {
      energyText = std::make_shared<BoneTitle>(bone, cost, themes::HedgewickTheme::HudCenterTextFormat, false,
                                               std::nullopt, textLayer.lock());
    }
    PlacePictures(PICTURES + *name, PICTURES + *name + "Disable");
    AddRecognisers();
    SetState(STATE_NORMAL);
  } else {
    trapInfo.reset();
    // A locked slot has no recognisers, so the tap and drag handlers need to test only for the
    // disabled state.
    RemoveRecognisers();
    platform::core::DisposeAndReset(energyText);
    PlacePictures(LOCK_PICTURE, "");
    SetState(STATE_LOCKED);
  }
  if (auto icon = ChildOf(slot->GetBone("Icon").get())) Show(*icon, "Back", false);
  // Comes after SetState because rebinding a disabled slot makes SetState show this flash.
  Show(*slot, "EnableAnimation", false);
}

void HudTrapIcon::PlacePictures(const std::string& picture, const std::string& greyed) {
  auto slot = SlotArmature();
  auto icon = slot ? ChildOf(slot->GetBone("Icon").get()) : nullptr;
  auto back = icon ? icon->GetBone("Back") : nullptr;
  auto atlas = factory ? factory->GetTextureAtlas("texture") : nullptr;
  if (!back || !atlas) return;
  const auto box = BoneTitle::BoxOfBone(*back);
  auto fit = [&](const std::string& name) -> std::shared_ptr<Image> {
    auto texture = atlas->GetTexture(name);
    if (!texture) {
      platform::core::Trace("hud: the HUD atlas has no picture " + name);
      return nullptr;
    }
    auto image = std::make_shared<Image>(texture);
    const auto own = image->BoundsIn(platform::display::Matrix{});
    // The smaller ratio keeps the whole picture inside the box: 100 by 100 in a box of 60 by 40
    // gives min(0.6, 0.4) = 0.4, drawn 40 by 40.
    const double scale = std::min(box.width / own.width, box.height / own.height);
    image->scaleX = image->scaleY = scale;
    // Aligns the two centres. The picture's own centre is scaled first because its bounds need not
    // start at 0.
    image->x = box.x + box.width / 2 - (own.x + own.width / 2) * scale;
    image->y = box.y + box.height / 2 - (own.y + own.height / 2) * scale;
    image->touchable = false;
    const auto& container = icon->Display();
    // The greyed picture is inserted at the same index after the normal one and so lies beneath
    // it; SetState shows one of them at a time. The minimum covers a container with fewer than
    // three children.
    container->AddChildAt(image, std::min(PICTURE_INDEX, container->NumChildren()));
    return image;
  };
  trapImage = fit(picture);
  if (!greyed.empty()) {
    trapDisableImage = fit(greyed);
    // Hidden until SetState asks for the disabled look.
    if (trapDisableImage) trapDisableImage->visible = false;
  }
}

void HudTrapIcon::SetState(const std::string& state) {
  auto slot = SlotArmature();
  if (!slot) return;
  // An unknown name is refused before currentState changes, so the slot keeps its last valid
  // state.
  if (state != STATE_NORMAL && state != STATE_DISABLED && state != STATE_LOCKED) {
    platform::core::Trace("hud: no trap slot state " + state);
    return;
  }
  // The old state is kept because leaving "locked" and going from "disabled" to "normal" each need
  // extra steps.
  const std::string previous = currentState;
  currentState = state;
  auto icon = ChildOf(slot->GetBone("Icon").get());
  if (state != STATE_LOCKED && previous == STATE_LOCKED) {
    Show(*slot, "Border", true);
    Show(*slot, "EnergyIcon", true);
    Show(*slot, "BorderLocked", false);
  }
  if (state == STATE_NORMAL) {
    if (icon) Show(*icon, "BackDisable", false);
    Show(*slot, "BorderLocked", false);
    if (trapDisableImage) trapDisableImage->visible = false;
    if (trapImage) trapImage->visible = true;
    // The flash and sound belong to this one change. Setting "normal" again, as each energy update
    // may do, stays silent.
    if (previous == STATE_DISABLED) {
      Show(*slot, "EnableAnimation", true);
      if (auto flash = ChildOf(slot->GetBone("EnableAnimation").get())) flash->GetAnimation().GotoAndPlay("start");
      sounds::SoundManager::getInstance()->playSound(ENABLE_SOUND);
    }
  } else if (state == STATE_DISABLED) {
    if (icon) Show(*icon, "BackDisable", true);
    if (trapImage) trapImage->visible = false;
    if (trapDisableImage) trapDisableImage->visible = true;
  } else {
    Show(*slot, "Border", false);
    Show(*slot, "BorderLocked", true);
    Show(*slot, "EnergyIcon", false);
    Show(*slot, "EnergyText", false);
  }
}

void HudTrapIcon::Show(Armature& armature, const std::string& bone, bool visible) {
  interfaces::buttons::ArmatureBones::Show(armature, bone, visible);
}

void HudTrapIcon::PlaceText() {
  if (energyText) energyText->Place();
}

void HudTrapIcon::AddRecognisers() {
  // Recognisers outlive a change of trap: the handlers read trapId when they fire, so a second
  // pair is not needed.
  if (trapTap || !trapBone) return;
  auto target = trapBone->Display();
  if (!target) return;
  trapTap = std::make_unique<platform::gesture::TapGesture>(target);
  trapDragNDrop = std::make_unique<platform::gesture::PanGesture>(target);
  // A touch that has become a drag is no tap as well.
  trapTap->slop = trapDragNDrop->slop;
  trapTap->AddEventListener(GestureEvent::RECOGNIZED,
                            [this](platform::core::Event& e) { OnTap(static_cast<GestureEvent&>(e)); });
  trapDragNDrop->AddEventListener(GestureEvent::BEGAN,
                                  [this](platform::core::Event& e) { OnDragBegan(static_cast<GestureEvent&>(e)); });
  trapDragNDrop->AddEventListener(GestureEvent::CHANGED,
                                  [this](platform::core::Event& e) { OnDragMoved(static_cast<GestureEvent&>(e)); });
}

void HudTrapIcon::RemoveRecognisers() {
  for (auto* gesture : {static_cast<platform::gesture::Gesture*>(trapTap.get()),
                        static_cast<platform::gesture::Gesture*>(trapDragNDrop.get())})
    if (gesture) gesture->Dispose();
  trapTap.reset();
  trapDragNDrop.reset();
  // With the recognisers gone no further event could end the drag, so the flag is cleared here.
  dragging = false;
}

void HudTrapIcon::EndDrag() {
  dragging = false;
  if (!trapDragNDrop) return;
  // Switching the recogniser off and on drops the gesture in progress; with dragging false, moves
  // are ignored until a new drag begins.
  trapDragNDrop->SetEnabled(false);
  trapDragNDrop->SetEnabled(true);
}

void HudTrapIcon::OnTap(GestureEvent&) {
  if (currentState == STATE_DISABLED) return;
  sounds::SoundManager::getInstance()->playSound(CLICK_SOUND);
  HudEvent tapped(HudEvent::TRAP_TAPPED, weak_from_this().lock());
  DispatchEvent(tapped);
}

void HudTrapIcon::OnDragBegan(GestureEvent& e) {
  // Cleared before the checks, so a drag refused here cannot inherit the flag of an earlier one.
  dragging = false;
  if (currentState == STATE_DISABLED) return;
  auto stage = hudStage.lock();
  if (!stage) return;
  dragging = true;
  // True just while the stage adds the trap, so code reached from that call can tell that this
  // slot started it.
  startAddTrap = true;
  const auto hero = stage->MainPlayerTile();
  // The trap starts one tile further along y than the hero: a hero at (12, 7) gives (12, 8).
  // MoveGhost below then takes it to the finger.
  stage->AddTrapToMainPlayer(trapId, {hero.x, hero.y + 1});
  startAddTrap = false;
  sounds::SoundManager::getInstance()->playSound(CLICK_SOUND);
  MoveGhost(e);
}

void HudTrapIcon::OnDragMoved(GestureEvent& e) {
  // The state is tested again because the energy may drop below the cost during the drag.
  if (!dragging || currentState == STATE_DISABLED) return;
  MoveGhost(e);
}

void HudTrapIcon::MoveGhost(const GestureEvent& e) {
  auto stage = hudStage.lock();
  if (!stage) return;
  // The ghost may be gone while the finger is still down: the drag then moves nothing.
  auto ghost = stage->TrapGhost();
  auto* space = ghost ? ghost->Parent() : nullptr;
  const auto* map = stage->MapInfo();
  // Any value that would spoil the conversion, such as a zero tile width or an angle that is 0 or
  // not finite, leaves the ghost where it is.
  if (!space || !map || !(map->TileWidth > 0) || !std::isfinite(map->TileAngle) || map->TileAngle == 0) return;
  // The touch goes from the global point to the space of the ghost's parent, then to flat map
  // coordinates, then to tile indices. Each step works on the result of the one before, so the
  // order is fixed.
  auto point = space->GlobalToLocal({e.locationX, e.locationY});
  isoengine::IsoUtils::isoToCart(point, map->TileAngle);
  isoengine::IsoUtils::getTileIndices(point, map->TileWidth);
  stage->UpdateTrapPosition({platform::core::ToInt32(point.x), platform::core::ToInt32(point.y)});
}

void HudTrapIcon::ReleasePictures() {
  // Walks pointers to the members, so that reset empties the members and not copies of them.
  for (auto* picture : {&trapImage, &trapDisableImage}) {
    if (!*picture) continue;
    (*picture)->RemoveFromParent(true);
    picture->reset();
  }
}

void HudTrapIcon::Dispose() {
  RemoveRecognisers();
  platform::core::DisposeAndReset(energyText);
  // Must come before trapBone is reset, because SlotArmature finds the armature through that bone.
  if (auto slot = SlotArmature()) armature::AnimationClock::Current().Remove(slot.get());
  ReleasePictures();
  trapBone.reset();
  factory.reset();
  trapInfo.reset();
  HudCooldownBase::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
