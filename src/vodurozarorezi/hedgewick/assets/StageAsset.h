// The bundle of one match. Its first load brings the first season's map (atlas, skeleton, map
// file, wave file, music, the sounds of its kinds), a skin bundle per player riding on this
// bundle's manager, the HUD files, the trap skeleton and the match's fixed and trap sounds; it
// then builds the map description, the season and trap factories, the HUD and the skins, fills
// the armature pool and sends "complete" once the frame rate has settled. At each season change
// LoadMap with loadMapNow swaps the season inside the bundle and sends "complete" again 1 s after
// the new map is built. A season whose map file, atlas or skeleton cannot be read sends "failed"
// (params: the reason, also traced) instead, and nothing of that season is built.
//
// Releases are idempotent: DisposeMap and Dispose may be called any number of times, in any
// order, also while a load runs or a build waits. A season's release lets go of its factory
// with its skeleton data and takes its atlas out of the trap factory, so no factory keeps a
// released atlas.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/codec/XmlDocument.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/hedgewick/assets/BaseAsset.h"
#include "vodurozarorezi/hedgewick/assets/IStageAssetOwner.h"
#include "vodurozarorezi/hedgewick/assets/IStageHud.h"
#include "vodurozarorezi/hedgewick/assets/SkinAsset.h"
#include "vodurozarorezi/hedgewick/stages/stagemap/StageMapBase.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"

namespace vodurozarorezi::hedgewick::assets {

class StageAsset : public BaseAsset {
 public:
  static inline const std::string FAILED = "failed";

  static inline const std::string SOUND_HUD_GOLD_UP = "assets/sounds/Hud_GoldUp.mp3";
  static inline const std::string SOUND_HUD_GEM_UP = "assets/sounds/Hud_GemUp.mp3";
  static inline const std::string SOUND_HUD_HOUSE_HIT = "assets/sounds/Hud_HouseHit.mp3";
  static inline const std::string SOUND_HUD_LEVEL_UP = "assets/sounds/Hud_LevelUp.mp3";
  static inline const std::string SOUND_HUD_AVATAR_PING_HELPME = "assets/sounds/Hud_Ping_HelpMe.mp3";
  static inline const std::string HUD_TRAPBUTTON_ENABLE_URL = "assets/sounds/Hud_TrapButton_Enable.mp3";
  static inline const std::string HUD_ATTACKBUTTON_URL = "assets/sounds/Hud_AttackButton.mp3";
  static inline const std::string BROTHER_ADDTRAP_URL = "assets/sounds/AddTrap.mp3";
  static inline const std::string BROTHER_DEATH_URL = "assets/sounds/BrotherDeath.mp3";
  static inline const std::string SOUND_MONSTER_HIT_URL = "assets/sounds/Monster_Hit.mp3";
  static inline const std::string SOUND_HOUSE_HIT_URL = "assets/sounds/House_Hit.mp3";
  static inline const std::string SOUND_ENDSTAGE_VICTORY_URL = "assets/sounds/EndStageVictory.mp3";
  static inline const std::string MONSTER_APPEAR_URL = "assets/sounds/Appear.mp3";
  static inline const std::string CLOUD_TRANSITION_UP = "assets/sounds/UpWoosh.mp3";
  static inline const std::string CLOUD_TRANSITION = "assets/sounds/Cloud.mp3";
  static inline const std::string BROTHER_HIT1_URL = "assets/sounds/Brother_Hit1.mp3";
  static inline const std::string BROTHER_HIT2_URL = "assets/sounds/Brother_Hit2.mp3";
  static inline const std::string BROTHER_HIT3_URL = "assets/sounds/Brother_Hit3.mp3";
  static inline const std::string BROTHER_HIT4_URL = "assets/sounds/Brother_Hit4.mp3";
  static inline const std::string TICKER_DEATH_URL = "assets/sounds/TickerDeath.mp3";
  static inline const std::string BROTHER_REVIVE_URL = "assets/sounds/BrotherRevive.mp3";
  static inline const std::string BROTHER_REVIVE_TIMER_URL = "assets/sounds/BrotherReviveTimer.mp3";
  static inline const std::array<std::string, 4> BROTHER_HIT_URL_ARRAY{BROTHER_HIT1_URL, BROTHER_HIT2_URL,
                                                                       BROTHER_HIT3_URL, BROTHER_HIT4_URL};

