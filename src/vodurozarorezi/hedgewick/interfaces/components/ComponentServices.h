// What the widgets reach outside the interface toolkit, in one place: the home screen's text
// layer, the shared texture store of the global bundle, the shop-panel navigator, the profile's
// friends, the Facebook picture address, the messages manager and the image loader. The root wires
// the game's implementations at start; tests wire doubles. An unset hook does nothing (or answers
// "none"), so a widget never fails for a service that is not there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/loader/AssetManager.h"
#include "platform/net/HttpClient.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

struct ComponentServices {
  // The home screen's text layer (TextSprite), above its armatures; null keeps the counters'
  // titles inside their armatures.
  std::function<std::shared_ptr<platform::display::DisplayObjectContainer>()> TextLayer;
  // The named texture store that flags and web pictures share (the global bundle's manager).
  std::function<std::shared_ptr<platform::loader::AssetManager>()> TextureCache;
  // The shop-panel navigator's ShowDiamondsShopPanel(referer, displayMode).
  std::function<void(std::int32_t referer, std::int32_t displayMode)> ShowDiamondsShopPanel;
  // The profile's friends: GetFriendById(id) != null, AddFriend, RemoveFriend.
  std::function<bool(const std::string& id)> IsFriend;
  std::function<void(const std::shared_ptr<users::UserInfo>& user)> AddFriend;
  std::function<void(const std::shared_ptr<users::UserInfo>& user)> RemoveFriend;
  // The social manager's address of a Facebook user's picture (given an id of digits only).
  std::function<std::string(const std::string& facebookId)> FacebookImageUrl;
  // The messages manager: present the unread gift messages; open the chat with a user.
  std::function<void()> AutoReadImportantMessage;
  std::function<void(const std::string& title, std::int32_t options, const std::string& userId)> ShowNewMessagePanel;
  // Starts an image GET and returns a cancel function; the result arrives later, on the main
  // thread. Unset: the application's HTTP client.
  std::function<std::function<void()>(const std::string& url, platform::net::HttpImageCallback)> LoadImage;

  // The services in force (one set per run; the root replaces it).
  static ComponentServices& Current();
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
