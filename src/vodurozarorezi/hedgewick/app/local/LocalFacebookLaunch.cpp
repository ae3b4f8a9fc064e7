/*
 * Turns the request ids in a launch argument into Graph requests and their answers into invite
 * events. The set of asked ids links the two halves: an id enters it before its request and leaves
 * it on an answer or a failure, so a pending id is not requested twice but can be asked for again
 * later.
 */
#include "vodurozarorezi/hedgewick/app/local/LocalFacebookLaunch.h"

#include <algorithm>

#include "platform/codec/Json.h"
#include "platform/core/Trace.h"

namespace vodurozarorezi::hedgewick::app::local {

using platform::services::GraphAnswer;
using platform::services::SocialLoginEvent;

LocalFacebookLaunch::LocalFacebookLaunch(platform::services::ISocialLogin& socialLogin,
                                         const userprofile::ISocialManager& socialManager)
    : login(socialLogin), social(socialManager) {
  login.AddEventListener(
      SocialLoginEvent::GRAPH_LOADED,
      [this](platform::core::Event& e) {
        const auto* answer = e.Params<GraphAnswer>();
        // The login object is shared, so answers to other requests are passed over. The erase
        // comes last in the test, so it happens only for an answer with an empty method.
        if (!answer || !answer->method.empty() || asked.erase(answer->path) == 0) return;
        auto json = platform::codec::Json::Parse(answer->json);
        if (!json || !json.Value().is_object()) {
          platform::core::Trace("social: a game request that is no JSON object is ignored");
          return;
        }
        const std::string data = platform::codec::Json::Get(json.Value(), "data", "");
        if (!data.empty()) DispatchEventWith(FACEBOOK_GAME_INVITE, false, data);
      },
      0, this);
  login.AddEventListener(
      SocialLoginEvent::GRAPH_FAILED,
      [this](platform::core::Event& e) {
        if (const auto* answer = e.Params<GraphAnswer>()) asked.erase(answer->path);
      },
      0, this);
}

LocalFacebookLaunch::~LocalFacebookLaunch() { login.RemoveEventListenersOf(this); }

std::set<std::string> LocalFacebookLaunch::RequestIds(const std::string& arguments) {
  std::set<std::string> ids;
  const std::string key = "request_ids=";
  auto at = arguments.find(key);
  if (at == std::string::npos) return ids;
  std::string value = arguments.substr(at + key.size());
  // The value ends at the next parameter or fragment; without either, find_first_of gives npos and
  // substr keeps everything.
  value = value.substr(0, value.find_first_of("&#"));
  for (std::size_t comma;
       (comma = value.find("%2C")) != std::string::npos || (comma = value.find("%2c")) != std::string::npos;)
    value.replace(comma, 3, ",");
  std::size_t start = 0;
  while (start <= value.size() && ids.size() < MAX_REQUESTS) {
    // Without a further comma, end becomes the size. For "1,2" the ids are "1" and "2", then start
    // is 4, past the size of 3, and the loop stops.
    const auto end = std::min(value.find(',', start), value.size());
    const std::string id = value.substr(start, end - start);
    if (!id.empty() && id.size() <= 32 &&
        std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
      ids.insert(id);
    start = end + 1;
  }
  return ids;
}

void LocalFacebookLaunch::ProccessFacebookArgs(const std::string& arguments) {
  for (const auto& id : RequestIds(arguments)) {
    // The id is recorded before the request, so an answer that arrives during the call is still
    // recognised.
    if (!asked.insert(id).second) continue;
    login.GraphRequest(id);
  }
}

}  // namespace vodurozarorezi::hedgewick::app::local
