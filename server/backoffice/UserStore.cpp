// Users and their secrets.
#include "server/backoffice/UserStore.h"

#include "server/backoffice/Credentials.h"

namespace server::backoffice {

// Reads and checks users through the connection of the context it was given. Authenticate starts
// from a user id and compares the presented secret with that row's hash, while Bearer starts from
// the secret and searches for the row by hash. An unknown user comes back as an empty optional or
// false, not as an error.
std::optional<UserRecord> UserStore::Find(const std::string& userId) const {
  const auto rows = context.db.Query("SELECT user_id, secret_hash, kind, name FROM users WHERE user_id = $1", {userId});
  if (rows.empty()) return std::nullopt;
  const auto& row = rows.front();
  return UserRecord{row.Text(0), row.Text(1), static_cast<std::int32_t>(row.Int(2)), row.Text(3)};
}

bool UserStore::Authenticate(const ServiceRequest& request, const std::string& userId) const {
  if (request.bearer.empty() || userId.empty()) return false;
  const auto user = Find(userId);
  return user && Credentials::Matches(request.bearer, user->secretHash);
}

std::optional<std::string> UserStore::Bearer(const ServiceRequest& request) const {
  if (request.bearer.empty()) return std::nullopt;
  // The lookup works only if hashing the same secret gives the same text each time.
  const auto rows =
      context.db.Query("SELECT user_id FROM users WHERE secret_hash = $1", {Credentials::Hash(request.bearer)});
  if (rows.empty()) return std::nullopt;
  return rows.front().Text(0);
}

void UserStore::Touch(const std::string& userId) const {
  context.db.Query("UPDATE users SET last_seen = $1 WHERE user_id = $2", {context.Now(), userId});
}

// Reads seven columns by position, so their order must match CARD_COLUMNS. With first = 2, Id
// comes from column 2 and Type from column 8. LastSeen goes out as a string, unlike the other
// numbers.
nlohmann::json UserStore::Card(const storage::Row& row, std::size_t first) {
  return {{"Id", row.Text(first)},
          {"Name", row.Text(first + 1)},
          {"Country", row.Text(first + 2)},
          {"Currency", row.Int(first + 3)},
          {"LastSeen", std::to_string(row.Int(first + 4))},
          {"Lvl", row.Int(first + 5)},
          {"Type", row.Int(first + 6)}};
}

}  // namespace server::backoffice
