// Country flags: codes from outside folded or refused, the "XX" fallback, the shared texture
// released at its last holder, and a load that ends after disposal.
#include "PictureFixture.h"
#include "vodurozarorezi/hedgewick/interfaces/components/CountryFlag.h"
#include "vodurozarorezi/hedgewick/interfaces/components/SharedTextures.h"

namespace vodurozarorezi::hedgewick::interfaces::components {
namespace {

// Follows flags from a country code to a shown texture and on to its release. FlagBone gives each
// flag an Avatar armature of its own and keeps the armatures for the length of the test. Files
// load in the background, so the tests run frames with StepUntil before they look at the result.
// The cache entry "flag_" plus the code is what flags of one country share, and SharedTextures
// counts who still uses it.
class CountryFlagTest : public widgets_test::PictureTest {
 protected:
  std::shared_ptr<platform::skeleton::Bone> FlagBone() {
    auto armature = assets::GlobalAsset::GlobalFactory->BuildArmature("Avatar");
    armatures.push_back(armature);
    env.GetStage().AddChild(armature->Display());
    return armature->GetBone("Flag");
  }
  std::vector<std::shared_ptr<platform::skeleton::Armature>> armatures;
};

// The functions tested here are static and need no stage, so this is a plain TEST that runs even
// where the fixture would skip.
TEST(CountryFlagCodes, OutsideCodesAreFoldedOrShownAsUnknown) {
  // A code must be exactly two ASCII letters. "\xC3\xA9" has the right length of two bytes but is
  // a single accented letter in UTF-8, and "d\n" fails on its second character.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"de", "DE"}, {"De", "DE"}, {"US", "US"}, {"", "XX"},         {"X", "XX"},   {"DEU", "XX"},
      {"..", "XX"}, {"/e", "XX"}, {"1a", "XX"}, {"\xC3\xA9", "XX"}, {"d\n", "XX"}, {"xx", "XX"}};
  for (const auto& [given, shown] : cases) {
    EXPECT_EQ(CountryFlag::NormalizedCode(given), shown) << given;
    EXPECT_EQ(CountryFlag::FilePath(CountryFlag::NormalizedCode(given)), "assets/flags/" + shown + ".png");
  }
  EXPECT_EQ(CountryFlag::CacheName("DE"), "flag_DE");
}

TEST_F(CountryFlagTest, LowerCaseCodesLoadTheUpperCaseFileAndUnknownOnesTheXXFlag) {
  CountryFlag german("de", FlagBone());
  CountryFlag missing("QQ", FlagBone());  // two letters, but no such flag file
  CountryFlag empty("", FlagBone());
  StepUntil([&] { return !german.Loading() && !missing.Loading() && !empty.Loading(); });
  EXPECT_TRUE(german.Shown());
  EXPECT_TRUE(cache->GetTexture("flag_DE"));
  EXPECT_TRUE(missing.Shown()) << "a code without a file shows the XX flag";
  // The flag keeps the code it was asked for, and the fallback picture is cached under that code,
  // not under "flag_XX".
  EXPECT_EQ(missing.Code(), "QQ");
  EXPECT_TRUE(cache->GetTexture("flag_QQ"));
  EXPECT_EQ(empty.Code(), "XX");
  EXPECT_TRUE(empty.Shown());
  // The first armature belongs to the German flag, because FlagBone was called for it first.
  EXPECT_FALSE(armatures[0]->GetBone("Flag")->visible) << "the bone's own picture gives way";
  german.Dispose();
  missing.Dispose();
  empty.Dispose();
}

TEST_F(CountryFlagTest, TheSharedTextureGoesWithItsLastHolderOnly) {
  CountryFlag first("FR", FlagBone());
  StepUntil([&] { return !first.Loading(); });
  auto texture = cache->GetTexture("flag_FR");
  ASSERT_TRUE(texture);
  // "fr" folds to "FR" and so finds the entry the first flag has filled; the holder count goes to
  // 2 without another load.
  CountryFlag second("fr", FlagBone());
  EXPECT_FALSE(second.Loading()) << "shown from the cache, no load";
  EXPECT_TRUE(second.Shown());
  EXPECT_EQ(SharedTextures::Users("flag_FR"), 2);
  first.Dispose();
  EXPECT_TRUE(cache->GetTexture("flag_FR"));
  EXPECT_FALSE(texture->IsDisposed()) << "the second flag still shows it";
  second.Dispose();
  // Disposing twice must give up the hold just once. The count has gone from 2 to 1 with the first
  // flag and to 0 with the line above.
  second.Dispose();
  EXPECT_FALSE(cache->GetTexture("flag_FR"));
  EXPECT_TRUE(texture->IsDisposed());
}

TEST_F(CountryFlagTest, TwoLoadsOfOneCountryFillTheCacheOnceAndALoadAfterDisposalShowsNothing) {
  CountryFlag a("IT", FlagBone());
  // No frame runs between the two constructors, so the second flag cannot count on a cached
  // picture. Both must still end up with the same texture object, whichever load finishes first.
  CountryFlag b("IT", FlagBone());
  CountryFlag gone("ES", FlagBone());
  gone.Dispose();
  StepUntil([&] { return !a.Loading() && !b.Loading(); });
  EXPECT_TRUE(a.Shown());
  EXPECT_TRUE(b.Shown());
  EXPECT_EQ(a.Picture().GetImage()->GetTexture(), b.Picture().GetImage()->GetTexture());
  // A disposed flag offers nothing to wait for, so a fixed 20 frames give its load time to end. A
  // late result must neither show nor enter the cache.
  env.Step(20, 16);
  EXPECT_FALSE(gone.Shown());
  EXPECT_FALSE(cache->GetTexture("flag_ES"));
  a.Dispose();
  b.Dispose();
  EXPECT_FALSE(cache->GetTexture("flag_IT"));
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::interfaces::components
