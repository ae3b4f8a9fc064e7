// The bare peer: cpp-httplib's server, sqlite3 or libpq called directly.
#include "bench/server/backoffice/BarePeer.h"

#include <httplib.h>
#include <libpq-fe.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace bench::server::backoffice {
namespace {

// Answers registrations, save uploads and save downloads over HTTP from one of two interchangeable
// stores, SQLite or PostgreSQL. The constructor picks the store, installs the handlers, binds a
// loopback port and starts the listening thread. Each handler takes the one mutex before it
// touches the store, whose connection and prepared statements the pool's threads share.
// Registration returns a random secret and stores its SHA-256 hash; the other calls match the
// hashed bearer token against it before they touch a save. Shutdown stops the server and joins the
// thread before the members are destroyed.
std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  for (std::size_t k = 0; k < size; ++k) {
    out += DIGITS[bytes[k] >> 4];
    out += DIGITS[bytes[k] & 15];
  }
  return out;
}

std::string Sha256(const std::string& text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  return Hex(digest, sizeof digest);
}

// CRYPTO_memcmp takes the same time wherever the texts differ. It reads a.size() bytes from both,
// so the sizes are compared first; two empty hashes do not match.
bool SameHash(const std::string& a, const std::string& b) {
  return a.size() == b.size() && !a.empty() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// One schema text serves both engines: SQLite derives a column affinity from type names it does
// not know, such as BYTEA, and stores a bound blob unchanged. Longitude and latitude may be null
// because the insert leaves them out.
const char* const USERS =
    "CREATE TABLE IF NOT EXISTS users (user_id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL UNIQUE,"
    " kind INTEGER NOT NULL, name TEXT NOT NULL, country TEXT NOT NULL, culture TEXT NOT NULL,"
    " currency INTEGER NOT NULL, level INTEGER NOT NULL, version DOUBLE PRECISION NOT NULL,"
    " device_id TEXT NOT NULL, bundle_id TEXT NOT NULL, push_token TEXT NOT NULL, last_seen BIGINT NOT NULL,"
    " longitude DOUBLE PRECISION, latitude DOUBLE PRECISION)";
const char* const SAVES =
    "CREATE TABLE IF NOT EXISTS saves (user_id TEXT PRIMARY KEY, data BYTEA NOT NULL, saved_at BIGINT NOT NULL)";
// PostgreSQL reads $1 as a position, SQLite as a parameter name that it numbers by first
// appearance. The bind numbers agree in both only while $1, $2 and so on first appear in rising
// order.
const char* const FIND = "SELECT secret_hash FROM users WHERE user_id = $1";
// The literal 0 for kind puts the later placeholders one behind their columns: name is the fourth
// column but $3, last_seen the thirteenth but $12.
const char* const INSERT_USER =
    "INSERT INTO users (user_id, secret_hash, kind, name, country, culture, currency, level, version, device_id,"
    " bundle_id, push_token, last_seen) VALUES ($1, $2, 0, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)";
const char* const UPSERT_SAVE =
    "INSERT INTO saves (user_id, data, saved_at) VALUES ($1, $2, $3)"
    " ON CONFLICT (user_id) DO UPDATE SET data = excluded.data, saved_at = excluded.saved_at";
const char* const READ_SAVE = "SELECT data FROM saves WHERE user_id = $1";
// Eight more than the 64 load clients, since a kept connection holds its pool thread.
constexpr std::size_t PEER_THREADS = 72;

}  // namespace

// One connection, used under the server's one mutex.
class BarePeer::Store {
 public:
  virtual ~Store() = default;
  virtual std::optional<std::string> SecretHash(const std::string& userId) = 0;
  virtual void InsertUser(const httplib::Request& in, const std::string& hash) = 0;
  virtual void Save(const std::string& userId, const std::string& bytes) = 0;
  virtual std::optional<std::string> Read(const std::string& userId) = 0;
};

