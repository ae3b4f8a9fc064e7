/*
 * Shows a received chat phrase and offers a reply. The constructor turns the message's payload
 * into an option id and the id into text; accepting schedules the panel with the response phrases
 * for the sender and closes this one, while cancelling just closes. The follow-up must not depend
 * on this panel, which is closing by the time it runs.
 */
#include "vodurozarorezi/hedgewick/interfaces/social/ChatMessagePanel.h"

#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOptions.h"
#include "vodurozarorezi/hedgewick/interfaces/social/MessagesManager.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

using components::WidgetText;

ChatMessagePanel::ChatMessagePanel(std::shared_ptr<userprofile::InboxMessage> shown)
    : MessagePanelBase(std::move(shown), "ChatMessagePanel") {
  // The parameter was moved into the base, so from here on the inherited message is read; a null
  // one gives an empty name and payload.
  if (acceptButton) acceptButton->UpdateText(WidgetText::Get("MessagePanelBase.Reply.Button"));
  const std::string from = message ? message->FromName : "";
  const std::string payload = message ? message->Payload : "";
  SetTexts(WidgetText::Get("Chat.Format", from), ChatOptions::GetMessageStringById(ChatOptions::IdOfPayload(payload)));
}

void ChatMessagePanel::AcceptButtonTapped() {
  if (IsDisposed() || !message) return;
  const std::string title = WidgetText::Get("MessagesManager.ChatWith", message->FromName);
  const std::string to = message->FromUserId;
  // Title and receiver are captured by value, and this is not, since the call can run after the
  // panel has gone.
  auto reply = [title, to] { MessagesManager::ShowNewMessagePanel(title, ChatOptionsType::HOMESCREEN_RESPONSE, to); };
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->DelayCall(reply, FOLLOW_UP_DELAY_S);
  } else {
    reply();
  }
  Close();
}

void ChatMessagePanel::CancelButtonTapped() { Close(); }

}  // namespace vodurozarorezi::hedgewick::interfaces::social
