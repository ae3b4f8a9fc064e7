// A process killed at random moments while it saves through the profile, again and again: the
// store must always open whole and hold every save that was reported written, and at most the
// one after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>

#include "tests/vodurozarorezi/userprofile/ProfileFakes.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"

namespace vodurozarorezi::userprofile {
namespace {

using hedgewick::save::HedgewickSave;

std::int32_t CoinsOf(const std::shared_ptr<platform::codec::RecordBase>& data) {
  auto save = std::dynamic_pointer_cast<HedgewickSave>(data);
  return save && save->Shop ? save->Shop->TotalCoins : 0;
}

class UserProfileKillTest : public testing::ProfileFixture {
 protected:
  // Child: saves an ever higher counter (the wallet's coins) and reports each save once it is
  // written.
  [[noreturn]] void SaveForever(int out) {
    OpenStore();
    auto profile = UserProfile::getInstance();
    auto save = std::dynamic_pointer_cast<HedgewickSave>(profile->UserGameData());
    if (!save) {
      save = HedgewickSave::Create(true);
      save->Shop->TotalCoins = 0;
      profile->SetUserGameData(save);
    }
    for (std::int32_t n = save->Shop->TotalCoins + 1;; ++n) {
      save->Shop->TotalCoins = n;
      auto card = std::make_shared<users::UserInfo>();
      card->Id = "p" + std::to_string(n);
      profile->AddPlayerToRecentPlayers(card);
      if (!profile->Save().get()) _exit(2);
      if (write(out, &n, sizeof n) != sizeof n) _exit(1);
    }
  }

  std::string IntegrityCheck() {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* check = nullptr;
      sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
      verdict = sqlite3_step(check) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                                                  : sqlite3_errmsg(db);
      sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
  }

  bool AnythingMovedAside() {
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    for (const auto& name : store->Names(utils::SharedObjectManager::COMMON_NAME))
      if (name.find(utils::SharedObjectManager::UNREADABLE_MARK) != std::string::npos) return true;
    return false;
  }
};

TEST_F(UserProfileKillTest, ASaveKilledAtAnyMomentLosesNothingReportedWritten) {
  const unsigned seed = 20261227;  // fixed, so that a failing round comes back
  std::mt19937 random(seed);
  std::int32_t lastReported = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    // No store thread may exist when the process forks.
    Restart();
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
    // A few reported saves, then the kill after a pause that lands anywhere in a save.
    const int saves = std::uniform_int_distribution<int>(0, 4)(random);
    std::int32_t n = 0;
    for (int i = 0; i < saves && read(fds[0], &n, sizeof n) == sizeof n; ++i) lastReported = n;
    usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(random));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);
    while (read(fds[0], &n, sizeof n) == sizeof n) lastReported = n;
    close(fds[0]);

    ASSERT_EQ(IntegrityCheck(), "ok");
    OpenStore();
    EXPECT_FALSE(AnythingMovedAside());
    auto stored = Stored<UserProfile>(UserProfile::SO_NAME);
    if (!stored) {
      EXPECT_EQ(lastReported, 0) << "a reported save is missing";
      continue;
    }
    // The record as stored, before the profile's embedded copy is adopted at the load.
    auto record = Stored<UserProfileData>(UserProfileData::KeyOf(stored->UserId()));
    ASSERT_TRUE(record);
    ASSERT_EQ(UserProfile::Load(), UserProfile::LoadOutcome::Loaded);
    const std::int32_t loaded = CoinsOf(UserProfile::getInstance()->UserGameData());
    EXPECT_TRUE(loaded == lastReported || loaded == lastReported + 1)
        << "loaded " << loaded << ", last reported " << lastReported;
    EXPECT_EQ(CoinsOf(record->GameData), loaded) << "the profile and the record disagree";
    lastReported = loaded;
  }
  EXPECT_GT(lastReported, 60) << "the children saved too little for the test to mean much";
}

}  // namespace
}  // namespace vodurozarorezi::userprofile
