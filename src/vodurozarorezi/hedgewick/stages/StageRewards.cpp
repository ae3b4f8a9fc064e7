/*
 * Turns deaths and arrivals into rewards, house damage and the end of the match. A minion's death
 * can pay the main hero and, on the host, leave a drop; a hero's death offers a revive or
 * schedules the end, and a house with no health left ends the match at once. EndStage then freezes
 * the stage, banks the tallied gains and leads to the end panel, whose outcome restarts the map or
 * leaves the stage. Work put off with Delay looks up or tests its objects again, since they may be
 * gone by the time it runs.
 */
#include <algorithm>
#include <cmath>

#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/hedgewick/info/DropInfo.h"
#include "vodurozarorezi/hedgewick/info/MatchRewards.h"
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/match/StageEvent.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"
#include "vodurozarorezi/hedgewick/stages/drops/DropBase.h"
#include "vodurozarorezi/hedgewick/stages/player/Player.h"
#include "vodurozarorezi/hedgewick/stages/transitions/StageMapSeasonTransition.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/popups/PopUpAnimationType.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/popups/PopUpOptions.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/tickers/Tickers.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::stages {

using isovellobject::IsoVellObject;
using isovellobject::VellObjectType;
using match::StageEvent;
using multiplayer::MultiplayerSettings;
using transitions::StageMapSeasonTransition;

namespace {

// Halves round up.
std::int32_t RoundHalfUp(double value) { return static_cast<std::int32_t>(std::floor(value + 0.5)); }

std::int32_t TypeOf(const IsoVellObject& object) { return object.ObjectInfo ? object.ObjectInfo->ObjectType : -1; }

// A NaN or infinite value counts as 0, because turning it into an integer in RoundHalfUp would be
// undefined.
double XpOf(const info::MonsterInfo* stats) { return stats && std::isfinite(stats->Xp) ? stats->Xp : 0; }

}  // namespace

// --- kills ---

void Stage::ObjectDeath(const ObjectPtr& object) {
  if (!object || disposed) return;
  if (TypeOf(*object) == VellObjectType::MONSTER) {
    // Recorded for every minion's death, whoever made the kill, while PayKill below pays for the
    // main hero's kills alone.
    lastKillExperience = XpOf(std::dynamic_pointer_cast<info::MonsterInfo>(object->Info).get());
    PayKill(object);
    // The drop is drawn at random, so one machine draws it and announces the result with
    // DispatchObjectChange.
    if (IsHost()) DropFrom(object);
  } else if (TypeOf(*object) == VellObjectType::PLAYER) {
    HeroDied(object);
  }
}

