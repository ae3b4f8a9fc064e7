// The promotion file: how it reads, what it may pay, and loading it from the real service.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/vodurozarorezi/backoffice/ClientFixture.h"

namespace vodurozarorezi::backoffice::testing {
namespace {

// Covers a promotion from its XML to the wallet: parsing, the limits on what is paid, and fetching
// the file by application name. Parsing and paying run without a service, while the last test
// starts one of its own over a temporary folder. Paying is checked against both the wallet and the
// profile's save date, because a payment has to be stored in the same call that makes it.
TEST(PromoXmlTest, TheFileReadsAsItsElementsSay) {
  const auto promo = PromoXml::Parse(
      "<anything><id>welcome</id><enabled>TRUE</enabled><value>250,1</value><resources>"
      "<resource id=\"en\">Hello</resource><resource id=\"fr\">Salut</resource><resource id=\"en\">Hi</resource>"
      "</resources></anything>");
  ASSERT_TRUE(promo);
  EXPECT_EQ(promo->Id, "welcome");
  EXPECT_TRUE(promo->Enabled);
  EXPECT_EQ(promo->Value, "250,1");
  // The repeated "en" keeps its last text, so "Hi" replaces "Hello".
  EXPECT_EQ(promo->Resources, (std::map<std::string, std::string>{{"en", "Hi"}, {"fr", "Salut"}}));
  for (const char* word : {"yes", "1", "", "true!"}) {
    const auto other = PromoXml::Parse(std::string("<p><enabled>") + word + "</enabled></p>");
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->Enabled) << word;
    EXPECT_TRUE(other->Resources.empty());
  }
  EXPECT_FALSE(PromoXml::Parse("not xml <"));
}

class PromoPayTest : public ClientFixture, public ::testing::Test {};

TEST_F(PromoPayTest, OnlyAKnownKindOfABoundedAmountIsPaidAndItIsStoredAtOnce) {
  const struct {
    const char* value;
    bool pays;
  } cases[] = {{"250,1", true},   {"5,2", true},    {"250,3", false}, {"0,1", false}, {"-5,1", false},
               {"1001,1", false}, {"2.5,1", false}, {"250", false},   {",1", false},  {"99999999999,2", false}};
  // Ties the table to the limit: 1001 is the first amount beyond it.
  ASSERT_EQ(PromoXml::MAX_AMOUNT, 1000);
  for (const auto& c : cases) {
    PromoXml promo;
    promo.Value = c.value;
    shop::ShopManager wallet;
    // Zero marks the profile as not saved, so a store shows up as the clock's time and a refused
    // value leaves the zero in place.
    profile->CurrentUserProfileData()->LastSaveDate = 0;
    const auto paid = promo.PayTo(wallet);
    EXPECT_EQ(profile->CurrentUserProfileData()->LastSaveDate, paid ? clock->DateMs() : 0) << c.value << ": stored";
    EXPECT_EQ(paid.has_value(), c.pays) << c.value;
    // Adding coins and diamonds covers both kinds with one check: "250,1" must raise the sum by
    // 250, and "250,3" must leave it at 0.
    EXPECT_EQ(wallet.TotalCoins + wallet.TotalDiamonds, paid ? paid->amount : 0) << c.value << ": committed";
    EXPECT_EQ(wallet.TotalCurrentCoins + wallet.TotalCurrentDiamonds, paid ? paid->amount : 0) << c.value;
  }
  EXPECT_FALSE(PromoXml::IsFileName("../secret"));
  EXPECT_FALSE(PromoXml::IsFileName("a/b"));
  EXPECT_FALSE(PromoXml::IsFileName(""));
  EXPECT_TRUE(PromoXml::IsFileName("air.com.vodurozarorezi-hedge_wick"));
}

TEST_P(LiveClientTest, ThePromotionFileIsLoadedAndAMissingOneSendsNothing) {
  // The process id keeps test processes running side by side out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("hw-promo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "app.one.xml") << "<promo><id>w</id><enabled>true</enabled><value>100,1</value></promo>";
  std::ofstream(folder / "empty.xml") << "";
  std::ofstream(folder / "broken.xml") << "<promo><id>";
  support::backoffice::ServiceUnderTest promoService(GetParam(), [&] {
    server::backoffice::ServiceSettings settings;
    settings.promoFolder = folder;
    return settings;
  }());
  // From here the client asks this test's service, which reads the folder above, and not the
  // fixture's.
  ApiSettings::SetBaseHttpPath(promoService.Url());

  PromoXml::GetPromo("app.one", "fr");
  ASSERT_EQ(Settled(), std::vector<std::string>{BackOfficeEvent::PROMO_XML_AVAILABLE});
  const auto& promo = std::any_cast<const PromoXml&>(Last(BackOfficeEvent::PROMO_XML_AVAILABLE)->params);
  EXPECT_TRUE(promo.Enabled);
  EXPECT_EQ(promo.GetBonus()->amount, 100);
  // No file, an empty file and unclosed XML all end the same way, without an event.
  for (const char* appId : {"missing", "empty", "broken"}) {
    PromoXml::GetPromo(appId, "fr");
    EXPECT_TRUE(Settled().empty()) << appId;
  }
  PromoXml::GetPromo("../app.one", "fr");
  EXPECT_EQ(http.PendingCount(), 0u) << "a name of another form is not asked for";
  // Connections are closed while promoService still runs; it is destroyed when the test returns.
  CloseConnections();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vodurozarorezi::backoffice::testing
