// A user's picture with the flag of the user's country. A Facebook user (type 1) gets the
// Facebook picture over the default one; an id that is not of Facebook's issued form (digits)
// never reaches a web address, and the default picture stays.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/hedgewick/interfaces/components/CountryFlag.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WebImage.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class Avatar : public platform::display::Sprite {
 public:
  static inline const std::string ARMATURE = "Avatar";
  static constexpr std::int32_t FACEBOOK_USER = 1;

  explicit Avatar(const std::shared_ptr<users::UserInfo>& userInfo);
  ~Avatar() override;

  // Whether an id may be put into a picture address: 1 to 32 decimal digits.
  static bool IsFacebookId(const std::string& id);

  const std::shared_ptr<CountryFlag>& Flag() const { return flag; }
  // Null for users without a web picture.
  const std::shared_ptr<WebImage>& Picture() const { return webImage; }
  const std::shared_ptr<platform::skeleton::Armature>& Armature() const { return armature; }

  void Dispose() override;

 private:
  void Release();

  std::shared_ptr<platform::skeleton::Armature> armature;
  std::shared_ptr<CountryFlag> flag;
  std::shared_ptr<WebImage> webImage;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
