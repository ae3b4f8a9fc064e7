// The scripted back office.
#include "support/backoffice/FakeBackOffice.h"

#include <algorithm>

#include "platform/codec/Amf3.h"

namespace vodurozarorezi::backoffice::fakes {

// Plays the server side of the back office from memory. Requests are logged in calls and kept with
// their data, and nothing is dispatched until a test calls an Answer or Fail method, which sends
// the matching event to the listeners. Registrations and fetches draw their ids from one counter.
// A new registration clears the registered user, and until a successful answer restores one,
// tokens, uploads and fetches are logged but otherwise dropped.
std::uint64_t FakeBackOffice::RegisterUser(const userprofile::RegisterUserRequest& request) {
  calls.push_back("RegisterUser");
  registrations.push_back(request);
  registrationIds.push_back(++nextId);
  registeredUserId.reset();
  return nextId;
}

void FakeBackOffice::RegisterPushNotificationToken(const std::string&, const std::string& token) {
  calls.push_back("RegisterPushNotificationToken");
  if (registeredUserId) pushTokens.push_back(token);
}

void FakeBackOffice::SaveGameData(const std::shared_ptr<platform::codec::RecordBase>& record) {
  calls.push_back("SaveGameData");
  if (registeredUserId) uploads.push_back(record);
}

std::uint64_t FakeBackOffice::GetGameData() {
  calls.push_back("GetGameData");
  // Real ids start at 1, so 0 can mean that no fetch was started.
  if (!registeredUserId) return 0;
  // The user is stored with the fetch, so a late reply still names whoever asked, even after
  // another registration.
  fetches.emplace_back(++nextId, *registeredUserId);
  return nextId;
}

void FakeBackOffice::AnswerRegistration(bool success, std::uint64_t requestId) {
  if (requestId == 0) requestId = nextId;
  const auto index = std::find(registrationIds.begin(), registrationIds.end(), requestId) - registrationIds.begin();
  // The user is set before the event goes out, so a listener can fetch or upload at once. An
  // unknown id sets no user, though the event is still dispatched.
  if (success && index < static_cast<long>(registrations.size()))
    registeredUserId = registrations[static_cast<std::size_t>(index)].userId;
  DispatchEventWith(
      success ? events::BackOfficeEvent::REGISTER_USER_SUCCESS : events::BackOfficeEvent::REGISTER_USER_FAILED, false,
      events::RegisterUserReply{requestId});
}

namespace {
events::GameDataReply ReplyTo(const std::vector<std::pair<std::uint64_t, std::string>>& fetches,
                              std::uint64_t fetchId) {
  if (fetches.empty()) return {};
  if (fetchId == 0) return {fetches.back().first, fetches.back().second, {}};
  for (const auto& [id, user] : fetches)
    if (id == fetchId) return {id, user, {}};
  // An id that was never handed out is echoed with an empty user.
  return {fetchId, "", {}};
}
}  // namespace

void FakeBackOffice::AnswerGameData(const std::vector<std::uint8_t>& bytes,
                                    const platform::codec::ClassRegistry& registry, std::uint64_t fetchId) {
  auto decoded = platform::codec::DecodeAmf3(bytes, registry);
  if (!decoded) {
    FailGameData(fetchId);
    return;
  }
  auto reply = ReplyTo(fetches, fetchId);
  reply.value = decoded.Value();
  DispatchEventWith(events::BackOfficeEvent::GAME_DATA_GET_SUCCESS, false, reply);
}

void FakeBackOffice::FailGameData(std::uint64_t fetchId) {
  DispatchEventWith(events::BackOfficeEvent::GAME_DATA_GET_ERROR, false, ReplyTo(fetches, fetchId));
}

void FakeBackOffice::AnswerUpload(bool success) {
  DispatchEventWith(success ? events::BackOfficeEvent::GAME_DATA_SAVE_SUCCESS
                            : events::BackOfficeEvent::GAME_DATA_SAVE_ERROR);
}

std::size_t FakeBackOffice::CountOf(const std::string& call) const {
  return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace vodurozarorezi::backoffice::fakes
