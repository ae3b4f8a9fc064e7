// The back office's tables.
#include "server/backoffice/Schema.h"

namespace server::backoffice {

// Sets up all tables and indexes in one Execute call. An existing table is left as it is, so a
// column added here does not reach a database that already has that table. No foreign keys are
// declared, so the calls themselves must keep rows of different tables in step, as when a
// reclaimed id loses its save. The primary keys on users, matchmaking and room_members are what
// the ON CONFLICT clauses rely on. Null has a meaning in matchmaking.room_id: the player is still
// waiting. The two message indexes serve reading an inbox and counting a sender's recent messages.
void Schema::Create(storage::Database& database) {
  // kind: the profile type the id registered with (0 guest, 1 social). Secrets are kept only
  // as their SHA-256 (secret_hash).
  database.Execute(
      "CREATE TABLE IF NOT EXISTS users ("
      " user_id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL UNIQUE, kind INTEGER NOT NULL,"
      " name TEXT NOT NULL, country TEXT NOT NULL, culture TEXT NOT NULL, currency INTEGER NOT NULL,"
      " level INTEGER NOT NULL, version DOUBLE PRECISION NOT NULL, device_id TEXT NOT NULL,"
      " bundle_id TEXT NOT NULL, push_token TEXT NOT NULL, last_seen BIGINT NOT NULL,"
      " longitude DOUBLE PRECISION, latitude DOUBLE PRECISION);"
      "CREATE TABLE IF NOT EXISTS saves (user_id TEXT PRIMARY KEY, data BYTEA NOT NULL, saved_at BIGINT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS friends (user_id TEXT NOT NULL, friend_id TEXT NOT NULL,"
      " PRIMARY KEY (user_id, friend_id));"
      "CREATE TABLE IF NOT EXISTS messages (message_id TEXT PRIMARY KEY, seq BIGINT NOT NULL UNIQUE,"
      " to_user TEXT NOT NULL,"
      " from_user TEXT NOT NULL, from_name TEXT NOT NULL, kind INTEGER NOT NULL, payload TEXT NOT NULL,"
      " sent_at BIGINT NOT NULL);"
      "CREATE INDEX IF NOT EXISTS messages_to ON messages (to_user, sent_at);"
      "CREATE INDEX IF NOT EXISTS messages_from ON messages (from_user, sent_at);"
      "CREATE TABLE IF NOT EXISTS matchmaking (user_id TEXT PRIMARY KEY, level INTEGER NOT NULL,"
      " version DOUBLE PRECISION NOT NULL, stage_id INTEGER NOT NULL, flexible INTEGER NOT NULL,"
      " entered_at BIGINT NOT NULL, polled_at BIGINT NOT NULL, room_id TEXT);"
      "CREATE TABLE IF NOT EXISTS rooms (room_id TEXT PRIMARY KEY, owner_id TEXT NOT NULL,"
      " created_at BIGINT NOT NULL, deleted INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS room_members (room_id TEXT NOT NULL, user_id TEXT NOT NULL,"
      " PRIMARY KEY (room_id, user_id))");
}

}  // namespace server::backoffice
