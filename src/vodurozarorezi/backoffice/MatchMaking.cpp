// Matchmaking poll and private rooms.
#include "vodurozarorezi/backoffice/MatchMaking.h"

#include <memory>

#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/backoffice/User.h"
#include "vodurozarorezi/backoffice/detail/Request.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"

namespace vodurozarorezi::backoffice {
namespace {

using events::BackOfficeEvent;
using platform::net::HttpResponse;

// One search at a time is kept for the whole program. StartPoll raises the search number and
// starts the timer, Poll sends that number along with each request, and OnPollReply compares it on
// arrival. Stop and Reset end the search.
struct State {
  // Made by the first StartPoll and reused by later ones; Reset destroys it.
  std::unique_ptr<platform::core::Timer> poll;
  bool running = false;
  // Counts the searches, so that a poll reply from an earlier search is never read in a later one.
  std::uint64_t search = 0;
};

State& Current() {
  static State state;
  return state;
}

std::string RegisteredId() { return User::RegisteredUserId().value_or(""); }

void Ignore(const HttpResponse&) {}

// Tells the back office only; the timer and the running flag are left to the caller.
void Leave() {
  const std::string userId = RegisteredId();
  detail::Get(detail::Url(ApiSettings::API_URL_REMOVE_MATCH_MAKING, {userId}), {userId}, Ignore);
}

// An unreadable reply, a false result and a room text that does not parse all become an empty
// optional, so the private room calls have a single failure case.
std::optional<MatchMakingResult> RoomOf(const platform::core::Result<detail::XmlReply>& reply) {
  if (!reply || !reply->result) return std::nullopt;
  return MatchMakingResult::FromRoomText(reply->message);
}

void OnPollReply(std::uint64_t search, const HttpResponse& response) {
  const auto& state = Current();
  // The flag alone is not enough. If search 3 is stopped and search 4 starts before a late reply
  // to 3 arrives, running is true again and only the number tells them apart.
  if (!state.running || search != state.search) return;
  const auto reply = detail::ReadXmlReply(response);
  // An unreadable reply sends no event and leaves the timer running, so the next tick simply asks
  // again.
  if (!reply) return;
  // A false result means no room yet: listeners hear of the attempt and polling goes on.
  if (!reply->result) {
    MatchMaking::dispatchEventWith(BackOfficeEvent::MATCH_MAKING_ATTEMPT);
    return;
  }
  const auto room = MatchMakingResult::FromRoomText(reply->message);
  if (!room) {
    platform::core::Trace("backoffice: a matchmaking room text that does not read is ignored");
    return;
  }
  // The event goes out while the search still counts as running. A listener may call Stop itself:
  // the call below then returns early, and the leave request is sent only once.
  MatchMaking::dispatchEventWith(BackOfficeEvent::MATCH_MAKING_ROOM_READY, *room);
  MatchMaking::Stop();
}

void Poll() {
  const std::string userId = RegisteredId();
  // Taken when the request is sent, not when it is answered; reading it in the callback would make
  // every reply look current.
  const std::uint64_t search = Current().search;
  detail::Get(detail::Url(ApiSettings::API_URL_MATCH_MAKING_CHECK, {userId}), {userId},
              [search](const HttpResponse& response) { OnPollReply(search, response); });
}

void StartPoll() {
  auto& state = Current();
  if (!state.poll) {
    state.poll = std::make_unique<platform::core::Timer>(MatchMaking::POLL_DELAY, 0);
    // The listener is added only when the timer is created. Adding it on each start would send
    // several requests per tick after a few searches.
    state.poll->AddEventListener(platform::core::TimerEvent::TIMER, [](platform::core::Event&) { Poll(); });
  }
  // Raised even when a poll is already running, so a second registration turns away replies still
  // due to the first.
  ++state.search;
  state.running = true;
  // Resetting before the start gives a new search a full period before its first request, even if
  // the timer was in the middle of one.
  state.poll->Reset();
  state.poll->Start();
}

}  // namespace

void MatchMaking::RegisterMatchMaking(std::int32_t level, double version, std::int32_t stageId,
                                      bool allowFlexibleStageId) {
  const std::string userId = RegisteredId();
  platform::net::FormFields fields = {{"userId", userId},
                                      {"playerLvl", std::to_string(level)},
                                      {"version", detail::NumberText(version)},
                                      {"stageId", std::to_string(stageId)},
                                      {"allowFlexibleStageId", allowFlexibleStageId ? "true" : "false"}};
  // Polling begins only from a successful reply, so until then IsRunning does not report this
  // registration.
  detail::PostForm(detail::Url(ApiSettings::API_URL_MATCH_MAKING_REGISTER, {userId}), std::move(fields), {userId},
                   [](const HttpResponse& response) {
                     const auto reply = detail::ReadXmlReply(response);
                     if (!reply || !reply->result) {
                       dispatchEventWith(BackOfficeEvent::MATCH_MAKING_REGISTER_FAILED);
                       return;
                     }
                     dispatchEventWith(BackOfficeEvent::MATCH_MAKING_REGISTER_SUCCESS);
                     StartPoll();
                   });
}

void MatchMaking::Stop() {
  auto& state = Current();
  // With no poll running there is no search to leave, so repeated calls send nothing.
  if (!state.poll || !state.running) return;
  // Clearing the flag makes OnPollReply drop the answer to a poll request that is still under way.
  state.running = false;
  state.poll->Stop();
  Leave();
}

bool MatchMaking::IsRunning() { return Current().running; }

void MatchMaking::CreatePrivateRoom() {
  const std::string userId = RegisteredId();
  // Works without the poll: the room comes in the reply to this one request, and the search state
  // is not touched.
  detail::Get(detail::Url(ApiSettings::API_URL_CREATE_ROOM, {userId}), {userId}, [](const HttpResponse& response) {
    const auto room = RoomOf(detail::ReadXmlReply(response));
    if (room) {
      dispatchEventWith(BackOfficeEvent::MATCH_MAKING_CREATE_ROOM_READY, *room);
    } else {
      dispatchEventWith(BackOfficeEvent::MATCH_MAKING_CREATE_ROOM_FAILED);
    }
  });
}

void MatchMaking::GetPrivateRoomInfo(const std::string& strRoomId) {
  Leave();
  // The id becomes part of the request's query, so its form is checked before the address is
  // built.
  if (!MatchMakingResult::IsRoomId(strRoomId)) {
    platform::core::Trace("backoffice: a room id not in the issued form is not looked up");
    // Sent before this method returns, so listeners have to be added before the call.
    dispatchEventWith(BackOfficeEvent::MATCH_MAKING_GET_ROOM_INFO_FAILED);
    return;
  }
  const std::string userId = RegisteredId();
  detail::Get(detail::Url(ApiSettings::API_URL_GET_ROOM_INFO, {userId, strRoomId}), {userId},
              [](const HttpResponse& response) {
                const auto room = RoomOf(detail::ReadXmlReply(response));
                if (room) {
                  dispatchEventWith(BackOfficeEvent::MATCH_MAKING_GET_ROOM_INFO_READY, *room);
                } else {
                  dispatchEventWith(BackOfficeEvent::MATCH_MAKING_GET_ROOM_INFO_FAILED);
                }
              });
}

void MatchMaking::MarkRoomAsDeleted(const std::string& strRoomId) {
  if (!MatchMakingResult::IsRoomId(strRoomId)) return;
  // The address carries only the room id; the registered id goes along in the request options.
  detail::Get(detail::Url(ApiSettings::API_URL_MARK_ROOM_AS_DELETED, {strRoomId}), {RegisteredId()}, Ignore);
}

std::optional<MatchMakingResult> MatchMaking::GetMatchMakingResultFromXml(const platform::codec::XmlDocument& reply) {
  return MatchMakingResult::FromRoomText(reply.Root().Child("message").Text());
}

void MatchMaking::Reset() {
  auto& state = Current();
  state.running = false;
  // Replies still under way keep the old number, so they cannot match a search started after the
  // reset.
  ++state.search;
  // StartPoll tests for a null timer and will build a new one with its listener.
  state.poll.reset();
}

}  // namespace vodurozarorezi::backoffice
