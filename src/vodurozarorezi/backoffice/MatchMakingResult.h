// A room found or created by the back office: its id and the host and port of the room server
// that holds it. Read from the room text "id;host:port" of a reply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vodurozarorezi::backoffice {

class MatchMakingResult {
 public:
  static constexpr std::size_t ROOM_ID_LENGTH = 16;
  static constexpr std::size_t MAX_HOST_LENGTH = 253;

  MatchMakingResult() = default;
  MatchMakingResult(std::string ipAddress, std::int32_t port, std::string roomId)
      : ipAddress(std::move(ipAddress)), port(port), roomId(std::move(roomId)) {}

  const std::string& IpAddress() const { return ipAddress; }
  std::int32_t Port() const { return port; }
  const std::string& RoomId() const { return roomId; }

  // Whether the text has the form of the room ids the back office issues: sixteen lower-case
  // letters and digits. Room ids from links and replies are taken only in that form.
  static bool IsRoomId(std::string_view text);
  // The room of a room text: cut at the first ";" (a later ";" ends the second piece), the second
  // piece at its first ":" (a later ":" ends the port); a port that is not a whole number from 0
  // to 65535 gives 0. Nothing for a text without ";", without ":" after it, with a room id not
  // in the issued form, or with an empty or over-long host.
  static std::optional<MatchMakingResult> FromRoomText(std::string_view text);

  bool operator==(const MatchMakingResult&) const = default;

 private:
  std::string ipAddress;
  std::int32_t port = 0;
  std::string roomId;
};

}  // namespace vodurozarorezi::backoffice
