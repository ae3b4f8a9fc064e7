// Reading the user file and checking secrets against it.
#include "server/link/UserSecretFile.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <fstream>
#include <sstream>

namespace server::link {

namespace {

constexpr std::size_t MAX_USER_ID = 128;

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
    out += HEX[b >> 4];
    out += HEX[b & 0xF];
  }
  return out;
}

std::optional<UserSecretFile> UserSecretFile::Load(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > MAX_FILE_BYTES) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

std::optional<UserSecretFile> UserSecretFile::Parse(const std::string& text, std::string& error) {
  UserSecretFile file;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find(' ');
    const std::string id = line.substr(0, space);
    const std::string hash = space == std::string::npos ? "" : line.substr(space + 1);
    if (id.empty() || id.size() > MAX_USER_ID || !IsHex64(hash)) {
      error = "line " + std::to_string(number) + " is not \"<user id> <sha-256 hex>\"";
      return std::nullopt;
    }
    file.hashes[id] = hash;
  }
  return file;
}

bool UserSecretFile::Verify(const std::string& userId, const std::string& secret) {
  std::string expected;
  {
    std::lock_guard lock(mutex);
    const auto it = hashes.find(userId);
    if (it == hashes.end()) return false;
    expected = it->second;
  }
  const std::string given = Hash(secret);
  return CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

}  // namespace server::link
