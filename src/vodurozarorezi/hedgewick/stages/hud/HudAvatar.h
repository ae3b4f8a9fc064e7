// The teammate's card at the top right of a two-player HUD: his picture with its flag, his name
// (a guest's shows as "Guest"), level and health, a mark while he is dead and one while his link
// has trouble, and a Help button. A tap on the active Help button puts a beacon at the local
// hero's tile on this minimap, asks the stage to ping the same tile on the other device, and
// leaves the button inactive (red) for 2 s of real time: at most one ping every 2 s.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/skeleton/Bone.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/components/Avatar.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudMinimap.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::hud {

class HudAvatar {
 public:
  // The label of the Help button: the chat phrase "help".
  static inline const std::string HELP_TEXT_KEY = "Chat.Option.20";
  static constexpr double HELP_PAUSE_S = 2;

  using MinimapSource = std::function<std::shared_ptr<HudMinimap>()>;

  // avatarBone: the top-right panel's "Avatar" bone, whose child armature is the card. player:
  // the teammate's hero record (his user, health and maximum health). Texts are drawn into
  // textLayer; minimap gives the HUD's current minimap. Throws std::invalid_argument without a
  // card.
  HudAvatar(std::shared_ptr<platform::skeleton::Bone> avatarBone, std::shared_ptr<info::PlayerInfo> player,
            std::shared_ptr<platform::display::DisplayObjectContainer> textLayer, MinimapSource minimap,
            std::weak_ptr<IHudStage> stage);
  ~HudAvatar();
  HudAvatar(const HudAvatar&) = delete;
  HudAvatar& operator=(const HudAvatar&) = delete;

  // "Guest" for a name whose first five characters spell guest in any case, else the name.
  static std::string ShownName(const std::string& name);

  // The fill follows health / maximum at once; the death mark shows at no health.
  void UpdateHealth();
  void ShowDisconnect(bool value);
  // Shows or hides the name, the level and the card.
  void SetVisible(bool value);
  // Re-fits the name and level texts.
  void Place();
  void Dispose();

  const std::shared_ptr<platform::skeleton::Bone>& AvatarBone() const { return avatarBone; }
  const std::shared_ptr<utils::BoneTitle>& PlayerName() const { return playerName; }
  const std::shared_ptr<utils::BoneTitle>& PlayerLvl() const { return playerLvl; }
  const std::shared_ptr<interfaces::buttons::GreenButton>& HelpMeButton() const { return helpMeButton; }
  std::shared_ptr<platform::skeleton::Bone> DeathBone() const;
  std::shared_ptr<platform::skeleton::Bone> DisconnectedBone() const;
  // The health fill's width now and when full.
  double HealthFillWidth() const;
  double HealthWidth() const { return healthWidth; }

 private:
  std::shared_ptr<platform::skeleton::Armature> Card() const;
  void OnHelp();

  std::shared_ptr<platform::skeleton::Bone> avatarBone;
  std::shared_ptr<info::PlayerInfo> player;
  MinimapSource minimap;
  std::weak_ptr<IHudStage> hudStage;
  std::shared_ptr<interfaces::components::Avatar> avatar;
  std::shared_ptr<utils::BoneTitle> playerName;
  std::shared_ptr<utils::BoneTitle> playerLvl;
  std::shared_ptr<platform::skeleton::Bone> healthBone;
  double healthWidth = 0;
  double healthScaleX = 1;
  std::shared_ptr<interfaces::buttons::GreenButton> helpMeButton;
  platform::core::Lifetime life;  // the button's re-activation dies with the card
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
