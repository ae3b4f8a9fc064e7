/*
 * Answers an invitation message: accept hands the message's payload to the OpenInvitation service
 * after a delay, cancel sends a decline message back to the sender. Both paths end in Close, where
 * the base class marks the message read.
 */
#include "vodurozarorezi/hedgewick/interfaces/social/GameRequestPanel.h"

#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/interfaces/social/SocialServices.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

GameRequestPanel::GameRequestPanel(std::shared_ptr<userprofile::InboxMessage> shown)
    : MessagePanelBase(std::move(shown), "GameRequestPanel") {
  SetTexts(message ? message->FromName : "", components::WidgetText::Get("MessagePanelBase.InvitedYou"));
}

void GameRequestPanel::AcceptButtonTapped() {
  if (IsDisposed() || !message) return;
  // The room opens once this panel has gone, so that the two never stand on each other.
  const std::string payload = message->Payload;
  // The call holds its own copy of the payload and no pointer to this panel, so it can still run
  // once the panel is gone.
  auto open = [payload] {
    if (auto& invitation = SocialServices::Current().OpenInvitation) invitation(payload);
  };
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->DelayCall(open, FOLLOW_UP_DELAY_S);
  } else {
    // With no juggler to hold the call, it runs at once, ahead of Close.
    open();
  }
  Close();
}

void GameRequestPanel::CancelButtonTapped() {
  if (IsDisposed() || !message) return;
  const auto& services = SocialServices::Current();
  if (services.SendMessage)
    services.SendMessage(message->FromUserId, userprofile::InboxMessage::TYPE_DECLINE_INVITE, "");
  Close();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::social
