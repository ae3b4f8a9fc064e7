// An invitation to a private room: accept opens the room of the link it carries, cancel tells
// the inviter that the invitation was declined.
#pragma once

#include <memory>

#include "vodurozarorezi/hedgewick/interfaces/social/MessagePanelBase.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

class GameRequestPanel : public MessagePanelBase {
 public:
  explicit GameRequestPanel(std::shared_ptr<userprofile::InboxMessage> message);
  void AcceptButtonTapped() override;
  void CancelButtonTapped() override;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::social