// Pays the local hero for a minion that he killed himself or that something he owns, such as a
// trap, killed. The two cases have their own multipliers, and a multiplier left at 0 means that
// the kill was not his, so nothing is counted.
void Stage::PayKill(const ObjectPtr& minion) {
  if (!mainPlayer) return;
  auto killer = minion->KilledBy();
  auto me = std::static_pointer_cast<isoengine::IsoObject>(mainPlayer);
  double multiplier = 0;
  if (killer && killer == me) {
    multiplier = info::MatchRewards::OWN_KILL_MULTIPLIER;
  } else if (auto owned = std::dynamic_pointer_cast<IsoVellObject>(killer); owned && owned->Owner() == me) {
    multiplier = info::MatchRewards::OWNED_KILL_MULTIPLIER;
  }
  if (multiplier == 0) return;
  auto stats = std::dynamic_pointer_cast<info::MonsterInfo>(minion->Info);
  std::int32_t energy = stats ? stats->EnergyReward : 0;
  ++tally.PlayerMonsterKilled;
  // True at each full multiple: with a step of 10 the achievement is evaluated at kills 10, 20, 30
  // and so on.
  if (tally.PlayerMonsterKilled % info::MatchRewards::KILLS_PER_ACHIEVEMENT == 0)
    root->EvaluateAchievement(ACHIEVEMENT_KILLS);
  // Rounded for each kill, so the label and the tally agree. For example, 5 XP at a multiplier of
  // 0.5 is 2.5, which gives 3.
  std::int32_t xpGain = RoundHalfUp(XpOf(stats.get()) * multiplier);
  std::string label = Text("Hud.XpTicker");
  // The placeholder is three characters long, hence the 3. A text without it is shown as it is.
  if (auto at = label.find("{0}"); at != std::string::npos) label.replace(at, 3, std::to_string(xpGain));
  if (minion->ObjectInfo && mapInfo) minion->ShowTicker(label, nullptr, true);
  std::weak_ptr<IsoVellObject> held = minion;
  // Only the label waits, which keeps it apart from the XP label; the energy itself is credited
  // right away below. The amount is copied, and the minion is held weakly because it may be
  // disposed before the delay ends.
  Delay(ENERGY_LABEL_DELAY_S, [held, energy](Stage& stage) {
    auto m = held.lock();
    if (!m || !m->ObjectInfo || !stage.mapInfo) return;
    std::shared_ptr<platform::display::Texture> icon;
    if (stage.hud && stage.hud->Factory())
      if (auto atlas = stage.hud->Factory()->GetTextureAtlas()) icon = atlas->GetTexture("Icons/EnergySmallIcon");
    m->ShowTicker(std::to_string(energy), icon, true);
  });
  tally.PlayerXpGain += xpGain;
  UpdateXp(true);
  if (auto player = std::dynamic_pointer_cast<info::PlayerInfo>(mainPlayer->Info))
    player->Energy = std::min(player->MaxEnergy, player->Energy + energy);
  UpdateEnergy(true);
}

// Leaves a random drop on the tile where the minion died. Nothing falls when that tile is outside
// the collision layer or blocked in it, since the heroes could not walk there to pick it up.
void Stage::DropFrom(const ObjectPtr& minion) {
  if (!mapInfo || !mainPlayer || !view) return;
  auto layer = mainPlayer->CollisionLayerInfo;
  auto column = static_cast<std::int64_t>(minion->TilePos.x), row = static_cast<std::int64_t>(minion->TilePos.y);
  auto z = static_cast<std::size_t>(std::max(0, mapInfo->CurrentZHeight));
  // The layer is indexed by height, then column, then row. Each test guards the index used by the
  // next one, so their order matters, and a cell is open when its value is 0.
  if (!layer || z >= layer->LayerDataInt.size() || column < 0 || row < 0 ||
      static_cast<std::size_t>(column) >= layer->LayerDataInt[z].size() ||
      static_cast<std::size_t>(row) >= layer->LayerDataInt[z][column].size() ||
      layer->LayerDataInt[z][column][row] != 0)
    return;
  auto stats = std::dynamic_pointer_cast<info::MonsterInfo>(minion->Info);
  // A minion without stats draws with a neutral ratio of 1.
  auto drawn = dropManager.Drop(stats ? stats->DropRateRatio : 1);
  const std::int32_t type = drawn ? drawn->AssetId : drops::DropItem::NOTHING;
  if (type == drops::DropItem::NOTHING) return;
  auto drop = CreateObject(utils::Utils::GenerateRandomString(ID_LENGTH), type, 1);
  if (!drop) return;
  if (auto dropInfo = std::dynamic_pointer_cast<info::DropInfo>(drop->Info))
    dropInfo->Amount = drops::DropBase::AmountForKill(type, XpOf(stats.get()));
  AddObject(drop);
  drop->MoveToTileNow(*mapInfo, minion->TilePos);
  DispatchObjectChange(drop, true);
}

// --- heroes' deaths ---

bool Stage::AnyHeroActive() const {
  return std::any_of(allPlayers.begin(), allPlayers.end(),
                     [](const auto& hero) { return hero && hero->ObjectInfo && hero->ObjectInfo->IsActive; });
}

