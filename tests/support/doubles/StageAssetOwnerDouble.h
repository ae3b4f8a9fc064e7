// The match as its asset bundle sees it: a players list, the tutorial flag, the trap kinds and
// a table of each kind's sound lists, all settable. It counts the throw-away objects made and
// disposed, the clearings of the last-played record, and keeps the HUDs it made.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HudDouble.h"
#include "SoundListObjectDouble.h"
#include "vodurozarorezi/hedgewick/assets/IStageAssetOwner.h"

namespace doubles {

class StageAssetOwnerDouble : public vodurozarorezi::hedgewick::assets::IStageAssetOwner {
 public:
  using KindSoundLists = vodurozarorezi::hedgewick::assets::KindSoundLists;

  std::vector<std::shared_ptr<vodurozarorezi::hedgewick::info::PlayerInfo>> AllPlayersInfo() const override {
    return players;
  }
  bool IsTutorialRunning() const override { return tutorial; }
  std::vector<std::int32_t> TrapKinds() const override { return trapKinds; }
  std::shared_ptr<vodurozarorezi::hedgewick::assets::ISoundListObject> CreateObject(const std::string& id,
                                                                                    std::int32_t kindId) override {
    objectsMade.emplace_back(id, kindId);
    auto lists = kindSounds.find(kindId);
    return std::make_shared<SoundListObjectDouble>(lists == kindSounds.end() ? KindSoundLists{} : lists->second,
                                                   objectsDisposed);
  }
  void ClearSoundsLastPlayed() override { ++lastPlayedClears; }
  std::shared_ptr<vodurozarorezi::hedgewick::assets::IStageHud> CreateHud(
      std::shared_ptr<platform::display::TextureAtlas> atlas,
      std::shared_ptr<platform::skeleton::SkeletonData> skeleton) override {
    huds.push_back(std::make_shared<HudDouble>(atlas, skeleton, minimapArmature));
    return huds.back();
  }

  // A player of the match with a user id and a skin id.
  static std::shared_ptr<vodurozarorezi::hedgewick::info::PlayerInfo> Player(const std::string& userId,
                                                                             std::int32_t skin) {
    auto player = std::make_shared<vodurozarorezi::hedgewick::info::PlayerInfo>();
    player->InfoUser = std::make_shared<vodurozarorezi::users::UserInfo>();
    player->InfoUser->Id = userId;
    player->AssetTypeId = skin;
    return player;
  }

  std::vector<std::shared_ptr<vodurozarorezi::hedgewick::info::PlayerInfo>> players;
  bool tutorial = false;
  std::vector<std::int32_t> trapKinds;
  std::map<std::int32_t, KindSoundLists> kindSounds;
  std::string minimapArmature = "Minimap/Minimap";

  std::vector<std::pair<std::string, std::int32_t>> objectsMade;
  std::shared_ptr<int> objectsDisposed = std::make_shared<int>(0);
  int lastPlayedClears = 0;
  std::vector<std::shared_ptr<HudDouble>> huds;
};

}  // namespace doubles
