// The teammate's step: he appears, walks to a scripted minion and attacks it.
#include "vodurozarorezi/hedgewick/tutorial/StoryboardShowBrother.h"

#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/tutorial/GameTutorial.h"

namespace vodurozarorezi::hedgewick::tutorial {

// Plays a scripted scene: the teammate is shown at his start tile, a minion is created and
// followed by the camera, and after a delay both walk to their end tiles. The minion's arrival
// triggers the teammate's attack, and a last short delay moves the tutorial on.
void StoryboardShowBrother::StoryboardAction() {
  auto* director = GameTutorial::getInstance();
  auto* stage = stages::Stage::getCurrentStage();
  if (!director || !stage) return;
  auto brother = stage->GetPlayerByUserId(GameTutorial::PLAYER_TWO_ID);
  if (brother) {
    brother->SetVisibility(true);
    brother->visible = true;
    stages::isovellobject::IsoVellObject::SetSoundObject(brother);
  }
  if (auto hud = stage->Hud(); hud && hud->PlayerAvatar()) hud->PlayerAvatar()->SetVisible(true);
  if (auto* left = director->TutorialLeftCharacter(); left && left->Bubble()) left->Bubble()->SetBubbleOffset(10, 35);
  if (brother && stage->MapInfo()) brother->MoveToTileNow(*stage->MapInfo(), GameTutorial::playerStartTile);
  // Tap advancing is switched off and any earlier tap handler dropped, because this scene calls
  // GoToNextStoryboard itself.
  director->CallNextStoryboard = false;
  director->CallNextClick = nullptr;
  director->SetBackAlpha(0);
  director->BrotherMonster = director->CreateScriptedMonster(GameTutorial::monsterStartTile);
  if (director->BrotherMonster)
    stage->IsometricView()->SetCameraTarget(director->BrotherMonster, GameTutorial::zoomTime * 1000);
  // The callbacks capture the director, not this step, and fetch stage and teammate again each
  // time, since either may be gone once the wait is over.
  director->Delay(1, [director] {
    auto* s = stages::Stage::getCurrentStage();
    if (!s) return;
    auto teammate = s->GetPlayerByUserId(GameTutorial::PLAYER_TWO_ID);
    director->WalkTo(director->BrotherMonster, GameTutorial::monsterEndTile, [director] {
      auto* st = stages::Stage::getCurrentStage();
      auto mate = st ? st->GetPlayerByUserId(GameTutorial::PLAYER_TWO_ID) : nullptr;
      if (mate && mate->Info && mate->ObjectInfo) {
        // The refresh has to come before ObjectToAttack is read for the attack below.
        mate->RefreshObjectInRange(st, true);
        const auto& attacks = mate->Info->AttackProperties;
        if (!attacks.empty()) {
          // The second attack is preferred; with a single entry, index 0 is used.
          const auto& attack = attacks.size() > 1 ? attacks[1] : attacks[0];
          mate->Attack(attack->ObjectToAttack, attack->AttackTypeId, false, true);
        }
      }
      // Placed outside the checks above, so the tutorial goes on even when no attack could be
      // made.
      director->Delay(0.25, [director] { director->GoToNextStoryboard(); });
    });
    // This walk has no arrival callback; only the minion's arrival times the attack.
    director->WalkTo(teammate, GameTutorial::playerEndTile);
  });
}

}  // namespace vodurozarorezi::hedgewick::tutorial
