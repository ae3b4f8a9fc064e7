// Avatars: the Facebook picture over the default one, ids of another form kept out of the
// address, two avatars of one user sharing the picture, and the flag.
#include "PictureFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/components/Avatar.h"

namespace vodurozarorezi::hedgewick::interfaces::components {
namespace {

// Builds avatars from made-up user records and watches the fixture's request list to see which of
// them ask for a web picture. Constructing an Avatar may add a request, which stays open until the
// test answers it. The second test answers one and then follows the finished texture through the
// cache as two avatars of the same user come and go.
std::shared_ptr<users::UserInfo> User(const std::string& id, std::int32_t type, const std::string& country = "DE") {
  auto user = std::make_shared<users::UserInfo>();
  user->Id = id;
  user->Type = type;
  user->Country = country;
  return user;
}

using AvatarTest = widgets_test::PictureTest;

TEST_F(AvatarTest, OnlyFacebookUsersWithAnIssuedIdAskForAWebPicture) {
  struct Case {
    std::string id;
    std::int32_t type;
    bool asks;
  };
  // The first case asks; the others each fail one condition: another type, characters that would
  // change the path and query of the address, an empty id, and 40 digits in a row.
  for (const Case& c : std::vector<Case>{{"1234567890", 1, true},
                                         {"1234567890", 0, false},
                                         {"12/../../x?y=1", 1, false},
                                         {"", 1, false},
                                         {std::string(40, '7'), 1, false}}) {
    // The list lives as long as the test, so without clearing it the counts would add up over the
    // cases.
    requests.clear();
    Avatar avatar(User(c.id, c.type));
    EXPECT_EQ(avatar.Picture() != nullptr, c.asks) << c.id;
    EXPECT_EQ(requests.size(), c.asks ? 1u : 0u) << c.id;
    if (c.asks) {
      EXPECT_EQ(requests[0]->url, "http://graph.test/" + c.id + "/picture");
    }
    // No request is answered in this test, so the default picture has to stay visible even for the
    // user who asked.
    EXPECT_TRUE(avatar.Armature()->GetBone("DefaultAvatar")->visible);
    ASSERT_TRUE(avatar.Flag());
    EXPECT_EQ(avatar.Flag()->Code(), "DE");
    avatar.Dispose();
  }
}

TEST_F(AvatarTest, ASecondAvatarOfOneUserTakesThePictureFromTheCacheAndOutlivesTheFirst) {
  auto first = std::make_shared<Avatar>(User("77", 1));
  ASSERT_EQ(requests.size(), 1u);
  // The answer must come before the second avatar is built: it puts the picture where the second
  // one finds it, so the request count stays at 1.
  Answer(*requests[0], true);
  auto second = std::make_shared<Avatar>(User("77", 1));
  EXPECT_EQ(requests.size(), 1u);
  ASSERT_TRUE(second->Picture()->Shown());
  auto texture = second->Picture()->Picture().GetImage()->GetTexture();
  first->Dispose();
  EXPECT_TRUE(second->Picture()->Shown());
  EXPECT_FALSE(texture->IsDisposed());
  second->Dispose();
  EXPECT_EQ(second->Armature(), nullptr);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::components
