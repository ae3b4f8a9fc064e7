// A user store read from a file, for the servers when they run on their own: one user a line,
// "<user id> <SHA-256 of the secret in hexadecimal>", and one room a line, "room <room id>
// <user id>..." with the users the room server may seat in it (none for a room not listed). Only
// the hashes are kept; a secret is checked by its hash in constant time.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/core/Result.h"
#include "server/link/IUserSecrets.h"

namespace server::link {

class UserSecretFile : public IUserSecrets {
 public:
  static constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;

  // An error when the file cannot be read or a line does not read (at the line's first byte).
  static platform::core::Result<UserSecretFile> Load(const std::filesystem::path& path);
  static platform::core::Result<UserSecretFile> Parse(const std::string& text);

  UserSecretFile(const UserSecretFile& other) : hashes(other.hashes), members(other.members) {}

  bool Verify(const std::string& userId, const std::string& secret) override;
  bool IsRoomMember(const std::string& roomId, const std::string& userId) override;
  std::size_t Size() const { return hashes.size(); }

  // The hexadecimal SHA-256 of a text (what a line holds for a secret).
  static std::string Hash(const std::string& secret);

 private:
  UserSecretFile() = default;

  std::mutex mutex;
  std::map<std::string, std::string> hashes;
  std::set<std::pair<std::string, std::string>> members;  // (room id, user id)
};

}  // namespace server::link
