// One fixed chat phrase: its option id and its text in the player's language.
#pragma once

#include <cstdint>
#include <string>

namespace vodurozarorezi::hedgewick::interfaces::social {

class ChatOption {
 public:
  // Looks up "Chat.Option.{id}"; a language without a text (or with an empty one) for the key
  // shows the key itself.
  explicit ChatOption(std::int32_t id);

  static std::string KeyOf(std::int32_t id) { return "Chat.Option." + std::to_string(id); }

  std::int32_t Id = 0;
  std::string Text;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::social
