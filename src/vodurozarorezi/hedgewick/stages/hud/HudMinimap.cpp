// The minimap: projection, icon slices, warning pins, beacons.
#include "vodurozarorezi/hedgewick/stages/hud/HudMinimap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Trace.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::hud {

using platform::display::Image;
using platform::display::Point;

namespace {
// Projects map objects, spawn warnings and beacons onto the panel. Update drives the work: it
// places one slice of icons, refreshes the pins and then sorts the icons if any were added or a
// sort is due. A cursor kept between updates says where the next slice starts. Project does the
// scaling for all three, with a ratio that UpdateScaleRatio must refresh when the map changes.
// Icons are matched by object id and pins by spot index, so later passes find and move what
// earlier ones made.
const std::string ICONS = "Minimap/Icons/";
constexpr std::int32_t SORT_EVERY = 6;
}  // namespace

HudMinimap::HudMinimap(std::shared_ptr<platform::skeleton::SkeletonFactory> factory, std::weak_ptr<IHudStage> stage)
    : ArmaturePanel(factory ? factory->BuildLightArmature(ARMATURE, "skeleton", "texture") : nullptr),
      mapFactory(std::move(factory)),
      hudStage(std::move(stage)) {
  if (!armature) throw std::invalid_argument("hud: the season's factory has no armature " + ARMATURE);
  armature->UpdatePose();
  const auto& panel = armature->Display();
  // Measured before any icon, pin or beacon joins the panel, since those could widen it and change
  // the ratio.
  unscaledWidth = panel->Width();
  if (auto picture = armature->GetBone("Minimap")) {
    const auto box = utils::BoneTitle::BoxOfBone(*picture);
    miniMapSize = {box.width, box.height};
  }
  mapObjectSprite = std::make_shared<platform::display::Sprite>();
  mapObjectSprite->touchable = false;
  panel->AddChild(mapObjectSprite);
}

HudMinimap::~HudMinimap() = default;

std::shared_ptr<platform::display::Sprite> HudMinimap::Display() const {
  return armature ? armature->Display() : nullptr;
}

void HudMinimap::UpdateScaleRatio() {
  auto stage = hudStage.lock();
  const auto* map = stage ? stage->MapInfo() : nullptr;
  // Written as a negated comparison so that a not-a-number width is refused along with zero and
  // negative ones.
  if (!map || !(unscaledWidth > 0)) return;
  // Tiles 40 wide in 50 columns on a panel 300 wide give 4000 / 300 = 13.33, truncated to 13.
  const double ratio = std::trunc(static_cast<double>(map->TileWidth) * map->Column * 2 / unscaledWidth);
  // A map narrower than the panel is drawn one map point to one panel point.
  mapScaleratio = ratio >= 1 && ratio < 1e9 ? static_cast<std::int32_t>(ratio) : 1;
}

// With ratio 10 and a picture 200 wide, the map point (100, 200) lands at (5 + 10 + 100, 5 + 20) =
// (115, 25). Half the width is added to x because map x 0 lies on the picture's middle line.
Point HudMinimap::Project(double x, double y) const {
  return {MAP_START_AT + x / mapScaleratio + miniMapSize.x / 2, MAP_START_AT + y / mapScaleratio};
}

Point HudMinimap::ProjectTile(spawns::TilePoint tile) const {
  auto stage = hudStage.lock();
  const auto* map = stage ? stage->MapInfo() : nullptr;
  if (!map) return Project(0, 0);
  // TileWidth serves both axes because tiles are square before the isometric turn. Without a map
  // the result is the projected origin.
  Point point{static_cast<double>(tile.x) * map->TileWidth, static_cast<double>(tile.y) * map->TileWidth};
  isoengine::IsoUtils::cartToIso(point, map->TileAngle);
  return Project(point.x, point.y);
}

// UpdateIcons and UpdatePins use the stage without testing it, so they rely on the checks made
// here.
void HudMinimap::Update(bool force) {
  if (!armature) return;
  auto stage = hudStage.lock();
  if (!stage || !stage->MapInfo()) return;
  bool added = false;
  UpdateIcons(added);
  UpdatePins(force);
  SortIcons(added);
}

