// A process killed in the middle of saving, again and again: the profile must always load and
// lose at most the change whose save was cut off.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "tests/vodurozarorezi/userprofile/ProfileFakes.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"

namespace vodurozarorezi::userprofile {
namespace {

using hedgewick::save::HedgewickSave;

class UserProfileKillTest : public testing::ProfileFixture {
 protected:
  // The saved counter (the wallet's committed coins), -1 before the first save.
  std::int32_t LoadCounter() {
    auto profile = UserProfile::getInstance();
    auto save = std::dynamic_pointer_cast<HedgewickSave>(profile->UserGameData());
    return save && save->Shop ? save->Shop->TotalCoins : -1;
  }

  // Child: saves an ever higher counter and reports each finished save on the pipe.
  [[noreturn]] void SaveForever(int out) {
    OpenStore();
    auto profile = UserProfile::getInstance();
    auto save = std::dynamic_pointer_cast<HedgewickSave>(profile->UserGameData());
    if (!save) {
      save = HedgewickSave::Create(true);
      profile->SetUserGameData(save);
    }
    for (std::int32_t n = save->Shop->TotalCoins + 1;; ++n) {
      save->Shop->TotalCoins = n;
      profile->AddPlayerToRecentPlayers([n] {
        auto card = std::make_shared<users::UserInfo>();
        card->Id = "p" + std::to_string(n);
        return card;
      }());
      profile->Save();
      if (write(out, &n, sizeof n) != sizeof n) _exit(1);
    }
  }
};

TEST_F(UserProfileKillTest, AKilledSaveLosesAtMostTheLastChange) {
  std::int32_t lastConfirmed = -1;
  for (int round = 0; round < 12; ++round) {
    utils::SharedObjectManager::SetStore(nullptr);
    store.reset();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(fds[1]);
    }
    close(fds[1]);
    // Let a varying number of saves finish, then kill the child wherever it is.
    const int saves = 3 + (round * 7) % 23;
    std::int32_t n = 0;
    for (int i = 0; i < saves && read(fds[0], &n, sizeof n) == sizeof n; ++i) lastConfirmed = n;
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    while (read(fds[0], &n, sizeof n) == sizeof n) lastConfirmed = n;
    close(fds[0]);

    OpenStore();
    Restart();
    const std::int32_t loaded = LoadCounter();
    EXPECT_TRUE(loaded == lastConfirmed || loaded == lastConfirmed + 1)
        << "round " << round << ": loaded " << loaded << ", last finished save " << lastConfirmed;
    ASSERT_NE(Stored<UserProfile>(UserProfile::SO_NAME), nullptr);
    Restart();
  }
}

}  // namespace
}  // namespace vodurozarorezi::userprofile
