/*
 * Pushes the match's numbers to the HUD: experience, coins and diamonds are the saved totals from
 * root plus what the tally has gained in this match. UpdateHud sends the whole set without
 * animation, while the gain methods raise the tally first and then animate their one counter, so
 * the counter already includes the gain. The pushes here do nothing while there is no HUD.
 * TrackGoogleAnalytics stands apart: it is a page-view report that sets itself up again.
 */
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/stages/Stage.h"

namespace vodurozarorezi::hedgewick::stages {

namespace {

std::shared_ptr<info::PlayerInfo> PlayerOf(const Stage::ObjectPtr& hero) {
  return hero ? std::dynamic_pointer_cast<info::PlayerInfo>(hero->Info) : nullptr;
}

}  // namespace

void Stage::UpdateHud() {
  UpdateXp(false);
  UpdateMainPlayerHealth(false);
  UpdateHouseHealth(tally.StageHealth, false);
  UpdateCoins(false);
  UpdateDiamonds(false);
  UpdateWaves(false);
  UpdateEnergy(false);
  if (hud) hud->UpdateAvatars();
}

void Stage::UpdateXp(bool animate) {
  if (!hud) return;
  auto progress = root->HeroProgress();
  // Without saved progress the count starts at zero. Saved 900 with a gain of 50 shows 950, and
  // the level is looked up from 950, so a gain can raise the shown level during the match.
  std::int64_t xp = (progress ? progress->Experience : 0) + static_cast<std::int64_t>(tally.PlayerXpGain);
  std::int32_t level = info::InfoManager::GetLevelFromExperience(xp);
  hud->UpdateXpLvl(level, animate);
  hud->UpdateXp(info::InfoManager::GetCurrentXpLevel(level), static_cast<double>(xp),
                info::InfoManager::GetNextXpLevel(level));
}

void Stage::UpdateMainPlayerHealth(bool animate) {
  if (!hud || !mainPlayer || !mainPlayer->Info) return;
  hud->UpdatePlayerHealth(mainPlayer->Info->Health, mainPlayer->Info->MaxHealth, animate);
}

void Stage::UpdatePlayerHealth(const ObjectPtr& hero) {
  // The hero test keeps a null hero from matching a null main player. For another hero only the
  // avatars are refreshed.
  if (hero && hero == mainPlayer) UpdateMainPlayerHealth(true);
  if (hud) hud->UpdateAvatars();
}

void Stage::AddPlayerGoldGain(std::int32_t amount) {
  tally.PlayerGoldGain += amount;
  UpdateCoins(true);
}

void Stage::AddPlayerGemGain(std::int32_t amount) {
  tally.PlayerGemGain += amount;
  UpdateDiamonds(true);
}

void Stage::UpdateCoins(bool animate) {
  if (!hud) return;
  auto wallet = root->Wallet();
  hud->UpdateCoins(tally.PlayerGoldGain + (wallet ? wallet->TotalCurrentCoins : 0), animate);
}

void Stage::UpdateDiamonds(bool animate) {
  if (!hud) return;
  auto wallet = root->Wallet();
  hud->UpdateDiamonds(tally.PlayerGemGain + (wallet ? wallet->TotalCurrentDiamonds : 0), animate);
}

void Stage::UpdateEnergy(bool animate) {
  auto player = PlayerOf(mainPlayer);
  if (!hud || !player) return;
  hud->UpdateEnergy(player->Energy, player->MaxEnergy, animate);
}

void Stage::UpdateWaves(bool animate) {
  if (hud && spawner) hud->UpdateWaves(spawner->TotalWaves, waveToEnd, animate);
}

void Stage::UpdateWaveBar() {
  if (!hud || !currentStageMap) return;
  if (auto wave = currentStageMap->CurrentWave()) hud->UpdateWaveBar(wave->MonsterSpawn, wave->MonsterCount);
}

void Stage::TrackGoogleAnalytics() {
  // Ends the chain: a disposed stage neither reports nor sets the next delay.
  if (disposed) return;
  // In the background only the report is skipped; the delay below is still set, so reporting
  // resumes later.
  if (!root->InBackground()) {
    // The tutorial wins over the player count; otherwise two or more listed players make it
    // multiplayer, and one or none single player.
    std::string kind = IsTutorialRunning()                                           ? "Tutorial"
                       : multiplayer::MultiplayerSettings::AllPlayersInfo.size() > 1 ? "Multiplayer"
                                                                                     : "Singleplayer";
    root->PageView("IN_GAME_" + kind + "_Year" + std::to_string(currentYear) + "_" +
                   (currentStageMap ? currentStageMap->MapId() : std::string()));
  }
  Delay(
      ANALYTICS_PERIOD_S, [](Stage& stage) { stage.TrackGoogleAnalytics(); }, "analytics");
}

}  // namespace vodurozarorezi::hedgewick::stages