std::string HudMinimap::IconName(const MinimapObject& object) const {
  if (object.kind == MinimapObject::Kind::Minion) {
    // A minion's picture is named after its asset; an id without a name gives an empty string,
    // which the caller treats as a missing icon.
    const auto name = info::AssetTypeList::GetAssetByName(object.assetTypeId);
    return name ? ICONS + *name : "";
  }
  auto stage = hudStage.lock();
  const auto players = stage ? stage->AllPlayersInfo() : std::vector<std::shared_ptr<info::PlayerInfo>>{};
  // Heroes are numbered by their place in the player list, and null entries still count: the
  // player at index 1 gets "Minimap/Icons/Player2".
  for (std::size_t i = 0; i < players.size(); ++i)
    if (players[i] && players[i]->InfoUser && players[i]->InfoUser->Id == object.id)
      return ICONS + "Player" + std::to_string(i + 1);
  return "";
}

void HudMinimap::UpdateIcons(bool& added) {
  auto stage = hudStage.lock();
  const std::size_t count = stage->MapObjectCount();
  // With 23 objects the slices are 0-9, 10-19 and 20-22, then the cursor returns to 0. If the list
  // shrinks below the cursor, the loop does not run and the cursor still resets.
  const std::size_t end = std::min(count, currentObjectInUpdate + MAX_OBJECT_IN_UPDATE);
  auto atlas = mapFactory->GetTextureAtlas("texture");
  for (std::size_t i = currentObjectInUpdate; i < end; ++i) {
    const MinimapObject object = stage->MapObjectAt(i);
    // Skipped objects use up a place in the slice all the same.
    if (object.kind == MinimapObject::Kind::Other) continue;
    auto icon = GetObjectInMinimapById(object.id);
    if (!icon) {
      const std::string name = IconName(object);
      auto texture = atlas && !name.empty() ? atlas->GetTexture(name) : nullptr;
      if (!texture) {
        const std::string what = name.empty() ? "an icon for " + object.id : name;
        // An object without a picture is tried again in each round, so the list of names keeps the
        // trace from repeating.
        if (std::find(missingIcons.begin(), missingIcons.end(), what) == missingIcons.end()) {
          missingIcons.push_back(what);
          platform::core::Trace("hud: the minimap has no " + what);
        }
        continue;
      }
      icon = std::make_shared<Image>(texture);
      icon->name = object.id;
      // The pivot is the middle of the bottom edge, so the icon stands on its map point.
      icon->pivotX = icon->QuadWidth() / 2;
      icon->pivotY = icon->QuadHeight();
      icon->touchable = false;
      allObjectsInMinimap.push_back(icon);
      mapObjectSprite->AddChild(icon);
      added = true;
    }
    const Point at = Project(object.x, object.y);
    icon->x = at.x;
    icon->y = at.y;
  }
  currentObjectInUpdate += MAX_OBJECT_IN_UPDATE;
  if (currentObjectInUpdate >= count) currentObjectInUpdate = 0;
}

void HudMinimap::UpdatePins(bool force) {
  auto stage = hudStage.lock();
  const auto* spots = stage->ActiveSpawnSpots();
  // A forced update is a mark and sweep: marks are cleared here, set again for spots inside the
  // warning window, and pins left unmarked are removed at the end.
  if (force)
    for (const auto& pin : allMinimapPin) pin->IsChecked = false;
  if (spots) {
    for (const auto& spot : *spots) {
      if (!spot) continue;
      const double t = spot->CurrentTimeBeforeWave();
      auto pin = GetPinByIndex(spot->Index);
      // At exactly 0 or 15000 a spot has no pin, and one it had is removed.
      if (t > 0 && t < SHOW_MINIMAP_PIN_AT) {
        if (!pin) {
          auto pinArmature = armature::ArmaturePooler::getInstance()->GetLightArmature(mapFactory, MinimapPin::ARMATURE,
                                                                                       MinimapPin::POOL_TYPE);
          // With no armature to be had, the spot is tried again on the next update.
          if (!pinArmature) continue;
          pin = std::make_shared<MinimapPin>(pinArmature, spot->Index);
          armature->Display()->AddChild(pinArmature->Display());
          const Point at = ProjectTile(spot->CenterPoint());
          pinArmature->Display()->x = at.x;
          pinArmature->Display()->y = at.y;
          allMinimapPin.push_back(pin);
        }
        pin->IsChecked = true;
        // Rounds to the nearest whole percent: 3750 left gives 11250 / 15000 = 75.
        pin->SetPercent(std::min(100.0, std::floor((SHOW_MINIMAP_PIN_AT - t) / SHOW_MINIMAP_PIN_AT * 100 + 0.5)));
      } else if (pin) {
        RemovePin(pin);
      }
    }
  }
  if (!force) return;
  // Walks a copy because RemovePin erases from allMinimapPin during the loop.
  for (const auto& pin : std::vector(allMinimapPin))
    if (!pin->IsChecked) RemovePin(pin);
}

