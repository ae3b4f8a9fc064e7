// Reading the launch arguments: a deep link names a private room ("join/" and the room id), a
// notification payload (a JSON object) names an inbox message, and a launch by the Facebook
// application hands its first argument to the social manager. Room ids are accepted only in
// the form the back office issues them (digits, at most MAX_ROOM_ID_LENGTH); message ids only
// as short printable text. Anything else is traced and read as nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vodurozarorezi::hedgewick::app {

class LaunchArguments {
 public:
  static constexpr std::size_t MAX_ROOM_ID_LENGTH = 20;
  static constexpr std::size_t MAX_MESSAGE_ID_LENGTH = 64;

  struct Reading {
    enum class Kind { None, Room, Message, Facebook };
    Kind kind = Kind::None;
    std::string roomId;        // Room
    std::string messageId;     // Message
    std::string facebookArgs;  // Facebook: the first argument, for the social manager
  };

  // facebookIdentifier: the launching application's identifier that marks a Facebook launch,
  // compared without regard to case.
  static Reading Read(const std::vector<std::string>& arguments, const std::string& facebookIdentifier);
  // The game's own links: GAME_LINK followed by the room id.
  static constexpr std::string_view GAME_LINK = "hedgewick://join/";

  // The room id of one of the two links that open a room: the game's own (GAME_LINK) and the
  // share link of the private-room panel (StaticSettings::DeepLinkingJoinGameUrl). Their
  // beginning compares without regard to case; after the id only "/", a query or a fragment
  // may follow. "" for every other link, another scheme or host, and "join/" anywhere else.
  static std::string RoomIdOfLink(const std::string& link);
  static bool IsValidRoomId(const std::string& id);
};

}  // namespace vodurozarorezi::hedgewick::app
