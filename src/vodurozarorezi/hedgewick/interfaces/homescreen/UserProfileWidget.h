// The player's card in the home screen's bottom-left corner: avatar with flag, name, the
// experience bar of the current level and the level marker at the bar's end. The bar's fraction
// is held within [0, 1]; past the level table's end (level 0) the bar is full.
#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/hedgewick/interfaces/components/Avatar.h"
#include "vodurozarorezi/users/UserInfo.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

class UserProfileWidget {
 public:
  UserProfileWidget(const std::shared_ptr<users::UserInfo>& userInfo,
                    std::shared_ptr<platform::skeleton::Armature> armature,
                    std::shared_ptr<platform::display::DisplayObjectContainer> textLayer);
  ~UserProfileWidget();
  UserProfileWidget(const UserProfileWidget&) = delete;
  UserProfileWidget& operator=(const UserProfileWidget&) = delete;

  void Update(const std::shared_ptr<users::UserInfo>& userInfo);
  void Place();
  void Dispose();

  // The bar's share of its back for that experience at that level, in [0, 1].
  static double BarFraction(double experience, std::int32_t level);

  double BarFractionShown() const { return fraction; }
  utils::BoneTitle* NameTitle() const { return nameTitle.get(); }
  utils::BoneTitle* LevelTitle() const { return levelTitle.get(); }
  const std::shared_ptr<components::Avatar>& GetAvatar() const { return avatar; }

 private:
  void PlaceBar(std::int32_t level);

  std::shared_ptr<platform::skeleton::Armature> armature;
  std::shared_ptr<platform::display::DisplayObjectContainer> textLayer;
  std::shared_ptr<components::Avatar> avatar;
  std::unique_ptr<utils::BoneTitle> nameTitle;
  std::unique_ptr<utils::BoneTitle> levelTitle;
  double barFullWidth = -1;
  double barNaturalWidth = 0;
  double fraction = 0;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