void Stage::HeroDied(const ObjectPtr& hero) {
  // The dead hero is in the list too, so his IsActive must already be false when this runs.
  // Otherwise the last hero's death would take this branch and the end would not be scheduled.
  if (AnyHeroActive()) {
    // His partner may revive him.
    if (auto fallen = std::dynamic_pointer_cast<player::Player>(hero)) fallen->ShowRevive();
    // The toast tells of a teammate's death, so the main hero's own death shows none.
    if (hero != mainPlayer) {
      std::string text = Text("Ticker.BrotherDeath");
      auto player = std::dynamic_pointer_cast<info::PlayerInfo>(hero->Info);
      std::string heroName = player && player->InfoUser ? player->InfoUser->Name : std::string();
      if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, heroName);
      std::shared_ptr<platform::display::DisplayObject> icon;
      if (hud && hud->Factory()) icon = hud->Factory()->GetTextureDisplay("Icons/DeathIcon");
      if (auto* tickers = tickers::Tickers::getInstance()) {
        try {
          tickers->ShowTicker(text, "Ticker_Homescreen", icon, TICKER_DEATH_SOUND);
        } catch (const std::logic_error&) {
          // Without the game's toast style (only the running game makes it) no toast shows.
        }
      }
    }
  } else {
    // The tag lets EndStage cancel this wait when the match ends sooner for another reason, such
    // as the house falling.
    Delay(
        END_AFTER_LAST_HERO_S, [](Stage& stage) { stage.DelayedEndStage(); }, "endStage");
  }
  // When the main hero falls in a match of two, the camera and the sound's reference point move to
  // the teammate, who is taken from position 1 of the players list.
  if (hero == mainPlayer && MultiplayerSettings::AllPlayersInfo.size() > 1) {
    const auto& second = MultiplayerSettings::AllPlayersInfo[1];
    std::string teammateId = second && second->InfoUser ? second->InfoUser->Id : std::string();
    // The teammate is looked up when the camera moves: he may have left meanwhile.
    Delay(CAMERA_TO_TEAMMATE_S, [teammateId](Stage& stage) {
      auto teammate = stage.GetPlayerByUserId(teammateId);
      if (!teammate || !teammate->ObjectInfo || !stage.view || !stage.mapInfo) return;
      const auto& objects = stage.mapInfo->AllObjects();
      // The hero list and the map's objects are separate lists, so a hero can be in the first
      // without being on the map. The camera follows him only if he is in both.
      if (std::find(objects.begin(), objects.end(), teammate) == objects.end()) return;
      stage.view->SetCameraTarget(teammate);
      IsoVellObject::SetSoundObject(teammate);
    });
  }
}

void Stage::DelayedEndStage() {
  // A hero who rose again (a revive, a season's end) keeps the match going.
  if (AnyHeroActive()) return;
  EndStage();
}

// --- house ---

void Stage::ObjectAtDestination(const ObjectPtr& object, bool onlyHost) {
  // With onlyHost set, the other machines ignore the arrival altogether and the host alone lowers
  // the health.
  if (!object || (onlyHost && !IsHost())) return;
  object->FinishDestination();
  // An object without stats takes 1 from the house. With stats, a health of 10 and a HitOnHouse of
  // 3 leave 7.
  double hit = object->Info ? object->Info->HitOnHouse : 1;
  UpdateHouseHealth(tally.StageHealth - hit);
  gameData.DispatchArrival(object);
}

void Stage::UpdateHouseHealth(double health, bool animate) {
  // Written as a negated comparison so that NaN becomes 0 along with negative values.
  if (!(health > 0)) health = 0;
  if (hud) hud->UpdateHouseHealth(health, tally.StageMaxHealth, animate);
  // The HUD is refreshed on every call, but sound and shaking need a real change, so setting the
  // same value again stays quiet.
  if (health != tally.StageHealth) {
    tally.StageHealth = health;
    sounds::SoundManager::getInstance()->playSound(HOUSE_HIT_SOUND);
    ShakeHouse();
  }
  if (tally.StageHealth <= 0) EndStage();
}

