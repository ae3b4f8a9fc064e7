/*
 * Maps each set of phrases to its option ids, ids to texts, and received payloads back to ids.
 */
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOptions.h"

#include <charconv>

namespace vodurozarorezi::hedgewick::interfaces::social {

std::vector<std::int32_t> ChatOptions::IdsOf(std::int32_t chatOptionsType) {
  switch (chatOptionsType) {
    case ChatOptionsType::HOMESCREEN_INITIATE:
      return {WANT_PLAY_NOW, GOOD_GAME, ADD_ME, INVITE_ME, WE_SHOUD_PLAY_AGAIN, THAT_WAS_FUN, YOUR_GOOD};
    case ChatOptionsType::HOMESCREEN_RESPONSE:
      return {YES, NO, THANK_YOU, WE_SHOUD_PLAY_AGAIN, THAT_WAS_FUN, ADD_ME, INVITE_ME, YOUR_GOOD, CANT_NOW_LATER};
    case ChatOptionsType::HOMESCREEN_INGAME: return {HELP, DEFEND_HOUSE, ATTACK};
    default: return {};
  }
}

// Each ChatOption looks up its text as it is built, so the result is in the language of the
// moment.
std::vector<ChatOption> ChatOptions::GetTextOptions(std::int32_t chatOptionsType) {
  std::vector<ChatOption> options;
  for (const auto id : IdsOf(chatOptionsType)) options.emplace_back(id);
  return options;
}

std::string ChatOptions::GetMessageStringById(std::int32_t id) { return ChatOption(id).Text; }

// The number must fill the whole payload: "10" gives 10, while "10x" stops before the end and
// gives 0, as do an empty string and a value too large for 32 bits. A well-formed number is
// returned even if no option has that id.
std::int32_t ChatOptions::IdOfPayload(const std::string& payload) {
  std::int32_t id = 0;
  const char* end = payload.data() + payload.size();
  auto [ptr, error] = std::from_chars(payload.data(), end, id);
  return error == std::errc() && ptr == end && !payload.empty() ? id : 0;
}

}  // namespace vodurozarorezi::hedgewick::interfaces::social
