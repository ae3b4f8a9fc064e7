// The chat phrases: the sets in their order, a phrase without a text, what a payload reads as,
// and the chat panel: a phrase sent, the panel that is already open, and a send without a
// registration.
#include "SocialFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOptions.h"

namespace social_test {
namespace {

using hw::interfaces::social::ChatOptions;
using hw::interfaces::social::ChatOptionsPanel;
using hw::interfaces::social::ChatOptionsType;

// The ids are compared as whole vectors, so a phrase that moves, repeats or goes missing fails its
// set. ALL and the unknown set 7 both give an empty list, not an error.
TEST(ChatOptionsSetsTest, EachSetListsItsPhrasesInDisplayOrder) {
  const struct {
    std::int32_t set;
    std::vector<std::int32_t> ids;
  } cases[] = {
      {ChatOptionsType::HOMESCREEN_INITIATE, {4, 3, 8, 10, 5, 7, 6}},
      {ChatOptionsType::HOMESCREEN_RESPONSE, {0, 1, 2, 5, 7, 8, 10, 6, 9}},
      {ChatOptionsType::HOMESCREEN_INGAME, {20, 21, 22}},
      {ChatOptionsType::ALL, {}},
      {7, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::int32_t> ids;
    for (const auto& option : ChatOptions::GetTextOptions(c.set)) ids.push_back(option.Id);
    EXPECT_EQ(ids, c.ids) << "set " << c.set;
  }
}

// The whole payload has to be a number: "4x" is not read as 4. 99999999999 does not fit in 32 bits
// (the largest is 2147483647), so it gives 0 too. A bad payload and a genuine "0" therefore cannot
// be told apart afterwards.
TEST(ChatOptionsSetsTest, APayloadReadsAsItsWholeNumberElseTheFirstPhrase) {
  const std::pair<const char*, std::int32_t> cases[] = {{"10", 10}, {"0", 0},  {"21", 21},        {"abc", 0},
                                                        {"", 0},    {"4x", 0}, {"99999999999", 0}};
  for (const auto& [payload, id] : cases) EXPECT_EQ(ChatOptions::IdOfPayload(payload), id) << payload;
}

using ChatOptionsTest = SocialTest;

TEST_F(ChatOptionsTest, APhraseShowsItsLanguageTextOrElseItsKey) {
  EXPECT_EQ(ChatOptions::GetMessageStringById(ChatOptions::INVITE_ME), "Invite me.");
  EXPECT_EQ(ChatOptions::GetMessageStringById(ChatOptions::DEFEND_HOUSE), "Defend the house!");
  // Id 23 has no language text, so the caller gets the key built from the id instead of an empty
  // string.
  EXPECT_EQ(ChatOptions::GetMessageStringById(23), "Chat.Option.23");
}

// Follows one phrase from the row to the service call: the panel is opened through the manager,
// the row's button is tapped, and the recorded message, event and close are checked in turn.
TEST_F(ChatOptionsTest, SendingInviteMeSendsKindFourWithItsIdAndCloses) {
  MessagesManager::ShowNewMessagePanel("Chat with Zoe", ChatOptionsType::HOMESCREEN_INITIATE, "2000000002");
  Seconds(0.6);
  auto panel = MessagesManager::OpenChatOptionsPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(Shown<ChatOptionsPanel>(), panel);
  ASSERT_EQ(panel->List()->Rows().size(), 7u);
  // The initiate set begins with id 4, so the first row shows that phrase.
  EXPECT_EQ(panel->List()->Rows()[0]->TextTitle()->Text()->Text(), "Do you want to play now?");
  // A second request while it is open opens nothing.
  MessagesManager::ShowNewMessagePanel("Chat with Bo", ChatOptionsType::HOMESCREEN_RESPONSE, "3");
  // The same pointer shows that the first panel stayed, with its own recipient; the count below
  // shows that no second one was queued.
  EXPECT_EQ(MessagesManager::OpenChatOptionsPanel(), panel);
  EXPECT_EQ(vz::popups::PopUpManager::AllPopUp()->size(), 1u);

  const auto row = panel->List()->Rows()[3];  // "Invite me."
  // The set is {4, 3, 8, 10, ...}, so index 3 holds id 10. The assertion stops the test here if
  // the order changes, before a wrong phrase is sent.
  ASSERT_EQ(row->Option().Id, ChatOptions::INVITE_ME);
  Tap(row->SendButton()->display ? row->SendButton()->display : row->SendButton());
  // The recipient is the id given when the panel was opened, and the payload is the phrase's id as
  // text, which the receiving side turns back into a phrase of its own language.
  EXPECT_EQ(sent, (std::vector<Sent>{{"2000000002", InboxMessage::TYPE_CHAT_WITH_OPTION, "10"}}));
  EXPECT_EQ(events, (std::vector<std::string>{"PlayWithFriends/ChatOptionSent/Chat Option Sent/10"}));
  Seconds(1);
  EXPECT_TRUE(panel->IsDisposed());
  EXPECT_FALSE(MessagesManager::OpenChatOptionsPanel()) << "its close forgets it";
  MessagesManager::ShowNewMessagePanel("Chat with Bo", ChatOptionsType::HOMESCREEN_RESPONSE, "3");
  ASSERT_TRUE(MessagesManager::OpenChatOptionsPanel());
  EXPECT_EQ(MessagesManager::OpenChatOptionsPanel()->List()->Rows().size(), 9u);
}

TEST_F(ChatOptionsTest, WithoutARegistrationNothingIsSentAndThePlayerIsTold) {
  // The service callback reads this flag when it is called, so changing it after SetUp still takes
  // effect.
  registered = false;
  MessagesManager::ShowNewMessagePanel("Chat with Zoe", ChatOptionsType::HOMESCREEN_RESPONSE, "2000000002");
  auto panel = MessagesManager::OpenChatOptionsPanel();
  ASSERT_TRUE(panel);
  // Send is called directly, so no frames have to run first to make a button tappable.
  panel->Send(panel->List()->Rows()[0]->Option());
  EXPECT_TRUE(sent.empty());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "Your message could not be sent. Connect to our servers and try again.");
  Seconds(1);
  // The failed send closes the panel as well; the player has to open it again to retry.
  EXPECT_TRUE(panel->IsDisposed());
}

// Removing every pop-up is a different way out than the panel's own close, and the manager has to
// notice it too. If it went on counting the removed panel as open, each later request would be
// ignored.
TEST_F(ChatOptionsTest, APanelRemovedWithEveryPopUpDoesNotBlockTheNext) {
  MessagesManager::ShowNewMessagePanel("Chat with Zoe", ChatOptionsType::HOMESCREEN_RESPONSE, "2000000002");
  auto first = MessagesManager::OpenChatOptionsPanel();
  ASSERT_TRUE(first);
  vz::popups::PopUpManager::RemoveAllPopUps();
  Seconds(1);
  MessagesManager::ShowNewMessagePanel("Chat with Bo", ChatOptionsType::HOMESCREEN_INITIATE, "3");
  ASSERT_TRUE(MessagesManager::OpenChatOptionsPanel());
  // The test still holds the first panel, so a new one cannot reuse its address and the comparison
  // is meaningful.
  EXPECT_NE(MessagesManager::OpenChatOptionsPanel(), first);
}

}  // namespace
}  // namespace social_test