void Stage::ShakeHouse() {
  if (!view || !view->Map()) return;
  auto layer = view->Map()->GetLayerByName(isoengine::IsoLayerName::LAYER_FOREGROUND);
  auto tile = layer ? layer->GetIsoTileByName(HOUSE_TEXTURE) : nullptr;
  if (!tile || !tile->display) return;
  auto display = tile->display;
  Point rest{display->x, display->y};
  utils::Utils::ShakeTween(display, 5, 5);
  std::weak_ptr<platform::display::DisplayObject> held = display;
  Delay(SHAKE_BACK_DELAY_S, [held, rest](Stage&) {
    auto d = held.lock();
    auto* juggler = platform::tween::Juggler::getInstance();
    if (!d || !juggler) return;
    // The shake's tweens are removed first, or they would go on moving the tile against the return
    // to its resting place.
    juggler->RemoveTweens(d.get());
    auto back = platform::tween::TweenDisplay(*juggler, d, 0.1);
    back->Animate("rotation", 0);
    back->MoveTo(rest.x, rest.y);
  });
}

// --- end of the match ---

void Stage::EndStage() {
  // The match ends once. The flag is set before the work below, so a call made again from there
  // returns here.
  if (isEndStage || disposed) return;
  if (inObjectPass) {
    // The object being updated and those after it finish their frame first.
    endStageAfterPass = true;
    return;
  }
  isEndStage = true;
  gameStarted = false;
  CancelDelays("endStage");
  touchable = false;
  if (auto* clock = clock::GlobalClock::getInstance()) clock->PauseClock();
  // Everything is stopped before the loop below, which gives each object its last update.
  PauseStage();
  if (mapInfo) {
    // The loop runs over a copy, because an update may change the map's own list. The map is
    // tested again on each pass for the same reason.
    for (const auto& object : std::vector(mapInfo->AllObjects())) {
      if (!object || !mapInfo) continue;
      auto vell = std::dynamic_pointer_cast<IsoVellObject>(object);
      if (vell && vell->ObjectInfo) {
        vell->ResetDirection();
        vell->ObjectInfo->IsActive = false;
        // An update of zero time lets the object take on its inactive state without moving any
        // further.
        vell->Update(this, 0);
      } else if (!vell && view) {
        object->ResetDirection();
        object->UpdatePosition(*mapInfo, 0);
      }
    }
  }
  if (currentStageMap && !currentStageMap->MusicUrl().empty())
    sounds::SoundManager::getInstance()->stopSound(currentStageMap->MusicUrl());
  // The coins come from the total and not from each kill: at a rate of 0.1, 25 XP give 2.5,
  // rounded to 3.
  std::int32_t goldFromXp = RoundHalfUp(tally.PlayerXpGain * info::MatchRewards::COINS_PER_XP);
  if (auto progress = root->HeroProgress())
    progress->Experience += static_cast<std::uint32_t>(std::max(0, tally.PlayerXpGain));
  if (auto wallet = root->Wallet()) {
    wallet->AddCoins(goldFromXp);
    wallet->AddCoins(tally.PlayerGoldGain);
    wallet->AddDiamonds(tally.PlayerGemGain);
  }
  // Saved after both the experience and the wallet have been changed, so that one save holds all
  // the gains.
  root->SaveProfile();
  // If there is no main hero, the local player's info takes the score instead.
  auto local = mainPlayer ? std::dynamic_pointer_cast<info::PlayerInfo>(mainPlayer->Info) : LocalPlayerInfo();
  if (local) {
    if (!local->PlayerScore) local->PlayerScore = std::make_shared<interfaces::panels::enstagepanel::PlayerScoreInfo>();
    local->PlayerScore->SetPlayerScoreInfo(root->CurrentUserInfo(), tally.PlayerXpGain, goldFromXp,
                                           tally.PlayerGoldGain, tally.PlayerGemGain, tally.PlayerMonsterKilled);
  }
  // Has to come after the score is filled in, since it empties the figures that the score copies.
  // Clearing them also keeps the same gains from being banked again.
  tally.ClearGains();
  if (!MultiplayerSettings::OnlineGame) {
    ShowEndStagePanel();
    return;
  }
  // Online the panel waits for the other player's score, 5 s at most.
  gameData.SendScore();
  // The tag lets ShowEndStagePanel drop this timer when the panel appears sooner.
  Delay(
      SCORE_WAIT_S, [](Stage& stage) { stage.ShowEndStagePanel(); }, "panel");
  // The other player's score may have arrived before this match ended, and then there is nothing
  // to wait for.
  CheckAllScores();
}

