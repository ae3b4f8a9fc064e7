/*
 * Sorts the launch arguments into one Reading: a Facebook launch, an inbox message, a private room
 * or nothing. Read tries them in that order and the first match wins. A payload starting with a
 * brace is parsed as JSON, and if it yields no message id the text goes on to the link reader.
 * There the known beginning is cut off, the id is cut at the end of its path segment, and its form
 * is checked.
 */
#include "vodurozarorezi/hedgewick/app/LaunchArguments.h"

#include <algorithm>
#include <cctype>

#include "platform/codec/Json.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

namespace vodurozarorezi::hedgewick::app {

namespace {
// The parameter is an unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes above 0x7F.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool IsPrintableId(const std::string& id) {
  if (id.empty() || id.size() > LaunchArguments::MAX_MESSAGE_ID_LENGTH) return false;
  // The bounds leave out the space (0x20) and the delete character (0x7F), so an id runs from "!"
  // to "~" and holds no blanks or control characters.
  return std::all_of(id.begin(), id.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}

// The messageId of a payload object: its own member (iOS) or that of its "extras".
std::string MessageIdOf(const nlohmann::json& payload) {
  auto read = [](const nlohmann::json& object) -> std::string {
    if (!object.is_object()) return "";
    auto it = object.find("messageId");
    if (it == object.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    // A numeric id becomes decimal text, so 42 and "42" give the same id. Fractions, booleans and
    // nested values count as no id.
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return "";
  };
  std::string id = read(payload);
  // The payload's own id wins over that in "extras". The contains test must come first, since
  // indexing a const object by a missing key is undefined.
  if (id.empty() && payload.contains("extras")) id = read(payload["extras"]);
  return id;
}

// What follows the beginning of one of the game's room links; "" for any other link.
std::string AfterRoomLinkPrefix(const std::string& link) {
  std::string share = settings::StaticSettings::DeepLinkingJoinGameUrl();
  share = share.substr(0, share.find("{0}"));
  for (const std::string& prefix : {std::string(LaunchArguments::GAME_LINK), share}) {
    // The link must be longer than the prefix, so a link ending at "join/" is no match. Only the
    // comparison ignores case; the remainder is returned as written.
    if (link.size() > prefix.size() && Lower(link.substr(0, prefix.size())) == Lower(prefix))
      return link.substr(prefix.size());
  }
  platform::core::Trace("app: a launch link that is not one of the game's opens nothing");
  return "";
}

// The text up to a "/" that ends the path, a query or a fragment; "" when more path follows.
std::string IdAtStart(const std::string& rest) {
  const auto end = rest.find_first_of("/?#");
  if (end == std::string::npos) return rest;
  // The size test comes before the next character is read. "123", "123/", "123?a=1" and "123/#top"
  // all give "123", while "123/abc" gives "".
  const bool pathEnds = rest[end] != '/' || end + 1 == rest.size() || rest[end + 1] == '?' || rest[end + 1] == '#';
  return pathEnds ? rest.substr(0, end) : "";
}
}  // namespace

bool LaunchArguments::IsValidRoomId(const std::string& id) {
  if (id.empty() || id.size() > MAX_ROOM_ID_LENGTH) return false;
  return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string LaunchArguments::RoomIdOfLink(const std::string& link) {
  const std::string rest = AfterRoomLinkPrefix(link);
  if (rest.empty()) return "";
  const std::string id = IdAtStart(rest);
  if (!IsValidRoomId(id)) {
    platform::core::Trace("app: a launch link names no valid room");
    return "";
  }
  return id;
}

LaunchArguments::Reading LaunchArguments::Read(const std::vector<std::string>& arguments,
                                               const std::string& facebookIdentifier) {
  Reading reading;
  if (arguments.empty() || arguments[0].empty()) return reading;
  const std::string& first = arguments[0];
  if (arguments.size() > 1 && !facebookIdentifier.empty() && Lower(arguments[1]) == Lower(facebookIdentifier)) {
    reading.kind = Reading::Kind::Facebook;
    reading.facebookArgs = first;
    return reading;
  }
  if (first.front() == '{') {
    auto parsed = platform::codec::Json::Parse(first, 16);
    if (parsed && parsed.Value().is_object()) {
      std::string id = MessageIdOf(parsed.Value());
      if (id.empty()) {
        // An object without a message id is read as a link, as the platform hands it over.
      } else if (IsPrintableId(id)) {
        reading.kind = Reading::Kind::Message;
        reading.messageId = id;
        return reading;
      } else {
        // An id that is present but too long or not printable ends the reading as None; the
        // payload is not tried as a link.
        platform::core::Trace("app: a notification payload carries an unusable message id");
        return reading;
      }
    }
  }
  std::string room = RoomIdOfLink(first);
  if (!room.empty()) {
    reading.kind = Reading::Kind::Room;
    reading.roomId = room;
  }
  return reading;
}

}  // namespace vodurozarorezi::hedgewick::app