namespace {

class SqliteStore : public BarePeer::Store {
 public:
  explicit SqliteStore(const std::string& file) {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("peer: cannot open " + file);
    sqlite3_busy_timeout(db, 5000);
    Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    Exec(USERS);
    Exec(SAVES);
    find = Prepare(FIND);
    insertUser = Prepare(INSERT_USER);
    upsertSave = Prepare(UPSERT_SAVE);
    readSave = Prepare(READ_SAVE);
  }
  ~SqliteStore() override {
    // sqlite3_close refuses with SQLITE_BUSY while statements are open, so they are finalized
    // first.
    for (auto* s : {find, insertUser, upsertSave, readSave}) sqlite3_finalize(s);
    sqlite3_close(db);
  }

  std::optional<std::string> SecretHash(const std::string& userId) override {
    // SQLITE_STATIC makes no copy: the caller's string has to outlive the step below.
    sqlite3_bind_text(find, 1, userId.data(), static_cast<int>(userId.size()), SQLITE_STATIC);
    std::optional<std::string> out;
    if (sqlite3_step(find) == SQLITE_ROW)
      out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(find, 0)), sqlite3_column_bytes(find, 0));
    // The text was copied out above because the reset ends the column pointer's life. A statement
    // that returned a row must be reset before it can be bound again.
    sqlite3_reset(find);
    return out;
  }
  void InsertUser(const httplib::Request& in, const std::string& hash) override {
    const std::string texts[] = {in.get_param_value("userId"),   hash,
                                 in.get_param_value("nickName"), "US",
                                 in.get_param_value("culture"),  in.get_param_value("deviceId"),
                                 in.get_param_value("bundleId"), in.get_param_value("tokenId")};
    // Slot for each text above, in the same order: texts[5], the device id, goes to $9. The gaps
    // 6, 7, 8 and 12 are the numbers bound below.
    const int textSlots[] = {1, 2, 3, 4, 5, 9, 10, 11};
    for (int k = 0; k < 8; ++k)
      sqlite3_bind_text(insertUser, textSlots[k], texts[k].data(), static_cast<int>(texts[k].size()), SQLITE_STATIC);
    sqlite3_bind_int64(insertUser, 6, std::atoll(in.get_param_value("currencyCount").c_str()));
    sqlite3_bind_int64(insertUser, 7, std::atoll(in.get_param_value("playerLvl").c_str()));
    sqlite3_bind_double(insertUser, 8, std::atof(in.get_param_value("version").c_str()));
    sqlite3_bind_int64(insertUser, 12, NowMs());
    Step(insertUser);
  }
  void Save(const std::string& userId, const std::string& bytes) override {
    sqlite3_bind_text(upsertSave, 1, userId.data(), static_cast<int>(userId.size()), SQLITE_STATIC);
    sqlite3_bind_blob(upsertSave, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    sqlite3_bind_int64(upsertSave, 3, NowMs());
    Step(upsertSave);
  }
  std::optional<std::string> Read(const std::string& userId) override {
    sqlite3_bind_text(readSave, 1, userId.data(), static_cast<int>(userId.size()), SQLITE_STATIC);
    std::optional<std::string> out;
    if (sqlite3_step(readSave) == SQLITE_ROW)
      out = std::string(static_cast<const char*>(sqlite3_column_blob(readSave, 0)), sqlite3_column_bytes(readSave, 0));
    sqlite3_reset(readSave);
    return out;
  }

 private:
  void Exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("peer: ") + sqlite3_errmsg(db));
  }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("peer: ") + sqlite3_errmsg(db));
    return s;
  }
  // Runs a write to its end. The result is kept while the statement is reset and its bindings,
  // which point into the caller's strings, are cleared, so the statement is reusable even when
  // this throws.
  void Step(sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) throw std::runtime_error(std::string("peer: ") + sqlite3_errmsg(db));
  }

  sqlite3* db = nullptr;
  sqlite3_stmt *find = nullptr, *insertUser = nullptr, *upsertSave = nullptr, *readSave = nullptr;
};

