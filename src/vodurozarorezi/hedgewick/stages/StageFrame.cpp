/*
 * Advances the match by one frame and handles pausing and the player's taps. Each frame measures a
 * step, updates the map objects, runs an end of match that had to wait for them, then updates the
 * view, HUD and spawner. Pausing sets a flag the frame reads and also pauses each map object.
 * Tile, attack and trap taps act on the local hero and do nothing without one.
 */
#include <algorithm>

#include "platform/core/Clock.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudTrapIcon.h"
#include "vodurozarorezi/isoengine/IsoEvent.h"

namespace vodurozarorezi::hedgewick::stages {

using platform::core::Event;

// --- frame ---

void Stage::UpdateStage() {
  if (disposed || !isStarted || !mainPlayer) return;
  // Between the release of one season map and the set-up of the next the map has no objects.
  if (!mapInfo && !mapChanging) return;
  double now = platform::core::Clock::Current().NowMs();
  bool background = root->InBackground();
  // Moving the reference time along while stopped lets the next running frame count from here, so
  // the time spent stopped never reaches the objects as one long step.
  if (background || pauseStage || pauseStageTime) last = now;
  if (background) return;
  // The monotonic clock never goes back, but a replaced clock may: the step is never negative.
  double ms = std::max(0.0, now - last);
  last = now;
  lastStep = ms;
  if (!pauseStage) ObjectPass(ms);
  // Cleared before the call, so one request leads to one EndStage.
  if (endStageAfterPass) {
    endStageAfterPass = false;
    EndStage();
  }
  double others = pauseStage ? 0 : ms;
  if (view && mapInfo) view->Update(!mapChanging);
  if (hud) hud->Update(others);
  if (spawner) spawner->Update(others);
  if (hud && hud->AttackButton() && mainPlayer->Info) {
    bool target = false;
    // One attack with a live target is enough to enable the button.
    for (const auto& attack : mainPlayer->Info->AttackProperties)
      if (attack && !isovellobject::IsoVellObject::LiveTargets(*attack).empty()) target = true;
    hud->AttackButton()->SetEnabled(target);
  }
}

// Each live object once, in list order. Objects added during the pass wait for the next frame;
// an object removed during the pass (by itself or another) is skipped, and no other object
// misses its update because of it.
void Stage::ObjectPass(double ms) {
  if (!mapInfo) return;
  // A copy, because an update may add to or remove from the map's own list while the loop runs.
  std::vector<std::shared_ptr<isoengine::IsoObject>> objects = mapInfo->AllObjects();
  inObjectPass = true;
  for (const auto& object : objects) {
    // An update can dispose the stage or release its map, which ends the pass at once.
    if (disposed || !mapInfo) break;
    auto* vell = isovellobject::IsoVellObject::Of(object.get());
    if (!vell || !vell->ObjectInfo) continue;
    vell->Update(this, ms);
  }
  inObjectPass = false;
}

// --- pausing ---

void Stage::PauseStage() {
  pauseStage = true;
  if (!mapInfo) return;
  for (const auto& object : std::vector(mapInfo->AllObjects()))
    if (object) object->Pause();
}

void Stage::ResumeStage(bool force) {
  pauseStage = false;
  if (!mapInfo) return;
  for (const auto& object : std::vector(mapInfo->AllObjects()))
    if (object) object->Resume(force);
}

// --- taps ---

void Stage::SetMapInteraction() {
  // The flag keeps the listener registered at most once, however often this is called.
  if (!view || mapInteraction) return;
  mapInteraction = true;
  view->AddEventListener(
      isoengine::IsoEvent::TILE_CLICKED, [this](Event& e) { OnTileClicked(e); }, 0, this, "tap");
}

void Stage::RemoveMapInteraction() {
  if (!view || !mapInteraction) return;
  mapInteraction = false;
  view->RemoveEventListener(isoengine::IsoEvent::TILE_CLICKED, this, "tap");
}

void Stage::OnTileClicked(Event& e) {
  if (!mainPlayer || !mainPlayer->ObjectInfo || !mapInfo) return;
  // Cleared before the activity check, so a new tap drops what was waiting at the old destination
  // even if the hero cannot walk now.
  mainPlayer->CallFunctionAtDestination = nullptr;
  if (!mainPlayer->ObjectInfo->IsActive) return;
  auto params = isoengine::IsoEvent::ParamsOf(e);
  if (!params) return;
  mainPlayer->StopFollow();
  Point target = params->PositionClicked;
  target.y -= mapInfo->TileHeight / 2.0;
  mainPlayer->MoveToXY(*mapInfo, target);
  DispatchObjectChange(mainPlayer, false);
}

void Stage::OnAttackTapped() {
  if (!mainPlayer || !mainPlayer->ObjectInfo || !mainPlayer->Info) return;
  const auto& attacks = mainPlayer->Info->AttackProperties;
  if (attacks.empty() || !attacks.front()) return;
  double nearest = mainPlayer->NearestTargetDist();
  auto chosen = attacks.front();
  for (const auto& attack : attacks) {
    if (attack && attack->TriggerAttackDistance > nearest &&
        attack->TriggerAttackDistance < chosen->TriggerAttackDistance)
      chosen = attack;
  }
  auto targets = isovellobject::IsoVellObject::LiveTargets(*chosen);
  if (nearest >= chosen->TriggerAttackDistance || targets.empty()) return;
  isovellobject::IsoVellObject::TargetList list;
  for (const auto& target : targets) list.push_back(target);
  // The cooldown starts only when Attack reports success, so a refused attack leaves the button
  // ready.
  if (mainPlayer->Attack(list, chosen->AttackTypeId, false, true) && hud && hud->AttackButton())
    hud->AttackButton()->SetCooldown();
}

void Stage::OnTrapTapped(Event& e) {
  if (!mainPlayer) return;
  std::shared_ptr<hud::HudTrapIcon> icon;
  // The pointer form of any_cast gives null for another payload type instead of throwing, and the
  // tap is then ignored.
  if (const auto* held = std::any_cast<std::shared_ptr<hud::HudTrapIcon>>(&e.params)) icon = *held;
  if (!icon) return;
  spawns::TilePoint tile = MainPlayerTile();
  // The ghost starts one tile further along y than the hero: from (5, 7) it appears on (5, 8).
  tile.y += 1;
  AddTrapToMainPlayer(static_cast<std::uint32_t>(icon->TrapId()), tile);
}

}  // namespace vodurozarorezi::hedgewick::stages
