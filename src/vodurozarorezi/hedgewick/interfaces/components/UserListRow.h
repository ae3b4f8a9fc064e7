// One user of a friends list: picture, name, level, coins, last seen, a friend star that adds or
// removes the friend, a chat button and an invite button that takes one tap ("item_tapped" with
// the row's user as params).
#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/components/Avatar.h"
#include "vodurozarorezi/users/UserInfo.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class UserListRow : public platform::display::Sprite {
 public:
  static inline const std::string ARMATURE = "FriendList/FriendListRow";

  explicit UserListRow(std::shared_ptr<users::UserInfo> friendInfo);
  ~UserListRow() override;

  // The user's name, or "Guest" and the id for a user without one.
  static std::string DisplayName(const users::UserInfo& user);

  const std::shared_ptr<users::UserInfo>& User() const { return user; }
  bool Starred() const;
  const std::shared_ptr<buttons::GreenButton>& InviteButton() const { return inviteButton; }
  const std::shared_ptr<Avatar>& GetAvatar() const { return avatar; }
  const std::shared_ptr<platform::skeleton::Armature>& Armature() const { return armature; }
  // The four titles: name, level, coins, last seen.
  std::shared_ptr<utils::BoneTitle> NameTitle() const { return titles[0]; }
  std::shared_ptr<utils::BoneTitle> LevelTitle() const { return titles[1]; }
  std::shared_ptr<utils::BoneTitle> CurrencyTitle() const { return titles[2]; }
  std::shared_ptr<utils::BoneTitle> LastSeenTitle() const { return titles[3]; }

  void Dispose() override;

 private:
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> InPlace(const std::string& bone, std::function<void()> onTap);
  void ShowStar(bool on);
  void Release();

  std::shared_ptr<users::UserInfo> user;
  std::shared_ptr<platform::skeleton::Armature> armature;
  std::shared_ptr<utils::BoneTitle> titles[4];
  std::shared_ptr<buttons::GreenButton> inviteButton;
  std::shared_ptr<Avatar> avatar;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> starOn;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> starOff;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> sendMessage;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
