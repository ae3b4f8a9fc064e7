// Reading the user file and checking secrets against it.
#include "server/link/UserSecretFile.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <fstream>
#include <sstream>

namespace server::link {

namespace {

// Reads a text of users with their secret hashes and of rooms with their members, then answers the
// servers' questions from it. Load checks the size and hands the text to Parse, which fills the
// tables line by line and stops at the first line it rejects. Verify hashes the offered secret and
// compares it with the stored hash, so the file never holds the secret itself. Lookups take the
// mutex.
constexpr std::size_t MAX_USER_ID = 128;

// Lowercase only, to match what Hash writes: Verify compares the characters, so an uppercase hash
// could not match.
bool IsHex64(const std::string& s) {
  return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string UserSecretFile::Hash(const std::string& secret) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest);
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : digest) {
    // High half first: the byte 0x0A becomes "0a", so a digest always gives 64 characters.
    out += HEX[b >> 4];
    out += HEX[b & 0xF];
  }
  return out;
}

platform::core::Result<UserSecretFile> UserSecretFile::Load(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked before reading, so an oversized file is not loaded into memory.
  if (ec || size > MAX_FILE_BYTES) return platform::core::Error{"cannot read " + path.string(), 0};
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

platform::core::Result<UserSecretFile> UserSecretFile::Parse(const std::string& text) {
  UserSecretFile file;
  std::istringstream lines(text);
  std::string line;
  std::size_t next = 0;  // where the next line starts
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::size_t lineStart = next;
    // Taken before the '\r' is cut, so offsets count it: after "# a\r\n" the next line starts at
    // 5.
    next += line.size() + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // This prefix wins over the user form, so a user id of "room" cannot be listed.
    if (line.rfind("room ", 0) == 0) {
      std::istringstream words(line.substr(5));
      std::string room, user;
      words >> room;
      bool any = false;
      while (words >> user) {
        if (user.size() > MAX_USER_ID) break;
        file.members.emplace(room, user);
        any = true;
      }
      if (!room.empty() && any && words.eof()) continue;
      return platform::core::Error{"line " + std::to_string(number) + " is not \"room <room id> <user id>...\"",
                                   lineStart};
    }
    const auto space = line.find(' ');
    const std::string id = line.substr(0, space);
    // All that follows the first space is the hash, so a trailing space or third word fails
    // IsHex64; without a space the hash is empty and fails too.
    const std::string hash = space == std::string::npos ? "" : line.substr(space + 1);
    if (id.empty() || id.size() > MAX_USER_ID || !IsHex64(hash)) {
      return platform::core::Error{"line " + std::to_string(number) + " is not \"<user id> <sha-256 hex>\"", lineStart};
    }
    // A repeated user id keeps the hash of its last line.
    file.hashes[id] = hash;
  }
  return file;
}

bool UserSecretFile::IsRoomMember(const std::string& roomId, const std::string& userId) {
  std::lock_guard lock(mutex);
  return members.count({roomId, userId}) > 0;
}

bool UserSecretFile::Verify(const std::string& userId, const std::string& secret) {
  std::string expected;
  {
    std::lock_guard lock(mutex);
    const auto it = hashes.find(userId);
    if (it == hashes.end()) return false;
    // Copied, so the hashing below runs without the lock.
    expected = it->second;
  }
  const std::string given = Hash(secret);
  // Takes the same time wherever the hashes differ, so timing does not tell how much matched; both
  // sides are 64 characters.
  return CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

}  // namespace server::link
