// The user list: no rows for no users, rows in order scaled to the width, their taps sent on,
// disposal, and a list of three as drawn.
#include <any>

#include "PictureFixture.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/components/UserList.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::interfaces::components {
namespace {

// Checks the list that turns users into scaled rows inside a scroll container. User and Users
// supply three users with different levels, countries and last visits, one of them nameless. The
// tests follow them from the constructor into rows and container items, then through the events
// the list passes on, to disposal and a drawn picture.
std::shared_ptr<users::UserInfo> User(const std::string& id, const std::string& name, std::int32_t lvl,
                                      const std::string& country, double lastSeen) {
  auto user = std::make_shared<users::UserInfo>();
  user->Id = id;
  user->Name = name;
  user->Lvl = lvl;
  user->Currency = lvl * 250;
  user->Country = country;
  user->LastSeen = std::to_string(static_cast<long long>(lastSeen));
  return user;
}

class UserListTest : public widgets_test::PictureTest {
 protected:
  // Last seen one minute, five hours and three days before the clock's date, so that the elapsed
  // times differ in unit. The currency follows from the level: 12 gives 3000.
  std::vector<std::shared_ptr<users::UserInfo>> Users() {
    const double now = env.Clock().DateMs();
    return {User("1", "Ada", 12, "fr", now - 60000), User("2", "", 3, "br", now - 5 * 3600000.0),
            User("3", "Kenji", 27, "jp", now - 3 * 86400000.0)};
  }
};

TEST_F(UserListTest, NoUsersGiveAnEmptyContainer) {
  UserList list({}, 300);
  ASSERT_TRUE(list.GetScrollContainer());
  EXPECT_EQ(list.GetScrollContainer()->NumItems(), 0);
  EXPECT_TRUE(list.Rows().empty());
}

TEST_F(UserListTest, RowsComeInOrderScaledToTheWidthAndTheirTapsAreSentOn) {
  UserList list(Users(), 300);
  ASSERT_EQ(list.Rows().size(), 3u);
  EXPECT_EQ(list.GetScrollContainer()->NumItems(), 3);
  for (std::size_t i = 0; i < 3; ++i) {
    // The container's items and the list's rows are the same objects in the same order.
    EXPECT_EQ(list.GetScrollContainer()->GetItemAt(static_cast<int>(i)), list.Rows()[i]);
    EXPECT_NEAR(list.Rows()[i]->Width(), 300, 0.01);
    // Equal scales on both axes mean a row is fitted to the width without being distorted.
    EXPECT_EQ(list.Rows()[i]->scaleX, list.Rows()[i]->scaleY);
  }
  // Gaps and paddings of lists follow the device scale (not the home screen's interface scale).
  const auto* layout = list.GetScrollContainer()->GetLayout().get();
  ASSERT_NE(layout, nullptr);
  const double scale = utils::ScaleRatio::getInstance()->Scale;
  // Were the two scales equal, the gap and padding checks below would pass with either one and
  // prove nothing.
  EXPECT_NE(scale, utils::ScaleRatio::getInstance()->InterfaceScale) << "the two scales must differ here";
  EXPECT_DOUBLE_EQ(layout->gap, 10 * scale);
  EXPECT_DOUBLE_EQ(layout->paddingTop, 4 * scale);
  std::vector<std::string> sent;
  list.AddEventListener(events::GenericEvent::OBJECT_TAPPED, [&](platform::core::Event& e) {
    sent.push_back(std::any_cast<std::shared_ptr<users::UserInfo>>(e.params)->Id);
  });
  // Sent straight from the second row, with no tap on the stage, so this tests only the passing
  // on. The list must send its own event with the same user, whose id is "2".
  events::GenericEvent tap(events::GenericEvent::OBJECT_TAPPED, list.Rows()[1]->User());
  list.Rows()[1]->DispatchEvent(tap);
  EXPECT_EQ(sent, (std::vector<std::string>{"2"}));
  // This copy of the pointer keeps the row alive past the list's disposal, so its state can still
  // be asked.
  auto row = list.Rows()[0];
  list.Dispose();
  EXPECT_TRUE(row->IsDisposed());
  EXPECT_EQ(list.GetScrollContainer(), nullptr);
}

TEST_F(UserListTest, AListOfThreeMatchesTheReference) {
  env.AddBackdrop();
  UserList list(Users(), 520);
  auto container = list.GetScrollContainer();
  container->SetSize(560, 300);
  container->x = 120;
  container->y = 20;
  env.GetStage().AddChild(container);
  // The flags load over several frames; the picture is compared only when no row is still waiting
  // for one.
  StepUntil([&] {
    for (const auto& row : list.Rows())
      if (row->GetAvatar()->Flag()->Loading()) return false;
    return true;
  });
  env.Step(2, 16);
  env.ExpectLooksLike("user_list", 100, 0, 600, 300);
  // The container was put on the stage by hand, but it belongs to the list, whose disposal lets go
  // of it.
  list.Dispose();
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::components
