// What the friends explorer, the inbox messages and the chat phrases reach outside the interface
// layer, in one place: the root's readiness, flags and private rooms, the home screen's mail
// widget, the wallet, the back office's message and nearby-player calls, the device's position,
// message boxes, toasts and analytics. The app wires the game's implementations
// (app/SocialLink); tests wire doubles. An unset hook does nothing, or answers "no", "none".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/IGeolocation.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

struct SocialServices {
  // --- the root ---
  // A home screen exists and its intro is over.
  std::function<bool()> IsHomescreenReady;
  // The home screen's mail widget shows this count (when there is a home screen).
  std::function<void(std::int32_t unread)> UpdateEmailInboxWidget;
  // The root's IsRegularAppInBackgroundCycle.
  std::function<void(bool regular)> SetRegularAppInBackgroundCycle;
  // The root's ListenPrivateMatchManager: a room of one's own (empty id, inviting the user when
  // one is given) or the room of that id.
  std::function<void(const std::string& roomId, std::shared_ptr<users::UserInfo> user)> ListenPrivateMatchManager;
  // Accepts a game request: opens the private room its share link names, or tells the player
  // that the invitation is invalid (no room is made for a payload without a valid room id).
  std::function<void(const std::string& payload)> OpenInvitation;
  // The private-room panel's notice that the user declined an invitation.
  std::function<void(const std::string& userId)> NotifyDecline;

  // --- the wallet (ShopManager): a credit committed at once ---
  std::function<void(std::int32_t amount)> CreditCoins;
  std::function<void(std::int32_t amount)> CreditDiamonds;

  // --- back office ---
  std::function<bool()> IsUserRegistered;
  // Messages::SendMessage; its outcome is "inbox_message_sent" or "inbox_message_error" on
  // backoffice::Messages.
  std::function<void(const std::string& toUserId, std::int32_t kind, const std::string& payload)> SendMessage;
  // Friends::GetClosestPlayers; its outcome comes on backoffice::Friends.
  std::function<void(double longitude, double latitude)> GetClosestPlayers;

  // --- the device ---
  // A new position source while the nearby tab waits for a position; null where the platform
  // offers none. The caller drops it when it is done.
  std::function<std::shared_ptr<platform::services::IGeolocation>()> MakeGeolocation;

  // --- showing ---
  // A message box without buttons (MessageBox icon types).
  std::function<void(const std::string& text, std::int32_t iconType)> ShowMessageBox;
  // A toast in the home-screen style with the mail icon and the mail sound.
  std::function<void(const std::string& text)> ShowMailTicker;
  // Analytics AddEventView.
  std::function<void(const std::string& category, const std::string& action, const std::string& label,
                     std::int32_t value)>
      AddEventView;

  // The services in force (one set per run; the app replaces it).
  static SocialServices& Current();
};

}  // namespace vodurozarorezi::hedgewick::interfaces::social