class PostgresStore : public BarePeer::Store {
 public:
  explicit PostgresStore(const std::string& conninfo) : connection(PQconnectdb(conninfo.c_str())) {
    if (PQstatus(connection) != CONNECTION_OK) throw std::runtime_error("peer: cannot connect");
    PQsetNoticeProcessor(
        connection, [](void*, const char*) {}, nullptr);
    Exec(USERS);
    Exec(SAVES);
    Prepare("find", FIND);
    Prepare("insert_user", INSERT_USER);
    Prepare("upsert_save", UPSERT_SAVE);
    Prepare("read_save", READ_SAVE);
  }
  ~PostgresStore() override { PQfinish(connection); }

  std::optional<std::string> SecretHash(const std::string& userId) override {
    const char* values[] = {userId.c_str()};
    PGresult* r = PQexecPrepared(connection, "find", 1, values, nullptr, nullptr, 0);
    std::optional<std::string> out;
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) out = PQgetvalue(r, 0, 0);
    PQclear(r);
    return out;
  }
  void InsertUser(const httplib::Request& in, const std::string& hash) override {
    // In the order of $1 to $12. All go as text and the server converts them to the column types,
    // so the numbers need no parsing here.
    const std::string texts[] = {in.get_param_value("userId"),    hash,
                                 in.get_param_value("nickName"),  "US",
                                 in.get_param_value("culture"),   in.get_param_value("currencyCount"),
                                 in.get_param_value("playerLvl"), in.get_param_value("version"),
                                 in.get_param_value("deviceId"),  in.get_param_value("bundleId"),
                                 in.get_param_value("tokenId"),   std::to_string(NowMs())};
    const char* values[12];
    for (int k = 0; k < 12; ++k) values[k] = texts[k].c_str();
    Check(PQexecPrepared(connection, "insert_user", 12, values, nullptr, nullptr, 0));
  }
  void Save(const std::string& userId, const std::string& bytes) override {
    const std::string at = std::to_string(NowMs());
    const char* values[] = {userId.c_str(), bytes.data(), at.c_str()};
    // Only the save needs a length, as it is sent in binary (format 1); libpq ignores the lengths
    // of text values.
    const int lengths[] = {0, static_cast<int>(bytes.size()), 0};
    const int formats[] = {0, 1, 0};
    Check(PQexecPrepared(connection, "upsert_save", 3, values, lengths, formats, 0));
  }
  std::optional<std::string> Read(const std::string& userId) override {
    const char* values[] = {userId.c_str()};
    // The bytes in binary, as the back office's reader converts them from the text form.
    PGresult* r = PQexecPrepared(connection, "read_save", 1, values, nullptr, nullptr, 1);
    std::optional<std::string> out;
    // The length comes from libpq because the data may hold zero bytes. A failed query gives the
    // same empty result as a missing row.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
      out = std::string(PQgetvalue(r, 0, 0), static_cast<std::size_t>(PQgetlength(r, 0, 0)));
    PQclear(r);
    return out;
  }

 private:
  void Exec(const char* sql) { Check(PQexec(connection, sql)); }
  void Prepare(const char* name, const char* sql) { Check(PQprepare(connection, name, sql, 0, nullptr)); }
  // Takes ownership of the result. The status is read before PQclear frees it; a null result, as
  // libpq gives when out of memory, reads as a fatal error and throws too.
  void Check(PGresult* r) {
    const auto status = PQresultStatus(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw std::runtime_error("peer: a statement failed");
  }

  PGconn* connection;
};

std::string Xml(bool result, const std::string& message, const std::string& secret = {}) {
  std::string out =
      std::string("<response><result>") + (result ? "true" : "false") + "</result><message>" + message + "</message>";
  if (!secret.empty()) out += "<secret>" + secret + "</secret>";
  return out + "</response>";
}

