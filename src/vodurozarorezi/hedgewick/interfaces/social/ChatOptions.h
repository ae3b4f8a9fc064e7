// The fixed chat phrases players send each other, by option id, and the sets the chat panels
// list. A phrase travels as its id, so that each side reads it in its own language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/interfaces/social/ChatOption.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

// The sets of phrases a chat panel offers.
struct ChatOptionsType {
  static constexpr std::int32_t ALL = -1;
  static constexpr std::int32_t HOMESCREEN_INITIATE = 0;
  static constexpr std::int32_t HOMESCREEN_RESPONSE = 1;
  static constexpr std::int32_t HOMESCREEN_INGAME = 2;
};

class ChatOptions {
 public:
  static constexpr std::int32_t YES = 0;
  static constexpr std::int32_t NO = 1;
  static constexpr std::int32_t THANK_YOU = 2;
  static constexpr std::int32_t GOOD_GAME = 3;
  static constexpr std::int32_t WANT_PLAY_NOW = 4;
  static constexpr std::int32_t WE_SHOUD_PLAY_AGAIN = 5;
  static constexpr std::int32_t YOUR_GOOD = 6;
  static constexpr std::int32_t THAT_WAS_FUN = 7;
  static constexpr std::int32_t ADD_ME = 8;
  static constexpr std::int32_t CANT_NOW_LATER = 9;
  static constexpr std::int32_t INVITE_ME = 10;
  static constexpr std::int32_t HELP = 20;
  static constexpr std::int32_t DEFEND_HOUSE = 21;
  static constexpr std::int32_t ATTACK = 22;

  // The option ids of a set in display order; none for ALL and for an unknown set.
  static std::vector<std::int32_t> IdsOf(std::int32_t chatOptionsType);
  // The phrases of a set in display order.
  static std::vector<ChatOption> GetTextOptions(std::int32_t chatOptionsType);
  static std::string GetMessageStringById(std::int32_t id);
  // The option id of a received payload: its whole decimal value, 0 for anything else (a
  // payload that is no number shows the first phrase, as the sender's panel never sends one).
  static std::int32_t IdOfPayload(const std::string& payload);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::social
