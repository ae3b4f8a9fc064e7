// Web pictures: from the cache without a load, a failed load leaving the default picture, two
// loads of one address, and a picture that arrives after disposal.
#include "PictureFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/components/SharedTextures.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WebImage.h"

namespace vodurozarorezi::hedgewick::interfaces::components {
namespace {

// Follows a web picture from its request to the shared texture cache and the bone it replaces.
// PictureBone builds a fresh avatar armature for each picture, and the tests answer the recorded
// requests by hand, so they choose the order, the outcome and the moment of each answer. All
// pictures use one address and therefore one cache name.
class WebImageTest : public widgets_test::PictureTest {
 protected:
  std::shared_ptr<platform::skeleton::Bone> PictureBone() {
    auto armature = assets::GlobalAsset::GlobalFactory->BuildArmature("Avatar");
    // Kept for the whole test, which also lets a test inspect the armature's display afterwards.
    armatures.push_back(armature);
    return armature->GetBone("DefaultAvatar");
  }
  std::vector<std::shared_ptr<platform::skeleton::Armature>> armatures;
  const std::string url = "http://graph.test/42/picture";
};

TEST_F(WebImageTest, ALoadedPictureIsSharedAndServesTheNextOneWithoutALoad) {
  auto bone = PictureBone();
  WebImage first(url, bone);
  // ASSERT, because the lines below index the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->url, url);
  EXPECT_TRUE(bone->visible) << "the default picture shows while loading";
  Answer(*requests[0], true);
  EXPECT_TRUE(first.Shown());
  EXPECT_FALSE(first.Loading());
  EXPECT_FALSE(bone->visible);
  WebImage second(url, PictureBone());
  EXPECT_EQ(requests.size(), 1u) << "no second load";
  EXPECT_TRUE(second.Shown());
  // The second picture still uses the texture, so it stays in the cache; it goes when the last
  // user is disposed.
  first.Dispose();
  EXPECT_TRUE(cache->GetTexture(WebImage::CacheName(url)));
  second.Dispose();
  EXPECT_FALSE(cache->GetTexture(WebImage::CacheName(url)));
}

TEST_F(WebImageTest, AFailedLoadLeavesTheBonesOwnPicture) {
  auto bone = PictureBone();
  WebImage picture(url, bone);
  Answer(*requests[0], false);
  EXPECT_FALSE(picture.Shown());
  EXPECT_FALSE(picture.Loading());
  EXPECT_TRUE(bone->visible);
  // A failure leaves nothing under the cache name, so no later picture can take a broken one from
  // there.
  EXPECT_FALSE(cache->GetTexture(WebImage::CacheName(url)));
}

TEST_F(WebImageTest, OfTwoConcurrentLoadsTheFirstFillsTheCacheAndTheSecondTakesIt) {
  WebImage a(url, PictureBone());
  WebImage b(url, PictureBone());
  ASSERT_EQ(requests.size(), 2u);
  // Answered in reverse order and with different colours: the later request brings red and fills
  // the cache, then the earlier one brings green.
  Answer(*requests[1], true, {255, 0, 0, 255});
  Answer(*requests[0], true, {0, 255, 0, 255});
  ASSERT_TRUE(a.Shown() && b.Shown());
  // One texture for both means the green answer was not used, though its picture still counts as a
  // user, which makes two.
  EXPECT_EQ(a.Picture().GetImage()->GetTexture(), b.Picture().GetImage()->GetTexture());
  EXPECT_EQ(SharedTextures::Users(WebImage::CacheName(url)), 2);
  a.Dispose();
  b.Dispose();
}

TEST_F(WebImageTest, APictureArrivingAfterDisposalIsDropped) {
  auto bone = PictureBone();
  WebImage picture(url, bone);
  picture.Dispose();
  EXPECT_TRUE(requests[0]->cancelled);
  Answer(*requests[0], true);  // a network that answers anyway
  EXPECT_FALSE(picture.Shown());
  EXPECT_TRUE(bone->visible);
  // One child per slot shows that the late answer added no picture to the armature.
  EXPECT_EQ(armatures[0]->Display()->NumChildren(), static_cast<int>(armatures[0]->Slots().size()));
  EXPECT_FALSE(cache->GetTexture(WebImage::CacheName(url)));
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::components
