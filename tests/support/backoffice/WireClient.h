// Another player's device, speaking the back office's HTTP protocol directly (the game's client
// is one user per process): registers a guest and makes calls with its secret.
#pragma once

#include <map>
#include <string>

namespace support::backoffice {

struct WireReply {
  int status = 0;
  std::string body;
  // The text of the XML reply's element (a crude read for tests).
  std::string Element(const std::string& name) const;
};

class WireClient {
 public:
  WireClient(int port, std::string userId) : port(port), userId(std::move(userId)) {}

  // Registers this user as a guest (profile type 0) and keeps its secret; false when refused.
  bool Register(const std::string& nickName = "Wire");
  // Registers this id as a social identity (profile type 1) that the signed token proves, with
  // no bearer, and keeps the new secret; false when refused.
  bool RegisterSocial(const std::string& socialToken, const std::string& nickName = "Wire");
  const std::string& UserId() const { return userId; }
  const std::string& Secret() const { return secret; }
  void SetSecret(std::string value) { secret = std::move(value); }

  // A form POST (userId and debug added) or a GET, with this user's secret as the bearer.
  WireReply Post(const std::string& path, std::map<std::string, std::string> fields) const;
  WireReply Get(const std::string& pathAndQuery) const;
  WireReply PostBytes(const std::string& pathAndQuery, const std::string& bytes) const;

 private:
  bool Register(const std::string& nickName, const char* profileType, const std::string& socialToken);

  int port;
  std::string userId;
  std::string secret;
  std::string socialToken;
};

}  // namespace support::backoffice
