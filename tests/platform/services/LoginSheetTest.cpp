// The login sheet's name entry: printable characters up to the limit, no leading blank.
#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "platform/services/local/detail/LoginSheet.h"

using platform::services::local::LoginSheet;

// Types into a login sheet directly, without a login around it, and checks the name it keeps and
// the buttons it offers. Input is filtered one character at a time, and the create action runs
// only once a name has been entered.
TEST(LoginSheet, TypingKeepsAPrintableNameWithinTheLimit) {
  LoginSheet sheet(1280, 720, {"Ann"}, {});
  // The blank is refused because nothing precedes it; tab and DEL (0x7f) are not printable.
  for (char c : std::string(" \tJo\x7f")) sheet.Type(c);
  EXPECT_EQ(sheet.TypedName(), "Jo");
  sheet.Backspace();
  sheet.Backspace();
  // The third Backspace meets an already empty name and must leave it empty.
  sheet.Backspace();
  EXPECT_EQ(sheet.TypedName(), "");
  for (int i = 0; i < 30; ++i) sheet.Type('x');
  EXPECT_EQ(sheet.TypedName().size(), LoginSheet::MAX_NAME);
  EXPECT_NE(services_test::FindByName(sheet, "identity0"), nullptr);
  EXPECT_EQ(services_test::FindByName(sheet, "identity1"), nullptr);
}

TEST(LoginSheet, CreateWithAnEmptyNameDoesNothing) {
  int created = 0;
  LoginSheet::Actions actions;
  actions.create = [&](const std::string&) { ++created; };
  LoginSheet sheet(1280, 720, {}, actions);
  ASSERT_TRUE(services_test::Press(sheet, "create"));
  EXPECT_EQ(created, 0);
  sheet.Type('A');
  ASSERT_TRUE(services_test::Press(sheet, "create"));
  EXPECT_EQ(created, 1);
}