  // Loaded through a kind's sound lists or a season's extra sounds, not the fixed list.
  static inline const std::string MONSTER_JUMP_SLOW_URL = "assets/sounds/Jump_Slow.mp3";
  static inline const std::string MONSTER_JUMP_FAST_URL = "assets/sounds/Jump_Fast.mp3";
  static inline const std::string SOUND_BOMB_BIP_BIP = "assets/sounds/BombBipBip.mp3";
  static inline const std::string CANNON_PROJECTILE_ATTACK_URL = "assets/sounds/traps/CannonProjectile_Attack.mp3";

  static inline const std::string HUD_PATH = "assets/hud/";
  static inline const std::string TRAP_PATH = "assets/traps/";
  static inline const std::string BROTHERS_PATH = SkinAsset::BROTHERS_PATH;
  static inline const std::string BROTHER_FOOTSTEP_URL = SkinAsset::BROTHER_FOOTSTEP_URL;
  static inline const std::string BROTHER_ATTACKRANGE_URL = SkinAsset::BROTHER_ATTACKRANGE_URL;
  static inline const std::string BROTHER_ATTACKMELEE_HIT_URL = SkinAsset::BROTHER_ATTACKMELEE_HIT_URL;
  static inline const std::string BROTHER_ATTACKMELEE_MISS_URL = SkinAsset::BROTHER_ATTACKMELEE_MISS_URL;

  // The pool types of a season's armatures, released with the season.
  static inline const std::vector<std::string> MAP_POOL_TYPES{"1", "100", "1000", "200", "300", "MinimapPin"};

  // Registers the map file aliases and keeps the season map; the owner must outlive the bundle.
  StageAsset(std::shared_ptr<stages::stagemap::StageMapBase> stageMap, IStageAssetOwner& owner);
  ~StageAsset() override;

  // The first load; called once, after the owner listens for "complete" and "failed".
  void Load();
  // Enqueues a season map. With loadMapNow it first releases the current season and loads at
  // once (the season change).
  void LoadMap(std::shared_ptr<stages::stagemap::StageMapBase> map, bool loadMapNow = false);
  // Releases the current season: its sounds and music, minimap, factory, atlas, skeleton, map
  // file, wave file, season map, map description and pooled armatures. The match's fixed and
  // trap sounds, the skins and the HUD stay.
  void DisposeMap();
  // Releases the whole bundle. The trap sounds and the skins' sounds stay registered.
  void Dispose() override;

  // The current season's map description; null until built and after its release.
  std::shared_ptr<isoengine::IsoMapInfo> mapInfo;
  std::shared_ptr<platform::skeleton::SkeletonFactory> MapFactory;
  // The trap skeleton over the current season's atlas (without atlas during a season change).
  std::shared_ptr<platform::skeleton::SkeletonFactory> TrapFactory;
  std::string mapPath;
  std::shared_ptr<IStageHud> Hud;
  // The root of the current season's wave file; empty when there is none.
  platform::codec::XmlElement wavesXml;
  // The skin of each player, by the player's position in the players list.
  std::vector<std::shared_ptr<SkinAsset>> PlayersSkin;
  // The 22 fixed sounds of the match.
  std::vector<std::string> allSoundToLoad;

 private:
  // What the current season brought, remembered when it is enqueued so that its release does
  // not depend on the season map (which its owner may have disposed already).
  struct Season {
    std::string atlasName;
    std::string skeletonName;
    std::vector<std::pair<std::int32_t, std::vector<std::string>>> kindSounds;
    std::vector<std::string> extraSounds;
    std::string music;
  };

  void EnqueueSeason();
  void EnqueueMatch();
  void EnqueueOnce(const std::string& soundPath);
  std::vector<std::string> SoundsOfKind(std::int32_t kindId);
  void Loaded(bool firstLoad);
  void BuildSeason(bool firstLoad);
  bool MakeMap();
  platform::codec::XmlElement ReadWaves() const;
  void FillPool();
  void RegisterSeasonSounds();
  void EndFirstLoad();
  void ReleaseSeasonSounds();
  void ReleaseSeasonFiles();
  void Fail(const std::string& reason);
  bool IsMatchSound(const std::string& path) const;
  // Runs `call` after `seconds` on the frame juggler unless the bundle is disposed or the
  // season changes first.
  void After(double seconds, std::function<void()> call);
  std::function<void()> ForThisSeason(std::function<void()> call);

  IStageAssetOwner* owner;
  std::shared_ptr<stages::stagemap::StageMapBase> stageMap;
  Season season;
  std::vector<std::string> trapSounds;
  std::vector<std::string> queued;
  std::uint64_t seasonGeneration = 0;
  bool loadStarted = false;
};

}  // namespace vodurozarorezi::hedgewick::assets
