// The inbox: the unread messages and their order, each kind routed to its panel, toast or mark,
// the gift rule (only the back office's own sender, once, a valid amount; anything else read
// unpaid), and the two message panels' answers.
#include <cmath>

#include "SocialFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/interfaces/social/ChatMessagePanel.h"
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOptions.h"
#include "vodurozarorezi/hedgewick/interfaces/social/GameRequestPanel.h"

namespace social_test {
namespace {

using hw::interfaces::panels::base::MessageBox;
using hw::interfaces::social::ChatMessagePanel;
using hw::interfaces::social::ChatOptionsType;
using hw::interfaces::social::GameRequestPanel;

using MessagesManagerTest = SocialTest;

// Dates 100, 200 and 300 give b, d, a, and the read message c is left out although its date equals
// d's. The live message has NaN as its date, which compares false with every number, so the
// ordering has to place it explicitly.
TEST_F(MessagesManagerTest, UnreadMessagesComeOldestFirstWithLiveOnesLast) {
  Message("a", 2, "", "1", "A", 300);
  Message("b", 2, "", "1", "A", 100);
  Message("live", 2, "", "1", "A", std::nan(""));
  Message("c", 2, "", "1", "A", 200)->Read = true;
  Message("d", 2, "", "1", "A", 200);
  std::vector<std::string> ids;
  for (const auto& m : MessagesManager::GetUnreadMessages()) ids.push_back(m->Id);
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "d", "a", "live"}));
  EXPECT_EQ(MessagesManager::GetUnreadMessagesCount(), 4);
}

