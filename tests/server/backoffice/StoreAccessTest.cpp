// The store from many threads: writes that wait together share a commit, a failing one undoes
// only its own and runs nothing after a commit, and reads run while the writer is held.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "server/backoffice/StoreAccess.h"
#include "tests/support/backoffice/ScratchSchema.h"
#include "tests/support/backoffice/ServiceUnderTest.h"

namespace server::backoffice {
namespace {

using support::backoffice::Store;

// Exercises StoreAccess over a one-table database on both stores, through its three entries: Write
// for calls that may share a commit, Read for queries and Alone for work that holds the writer.
// The table's primary key gives the tests a simple way to make a write fail. One test counts
// outcomes after many concurrent writes, the other reads from a second thread while the first is
// still inside Alone.
class StoreAccessTest : public ::testing::TestWithParam<Store> {
 protected:
  void SetUp() override {
    settings.now = [] { return 0.0; };
    std::unique_ptr<storage::Database> db;
    if (GetParam() == Store::Postgresql) {
      schema = std::make_unique<support::backoffice::ScratchSchema>();
      db = storage::Database::Open(schema->Connection(), {});
    } else {
      file = std::filesystem::temp_directory_path() / ("hw-access-" + std::to_string(::getpid()) + ".sqlite");
      for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
      db = storage::Database::Open({}, file);
    }
    // Has to come before the next line, which hands the database over to StoreAccess.
    db->Execute("CREATE TABLE rows (id TEXT PRIMARY KEY)");
    access = std::make_unique<StoreAccess>(std::move(db), settings);
  }
  void TearDown() override {
    // Gives up the database before its schema is dropped or its files are removed.
    access.reset();
    schema.reset();
    if (!file.empty())
      for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  }

  ServiceSettings settings;
  std::unique_ptr<support::backoffice::ScratchSchema> schema;
  std::filesystem::path file;
  std::unique_ptr<StoreAccess> access;
};

TEST_P(StoreAccessTest, WritesFromManyThreadsKeepTheirOwnOutcome) {
  constexpr int THREADS = 8, EACH = 25;
  std::atomic<int> committed{0}, failedHooks{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t) {
    // t is captured by value because the loop goes on changing it. The rest is captured by
    // reference, which holds because every thread is joined before those locals end.
    threads.emplace_back([&, t] {
      for (int k = 0; k < EACH; ++k) {
        // True for k = 4, 9, 14, 19 and 24, so 5 of each thread's 25 writes fail, spread among the
        // good ones.
        const bool fails = k % 5 == 4;
        // Ids such as "3-7" are unique across threads, so the only duplicates are the deliberate
        // ones.
        const std::string id = std::to_string(t) + "-" + std::to_string(k);
        const auto reply = access->Write([&](const ServiceContext& c) {
          // As the calls that write more than once do, in a transaction of its own: a failing one
          // wrote a row and then met a duplicate key.
          c.AfterCommit([&, fails] { ++(fails ? failedHooks : committed); });
          // A write that fails below never reaches Commit, so its first row must not stay.
          storage::Transaction transaction(c.db);
          c.db.Query("INSERT INTO rows (id) VALUES ($1)", {id});
          if (fails) c.db.Query("INSERT INTO rows (id) VALUES ($1)", {id});
          transaction.Commit();
          return ServiceReply::Xml(true);
        });
        EXPECT_EQ(reply.status, fails ? 500 : 200) << id;
      }
    });
  }
  for (auto& t : threads) t.join();
  // 8 * 25 * 4 / 5 = 160. The count is read right after the joins, so the hooks must have run by
  // then.
  EXPECT_EQ(committed, THREADS * EACH * 4 / 5);
  EXPECT_EQ(failedHooks, 0) << "a failed call leaves nothing for after a commit";
  std::int64_t rows = 0;
  access->Read([&](const ServiceContext& c) {
    rows = c.db.Query("SELECT COUNT(*) FROM rows").front().Int(0);
    return ServiceReply();
  });
  EXPECT_EQ(rows, THREADS * EACH * 4 / 5) << "the failed calls' first rows are undone with them";
}

TEST_P(StoreAccessTest, AReadRunsWhileTheWriterIsHeld) {
  std::atomic<bool> read{false};
  access->Alone([&](storage::Database& db) {
    db.Query("INSERT INTO rows (id) VALUES ($1)", {"a"});
    std::thread reader([&] {
      access->Read([&](const ServiceContext& c) {
        read = c.db.Query("SELECT COUNT(*) FROM rows").front().Int(0) == 1;
        return ServiceReply();
      });
    });
    // Joined inside the callback, so the read has to finish while the writer is still held. If
    // Read waited for the writer, this test would hang and not merely fail.
    reader.join();
  });
  EXPECT_TRUE(read);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreAccessTest, ::testing::Values(Store::Sqlite, Store::Postgresql),
                         [](const auto& info) { return support::backoffice::StoreName(info.param); });

}  // namespace
}  // namespace server::backoffice
