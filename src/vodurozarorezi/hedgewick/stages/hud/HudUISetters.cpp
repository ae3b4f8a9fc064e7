// The values the stage pushes into the HUD.
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudUI.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::hedgewick::stages::hud {

using interfaces::components::WidgetText;

namespace {
// The share of a total in percent; an empty total (a level with equal bounds, a wave without
// minions) shows an empty bar.
double Percent(double value, double total) { return total != 0 ? value / total * 100 : 0; }

std::string OutOf(double value, double total) { return WidgetText::Number(value) + " / " + WidgetText::Number(total); }

void Play(const std::string& sound) { sounds::SoundManager::getInstance()->playSound(sound, 1); }
}  // namespace

// Restarts the animation of the icon, which is the child armature in the named bone's slot. A
// missing panel, bone, slot or child ends the search without effect.
void HudUI::PlayIcon(const std::shared_ptr<platform::skeleton::Armature>& panel, const std::string& bone) {
  auto found = panel ? panel->GetBone(bone) : nullptr;
  auto icon = found && found->GetSlot() ? found->GetSlot()->ChildArmature() : nullptr;
  if (icon) icon->GetAnimation().GotoAndPlay("animation");
}

// With 30 of 120 the bar gets 25; a maximum of 0 gives 0.
void HudUI::UpdatePlayerHealth(double newHealth, double maxHealth, bool) {
  if (healthText) healthText->UpdateText(OutOf(newHealth, maxHealth));
  if (healthBar) healthBar->UpdateBar(Percent(newHealth, maxHealth));
}

void HudUI::UpdateHouseHealth(double newHealth, double maxHealth, bool animate) {
  if (houseHealthText) houseHealthText->UpdateText(OutOf(newHealth, maxHealth));
  if (houseHealthBar) houseHealthBar->UpdateBar(Percent(newHealth, maxHealth));
  // Text and bar follow the value either way; just the sound and the icon depend on animate.
  if (!animate) return;
  Play(HOUSE_HIT_SOUND);
  PlayIcon(HouseHealthArmature(), "HouseHealthIcon");
}

void HudUI::UpdateCoins(double coins, bool animate) {
  if (goldText) goldText->UpdateText(WidgetText::Number(coins));
  if (!animate) return;
  Play(GOLD_UP_SOUND);
  PlayIcon(topRightPanel, "GoldIcon");
}

void HudUI::UpdateDiamonds(double diamonds, bool animate) {
  if (gemText) gemText->UpdateText(WidgetText::Number(diamonds));
  if (!animate) return;
  Play(GEM_UP_SOUND);
  PlayIcon(topRightPanel, "GemIcon");
}

void HudUI::UpdateXpLvl(double lvl, bool animate) {
  const std::string text = WidgetText::Number(lvl);
  // Pushing the same level again ends here, so the sound and the achievement check run only on a
  // change. The formatted texts are compared, not the numbers.
  if (text == levelShown) return;
  levelShown = text;
  if (levelCurrentText) levelCurrentText->UpdateText(text);
  if (animate) {
    Play(LEVEL_UP_SOUND);
    PlayIcon(topLeftPanel, "LevelIcon");
  }
  // Evaluated whether or not the change is animated.
  if (auto stage = hudStage.lock()) stage->EvaluateAchievement(LEVEL_ACHIEVEMENT);
}

// Progress counts from the start of the current level: with startXp 100, xp 150 and nextXpLvl 300
// the text shows 50 out of 200 and the bar gets 25.
void HudUI::UpdateXp(double startXp, double xp, double nextXpLvl) {
  if (levelText) levelText->UpdateText(OutOf(xp - startXp, nextXpLvl - startXp));
  if (levelBar) levelBar->UpdateBar(Percent(xp - startXp, nextXpLvl - startXp));
}

void HudUI::UpdateEnergy(double energy, double maxEnergy, bool animate) {
  if (bottomPanel) bottomPanel->UpdateEnergy(energy, maxEnergy, animate);
}

void HudUI::UpdateWaves(double waves, double totalSeasonWaves, bool animate) {
  if (waveText) waveText->UpdateText(WidgetText::Get("WaveBar.Text", OutOf(waves, totalSeasonWaves)));
  // Empties the bar that UpdateWaveBar fills, so a new wave's count has to be pushed before its
  // spawn progress.
  if (waveBar) waveBar->UpdateBar(0);
  if (animate) PlayIcon(topRightPanel, "WaveIcon");
}

// With 6 of 8 spawned the bar gets 75.
void HudUI::UpdateWaveBar(double monsterSpawn, double monsterCount) {
  if (waveBar) waveBar->UpdateBar(Percent(monsterSpawn, monsterCount));
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