// The home screen's state matters for two kinds here: an invitation falls back to a toast, and a
// chat phrase waits unseen. The kinds in the last four rows have nothing to show and are marked
// read at once, or they would stay in the unread count.
TEST_F(MessagesManagerTest, EachKindGoesToItsPanelItsToastOrItsMark) {
  const struct {
    std::int32_t type;
    bool homeReady;
    const char* panel;  // "game", "chat" or ""
    bool toast;
    bool read;
  } cases[] = {
      {InboxMessage::TYPE_GAME_REQUEST, true, "game", false, false},
      {InboxMessage::TYPE_GAME_REQUEST, false, "", true, false},
      {InboxMessage::TYPE_CHAT_WITH_OPTION, true, "chat", false, false},
      {InboxMessage::TYPE_CHAT_WITH_OPTION, false, "", false, false},
      {InboxMessage::TYPE_UNDEFINED, true, "", false, true},
      {InboxMessage::TYPE_FRIEND_REQUEST, true, "", false, true},
      {InboxMessage::TYPE_PROMOTIONAL, false, "", false, true},
      {InboxMessage::TYPE_CUSTOM_CHAT, true, "", false, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    // The service callback reads this member at each call, so every row can set its own home
    // screen state.
    homeReady = c.homeReady;
    tickers.clear();
    // Each row gets an id of its own, so that no message is taken for one from an earlier row.
    auto message = Message("m" + std::to_string(n++), c.type, "4");
    MessagesManager::ShowMessage(message);
    const std::string label = "kind " + std::to_string(c.type) + (c.homeReady ? " ready" : " not ready");
    const std::string panel = c.panel;
    EXPECT_EQ(Shown<GameRequestPanel>() != nullptr, panel == "game") << label;
    EXPECT_EQ(Shown<ChatMessagePanel>() != nullptr, panel == "chat") << label;
    EXPECT_EQ(tickers, c.toast ? std::vector<std::string>{"Zoe invited you to play"} : std::vector<std::string>{})
        << label;
    EXPECT_EQ(message->Read, c.read) << label;
    vz::popups::PopUpManager::RemoveAllPopUps();
    // Fails only if a message that should be unread has become read, that is, if removing the
    // pop-ups counted as the player's answer.
    EXPECT_FALSE(message->Read && !c.read) << label << ": a removal of every pop-up leaves it unread";
    // A read message is never shown again.
    message->Read = true;
    MessagesManager::ShowMessage(message);
    EXPECT_FALSE(vz::popups::PopUpManager::CurrentPopUp()) << label;
  }
}

// The payload is an amount and a currency, so "50,1" pays 50 coins and "20,2" pays 20 diamonds.
// The cap itself is still paid and one more is not. A refused gift pays nothing at all; it is not
// cut down to the cap.
TEST_F(MessagesManagerTest, AGiftPaysOnlyFromTheSystemSenderOnceAndABadOneEndsReadUnpaid) {
  const std::string cap = std::to_string(InboxMessage::MAX_GIFT_AMOUNT);
  const std::string system = MessagesManager::SYSTEM_SENDER_ID;
  const struct {
    const char* what;
    std::string payload;
    std::string from;
    std::int32_t coins;
    std::int32_t diamonds;
    // A null pointer means that no box may appear, while an empty string means that a box must
    // appear but its text is not compared.
    const char* box;
    std::int32_t icon;
  } cases[] = {
      {"coins", "50,1", system, 50, 0, "You received 50 coins!", MessageBox::ICON_TYPE_COINS},
      {"diamonds", "20,2", system, 0, 20, "You received 20 diamonds!", MessageBox::ICON_TYPE_GEMS},
      {"the cap", cap + ",1", system, InboxMessage::MAX_GIFT_AMOUNT, 0, "", MessageBox::ICON_TYPE_COINS},
      {"from a player", "50,1", "2000000002", 0, 0, nullptr, 0},
      {"over the cap", std::to_string(InboxMessage::MAX_GIFT_AMOUNT + 1) + ",1", system, 0, 0, nullptr, 0},
      {"nothing", "0,1", system, 0, 0, nullptr, 0},
      {"negative", "-5,2", system, 0, 0, nullptr, 0},
      {"another currency", "50,3", system, 0, 0, nullptr, 0},
      {"no currency", "50", system, 0, 0, nullptr, 0},
      {"not a number", "lots,1", system, 0, 0, nullptr, 0},
  };
  int n = 0;
  for (const auto& c : cases) {
    // The credit callbacks add to running totals, so both go back to zero before each row.
    coins = diamonds = 0;
    boxes.clear();
    auto gift = Message("g" + std::to_string(n++), InboxMessage::TYPE_SYSTEM_GIFT, c.payload, c.from, "Hedgewick");
    MessagesManager::ShowMessage(gift);
    // The second showing must change nothing. With "50,1" a double payment would leave 100 in the
    // total, not 50.
    MessagesManager::ShowMessage(gift);
    EXPECT_EQ(coins, c.coins) << c.what;
    EXPECT_EQ(diamonds, c.diamonds) << c.what;
    // Refused gifts end read as well, so they are not tried again on each pass.
    EXPECT_TRUE(gift->Read) << c.what;
    if (c.box == nullptr) {
      EXPECT_TRUE(boxes.empty()) << c.what;
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.what;
      if (*c.box) {
        EXPECT_EQ(boxes[0].first, c.box) << c.what;
      }
      EXPECT_EQ(boxes[0].second, c.icon) << c.what;
    }
  }
}

// The three gifts add up to 10 + 20 = 30 coins and 5 diamonds, with a chat phrase between them by
// date to show that a pass skips what is not a gift and goes on.
TEST_F(MessagesManagerTest, OnePassPaysEveryUnreadGiftOnceEvenWhenTheWidgetAsksAgain) {
  const std::string system = MessagesManager::SYSTEM_SENDER_ID;
  Message("g1", InboxMessage::TYPE_SYSTEM_GIFT, "10,1", system, "Hedgewick", 100);
  Message("chat", InboxMessage::TYPE_CHAT_WITH_OPTION, "3", "2000000002", "Zoe", 150);
  Message("g2", InboxMessage::TYPE_SYSTEM_GIFT, "20,1", system, "Hedgewick", 200);
  Message("g3", InboxMessage::TYPE_SYSTEM_GIFT, "5,2", system, "Hedgewick", 300);
  // The mail widget presents gifts whenever it shows a count above zero, also while a pass runs.
  SocialServices::Current().UpdateEmailInboxWidget = [this](std::int32_t unread) {
    widgetCounts.push_back(unread);
    // This calls back into the manager while a pass may still be running, so a gift already being
    // paid must not be picked up again. The unread chat phrase keeps the count above zero even
    // after the last gift, so the nested calls have to end by themselves.
    if (unread > 0) MessagesManager::AutoReadImportantMessage();
  };
  MessagesManager::AutoReadImportantMessage();
  EXPECT_EQ(coins, 30);
  EXPECT_EQ(diamonds, 5);
  EXPECT_EQ(boxes.size(), 3u);
  EXPECT_EQ(MessagesManager::GetUnreadMessagesCount(), 1) << "the chat phrase waits for its panel";
  EXPECT_FALSE(Shown<ChatMessagePanel>()) << "only gifts are presented";
  EXPECT_EQ(widgetCounts.back(), 1);
}

// Goes through the real button: the inviter gets a decline message with an empty payload, the
// request is marked read, and the mail widget is updated once with the remaining count of 0.
TEST_F(MessagesManagerTest, DecliningAnInvitationTellsTheInviterAndMarksItRead) {
  auto request = Message("r1", InboxMessage::TYPE_GAME_REQUEST, "https://play.test/join/abc12");
  MessagesManager::ShowMessage(request);
  auto panel = Shown<GameRequestPanel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->FromText()->Text()->Text(), "Zoe");
  EXPECT_EQ(panel->MessageText()->Text()->Text(), "invited you to play");
  Seconds(0.6);
  Tap(panel->CancelButton()->display ? panel->CancelButton()->display : panel->CancelButton());
  // The decline is sent in the frame that delivers the tap, without waiting for the panel to
  // close, unlike the link of an accepted invitation.
  EXPECT_EQ(sent, (std::vector<Sent>{{"2000000002", InboxMessage::TYPE_DECLINE_INVITE, ""}}));
  EXPECT_TRUE(request->Read);
  EXPECT_EQ(widgetCounts, (std::vector<std::int32_t>{0}));
  Seconds(1);
  EXPECT_TRUE(panel->IsDisposed());
  EXPECT_TRUE(invitations.empty());
}

