// Inbox fetch and private messages.
#include "vodurozarorezi/backoffice/Messages.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Trace.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/backoffice/User.h"
#include "vodurozarorezi/backoffice/detail/Request.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileType.h"

namespace vodurozarorezi::backoffice {
namespace {

using events::BackOfficeEvent;
using platform::net::HttpResponse;
using userprofile::InboxMessage;

// Applies to a message's id and its sender's id. Since detail::Text empties what is too long, an
// over-long text "Id" drops the message, while an over-long "FromUserId" leaves a message without
// a sender id.
constexpr std::size_t MAX_ID_BYTES = 128;
// Marks a number that could not be read. WholeOf turns it into 0 for "Type"; "DateTime" keeps it
// as NaN.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A JSON number, or a text that reads wholly as one; NaN for anything else.
double NumberOf(const nlohmann::json& entry, std::string_view key) {
  const auto it = entry.find(key);
  if (it == entry.end()) return NaN;
  if (it->is_number()) return it->get<double>();
  if (!it->is_string()) return NaN;
  const auto& text = it->get_ref<const std::string&>();
  double value = NaN;
  // Reading must end at the last character, so "12" gives 12 but "12px" and " 12" give NaN. The
  // texts "inf" and "nan" do parse, which is one reason WholeOf tests for finite values.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : NaN;
}

// Cut towards zero; 0 for NaN, infinities and values outside int32.
std::int32_t WholeOf(double value) {
  if (!std::isfinite(value)) return 0;
  const double cut = std::trunc(value);
  // The range is tested before the cast because converting a double outside int32 is undefined
  // behaviour. The fraction is already gone: -3.9 becomes -3, 2147483647.5 still fits, and 3e9
  // gives 0.
  if (cut < std::numeric_limits<std::int32_t>::min() || cut > std::numeric_limits<std::int32_t>::max()) return 0;
  return static_cast<std::int32_t>(cut);
}

std::string IdOf(const nlohmann::json& entry) {
  const auto it = entry.find("Id");
  if (it == entry.end()) return {};
  // A numeric id becomes the text a string id would have, so 42 and "42" name the same message
  // when the inbox looks for duplicates.
  if (it->is_number()) return detail::NumberText(it->get<double>());
  return detail::Text(entry, "Id", MAX_ID_BYTES);
}

// Runs when the reply of GetMessages arrives. An empty body is not a failure: it leaves the list
// empty, adds nothing and ends in the success event.
void TakeMessages(const std::string& askedFor, const HttpResponse& response) {
  std::vector<nlohmann::json> entries;
  const auto read = detail::ReadJsonList(response, entries);
  if (read == detail::JsonReply::Failed) {
    Messages::dispatchEventWith(BackOfficeEvent::INBOX_GET_MESSAGES_ERROR);
    return;
  }
  auto profile = userprofile::UserProfile::getInstance();
  // The identity may change while the request is under way. Without this test, the messages of the
  // user asked for would land in the inbox of the user now playing.
  if (profile->UserId() != askedFor) {
    platform::core::Trace("backoffice: messages for a previous identity are dropped");
    Messages::dispatchEventWith(BackOfficeEvent::INBOX_GET_MESSAGES_ERROR);
    return;
  }
  bool added = false;
  for (const auto& entry : entries) {
    auto message = Messages::MessageOf(entry);
    // The inbox's answer decides the save priority below: messages it did not take leave the flag
    // false, so fetching the same list twice does not count as a change.
    if (message && profile->AddMessageToInbox(message)) added = true;
  }
  // Only a new message changes the record: a fetch that marked it changed every time made a
  // second device with an older save upload it over a newer cloud save.
  profile->Save(added ? userprofile::SavePriorityType::HIGH : userprofile::SavePriorityType::LOW);
  Messages::dispatchEventWith(BackOfficeEvent::INBOX_GET_MESSAGES_SUCCESS);
}

}  // namespace

// Numbers and texts that are missing or malformed do not reject an entry; they fall back to 0, NaN
// or "". Only the id is required.
std::shared_ptr<InboxMessage> Messages::MessageOf(const nlohmann::json& entry) {
  std::string id = IdOf(entry);
  if (id.empty()) return nullptr;
  auto message = std::make_shared<InboxMessage>();
  message->Id = std::move(id);
  message->Type = WholeOf(NumberOf(entry, "Type"));
  message->FromName = detail::Text(entry, "From");
  message->FromUserId = detail::Text(entry, "FromUserId", MAX_ID_BYTES);
  message->Payload = detail::Text(entry, "Payload");
  message->DateTime = NumberOf(entry, "DateTime");
  message->Read = false;
  return message;
}

void Messages::GetMessages() {
  // One copy of the id serves the form, the choice of secret and the later comparison in
  // TakeMessages, so all three speak of the same user.
  const std::string userId = userprofile::UserProfile::getInstance()->UserId();
  detail::PostForm(detail::Url(ApiSettings::API_URL_GET_MESSAGES), {{"userId", userId}}, {userId},
                   [userId](const HttpResponse& response) { TakeMessages(userId, response); });
}

void Messages::SendMessage(const std::string& to, std::int32_t type, const std::string& payload) {
  const auto userId = User::RegisteredUserId();
  // Without a registered user nothing is sent and no event follows, so a caller must not wait for
  // an outcome in that case.
  if (!userId) return;
  detail::PostForm(detail::Url(ApiSettings::API_URL_SEND_MESSAGE),
                   {{"userId", *userId}, {"to", to}, {"type", std::to_string(type)}, {"payload", payload}}, {*userId},
                   [](const HttpResponse& response) {
                     const auto reply = detail::ReadXmlReply(response);
                     // Both conditions are needed: a reply can be well-formed XML and still carry
                     // a result other than "true", which counts as an error.
                     dispatchEventWith(reply && reply->result ? BackOfficeEvent::INBOX_MESSAGE_SENT
                                                              : BackOfficeEvent::INBOX_MESSAGE_ERROR);
                   });
}

}  // namespace vodurozarorezi::backoffice
