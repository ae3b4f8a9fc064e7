// The store on SQLite and on PostgreSQL: the same SQL gives the same values back, values never
// become SQL, and transactions hold or roll back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <limits>

#include "server/storage/Database.h"
#include "tests/support/backoffice/ScratchSchema.h"
#include "tests/support/backoffice/ServiceUnderTest.h"

namespace server::storage {
namespace {

using support::backoffice::Store;

// Each test runs once per store, on a fresh table named things. Only the member for the chosen
// store is filled: schema for PostgreSQL, file for SQLite.
class DatabaseTest : public ::testing::TestWithParam<Store> {
 protected:
  void SetUp() override {
    if (GetParam() == Store::Postgresql) {
      schema = std::make_unique<support::backoffice::ScratchSchema>();
      db = Database::Open(schema->Connection(), {});
    } else {
      // The process id keeps test processes running at the same time off each other's file. A file
      // left by an earlier run is removed, since CREATE TABLE would fail on it.
      file = std::filesystem::temp_directory_path() / ("hw-storage-" + std::to_string(::getpid()) + ".sqlite");
      std::filesystem::remove(file);
      db = Database::Open({}, file);
    }
    db->Execute(
        "CREATE TABLE things (id TEXT PRIMARY KEY, n BIGINT, r DOUBLE PRECISION, t TEXT, b BYTEA, small INTEGER)");
  }
  void TearDown() override {
    // The connection closes first, before the schema it works in and the files it holds open are
    // removed.
    db.reset();
    schema.reset();
    // The path stays empty on PostgreSQL. The suffixes are the side files of SQLite's write-ahead
    // log; removing one that doesn't exist is no error.
    if (!file.empty())
      for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  }

  std::size_t Count() { return static_cast<std::size_t>(db->Query("SELECT COUNT(*) FROM things").front().Int(0)); }

