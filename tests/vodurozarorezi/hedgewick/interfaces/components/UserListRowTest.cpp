// The user row: its fields, the guest name, the friend star, one invitation, and the chat.
#include <any>
#include <set>

#include "PictureFixture.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/components/UserListRow.h"
#include "vodurozarorezi/utils/TimeString.h"

namespace vodurozarorezi::hedgewick::interfaces::components {
namespace {

// Exercises one user row against service doubles that work on the fixture's own data. The friend
// callbacks read and change a set of ids, and the chat callback records its arguments as one
// string. Row builds a user with fixed fields and stages its row; TapBone then taps a part of the
// row's armature, so a test can compare the row's state with the set and the records.
class UserListRowTest : public widgets_test::PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    // A skip in the base set-up does not end this function by itself, so it returns before
    // touching the services.
    if (IsSkipped()) return;
    auto& services = ComponentServices::Current();
    services.IsFriend = [this](const std::string& id) { return friends.count(id) > 0; };
    services.AddFriend = [this](const std::shared_ptr<users::UserInfo>& u) { friends.insert(u->Id); };
    services.RemoveFriend = [this](const std::shared_ptr<users::UserInfo>& u) { friends.erase(u->Id); };
    services.ShowNewMessagePanel = [this](const std::string& title, std::int32_t options, const std::string& id) {
      chats.push_back(title + "|" + std::to_string(options) + "|" + id);
    };
  }
  std::shared_ptr<UserListRow> Row(const std::string& id, const std::string& name, double x = 400, double y = 200) {
    auto user = std::make_shared<users::UserInfo>();
    user->Id = id;
    user->Name = name;
    user->Lvl = 12;
    user->Currency = 3400;
    user->Country = "fr";
    user->Registered = true;
    // Three hours before the clock's date, in milliseconds. The cast to an integer keeps to_string
    // from writing decimals.
    user->LastSeen = std::to_string(static_cast<long long>(env.Clock().DateMs() - 3 * 3600 * 1000));
    auto row = std::make_shared<UserListRow>(user);
    row->x = x;
    row->y = y;
    env.GetStage().AddChild(row);
    return row;
  }
  // A tap on the centre of a bone of the row's armature.
  void TapBone(UserListRow& row, const std::string& bone) {
    auto b = row.Armature()->GetBone(bone);
    // A failed ASSERT leaves only this helper; the calling test goes on without the tap.
    ASSERT_TRUE(b && b->Display()) << bone;
    const auto bounds = b->Display()->GetBounds(nullptr);
    env.Tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    env.Step();
  }

  std::set<std::string> friends;
  std::vector<std::string> chats;
};

TEST_F(UserListRowTest, ShowsTheUsersFields) {
  auto row = Row("5", "Ada");
  EXPECT_EQ(row->NameTitle()->Text()->Text(), "Ada");
  EXPECT_EQ(row->LevelTitle()->Text()->Text(), "Lvl 12");
  EXPECT_EQ(row->CurrencyTitle()->Text()->Text(), "3400");
  // The expected text is worked out from the same date as in Row, which holds because no frame is
  // stepped in between.
  EXPECT_EQ(
      row->LastSeenTitle()->Text()->Text(),
      utils::BoneTitle::NoBreakLastWord(utils::TimeString::GetTimeElapsed(env.Clock().DateMs() - 3 * 3600 * 1000)));
  EXPECT_NE(row->LastSeenTitle()->Text()->Text(), "");
  ASSERT_TRUE(row->GetAvatar());
  EXPECT_EQ(row->GetAvatar()->Flag()->Code(), "FR");
  EXPECT_EQ(row->InviteButton()->Text(), "Invite");
  // An empty name makes the row fall back to "Guest" and the id. This row sits 100 lower than the
  // first.
  auto guest = Row("889", "", 400, 300);
  EXPECT_EQ(guest->NameTitle()->Text()->Text(), "Guest889");
  row->Dispose();
  guest->Dispose();
}

TEST_F(UserListRowTest, TheStarAddsAndRemovesTheFriend) {
  auto row = Row("5", "Ada");
  EXPECT_FALSE(row->Starred());
  // The bone to tap depends on the state: StarOff while the user is no friend, StarOn once he is.
  TapBone(*row, "StarOff");
  EXPECT_TRUE(row->Starred());
  EXPECT_EQ(friends.count("5"), 1u);
  // Row sets Registered to true, so the false here comes from the tap on the star.
  EXPECT_FALSE(row->User()->Registered) << "a friend added by hand is not a registered one";
  TapBone(*row, "StarOn");
  EXPECT_FALSE(row->Starred());
  EXPECT_EQ(friends.count("5"), 0u);
  row->Dispose();

  // The id is in the set before the row exists, so the star must be on without a tap.
  friends.insert("6");
  auto known = Row("6", "Bo");
  EXPECT_TRUE(known->Starred());
  known->Dispose();
}

TEST_F(UserListRowTest, TheInviteButtonSendsTheUserOnceAndTheChatOpensWithTheName) {
  auto row = Row("5", "Ada");
  std::vector<std::shared_ptr<users::UserInfo>> invited;
  row->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event& e) {
    // The cast must name the exact type stored in the event, a shared pointer to UserInfo;
    // any_cast throws on another.
    invited.push_back(std::any_cast<std::shared_ptr<users::UserInfo>>(e.params));
  });
  // Measured once, before the first tap, so both taps hit the same spot whatever the button does
  // after the first.
  const auto bounds = row->InviteButton()->GetBounds(nullptr);
  for (int i = 0; i < 2; ++i) {
    env.Tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    env.Step();
  }
  // Two taps but one event. ASSERT also guards the access to invited[0] below.
  ASSERT_EQ(invited.size(), 1u);
  // Compares pointers: the event carries the row's own user object, not a copy.
  EXPECT_EQ(invited[0], row->User());
  EXPECT_TRUE(chats.empty()) << "an invitation opens no chat";
  TapBone(*row, "SendMessage");
  EXPECT_EQ(chats, (std::vector<std::string>{"Chat with Ada|0|5"}));
  row->Dispose();
  EXPECT_EQ(row->Parent(), nullptr);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::components
