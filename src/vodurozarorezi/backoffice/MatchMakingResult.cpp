// Room texts and room ids.
#include "vodurozarorezi/backoffice/MatchMakingResult.h"

#include <charconv>

namespace vodurozarorezi::backoffice {
namespace {

// Gives the whole text back when the separator is missing, so a piece at the end needs no closing
// separator: "h:80;x" cut at ";" gives "h:80", and "h:80" stays "h:80".
std::string_view UpTo(std::string_view text, char separator) {
  const auto at = text.find(separator);
  return at == std::string_view::npos ? text : text.substr(0, at);
}

std::int32_t PortOf(std::string_view text) {
  std::int32_t port = 0;
  // The end check refuses digits followed by other characters: "80x" stops at "x" and gives 0, as
  // do an empty text and a number too large for int32.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) return 0;
  return port;
}

}  // namespace

bool MatchMakingResult::IsRoomId(std::string_view text) {
  if (text.size() != ROOM_ID_LENGTH) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

std::optional<MatchMakingResult> MatchMakingResult::FromRoomText(std::string_view text) {
  const auto semicolon = text.find(';');
  if (semicolon == std::string_view::npos) return std::nullopt;
  const std::string_view roomId = text.substr(0, semicolon);
  const std::string_view address = UpTo(text.substr(semicolon + 1), ';');
  const auto colon = address.find(':');
  if (colon == std::string_view::npos || !IsRoomId(roomId)) return std::nullopt;
  const std::string_view host = address.substr(0, colon);
  if (host.empty() || host.size() > MAX_HOST_LENGTH) return std::nullopt;
  // The pieces so far are views into the caller's text; the result takes its own copies and may
  // outlive it.
  return MatchMakingResult(std::string(host), PortOf(UpTo(address.substr(colon + 1), ':')), std::string(roomId));
}

}  // namespace vodurozarorezi::backoffice
