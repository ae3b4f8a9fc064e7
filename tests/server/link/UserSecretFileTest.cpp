/*
 * Checks how user secrets are read from text, one user name and hash per line, and how a secret is
 * compared by its hash. Parse and Load give a result that tests false on failure, and a parse
 * error names the line.
 */
#include <gtest/gtest.h>

#include <vector>

#include "server/link/UserSecretFile.h"

namespace server::link {
namespace {

TEST(UserSecretFileTest, ChecksSecretsByTheirHash) {
  // Covers a comment line, an empty line and both line endings; only the two users count towards
  // the size.
  auto file = UserSecretFile::Parse("# users\nann " + UserSecretFile::Hash("s1") + "\r\n\nbob " +
                                    UserSecretFile::Hash("s2") + "\n");
  ASSERT_TRUE(file) << file.Error().message;
  EXPECT_EQ(file->Size(), 2u);
  EXPECT_TRUE(file->Verify("ann", "s1"));
  EXPECT_TRUE(file->Verify("bob", "s2"));
  EXPECT_FALSE(file->Verify("ann", "s2"));
  EXPECT_FALSE(file->Verify("cid", "s1"));
  EXPECT_FALSE(file->Verify("ann", ""));
  // The well-known SHA-256 test value for "abc", in lowercase hex.
  EXPECT_EQ(UserSecretFile::Hash("abc"), "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212");
}

TEST(UserSecretFileTest, RefusesLinesThatDoNotRead) {
  // A missing hash, a short one, an empty name, 64 characters that aren't hex, and an overlong
  // name.
  for (const std::string& text : std::vector<std::string>{"ann\n", "ann 1234\n", " " + UserSecretFile::Hash("x") + "\n",
                                                          "ann " + std::string(64, 'G') + "\n",
                                                          std::string(200, 'a') + " " + UserSecretFile::Hash("x")}) {
    auto file = UserSecretFile::Parse(text);
    ASSERT_FALSE(file) << text;
    EXPECT_NE(file.Error().message.find("line 1"), std::string::npos) << text;
  }
  // The error stands at the first byte of the line, after lines ending in CR LF.
  const std::string good = "ann " + UserSecretFile::Hash("s1") + "\r\n";
  auto third = UserSecretFile::Parse("# users\r\n" + good + "bob 12\n");
  ASSERT_FALSE(third);
  EXPECT_NE(third.Error().message.find("line 3"), std::string::npos) << third.Error().message;
  EXPECT_EQ(third.Error().offset, 9 + good.size());
  EXPECT_FALSE(UserSecretFile::Load("/nonexistent/users"));
}

}  // namespace
}  // namespace server::link
