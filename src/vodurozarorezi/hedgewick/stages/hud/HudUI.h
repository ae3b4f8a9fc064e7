// The in-stage head-up display: the local hero's health, level and experience (top left); coins,
// diamonds, waves, house health and the teammate's card (top right); the options button (bottom
// left); the trap slots with the trap energy (bottom centre); the attack button (bottom right);
// the minimap (bottom left, under everything) and a banner for short messages. It keeps no game
// state: the stage pushes every value through the setters, and the HUD re-sends the two player
// actions "trap_tapped" and "attack_tapped". It owns the factory of the HUD art, which the
// stage's other parts build their armatures from (the cloud, the revive dial, the trap placer's
// buttons, the kill tickers, the end-of-stage panel).
//
// The stage bundle builds it on the HUD atlas and skeleton for its stage, calls Init, then
// SetMinimap with the season's factory (again at every map change); Dispose goes with the bundle.
// It and its parts hold the stage weakly: what they ask of a stage that is gone does nothing.
//
// Sections: building | frame | setters | layout | options | parts
#pragma once

#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "platform/tween/Tween.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudAttackButton.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudAvatar.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudBar.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudBottomPanel.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudMinimap.h"
#include "vodurozarorezi/hedgewick/stages/hud/IHudStage.h"
#include "vodurozarorezi/popups/IPopUp.h"
#include "vodurozarorezi/shop/ShopManager.h"
#include "vodurozarorezi/utils/ArmatureSprite.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::hud {

class HudUI : public utils::ArmatureSprite {
 public:
  static inline const std::string HOUSE_HIT_SOUND = "assets/sounds/Hud_HouseHit.mp3";
  static inline const std::string GOLD_UP_SOUND = "assets/sounds/Hud_GoldUp.mp3";
  static inline const std::string GEM_UP_SOUND = "assets/sounds/Hud_GemUp.mp3";
  static inline const std::string LEVEL_UP_SOUND = "assets/sounds/Hud_LevelUp.mp3";
  // The settings panel's event when the player confirms quitting.
  static inline const std::string SETTINGS_QUIT = "stage_finish";
  static constexpr std::int32_t LEVEL_ACHIEVEMENT = 2;
  // The banner grows from a quarter of its size in 1 s, stays, and shrinks back 2 s after it came.
  static constexpr double BANNER_TWEEN_S = 1;
  static constexpr double BANNER_HIDE_AFTER_S = 2;

  // --- building ---
  HudUI(std::shared_ptr<platform::display::TextureAtlas> atlas,
        std::shared_ptr<platform::skeleton::SkeletonData> skeletonData, std::weak_ptr<IHudStage> stage);
  ~HudUI() override;
  // Builds every part and lays them out; once, right after construction. Throws
  // std::invalid_argument when the HUD art lacks an armature.
  void Init();
  // Replaces the minimap by one of the season's factory, under every other part.
  void SetMinimap(std::shared_ptr<platform::skeleton::SkeletonFactory> mapFactory);
  // With a player, his card on the "Avatar" bone; with null, the "Avatar" bone hidden.
  void SetAvatar(std::shared_ptr<info::PlayerInfo> player);

  // --- frame ---
  // The attack button's fill with the frame's milliseconds, then one minimap update.
  void Update(double ms);

  // --- setters (numbers show in their plain decimal text) ---
  void UpdatePlayerHealth(double newHealth, double maxHealth, bool animate = true);
  void UpdateHouseHealth(double newHealth, double maxHealth, bool animate = true);
  void UpdateCoins(double coins, bool animate = true);
  void UpdateDiamonds(double diamonds, bool animate = true);
  // Nothing when the level shown is already lvl; else the level and the level achievements.
  void UpdateXpLvl(double lvl, bool animate = true);
  void UpdateXp(double startXp, double xp, double nextXpLvl);
  void UpdateEnergy(double energy, double maxEnergy, bool animate = true);
  // The wave text; the wave bar goes back to empty.
  void UpdateWaves(double waves, double totalSeasonWaves, bool animate = true);
  void UpdateWaveBar(double monsterSpawn, double monsterCount);
  void UpdateAvatars();
  // The banner with the message (a second message restarts it).
  void ShowMessage(const std::string& message);

  // --- layout (the display stage's size in points, the device scale) ---
  void Resize();
  void ResizeMinimap();

  // --- options ---
  // Opens the in-match settings; a game that is not online is paused while they are open.
  void OptionTapped(platform::core::Event* e = nullptr);
  // The open settings pop-up, or null (also once it was disposed by any path).
  std::shared_ptr<popups::IPopUp> HudSettingsPanel();

  void Dispose() override;