// Accepting marks the request read immediately but holds the link back until the panel is gone.
// The link is the message's payload, passed on unchanged.
TEST_F(MessagesManagerTest, AcceptingAnInvitationOpensItsLinkOnceThePanelHasGone) {
  auto request = Message("r1", InboxMessage::TYPE_GAME_REQUEST, "https://play.test/join/abc12");
  MessagesManager::ShowMessageById("R1");  // ids compare ignoring case
  auto panel = Shown<GameRequestPanel>();
  ASSERT_TRUE(panel);
  panel->AcceptButtonTapped();
  EXPECT_TRUE(request->Read);
  EXPECT_TRUE(invitations.empty()) << "not before the panel has gone";
  Seconds(0.6);
  EXPECT_EQ(invitations, (std::vector<std::string>{"https://play.test/join/abc12"}));
  // The inviter gets no message on acceptance; only a decline sends one.
  EXPECT_TRUE(sent.empty());
}

// The payload carries only the phrase id 4, and the panel looks up its text. Replying marks the
// message read, closes this panel and then opens the options panel with the sender as recipient.
TEST_F(MessagesManagerTest, AChatPhraseShowsInThePlayersLanguageAndItsReplyOffersTheResponses) {
  auto chat = Message("c1", InboxMessage::TYPE_CHAT_WITH_OPTION, "4");
  MessagesManager::ShowMessage(chat);
  auto panel = Shown<ChatMessagePanel>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->FromText()->Text()->Text(), "Zoe says:");
  EXPECT_EQ(panel->MessageText()->Text()->Text(), "Do you want to play now?");
  EXPECT_EQ(panel->AcceptButton()->Text(), "Reply");
  panel->AcceptButtonTapped();
  EXPECT_TRUE(chat->Read);
  Seconds(0.6);
  auto reply = MessagesManager::OpenChatOptionsPanel();
  ASSERT_TRUE(reply);
  // The recipient comes from the sender's id, while the name is used just for the title.
  EXPECT_EQ(reply->ChatToPlayerId(), "2000000002");
  EXPECT_EQ(reply->Title()->Text()->Text(), "Chat with Zoe");
  EXPECT_EQ(reply->List()->Rows().size(), 9u) << "the response set";

  // A payload that is no number shows the first phrase.
  auto odd = Message("c2", InboxMessage::TYPE_CHAT_WITH_OPTION, "hello");
  // The reply panel is still up and has to go first, or the next message would not be the current
  // pop-up.
  vz::popups::PopUpManager::RemoveAllPopUps();
  MessagesManager::ShowMessage(odd);
  ASSERT_TRUE(Shown<ChatMessagePanel>());
  // "hello" is read as phrase 0, whose text is "Yes".
  EXPECT_EQ(Shown<ChatMessagePanel>()->MessageText()->Text()->Text(), "Yes");
  Shown<ChatMessagePanel>()->CancelButtonTapped();
  // Cancelling marks a chat message read too; a reply is not needed for that.
  EXPECT_TRUE(odd->Read);
}

// The message dated 200 wins over the one dated 100. Their kinds differ, so the panel's type alone
// already shows which one was opened.
TEST_F(MessagesManagerTest, TheNewestUnreadMessageIsTheOneTheMailWidgetOpens) {
  Message("old", InboxMessage::TYPE_CHAT_WITH_OPTION, "1", "2000000002", "Zoe", 100);
  Message("new", InboxMessage::TYPE_GAME_REQUEST, "https://play.test/join/x1", "2000000003", "Bo", 200);
  MessagesManager::ShowNewestUnreadMessage();
  ASSERT_TRUE(Shown<GameRequestPanel>());
  EXPECT_EQ(Shown<GameRequestPanel>()->Message()->Id, "new");
}

// The link forwards to the same inbox the manager uses. The message is of a kind that is marked
// read once shown, so the count falls from 1 to 0 without a tap.
TEST_F(MessagesManagerTest, TheProfileManagersLinkIsTheManager) {
  auto& link = MessagesManager::Link();
  Message("a", 2, "");
  EXPECT_EQ(link.GetUnreadMessagesCount(), 1);
  link.ShowMessageById("a");
  EXPECT_EQ(link.GetUnreadMessagesCount(), 0);
  link.NotifyDecline("2000000002");
  // The call ends in the service callback, which records the id unchanged.
  EXPECT_EQ(declines, (std::vector<std::string>{"2000000002"}));
}

}  // namespace
}  // namespace social_test
