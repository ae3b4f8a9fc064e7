#include <gtest/gtest.h>

#include <vector>

#include "server/link/UserSecretFile.h"

namespace server::link {
namespace {

TEST(UserSecretFileTest, ChecksSecretsByTheirHash) {
  std::string error;
  auto file = UserSecretFile::Parse(
      "# users\nann " + UserSecretFile::Hash("s1") + "\r\n\nbob " + UserSecretFile::Hash("s2") + "\n", error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->Size(), 2u);
  EXPECT_TRUE(file->Verify("ann", "s1"));
  EXPECT_TRUE(file->Verify("bob", "s2"));
  EXPECT_FALSE(file->Verify("ann", "s2"));
  EXPECT_FALSE(file->Verify("cid", "s1"));
  EXPECT_FALSE(file->Verify("ann", ""));
  EXPECT_EQ(UserSecretFile::Hash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(UserSecretFileTest, RefusesLinesThatDoNotRead) {
  for (const std::string& text : std::vector<std::string>{"ann\n", "ann 1234\n", " " + UserSecretFile::Hash("x") + "\n",
                                                          "ann " + std::string(64, 'G') + "\n",
                                                          std::string(200, 'a') + " " + UserSecretFile::Hash("x")}) {
    std::string error;
    EXPECT_FALSE(UserSecretFile::Parse(text, error)) << text;
    EXPECT_NE(error.find("line 1"), std::string::npos) << text;
  }
  std::string error;
  EXPECT_FALSE(UserSecretFile::Load("/nonexistent/users", error));
}

}  // namespace
}  // namespace server::link
