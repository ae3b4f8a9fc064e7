// The free play against the tutorial wave.
#include "vodurozarorezi/hedgewick/tutorial/StoryboardStartSpawner.h"

#include <numbers>

#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnEvent.h"
#include "vodurozarorezi/hedgewick/stages/transitions/CloudTransition.h"
#include "vodurozarorezi/hedgewick/stages/transitions/StageTransitionEvent.h"
#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"

namespace vodurozarorezi::hedgewick::tutorial {

using platform::core::Event;
using stages::Stage;

// Arms the step's tap: hides the left character, turns the spawner on, and gives back the attack
// button, the camera on the main player and the minimap. A delayed follow-up then removes the
// second player, hides the avatar and points the arrow at the first minimap pin. The same
// follow-up listens for the wave's end, which sends the heroes home through the cloud transition;
// the camera's arrival at the house moves the script on. Listeners are owned by the director, so
// they are removed by that owner.
void StoryboardStartSpawner::StoryboardAction() {
  auto* director = GameTutorial::getInstance();
  auto* stage = Stage::getCurrentStage();
  if (!director || !stage || !stage->Spawner()) return;
  director->CallNextStoryboard = false;
  // The burst counts five minions from none died, whatever the scripted ones added before.
  if (const auto* spots = stage->Spawner()->SpawnSpots(); spots && !spots->empty() && spots->front()) {
    if (auto burst = spots->front()->CurrentSpotWave()) {
      burst->WaveMonsterDied = 0;
      burst->WaveMonsterAmount = 5;
    }
  }
  director->CallNextClick = [director](GameTutorial::Tap) {
    auto* s = Stage::getCurrentStage();
    if (auto* left = director->TutorialLeftCharacter()) left->Hide();
    director->CallNextClick = nullptr;
    if (!s) return;
    s->Spawner()->Active = true;
    director->SetBackAlpha(0, false);
    auto hud = s->Hud();
    if (hud && hud->AttackButton() && hud->AttackButton()->display()) {
      hud->AttackButton()->display()->visible = true;
      hud->AttackButton()->display()->alpha = 1;
    }
    if (s->MainPlayer()) s->IsometricView()->SetCameraTarget(s->MainPlayer(), GameTutorial::zoomTime * 1000);
    if (hud && hud->Minimap() && hud->Minimap()->Display()) hud->Minimap()->Display()->visible = true;
    // The follow-up looks the stage up again instead of capturing it, because the stage that took
    // the tap may be gone by the time it runs.
    director->Delay(1, [director] {
      auto* st = Stage::getCurrentStage();
      if (!st) return;
      if (auto mate = st->GetPlayerByUserId(GameTutorial::PLAYER_TWO_ID)) st->RemovePlayer(mate);
      stages::isovellobject::IsoVellObject::SetSoundObject(st->MainPlayer());
      auto h = st->Hud();
      if (h && h->PlayerAvatar()) h->PlayerAvatar()->SetVisible(false);
      auto pin = h && h->Minimap() ? h->Minimap()->GetPinByIndex(0) : nullptr;
      if (auto* arrow = director->Arrow(); arrow && pin && pin->PanelArmature()) {
        auto shown = pin->PanelArmature()->Display();
        // The display's x and y are in its parent's coordinates, so the parent does the
        // conversion; without a parent they are used as they are.
        const auto point = shown->Parent() ? shown->Parent()->LocalToGlobal({shown->x, shown->y})
                                           : platform::display::Point{shown->x, shown->y};
        // ShowArrow takes radians: 45 degrees becomes about 0.785. The last argument must stay
        // true, since only a sounding arrow dispatches the COMPLETE awaited below.
        arrow->ShowArrow(point, 45 * std::numbers::pi / 180, 0.75, true, true);
        arrow->AddEventListener(
            TutorialArrow::COMPLETE,
            [director](Event&) {
              if (auto* a = director->Arrow()) {
                a->RemoveEventListenersOf(director);
                a->HideArrow();
              }
            },
            0, director);
      }
      st->Spawner()->AddEventListener(
          stages::spawns::SpawnEvent::SPAWNWAVE_ALLMONSTERDEAD,
          [director](Event&) {
            auto* cleared = Stage::getCurrentStage();
            if (!cleared || director->StageTutorialEnding()) return;
            // Dropped before the transition starts, so a second all-dead event cannot send the
            // heroes home twice.
            cleared->Spawner()->RemoveEventListenersOf(director);
            auto cloud = stages::transitions::CloudTransition::getInstance(
                std::dynamic_pointer_cast<stages::transitions::ICloudStage>(cleared->shared_from_this()));
            if (!cloud) return;
            // Registered before SetBroAtHouse, so the arrival cannot be missed even if it is
            // reported during that call.
            cloud->AddEventListener(
                stages::transitions::StageTransitionEvent::CAMERA_AT_HOUSE,
                [director](Event&) {
                  if (auto c = stages::transitions::CloudTransition::Built()) c->RemoveEventListenersOf(director);
                  if (!director->StageTutorialEnding()) director->GoToNextStoryboard();
                },
                0, director);
            cloud->SetBroAtHouse();
          },
          0, director);
    });
  };
}

}  // namespace vodurozarorezi::hedgewick::tutorial
