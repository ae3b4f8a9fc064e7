// What the profile and its manager ask of the back office: registration, the push token, the
// cloud save (upload and fetch), friends and the inbox. Outcomes are events::BackOfficeEvents
// sent by the object itself, on the main thread. The back-office client implements it; tests use
// a double.
//
// A client decodes fetched bytes with the cloud save's restricted registry (the game gives it),
// so a download can only ever build a user record and its save.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/codec/Record.h"
#include "platform/core/EventDispatcher.h"

namespace vodurozarorezi::userprofile {

struct RegisterUserRequest {
  std::string bundleId;
  std::string userId;
  std::string tokenId;
  std::string culture;
  std::int32_t currencyCount = 0;
  std::int32_t playerLvl = 1;
  double version = 0;
  double stageId = 1;
  std::string deviceId;
  std::int32_t profileType = 0;
  std::string nickName;
  // A social identity's proof, signed by the social network; empty for a guest, which proves
  // itself with the secret the back office gave it.
  std::string socialToken;
};

class IBackOffice : public platform::core::EventDispatcher {
 public:
  // Starts a registration; its one outcome carries the returned id (RegisterUserReply).
  virtual std::uint64_t RegisterUser(const RegisterUserRequest& request) = 0;
  // The user id of the last registration while it succeeded; empty during a registration.
  virtual std::optional<std::string> RegisteredUserId() const = 0;
  virtual void RegisterPushNotificationToken(const std::string& bundleId, const std::string& token) = 0;
  // Uploads the user record (GAME_DATA_SAVE_*); nothing while no user is registered.
  virtual void SaveGameData(const std::shared_ptr<platform::codec::RecordBase>& record) = 0;
  // Fetches the registered user's record; its one outcome (GAME_DATA_GET_*) carries a
  // GameDataReply with the returned id and that user id. 0, and no outcome, while no user is
  // registered.
  virtual std::uint64_t GetGameData() = 0;
  virtual void GetFriendsInfo() = 0;
  virtual void RemoveFriend(const std::string& friendId) = 0;
  virtual void GetMessages() = 0;
};

}  // namespace vodurozarorezi::userprofile
