// Subject tokens signed with a shared key.
#include <gtest/gtest.h>

#include "platform/codec/SignedToken.h"

namespace {

using platform::codec::SignedToken;

// A fixed current time in milliseconds, handed to Verify as an argument, so expiry is tested
// without reading a clock.
constexpr double NOW = 1.7e12;

TEST(SignedToken, AGoodTokenGivesItsSubjectUntilItExpires) {
  const std::string token = SignedToken::Sign("1234567890", NOW + 60000, "shared-key");
  // ASSERT stops the test on a refusal, because Value() below is read only from a successful
  // result.
  auto claims = SignedToken::Verify(token, "shared-key", NOW);
  ASSERT_TRUE(claims) << claims.Error().message;
  EXPECT_EQ(claims.Value().subject, "1234567890");
  EXPECT_EQ(claims.Value().expiresAtMs, NOW + 60000);
  // The expiry bound is exclusive: a token holds while the time is below its expiry. The token
  // further down, which expires at NOW + 1, is therefore still good at NOW.
  EXPECT_FALSE(SignedToken::Verify(token, "shared-key", NOW + 60000)) << "expired at its expiry";
  // Subjects of any bytes survive the trip, dots included.
  auto odd = SignedToken::Verify(SignedToken::Sign("a.b=c\n", NOW + 1, "k"), "k", NOW);
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd.Value().subject, "a.b=c\n");
}

TEST(SignedToken, ForgedOrMalformedTokensAreRefused) {
  const std::string good = SignedToken::Sign("42", NOW + 60000, "shared-key");
  // The signature follows the last dot, so the cut is made with rfind; the part kept is the
  // subject and the expiry with the dot between them.
  const std::string part = good.substr(0, good.rfind('.'));
  const std::string otherSubject = SignedToken::Sign("43", NOW + 60000, "shared-key");
  std::string flipped = good;
  // A last character of '0' becomes '1' and any other becomes '0', so the result differs from the
  // good token whatever its signature ends with.
  flipped.back() = flipped.back() == '0' ? '1' : '0';
  const std::string cases[] = {
      "",
      "no-dots-at-all",
      part,                                                                            // no signature
      part + ".",                                                                      // empty signature
      flipped,                                                                         // signature changed
      SignedToken::Sign("42", NOW + 60000, "another-key"),                             // signed with another key
      otherSubject.substr(0, otherSubject.rfind('.')) + good.substr(good.rfind('.')),  // subject swapped
      "NDI=.99999999999999999999." + good.substr(good.rfind('.') + 1),                 // expiry overflows
      std::string(SignedToken::MAX_TOKEN_LENGTH + 1, 'a'),
  };
  // EXPECT rather than ASSERT, so one accepted token does not hide the cases after it; the token
  // itself is printed to tell which one it was.
  for (const auto& token : cases) EXPECT_FALSE(SignedToken::Verify(token, "shared-key", NOW)) << token;
  EXPECT_FALSE(SignedToken::Verify(good, "", NOW)) << "no key verifies nothing";
}

}  // namespace