void Stage::CheckAllScores() {
  if (!isEndStage || endStagePanel) return;
  // One missing score keeps the panel back, and the timer started in EndStage then limits the
  // wait.
  for (const auto& player : MultiplayerSettings::AllPlayersInfo)
    if (!player || !player->PlayerScore) return;
  ShowEndStagePanel();
}

void Stage::OtherPlayerWantsToPlay() {
  if (endStagePanel) endStagePanel->PlayerWantToPlay();
}

void Stage::OtherPlayerQuitted() {
  if (endStagePanel) endStagePanel->PlayerQuitted();
}

// Reached directly when offline, and from the timer or CheckAllScores when online. Whichever comes
// first makes the panel, and later calls stop at the test for an existing one.
void Stage::ShowEndStagePanel() {
  CancelDelays("panel");
  CancelDelays("analytics");
  if (endStagePanel || disposed) return;
  std::shared_ptr<info::PlayerInfo> teammate;
  if (MultiplayerSettings::AllPlayersInfo.size() > 1) teammate = MultiplayerSettings::AllPlayersInfo[1];
  auto local = mainPlayer ? std::dynamic_pointer_cast<info::PlayerInfo>(mainPlayer->Info) : LocalPlayerInfo();
  // The teammate's score is null when the wait ran out before it came, so the panel must be able
  // to do without it.
  endStagePanel = root->MakeEndStagePanel(spawner->TotalWaves, local ? local->PlayerScore : nullptr,
                                          teammate ? teammate->PlayerScore : nullptr);
  if (!endStagePanel) return;
  for (const std::string& outcome : {StageEvent::STAGE_RETRY, StageEvent::STAGE_FINISH})
    endStagePanel->Dispatcher().AddEventListener(
        outcome,
        [this, outcome](platform::core::Event& e) {
          e.StopPropagation();
          OnPanelOutcome(outcome);
        },
        0, this);
  auto options = std::make_shared<popups::PopUpOptions>();
  options->Modal = true;
  options->ModalAlpha = 0.7;
  options->CenterToScreen = true;
  options->ResizeToScreen = true;
  options->Width = endStagePanel->PanelWidth();
  options->Height = endStagePanel->PanelHeight();
  options->AnimationType = popups::PopUpAnimationType::ANIMATION_NONE;
  options->ResizeScaleRatio = 1;
  popups::PopUpManager::AddPopUp(endStagePanel, options);
}

void Stage::OnPanelOutcome(const std::string& type) {
  auto panel = endStagePanel;
  if (!panel) return;
  // The listeners go first, so a second press while the panel is closing does not start another
  // transition.
  panel->Dispatcher().RemoveEventListenersOf(this);
  // The stage may be gone by the time the pop-up has closed, so the callbacks test this watch
  // before they touch any member.
  const auto alive = life.GetWatch();
  popups::PopUpManager::RemovePopUp(panel, [this, alive, panel, type] {
    if (!alive || disposed) return;
    panel->Dispose();
    // Cleared only if it is still the same panel, so a newer one would be kept.
    if (endStagePanel == panel) endStagePanel = nullptr;
    std::weak_ptr<transitions::ITransitionStage> self(Self());
    if (type == StageEvent::STAGE_RETRY) {
      // For a retry the stage is reset before the transition to the same map starts, and the
      // players are reset when the transition calls back.
      ResetStage();
      StageMapSeasonTransition::CreateTransition(self, GetStageMapByIndex(currentStageMapIndex), false, false,
                                                 [this, alive] {
                                                   if (alive && !disposed) ResetPlayer();
                                                 });
      return;
    }
    StageMapSeasonTransition::CreateTransition(
        self, nullptr, false, false,
        [this, alive] {
          if (alive && !disposed) SendStageFinish();
        },
        true);
  });
}

}  // namespace vodurozarorezi::hedgewick::stages
