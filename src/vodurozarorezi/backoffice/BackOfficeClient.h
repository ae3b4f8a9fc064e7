// The back-office client as the profile and its manager reach it: each call goes to the static
// client class that makes it, and their outcomes are sent again from this object.
#pragma once

#include "vodurozarorezi/userprofile/IBackOffice.h"

namespace vodurozarorezi::backoffice {

class BackOfficeClient : public userprofile::IBackOffice {
 public:
  BackOfficeClient();
  ~BackOfficeClient() override;
  BackOfficeClient(const BackOfficeClient&) = delete;
  BackOfficeClient& operator=(const BackOfficeClient&) = delete;

  std::uint64_t RegisterUser(const userprofile::RegisterUserRequest& request) override;
  std::optional<std::string> RegisteredUserId() const override;
  void RegisterPushNotificationToken(const std::string& bundleId, const std::string& token) override;
  void SaveGameData(const std::shared_ptr<platform::codec::RecordBase>& record) override;
  std::uint64_t GetGameData() override;
  void GetFriendsInfo() override;
  void RemoveFriend(const std::string& friendId) override;
  void GetMessages() override;
};

}  // namespace vodurozarorezi::backoffice