// "Bearer ab12" gives "ab12". A missing header or another scheme gives an empty text, which the
// handlers refuse.
std::string Bearer(const httplib::Request& in) {
  const std::string header = in.get_header_value("Authorization");
  return header.rfind("Bearer ", 0) == 0 ? header.substr(7) : std::string();
}

}  // namespace

BarePeer::BarePeer(const std::string& postgres, const std::string& sqliteFile)
    : http(std::make_unique<httplib::Server>()) {
  if (postgres.empty()) {
    store = std::make_unique<SqliteStore>(sqliteFile);
  } else {
    store = std::make_unique<PostgresStore>(postgres);
  }
  // Held by shared pointer because the handlers, which copy it, outlive this constructor. They
  // refer to the store directly; that works as http is declared after store and so is destroyed
  // first.
  auto mutex = std::make_shared<std::mutex>();
  Store& s = *store;
  http->set_payload_max_length((1u << 20) + 64 * 1024);
  http->set_tcp_nodelay(true);
  // Set as a bare server for this load would be: a thread for each of the 64 clients' kept
  // connections, and no cap on the requests of one connection.
  http->new_task_queue = [] { return new httplib::ThreadPool(PEER_THREADS); };
  http->set_keep_alive_max_count(1000000);
  auto refused = [](httplib::Response& out) {
    out.status = 403;
    out.set_content(Xml(false, "refused"), "application/xml");
  };
  http->Post("/RegisterUser.aspx", [&s, mutex, refused](const httplib::Request& in, httplib::Response& out) {
    const std::string userId = in.get_param_value("userId");
    unsigned char random[32];
    RAND_bytes(random, sizeof random);
    const std::string secret = Hex(random, sizeof random);
    // One lock spans the lookup and the insert, so two requests for the same id cannot both find
    // it free. The secret is drawn before it, outside the time that other requests wait.
    std::lock_guard lock(*mutex);
    if (userId.empty() || s.SecretHash(userId)) return refused(out);
    s.InsertUser(in, Sha256(secret));
    out.set_content(Xml(true, "US", secret), "application/xml");
  });
  http->Post("/SaveGameData.aspx", [&s, mutex, refused](const httplib::Request& in, httplib::Response& out) {
    const std::string userId = in.get_param_value("userId");
    const std::string bearer = Bearer(in);
    std::lock_guard lock(*mutex);
    const auto hash = s.SecretHash(userId);
    // The order matters: *hash is read only once it is known to exist.
    if (!hash || bearer.empty() || !SameHash(Sha256(bearer), *hash)) return refused(out);
    s.Save(userId, in.body);
    out.set_content(Xml(true, ""), "application/xml");
  });
  http->Get("/GetGameData.aspx", [&s, mutex, refused](const httplib::Request& in, httplib::Response& out) {
    const std::string userId = in.get_param_value("userId");
    const std::string bearer = Bearer(in);
    std::lock_guard lock(*mutex);
    const auto hash = s.SecretHash(userId);
    if (!hash || bearer.empty() || !SameHash(Sha256(bearer), *hash)) return refused(out);
    const auto data = s.Read(userId);
    // A known player without a save gets status 200 and the single byte 0x01, not an error.
    out.set_content(data ? *data : std::string(1, '\x01'), "application/octet-stream");
  });
  port = http->bind_to_any_port("127.0.0.1");
  // listen_after_bind blocks until stop, hence the thread. The wait below lets the constructor
  // return only once the server is running, so a client can connect at once.
  thread = std::thread([this] { http->listen_after_bind(); });
  while (!http->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

BarePeer::~BarePeer() {
  // stop makes listen_after_bind return, so the join can end. Destroying a thread that is still
  // joinable would terminate the program.
  http->stop();
  if (thread.joinable()) thread.join();
}

}  // namespace bench::server::backoffice
