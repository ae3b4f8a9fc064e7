// The inbox as the player meets it: the unread count, marking messages read, and showing a
// message by its kind (a game-request panel, a chat panel, a gift credited) and the chat-phrase
// panel. Static; Link() is the same as the profile manager's IMessagesManager.
//
// Gifts (kind 6) are paid only when they come from the back office's own sender, with a whole
// amount from 1 to InboxMessage::MAX_GIFT_AMOUNT of coins or diamonds; any other gift is marked
// read without paying, so that it is not offered again. A gift is marked read before it pays, so
// that no path shows it twice.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/interfaces/social/ChatOptionsPanel.h"
#include "vodurozarorezi/userprofile/InboxMessage.h"
#include "vodurozarorezi/userprofile/ProfileManagerServices.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

class MessagesManager {
 public:
  // The back office's sender of gifts (a build setting; no player can hold this id).
  static const std::string SYSTEM_SENDER_ID;

  static std::int32_t GetUnreadMessagesCount();
  // Oldest first; live messages (no date) last.
  static std::vector<std::shared_ptr<userprofile::InboxMessage>> GetUnreadMessages();
  static void MarkMessageAsRead(const std::shared_ptr<userprofile::InboxMessage>& message);
  static void ShowMessage(const std::shared_ptr<userprofile::InboxMessage>& message);
  static void ShowMessageById(const std::string& id);
  // Shows every unread gift.
  static void AutoReadImportantMessage();
  // The newest unread message, when there is one (the mail widget's tap).
  static void ShowNewestUnreadMessage();
  // Opens the chat-phrase panel; nothing while one is open.
  static void ShowNewMessagePanel(const std::string& title, std::int32_t chatOptionsType,
                                  const std::string& chatToPlayerId);
  static const std::shared_ptr<ChatOptionsPanel>& OpenChatOptionsPanel() { return chatOptionsPanel; }
  static void NotifyDecline(const std::string& userId);

  static userprofile::IMessagesManager& Link();
  // Forgets the open chat panel (tests, the end of the run).
  static void Reset();

 private:
  static void CreditGift(const std::shared_ptr<userprofile::InboxMessage>& message);

  static inline std::shared_ptr<ChatOptionsPanel> chatOptionsPanel;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::social
