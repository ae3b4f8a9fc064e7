/*
 * Works on the profile's inbox: it counts and sorts the unread messages, marks them read, and
 * shows each one by its type as a panel, a ticker line or a credited gift. The flow runs through
 * ShowMessage, which the other show methods for inbox messages call, and through
 * MarkMessageAsRead, which saves the profile and refreshes the inbox widget. The screens and the
 * wallet are reached through the hooks in SocialServices, which are tested before use because they
 * may be unset. The chat-phrase panel stands apart, with one shared pointer that keeps a second
 * from opening.
 */
#include "vodurozarorezi/hedgewick/interfaces/social/MessagesManager.h"

#include "platform/core/Trace.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/interfaces/social/ChatMessagePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/social/GameRequestPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/social/SocialServices.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileType.h"

#ifndef HW_GIFT_SENDER_ID
// A value defined by the build takes the place of this one.
#define HW_GIFT_SENDER_ID "system:hedgewick"
#endif

namespace vodurozarorezi::hedgewick::interfaces::social {

using userprofile::InboxMessage;
using userprofile::UserProfile;

const std::string MessagesManager::SYSTEM_SENDER_ID = HW_GIFT_SENDER_ID;

namespace {

// The list is returned by value but its messages are shared: a loop over it keeps its own list,
// while setting Read on an entry changes the message itself. Without a profile it is empty.
std::vector<std::shared_ptr<InboxMessage>> Inbox() {
  if (!UserProfile::HasInstance()) return {};
  return UserProfile::getInstance()->InboxMessages();
}

// An unset hook counts as not ready.
bool HomescreenReady() {
  const auto& ready = SocialServices::Current().IsHomescreenReady;
  return ready && ready();
}

std::shared_ptr<popups::PopUpOptions> MessagePanelOptions() {
  auto options = settings::StaticSettings::GetStandardPopupOptions();
  options->Modal = false;
  options->PrivateModeal = true;
  return options;
}

// The same as the static class, for the profile manager.
class ManagerLink : public userprofile::IMessagesManager {
 public:
  void ShowMessage(const std::shared_ptr<InboxMessage>& message) override { MessagesManager::ShowMessage(message); }
  void ShowMessageById(const std::string& id) override { MessagesManager::ShowMessageById(id); }
  std::int32_t GetUnreadMessagesCount() const override { return MessagesManager::GetUnreadMessagesCount(); }
  void NotifyDecline(const std::string& userId) override { MessagesManager::NotifyDecline(userId); }
};

}  // namespace

// The link is made on the first call and lives until the program ends, so callers may keep the
// reference.
userprofile::IMessagesManager& MessagesManager::Link() {
  static ManagerLink link;
  return link;
}

std::int32_t MessagesManager::GetUnreadMessagesCount() {
  std::int32_t count = 0;
  for (const auto& message : Inbox())
    if (message && !message->Read) ++count;
  return count;
}

// Null entries are dropped here, so callers may use each message without a check.
// ShowNewestUnreadMessage relies on the sort order when it takes the last entry.
std::vector<std::shared_ptr<InboxMessage>> MessagesManager::GetUnreadMessages() {
  std::vector<std::shared_ptr<InboxMessage>> unread;
  for (const auto& message : Inbox())
    if (message && !message->Read) unread.push_back(message);
  InboxMessage::SortByDateTime(unread);
  return unread;
}

void MessagesManager::MarkMessageAsRead(const std::shared_ptr<InboxMessage>& message) {
  if (!message) return;
  // Read is set before the save and the count, so both see the new state: with three unread
  // messages, the widget is given 2. CreditGift sets the flag itself and still calls this method
  // for the save and the widget.
  message->Read = true;
  if (UserProfile::HasInstance()) UserProfile::getInstance()->Save(userprofile::SavePriorityType::HIGH);
  const auto& services = SocialServices::Current();
  if (HomescreenReady() && services.UpdateEmailInboxWidget) services.UpdateEmailInboxWidget(GetUnreadMessagesCount());
}

// A message that is already read is passed over, so repeated calls for the same one do nothing.
void MessagesManager::ShowMessage(const std::shared_ptr<InboxMessage>& message) {
  if (!message || message->Read) return;
  switch (message->Type) {
    case InboxMessage::TYPE_GAME_REQUEST:
      if (HomescreenReady()) {
        popups::PopUpManager::AddPopUp(std::make_shared<GameRequestPanel>(message), MessagePanelOptions());
      } else if (const auto& ticker = SocialServices::Current().ShowMailTicker) {
        // The ticker only announces the invitation. The message stays unread, so it can still be
        // shown as a panel later.
        ticker(message->FromName + " " + components::WidgetText::Get("MessagePanelBase.InvitedYou"));
      }
      break;
    case InboxMessage::TYPE_CHAT_WITH_OPTION:
      // Before the home screen is ready a chat message is left untouched and unread.
      if (HomescreenReady())
        popups::PopUpManager::AddPopUp(std::make_shared<ChatMessagePanel>(message), MessagePanelOptions());
      break;
    case InboxMessage::TYPE_SYSTEM_GIFT: CreditGift(message); break;
    // A type with no case here has nothing to show, so it is marked read and leaves the unread
    // count.
    default: MarkMessageAsRead(message); break;
  }
}

void MessagesManager::CreditGift(const std::shared_ptr<InboxMessage>& message) {
  const auto gift = message->ParseGift();
  // Read first: whatever the credit sets off (the mail widget's count, which presents gifts
  // again) finds this one done.
  message->Read = true;
  // This test also guards the lines below, which read the parsed gift and need it to hold a value.
  if (message->FromUserId != SYSTEM_SENDER_ID || !gift) {
    platform::core::Trace("social: a gift that is not the back office's own, or not a valid amount, is not paid");
    MarkMessageAsRead(message);
    return;
  }
  const auto& services = SocialServices::Current();
  // A gift in any currency but coins goes to the diamonds hook. A gift of 50 coins calls
  // CreditCoins with 50 and then shows the coins text with "50" and the coins icon.
  const bool coins = gift->currency == InboxMessage::GIFT_COINS;
  const auto& credit = coins ? services.CreditCoins : services.CreditDiamonds;
  if (credit) credit(gift->amount);
  MarkMessageAsRead(message);
  if (services.ShowMessageBox)
    services.ShowMessageBox(
        components::WidgetText::Get(coins ? "Shop.CoinsReceived" : "Shop.DiamondsReceived",
                                    std::to_string(gift->amount)),
        coins ? panels::base::MessageBox::ICON_TYPE_COINS : panels::base::MessageBox::ICON_TYPE_GEMS);
}

void MessagesManager::ShowMessageById(const std::string& id) {
  if (!UserProfile::HasInstance()) return;
  ShowMessage(UserProfile::getInstance()->GetInboxMessageById(id));
}

void MessagesManager::AutoReadImportantMessage() {
  // The loop runs over its own list, taken before the first gift is paid. If paying one gift leads
  // to another being paid on the way, ShowMessage finds that one read when the loop reaches it and
  // skips it.
  for (const auto& message : GetUnreadMessages())
    if (message->Type == InboxMessage::TYPE_SYSTEM_GIFT) ShowMessage(message);
}

void MessagesManager::ShowNewestUnreadMessage() {
  const auto unread = GetUnreadMessages();
  if (!unread.empty()) ShowMessage(unread.back());
}

void MessagesManager::ShowNewMessagePanel(const std::string& title, std::int32_t chatOptionsType,
                                          const std::string& chatToPlayerId) {
  // A panel removed with every pop-up sends no close; a released one is open no more.
  if (chatOptionsPanel && !chatOptionsPanel->IsDisposed()) return;
  auto panel = std::make_shared<ChatOptionsPanel>(title, chatOptionsType, chatToPlayerId);
  // Stored before the pop-up is added, so a call made while it is being added already finds a
  // panel open.
  chatOptionsPanel = panel;
  panel->AddEventListener(
      events::PopUpEvent::POPUP_CLOSE,
      [raw = panel.get()](platform::core::Event&) {
        if (chatOptionsPanel.get() == raw) chatOptionsPanel.reset();
      },
      0, &chatOptionsPanel);
  auto options = settings::StaticSettings::GetStandardPopupOptions();
  options->PrivateModeal = true;
  popups::PopUpManager::AddPopUp(panel, options);
}

void MessagesManager::NotifyDecline(const std::string& userId) {
  if (auto& notify = SocialServices::Current().NotifyDecline) notify(userId);
}

// Only this class's reference is dropped; the panel is not closed here, and ShowNewMessagePanel
// may then open another.
void MessagesManager::Reset() { chatOptionsPanel.reset(); }

}  // namespace vodurozarorezi::hedgewick::interfaces::social