// The argument must not be a reference to an element of allMinimapPin, since erasing would change
// it before Dispose is called.
void HudMinimap::RemovePin(const std::shared_ptr<MinimapPin>& pin) {
  std::erase(allMinimapPin, pin);
  pin->Dispose();
}

void HudMinimap::SortIcons(bool added) {
  // The counter is 1 after the first sort and reaches 6 after five skipped updates, so updates 1,
  // 7 and 13 sort. A sort caused by a new icon advances the counter without restarting it.
  if (numOfUpdateSorting >= SORT_EVERY) numOfUpdateSorting = 0;
  if (numOfUpdateSorting != 0 && !added) {
    ++numOfUpdateSorting;
    return;
  }
  mapObjectSprite->SortChildren(
      [](const platform::display::DisplayObject& a, const platform::display::DisplayObject& b) {
        return isoengine::IsoUtils::SortOnY(a, b) < 0;
      });
  ++numOfUpdateSorting;
}

void HudMinimap::RemoveObjectById(const std::string& id) {
  auto icon = GetObjectInMinimapById(id);
  if (!icon) return;
  std::erase(allObjectsInMinimap, icon);
  icon->RemoveFromParent(true);
}

std::shared_ptr<Image> HudMinimap::GetObjectInMinimapById(const std::string& id) const {
  for (const auto& icon : allObjectsInMinimap)
    if (icon->name == id) return icon;
  return nullptr;
}

std::shared_ptr<MinimapPin> HudMinimap::GetPinByIndex(std::int32_t index) const {
  for (const auto& pin : allMinimapPin)
    if (pin->Index() == index) return pin;
  return nullptr;
}

void HudMinimap::AddBeacon(spawns::TilePoint tile) {
  if (!armature || !mapFactory) return;
  auto beaconArmature = mapFactory->BuildLightArmature(MinimapBeacon::ARMATURE, "skeleton", "texture");
  if (!beaconArmature) {
    platform::core::Trace("hud: the season's factory has no armature " + MinimapBeacon::ARMATURE);
    return;
  }
  auto beacon = std::make_shared<MinimapBeacon>(beaconArmature);
  const auto& panel = armature->Display();
  auto& shown = *beaconArmature->Display();
  // Index 1 puts the beacon above the panel's bottom child and beneath the icon sprite; the
  // minimum covers an empty panel.
  panel->AddChildAt(beaconArmature->Display(), std::min(1, panel->NumChildren()));
  shown.scaleX = shown.scaleY = BEACON_SCALE;
  const Point at = ProjectTile(tile);
  shown.x = at.x;
  shown.y = at.y;
  beacons.push_back(beacon);
  auto* juggler = platform::tween::Juggler::getInstance();
  // Without a juggler nothing times the beacon out, and it stays until Dispose.
  if (!juggler) return;
  // The delayed call holds the beacon weakly, so it does not prolong its life and does nothing if
  // the beacon has gone.
  std::weak_ptr<MinimapBeacon> weak = beacon;
  auto call = juggler->DelayCall(
      [this, weak] {
        auto done = weak.lock();
        if (!done) return;
        std::erase(beacons, done);
        done->Dispose();
      },
      beacon->Duration());
  // The call also captures this minimap, so it is tied to life, which Dispose ends.
  call->SetOwner(life);
}

void HudMinimap::Dispose() {
  if (!armature) return;
  // Ended first so that no pending beacon removal runs against lists being emptied.
  life.End();
  mapFactory.reset();
  for (const auto& pin : allMinimapPin) pin->Dispose();
  allMinimapPin.clear();
  for (const auto& icon : allObjectsInMinimap) icon->RemoveFromParent(true);
  allObjectsInMinimap.clear();
  for (const auto& beacon : beacons) beacon->Dispose();
  beacons.clear();
  ArmaturePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
