// The avatar: its armature, web picture and flag.
#include "vodurozarorezi/hedgewick/interfaces/components/Avatar.h"

#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/BuiltArmature.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

// Shows a user's picture and flag on one armature. IsFacebookId decides whether the id may go into
// an address: "12345" passes, while an empty id, one of 33 digits or "12/3" does not. The
// constructor asks for a web picture only when that holds and otherwise shows the default bone.
// The flag is made either way, with an empty country when there is no user.
bool Avatar::IsFacebookId(const std::string& id) {
  if (id.empty() || id.size() > 32) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

Avatar::Avatar(const std::shared_ptr<users::UserInfo>& userInfo) : armature(buttons::BuiltArmature::Full(ARMATURE)) {
  if (!armature) return;
  AddChild(armature->Display());
  const std::string id = userInfo ? userInfo->Id : "";
  auto& url = ComponentServices::Current().FacebookImageUrl;
  // The tests run from left to right, so url is called only when it is set and the id has passed.
  if (userInfo && userInfo->Type == FACEBOOK_USER && url && IsFacebookId(id)) {
    webImage = std::make_shared<WebImage>(url(id), armature->GetBone("DefaultAvatar"));
  } else {
    // Only a bad id is traced; other users, or an unset url function, get the default picture
    // silently.
    if (userInfo && userInfo->Type == FACEBOOK_USER && !IsFacebookId(id))
      platform::core::Trace("components: a Facebook user id of an unknown form gets the default picture");
    buttons::ArmatureBones::Show(*armature, "DefaultAvatar", true);
  }
  flag = std::make_shared<CountryFlag>(userInfo ? userInfo->Country : "", armature->GetBone("Flag"));
}

Avatar::~Avatar() { Release(); }

void Avatar::Release() {
  // The flag and the web picture were given bones of this armature, so they go before it does.
  platform::core::DisposeAndReset(flag);
  platform::core::DisposeAndReset(webImage);
  armature::ArmatureRelease::Release(armature);
}

void Avatar::Dispose() {
  if (IsDisposed()) return;
  Release();
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
