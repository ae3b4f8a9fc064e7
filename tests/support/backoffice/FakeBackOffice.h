// A scripted back office for tests: it records every call and answers only when the test says so.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/codec/ClassRegistry.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"
#include "vodurozarorezi/userprofile/IBackOffice.h"

namespace vodurozarorezi::backoffice::fakes {

class FakeBackOffice : public userprofile::IBackOffice {
 public:
  std::uint64_t RegisterUser(const userprofile::RegisterUserRequest& request) override;
  std::optional<std::string> RegisteredUserId() const override { return registeredUserId; }
  void RegisterPushNotificationToken(const std::string& bundleId, const std::string& token) override;
  void SaveGameData(const std::shared_ptr<platform::codec::RecordBase>& record) override;
  std::uint64_t GetGameData() override;
  void GetFriendsInfo() override { calls.push_back("GetFriendsInfo"); }
  void RemoveFriend(const std::string& friendId) override { calls.push_back("RemoveFriend " + friendId); }
  void GetMessages() override { calls.push_back("GetMessages"); }

  // Answers the registration with that id (the latest when 0), as the real client would.
  void AnswerRegistration(bool success, std::uint64_t requestId = 0);
  // Answers a fetch (the latest when 0) with bytes decoded through the registry (a failure when
  // they do not decode).
  void AnswerGameData(const std::vector<std::uint8_t>& bytes, const platform::codec::ClassRegistry& registry,
                      std::uint64_t fetchId = 0);
  void FailGameData(std::uint64_t fetchId = 0);
  void AnswerUpload(bool success);

  std::size_t CountOf(const std::string& call) const;

  std::vector<std::string> calls;
  std::vector<userprofile::RegisterUserRequest> registrations;
  std::vector<std::uint64_t> registrationIds;
  // Each fetch's id and the user it asked for.
  std::vector<std::pair<std::uint64_t, std::string>> fetches;
  std::vector<std::string> pushTokens;
  std::vector<std::shared_ptr<platform::codec::RecordBase>> uploads;
  std::optional<std::string> registeredUserId;

 private:
  std::uint64_t nextId = 0;
};

}  // namespace vodurozarorezi::backoffice::fakes