  // --- parts ---
  const std::shared_ptr<HudBottomPanel>& BottomPanel() const { return bottomPanel; }
  const std::shared_ptr<HudAttackButton>& AttackButton() const { return attackButton; }
  const std::shared_ptr<HudMinimap>& Minimap() const { return minimap; }
  // Null in a one-player stage.
  const std::shared_ptr<HudAvatar>& PlayerAvatar() const { return playerAvatar; }
  const std::shared_ptr<platform::skeleton::Armature>& TopLeftPanel() const { return topLeftPanel; }
  const std::shared_ptr<platform::skeleton::Armature>& TopRightPanel() const { return topRightPanel; }
  const std::shared_ptr<platform::skeleton::Armature>& BottomLeftPanel() const { return bottomLeftPanel; }
  const std::shared_ptr<platform::skeleton::Armature>& WaveFinishArmature() const { return waveFinishArmature; }
  std::shared_ptr<platform::skeleton::Bone> HouseHealth() const;
  const std::shared_ptr<utils::BoneTitle>& HouseHealthText() const { return houseHealthText; }
  const std::shared_ptr<platform::display::Sprite>& HudText() const { return hudText; }
  const std::shared_ptr<buttons::BaseButton>& SettingsButton() const { return settingsButton; }
  double Margin() const { return margin; }

  // The texts and bars, for the stage tutorial's pointers and the tests.
  const std::shared_ptr<utils::BoneTitle>& HealthText() const { return healthText; }
  const std::shared_ptr<utils::BoneTitle>& LevelCurrentText() const { return levelCurrentText; }
  const std::shared_ptr<utils::BoneTitle>& LevelText() const { return levelText; }
  const std::shared_ptr<utils::BoneTitle>& GoldText() const { return goldText; }
  const std::shared_ptr<utils::BoneTitle>& GemText() const { return gemText; }
  const std::shared_ptr<utils::BoneTitle>& WaveText() const { return waveText; }
  const std::shared_ptr<utils::BoneTitle>& WaveFinishText() const { return waveFinishText; }
  HudBar* HealthBar() const { return healthBar.get(); }
  HudBar* LevelBar() const { return levelBar.get(); }
  HudBar* GoldBar() const { return goldBar.get(); }
  HudBar* GemBar() const { return gemBar.get(); }
  HudBar* WaveBar() const { return waveBar.get(); }
  HudBar* HouseHealthBar() const { return houseHealthBar.get(); }
  // The banner's scale at rest (the one Resize gave it).
  double BannerRestScale() const { return bannerRestScale; }

 private:
  std::shared_ptr<platform::skeleton::Armature> BuildPanel(const std::string& name, bool light);
  void MakeTexts();
  void MakeBars();
  void ListenToWallet();
  void PlayIcon(const std::shared_ptr<platform::skeleton::Armature>& panel, const std::string& bone);
  void PlaceTexts();
  void HideBanner();
  void ForgetSettingsPanel();
  void CheckSettingsPanel();
  void OnSettingsClosed();
  void OnSettingsQuit();
  std::shared_ptr<platform::skeleton::Armature> HouseHealthArmature() const;

  std::weak_ptr<IHudStage> hudStage;
  double margin;
  std::shared_ptr<platform::display::Sprite> hudText;
  std::shared_ptr<platform::skeleton::Armature> topLeftPanel;
  std::shared_ptr<platform::skeleton::Armature> topRightPanel;
  std::shared_ptr<platform::skeleton::Armature> bottomLeftPanel;
  std::shared_ptr<HudBottomPanel> bottomPanel;
  std::shared_ptr<HudAttackButton> attackButton;
  std::shared_ptr<buttons::BaseButton> settingsButton;
  std::shared_ptr<popups::IPopUp> settingsPanel;
  bool pausedForSettings = false;
  std::shared_ptr<HudAvatar> playerAvatar;
  std::shared_ptr<HudMinimap> minimap;
  std::shared_ptr<platform::skeleton::Armature> waveFinishArmature;

  std::shared_ptr<utils::BoneTitle> healthText;
  std::shared_ptr<utils::BoneTitle> levelCurrentText;
  std::shared_ptr<utils::BoneTitle> levelText;
  std::shared_ptr<utils::BoneTitle> goldText;
  std::shared_ptr<utils::BoneTitle> gemText;
  std::shared_ptr<utils::BoneTitle> waveText;
  std::shared_ptr<utils::BoneTitle> houseHealthText;
  std::shared_ptr<utils::BoneTitle> waveFinishText;
  std::string levelShown = "1";

  std::unique_ptr<HudBar> healthBar;
  std::unique_ptr<HudBar> levelBar;
  std::unique_ptr<HudBar> goldBar;
  std::unique_ptr<HudBar> gemBar;
  std::unique_ptr<HudBar> waveBar;
  std::unique_ptr<HudBar> houseHealthBar;

  std::weak_ptr<::vodurozarorezi::shop::ShopManager> wallet;
  // Each panel's width at scale 1 as built, which the layout scales from.
  double bottomWidth = 0, topLeftWidth = 0, bannerWidth = 0, attackWidth = 0, minimapWidth = 0;
  double bannerRestScale = 1;
  platform::core::Lifetime bannerLife;  // the banner's tweens and removal of one message
  bool initialised = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