  std::unique_ptr<support::backoffice::ScratchSchema> schema;
  std::filesystem::path file;
  std::unique_ptr<Database> db;
};

TEST_P(DatabaseTest, ValuesComeBackAsTheyWentIn) {
  const std::string text = "quote ' \" ; DROP TABLE things; -- Zoë \xE2\x9C\x93";
  // Zero bytes, a quote and a backslash: a blob handled as a C string would end at the first byte,
  // and one pasted into SQL would break its literal.
  const std::vector<std::uint8_t> bytes = {0, 1, 0xff, '\'', 0, '\\', 'x'};
  const struct {
    std::string id;
    Value n, r, t, b;
  } rows[] = {
      {"max", std::numeric_limits<std::int64_t>::max(), 1.5, text, Bytes{bytes}},
      {"min", std::numeric_limits<std::int64_t>::min(), -0.1, std::string(), Bytes{}},
      {"nulls", std::monostate{}, std::monostate{}, std::monostate{}, std::monostate{}},
  };
  for (const auto& row : rows)
    db->Query("INSERT INTO things (id, n, r, t, b, small) VALUES ($1, $2, $3, $4, $5, $6)",
              {row.id, row.n, row.r, row.t, row.b, std::int64_t{7}});
  for (const auto& row : rows) {
    const auto got = db->Query("SELECT n, r, t, b, small FROM things WHERE id = $1", {row.id});
    ASSERT_EQ(got.size(), 1u) << row.id;
    const Row& r = got.front();
    // Index 0 is the null alternative. The row must be left here, because std::get below would
    // throw on it.
    if (row.n.index() == 0) {
      for (std::size_t c = 0; c < 4; ++c) EXPECT_TRUE(r.IsNull(c)) << row.id << " column " << c;
      continue;
    }
    EXPECT_EQ(r.Int(0), std::get<std::int64_t>(row.n)) << row.id;
    EXPECT_EQ(r.Real(1), std::get<double>(row.r)) << row.id;
    EXPECT_EQ(r.Text(2), std::get<std::string>(row.t)) << row.id;
    EXPECT_EQ(r.Blob(3), std::get<Bytes>(row.b).data) << row.id;
    EXPECT_EQ(r.Int(4), 7);
  }
  // A value is only ever compared, never run.
  EXPECT_TRUE(db->Query("SELECT id FROM things WHERE id = $1", {std::string("x' OR '1'='1")}).empty());
  // All three rows are still there, so the DROP TABLE inside the stored text was not run.
  EXPECT_EQ(Count(), 3u);
  // Parameters may come in any order and more than once.
  const auto reordered =
      db->Query("SELECT id FROM things WHERE small = $2 AND (id = $1 OR id = $1)", {"max", std::int64_t{7}});
  // All three rows have small = 7, so the single hit shows that $1 and $2 were bound by number,
  // not by place in the text.
  ASSERT_EQ(reordered.size(), 1u);
  EXPECT_EQ(reordered.front().Text(0), "max");
}

TEST_P(DatabaseTest, ATransactionCommitsOrRollsBackAndAFailureLeavesTheStoreUsable) {
  {
    Transaction transaction(*db);
    db->Query("INSERT INTO things (id) VALUES ($1)", {"kept"});
    transaction.Commit();
  }
  {
    // Leaves the scope without Commit, so the destructor rolls the insert back.
    Transaction transaction(*db);
    db->Query("INSERT INTO things (id) VALUES ($1)", {"dropped"});
  }
  EXPECT_EQ(Count(), 1u);
  try {
    Transaction transaction(*db);
    db->Query("INSERT INTO things (id) VALUES ($1)", {"second"});
    // The exception leaves the scope before Commit, so "second", which went in without error, is
    // undone as well.
    db->Query("INSERT INTO things (id) VALUES ($1)", {"kept"});  // a duplicate key
    transaction.Commit();
    ADD_FAILURE() << "the duplicate went in";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(std::string(e.what()).find("kept"), std::string::npos) << "the message names no value: " << e.what();
  }
  EXPECT_EQ(Count(), 1u);
  EXPECT_THROW(db->Query("SELECT nothing FROM nowhere"), DatabaseError);
  // A normal insert after the failed transaction and the failed query shows that the connection
  // still works.
  db->Query("INSERT INTO things (id) VALUES ($1)", {"after"});
  EXPECT_EQ(Count(), 2u);
}

TEST_P(DatabaseTest, ATransactionInsideAnotherUndoesOnlyItsOwnChanges) {
  {
    Transaction outer(*db);
    db->Query("INSERT INTO things (id) VALUES ($1)", {"outer"});
    try {
      // The failure must be undone at this level alone: PostgreSQL refuses further statements
      // after an error until a rollback, and the outer transaction still has work to do.
      Transaction inner(*db);
      db->Query("INSERT INTO things (id) VALUES ($1)", {"inner"});
      db->Query("INSERT INTO things (id) VALUES ($1)", {"outer"});  // a duplicate key
      inner.Commit();
    } catch (const DatabaseError&) {
      // The inner one is undone; the outer one goes on.
    }
    {
      Transaction kept(*db);
      db->Query("INSERT INTO things (id) VALUES ($1)", {"kept"});
      kept.Commit();
    }
    outer.Commit();
  }
  const auto rows = db->Query("SELECT id FROM things ORDER BY id");
  // "inner" is missing although its own insert succeeded, while "kept", from the second inner
  // transaction, stays.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Text(0), "kept");
  EXPECT_EQ(rows[1].Text(0), "outer");
  // Another connection to the same store sees what was committed.
  EXPECT_EQ(db->OpenAnother()->Query("SELECT COUNT(*) FROM things").front().Int(0), 2);
  {
    Transaction outer(*db);
    // Declared after outer and thus destroyed first, so the two end in nested order.
    Transaction inner(*db);
    db->Query("INSERT INTO things (id) VALUES ($1)", {"gone"});
    inner.Commit();
  }
  EXPECT_EQ(Count(), 2u) << "an inner commit goes with the outer rollback";
}

// The generator names each run after its store, so a failure shows which one it came from.
INSTANTIATE_TEST_SUITE_P(Stores, DatabaseTest, ::testing::Values(Store::Sqlite, Store::Postgresql),
                         [](const auto& info) { return support::backoffice::StoreName(info.param); });

}  // namespace
}  // namespace server::storage
