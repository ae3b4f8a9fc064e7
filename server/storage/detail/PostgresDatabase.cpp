// PostgreSQL behind the store.
#include "server/storage/detail/PostgresDatabase.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstring>
#include <memory>

namespace server::storage::detail {
namespace {

// Type oids of the columns the schema uses.
constexpr Oid BOOL = 16, BYTEA = 17, INT8 = 20, INT2 = 21, INT4 = 23, FLOAT4 = 700, FLOAT8 = 701;

// Results come in the binary form: numbers in network order, texts and bytes as they are (a
// save is not turned into hexadecimal text and back).
std::uint64_t BigEndian(const char* bytes, std::size_t size) {
  // Each step moves the earlier bytes up by eight bits: 01 02 gives 1, then 1 * 256 + 2 = 258. The
  // cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the higher
  // bits.
  std::uint64_t value = 0;
  for (std::size_t k = 0; k < size; ++k) value = (value << 8) | static_cast<unsigned char>(bytes[k]);
  return value;
}

// Lets ResultPtr free a result on every way out, also when Fail throws.
struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// Gives the shortest text that reads back as the same double, whatever the locale; 0.1 becomes
// "0.1". The longest such text fits in the buffer.
std::string RealText(double value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : "0";
}

Value Cell(const PGresult* result, int row, int column) {
  // Tested first: a null cell has length 0, and the fixed-width reads below would run past its
  // data.
  if (PQgetisnull(result, row, column)) return std::monostate{};
  const char* data = PQgetvalue(result, row, column);
  const auto length = static_cast<std::size_t>(PQgetlength(result, row, column));
  switch (PQftype(result, column)) {
    // A boolean becomes 1 or 0, so that callers read it with Int as they do on SQLite, which has
    // no boolean kind.
    case BOOL: return std::int64_t{length == 1 && data[0] != 0};
    // Narrowed to the column's own width before it is widened, to keep the sign: FF FE is 65534,
    // then -2 as 16 bits, then -2 as 64 bits.
    case INT2: return static_cast<std::int64_t>(static_cast<std::int16_t>(BigEndian(data, 2)));
    case INT4: return static_cast<std::int64_t>(static_cast<std::int32_t>(BigEndian(data, 4)));
    case INT8: return static_cast<std::int64_t>(BigEndian(data, 8));
    case FLOAT4: {
      const auto bits = static_cast<std::uint32_t>(BigEndian(data, 4));
      float value = 0;
      // Copies the bit pattern into the float; a numeric cast of bits would convert its value
      // instead.
      std::memcpy(&value, &bits, sizeof value);
      return static_cast<double>(value);
    }
    case FLOAT8: {
      const std::uint64_t bits = BigEndian(data, 8);
      double value = 0;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    case BYTEA: return Bytes{std::vector<std::uint8_t>(data, data + length)};
    // Columns of other types also arrive as their raw binary bytes, so only text-like ones are
    // readable here. A query has to cast a numeric, for one, to a type listed above.
    default: return std::string(data, length);  // text
  }
}

}  // namespace

PostgresDatabase::PostgresDatabase(const std::string& connectionString) : connectionString(connectionString) {
  connection = PQconnectdb(connectionString.c_str());
  if (PQstatus(connection) != CONNECTION_OK) Fail("cannot connect");
  // "relation already exists, skipping" and the like are not worth a line on stderr.
  PQsetNoticeProcessor(
      connection, [](void*, const char*) {}, nullptr);
}

PostgresDatabase::~PostgresDatabase() { PQfinish(connection); }

std::unique_ptr<Database> PostgresDatabase::OpenAnother() const {
  return std::make_unique<PostgresDatabase>(connectionString);
}

void PostgresDatabase::Fail(const std::string& what) const {
  // libpq ends its messages with a newline, which the loop below trims.
  std::string message = connection ? PQerrorMessage(connection) : "no connection";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  throw DatabaseError("storage: postgresql: " + what + ": " + message);
}

void PostgresDatabase::Fail(const std::string& what, const PGresult* result) const {
  const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  // There is no result, or no such field in it, when the failure is not a server error, as with a
  // lost connection. The other Fail throws, so primary is not null below.
  if (primary == nullptr) Fail(what);
  throw DatabaseError("storage: postgresql: " + what + ": " + primary);
}

const std::string& PostgresDatabase::Prepared(std::string_view sql) {
  const std::string text(sql);
  // The returned reference stays good while more statements are added: an unordered_map does not
  // move its elements when it grows.
  if (auto found = statements.find(text); found != statements.end()) return found->second;
  // Names run s1, s2 and so on with the size of the map. A text is added only after its prepare
  // succeeded, so a failed one is prepared again at its next use.
  const std::string name = "s" + std::to_string(statements.size() + 1);
  ResultPtr result(PQprepare(connection, name.c_str(), text.c_str(), 0, nullptr));
  if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) Fail("prepare", result.get());
  return statements.emplace(text, name).first->second;
}

std::vector<Row> PostgresDatabase::Query(std::string_view sql, const std::vector<Value>& params) {
  const std::string& name = Prepared(sql);
  // Sized once and not grown afterwards, because values keeps pointers into these strings until
  // the statement has run.
  std::vector<std::string> texts(params.size());
  // A null pointer here is how libpq is told of an SQL NULL, so a null value needs no more work in
  // the loop.
  std::vector<const char*> values(params.size(), nullptr);
  std::vector<int> lengths(params.size(), 0);
  std::vector<int> formats(params.size(), 0);
  for (std::size_t k = 0; k < params.size(); ++k) {
    const Value& v = params[k];
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
      texts[k] = std::to_string(*i);
    } else if (const auto* d = std::get_if<double>(&v)) {
      texts[k] = RealText(*d);
    } else if (const auto* s = std::get_if<std::string>(&v)) {
      texts[k] = *s;
    } else if (const auto* b = std::get_if<Bytes>(&v)) {
      values[k] = reinterpret_cast<const char*>(b->data.data());
      lengths[k] = static_cast<int>(b->data.size());
      formats[k] = 1;  // bytes go as they are, in binary
      // An empty vector may give a null data pointer, which would be stored as NULL; a pointer to
      // "" with length 0 keeps it an empty byte string.
      if (b->data.empty()) values[k] = "";
      continue;
    } else if (const auto* r = std::get_if<BytesRef>(&v)) {
      values[k] = r->data.empty() ? "" : reinterpret_cast<const char*>(r->data.data());
      lengths[k] = static_cast<int>(r->data.size());
      formats[k] = 1;
      continue;
    } else {
      continue;  // null
    }
    // Numbers and strings go in the text format (0), and the server parses them into the type it
    // inferred. For this format libpq reads up to the terminating zero and ignores the length.
    values[k] = texts[k].c_str();
    lengths[k] = static_cast<int>(texts[k].size());
  }
  // The last argument asks for every result column in binary, the form that Cell decodes.
  ResultPtr result(PQexecPrepared(connection, name.c_str(), static_cast<int>(params.size()), values.data(),
                                  lengths.data(), formats.data(), 1));
  const auto status = PQresultStatus(result.get());
  // A write without RETURNING ends as COMMAND_OK with no rows, a select as TUPLES_OK even when it
  // finds nothing.
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail("query", result.get());
  std::vector<Row> rows;
  const int count = PQntuples(result.get());
  const int columns = PQnfields(result.get());
  rows.reserve(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r) {
    std::vector<Value> cells;
    cells.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) cells.push_back(Cell(result.get(), r, c));
    rows.emplace_back(std::move(cells));
  }
  return rows;
}

void PostgresDatabase::Execute(std::string_view sql) {
  const std::string text(sql);
  // PQexec needs zero-terminated text, hence the copy of the view. It takes several statements at
  // once, stops at the first that fails, and returns the last result only.
  ResultPtr result(PQexec(connection, text.c_str()));
  const auto status = PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail("execute", result.get());
}

}  // namespace server::storage::detail
