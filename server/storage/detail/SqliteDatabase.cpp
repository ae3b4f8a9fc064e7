// SQLite behind the store.
#include "server/storage/detail/SqliteDatabase.h"

#include <sqlite3.h>

namespace server::storage::detail {
namespace {

// Resets the statement however the query ends, so the next use starts clean.
struct ResetOnExit {
  // Borrowed from the connection's statement map; it is reset here but not finalised.
  sqlite3_stmt* statement;
  ~ResetOnExit() {
    // A statement left in the middle of its rows would hold its read lock and refuse new bindings.
    sqlite3_reset(statement);
    // A reset keeps the bindings, which would still point at the caller's values; clearing makes
    // them null.
    sqlite3_clear_bindings(statement);
  }
};

// The values outlive the statement's run (the caller holds them until Query returns, and the
// bindings are cleared on the way out), so SQLite need not copy them.
void Bind(sqlite3_stmt* statement, int index, const Value& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    sqlite3_bind_int64(statement, index, *i);
  } else if (const auto* d = std::get_if<double>(&value)) {
    sqlite3_bind_double(statement, index, *d);
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    sqlite3_bind_text(statement, index, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
  } else if (const auto* b = std::get_if<Bytes>(&value)) {
    sqlite3_bind_blob(statement, index, b->data.data(), static_cast<int>(b->data.size()), SQLITE_STATIC);
  } else if (const auto* r = std::get_if<BytesRef>(&value)) {
    sqlite3_bind_blob(statement, index, r->data.data(), static_cast<int>(r->data.size()), SQLITE_STATIC);
  } else {
    sqlite3_bind_null(statement, index);
  }
}

Value Column(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      // The size is asked after the text call, so it counts the bytes of that UTF-8 form. Taking
      // the length from it also keeps a zero byte inside the text.
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
      // A blob of length 0 gives a null pointer, and the empty range then makes an empty vector.
      const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
      return Bytes{std::vector<std::uint8_t>(data, data + size)};
    }
    default: return std::monostate{};
  }
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) : file(file) {
  std::error_code error;
  // A failure to make the folder is not thrown here; it shows when the file inside it cannot be
  // opened.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  // One thread at a time uses a connection (the caller serialises), so SQLite's own mutex is not
  // needed.
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK)
    Fail("cannot open " + file.string());
  // A statement that meets another connection's lock retries for up to 5000 ms before it fails as
  // busy.
  sqlite3_busy_timeout(db, 5000);
  // With WAL, readers on other connections go on while one writes. NORMAL does not sync at each
  // commit: a power cut may lose the latest commits but leaves the file consistent.
  Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
}

SqliteDatabase::~SqliteDatabase() {
  // Finalised before the close, because sqlite3_close refuses a connection that still has
  // statements.
  for (auto& [text, statement] : statements) sqlite3_finalize(statement);
  sqlite3_close(db);
}

std::unique_ptr<Database> SqliteDatabase::OpenAnother() const { return std::make_unique<SqliteDatabase>(file); }

void SqliteDatabase::Fail(const std::string& what) const {
  // The message is that of the latest failed call on the connection, so Fail has to come before
  // any other call on it.
  throw DatabaseError("storage: sqlite: " + what + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

sqlite3_stmt* SqliteDatabase::Prepared(std::string_view sql) {
  const std::string text(sql);
  if (auto found = statements.find(text); found != statements.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  // Compiles only the first statement of the text, which is why Execute sends text with a ";"
  // another way. The persistent flag tells SQLite that the statement will be kept for long.
  if (sqlite3_prepare_v3(db, text.c_str(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                         nullptr) != SQLITE_OK)
    Fail("prepare");
  statements.emplace(text, statement);
  return statement;
}

std::vector<Row> SqliteDatabase::Query(std::string_view sql, const std::vector<Value>& params) {
  sqlite3_stmt* statement = Prepared(sql);
  ResetOnExit reset{statement};
  for (std::size_t k = 0; k < params.size(); ++k) {
    // SQLite treats $1 as a name and numbers parameters by first appearance. In "b = $2 AND a =
    // $1" the name $2 has index 1, so params[0] is looked up as "$1" and bound at index 2.
    const std::string name = "$" + std::to_string(k + 1);
    const int index = sqlite3_bind_parameter_index(statement, name.c_str());
    // More values than placeholders is a mistake in the calling code, so it is a logic_error and
    // not a DatabaseError. A placeholder without a value stays null.
    if (index == 0) throw std::logic_error("storage: the statement has no " + name);
    Bind(statement, index, params[k]);
  }
  std::vector<Row> rows;
  for (;;) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) break;
    // Busy and constraint errors end here; the rows read so far are dropped and the statement is
    // reset on the way out.
    if (step != SQLITE_ROW) Fail("step");
    const int columns = sqlite3_column_count(statement);
    std::vector<Value> values;
    values.reserve(static_cast<std::size_t>(columns));
    // Column copies each cell, since SQLite's pointers are good only until the next step.
    for (int c = 0; c < columns; ++c) values.push_back(Column(statement, c));
    rows.emplace_back(std::move(values));
  }
  return rows;
}

void SqliteDatabase::Execute(std::string_view sql) {
  // One statement (the transaction and savepoint control of every write) runs prepared once.
  if (sql.find(';') == std::string_view::npos) {
    sqlite3_stmt* statement = Prepared(sql);
    ResetOnExit reset{statement};
    const int step = sqlite3_step(statement);
    if (step != SQLITE_DONE && step != SQLITE_ROW) Fail("execute");
    return;
  }
  const std::string text(sql);
  // Runs the statements in order and discards their rows. At an error it stops, and the ones
  // before it have already run.
  if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail("execute");
}

}  // namespace server::storage::detail
