// One phrase of the chat panel: its text and a "Send" button, which sends "item_tapped" with the
// row's ChatOption as params.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOption.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

class ChatOptionsListRow : public platform::display::Sprite {
 public:
  static inline const std::string ARMATURE = "Chat/ChatSlectionListRow";
  // Built into the code, as the design gives it.
  static inline const std::string SEND = "Send";

  explicit ChatOptionsListRow(ChatOption chatOption);
  ~ChatOptionsListRow() override;

  const ChatOption& Option() const { return option; }
  const std::shared_ptr<buttons::GreenButton>& SendButton() const { return sendButton; }
  utils::BoneTitle* TextTitle() const { return text.get(); }

  void Dispose() override;

 private:
  void Release();

  ChatOption option;
  std::shared_ptr<platform::skeleton::Armature> armature;
  std::unique_ptr<utils::BoneTitle> text;
  std::shared_ptr<buttons::GreenButton> sendButton;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::social
