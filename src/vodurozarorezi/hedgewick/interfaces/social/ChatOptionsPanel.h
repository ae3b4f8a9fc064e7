// The chat-phrase panel: the phrases of one set, each with its "Send" button. A tapped phrase is
// counted, sent to the receiver as an inbox message of kind 4 whose payload is its option id, and
// the panel closes. Without a back-office registration nothing can be sent: the player is told so.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOptionsList.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

class ChatOptionsPanel : public panels::base::UpgradePanel {
 public:
  static inline const std::string ARMATURE = "Panels/ChatOptionsPanel";
  static inline const std::string NOT_SENT = "ChatOptionsPanel.NotSent";

  ChatOptionsPanel(const std::string& title, std::int32_t chatOptionsType, const std::string& chatToPlayerId);
  ~ChatOptionsPanel() override;

  const std::string& ChatToPlayerId() const { return chatToPlayerId; }
  ChatOptionsList* List() const { return list.get(); }
  // What a row's "Send" does.
  void Send(const ChatOption& option);

  void Dispose() override;

 private:
  std::string chatToPlayerId;
  std::shared_ptr<platform::skeleton::Armature> content;
  std::unique_ptr<ChatOptionsList> list;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::social
