// Cloud save upload and download.
#include "vodurozarorezi/backoffice/GameData.h"

#include "platform/codec/Amf3.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/backoffice/User.h"
#include "vodurozarorezi/backoffice/detail/Request.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"

namespace vodurozarorezi::backoffice {
namespace {

using events::BackOfficeEvent;

// Null until SetDecodeRegistry is called, and OnDownload then falls back to the global registry.
// The shared pointer keeps a registry that was set alive.
std::shared_ptr<const platform::codec::ClassRegistry>& DecodeRegistry() {
  static std::shared_ptr<const platform::codec::ClassRegistry> registry;
  return registry;
}

// Every path sends exactly one event and moves the reply into it, so a listener can match the
// request id on failure as well as on success.
void OnDownload(events::GameDataReply reply, const platform::net::HttpResponse& response) {
  // An empty body is an error and not "no save": a missing save arrives as bytes that decode to a
  // null value.
  if (!response.ok || response.body.empty()) {
    platform::core::Trace("backoffice: the cloud save could not be fetched");
    GameData::dispatchEventWith(BackOfficeEvent::GAME_DATA_GET_ERROR, std::move(reply));
    return;
  }
  const auto& registry = DecodeRegistry() ? *DecodeRegistry() : platform::codec::ClassRegistry::getInstance();
  auto value = platform::codec::DecodeAmf3(response.body, registry);
  if (!value) {
    platform::core::Trace("backoffice: the cloud save does not decode: " + value.Error().message);
    GameData::dispatchEventWith(BackOfficeEvent::GAME_DATA_GET_ERROR, std::move(reply));
    return;
  }
  // Filled only after decoding succeeded, so an error event carries the request id and user id but
  // no record.
  reply.value = std::move(value).Value();
  GameData::dispatchEventWith(BackOfficeEvent::GAME_DATA_GET_SUCCESS, std::move(reply));
}

// The counter is raised before use, so the first fetch gets 1 and 0 stays free to mean that
// nothing was sent.
std::uint64_t& LastFetch() {
  static std::uint64_t id = 0;
  return id;
}

}  // namespace

void GameData::SaveGameData(const std::shared_ptr<platform::codec::RecordBase>& gameData) {
  const auto userId = User::RegisteredUserId();
  if (!userId) return;
  // The record is encoded before the call returns, so changes made to it afterwards do not reach
  // this upload.
  auto bytes = platform::codec::EncodeAmf3(platform::codec::AmfValue(gameData));
  detail::PostBytes(detail::Url(ApiSettings::API_URL_SAVE_GAME_DATA, {*userId}), std::move(bytes), {*userId},
                    [](const platform::net::HttpResponse& response) {
                      const auto reply = detail::ReadXmlReply(response);
                      // Success needs both a reply that reads and a true result in it; everything
                      // else is reported as a save error.
                      dispatchEventWith(reply && reply->result ? BackOfficeEvent::GAME_DATA_SAVE_SUCCESS
                                                               : BackOfficeEvent::GAME_DATA_SAVE_ERROR);
                    });
}

std::uint64_t GameData::GetGameData() {
  const auto userId = User::RegisteredUserId();
  if (!userId) return 0;
  // The user id is kept with the request, so a listener can tell whose record arrived if another
  // user has registered meanwhile.
  events::GameDataReply reply{++LastFetch(), *userId, {}};
  detail::Options options(*userId);
  options.maxReplyBytes = ApiSettings::MAX_GAME_DATA_BYTES;
  // The lambda holds its own copy of the reply, so the id returned below is the one the event will
  // carry.
  detail::Get(detail::Url(ApiSettings::API_URL_GET_GAME_DATA, {*userId}), options,
              [reply](const platform::net::HttpResponse& response) { OnDownload(reply, response); });
  return reply.requestId;
}

void GameData::SetDecodeRegistry(std::shared_ptr<const platform::codec::ClassRegistry> registry) {
  // The registry is looked up when a reply arrives, so a change also applies to downloads already
  // under way.
  DecodeRegistry() = std::move(registry);
}

}  // namespace vodurozarorezi::backoffice
