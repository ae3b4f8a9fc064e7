// A chat phrase: its text in the player's language; reply opens the response phrases for the
// sender.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/interfaces/social/MessagePanelBase.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

class ChatMessagePanel : public MessagePanelBase {
 public:
  explicit ChatMessagePanel(std::shared_ptr<userprofile::InboxMessage> message);
  void AcceptButtonTapped() override;
  void CancelButtonTapped() override;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::social
