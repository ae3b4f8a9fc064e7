// A second player on the wire.
#include "tests/support/backoffice/WireClient.h"

#include <httplib.h>

namespace support::backoffice {
namespace {

// Sends one user's requests to the local server over a new HTTP client per call and turns each
// result into a WireReply. Registration stores the secret from the reply, and later calls carry it
// as their bearer. An empty secret or social token adds no header.
httplib::Headers HeadersOf(const std::string& secret, const std::string& socialToken = {}) {
  httplib::Headers headers;
  if (!secret.empty()) headers.emplace("Authorization", "Bearer " + secret);
  if (!socialToken.empty()) headers.emplace("X-Social-Token", socialToken);
  return headers;
}

WireReply ReplyOf(const httplib::Result& result) {
  // With no HTTP response at all, the reply keeps status 0 and an empty body.
  if (!result) return {};
  return {result->status, result->body};
}

}  // namespace

std::string WireReply::Element(const std::string& name) const {
  const std::string open = "<" + name + ">", close = "</" + name + ">";
  // Both searches take the first match in the body, and the opening tag must have no attributes.
  // For "secret" in "<secret>ab</secret>", start is 0, end is 10 and the length is 10 - 0 - 8 = 2,
  // giving "ab".
  const auto start = body.find(open);
  const auto end = body.find(close);
  if (start == std::string::npos || end == std::string::npos || end < start) return {};
  return body.substr(start + open.size(), end - start - open.size());
}

bool WireClient::Register(const std::string& nickName) { return Register(nickName, "0", {}); }

bool WireClient::RegisterSocial(const std::string& token, const std::string& nickName) {
  // Post sends a bearer whenever a secret is held, so the old one is dropped first; it stays
  // dropped if registration is refused.
  secret.clear();
  return Register(nickName, "1", token);
}

bool WireClient::Register(const std::string& nickName, const char* profileType, const std::string& token) {
  // Post reads the token from this member, so it is set just for this request and cleared
  // afterwards to keep it out of later ones.
  socialToken = token;
  const auto reply = Post("/RegisterUser.aspx", {{"bundleId", "app"},
                                                 {"tokenId", ""},
                                                 {"culture", "en"},
                                                 {"currencyCount", "100"},
                                                 {"playerLvl", "3"},
                                                 {"version", "1.5"},
                                                 {"stageId", "1"},
                                                 {"deviceId", "WIRE0001"},
                                                 {"profileType", profileType},
                                                 {"nickName", nickName}});
  socialToken.clear();
  if (reply.status != 200 || reply.Element("result") != "true") return false;
  secret = reply.Element("secret");
  return !secret.empty();
}

WireReply WireClient::Post(const std::string& path, std::map<std::string, std::string> fields) const {
  httplib::Client client("127.0.0.1", port);
  // emplace leaves an existing key alone, so a test can pass its own userId or debug.
  fields.emplace("userId", userId);
  fields.emplace("debug", "false");
  httplib::Params params(fields.begin(), fields.end());
  return ReplyOf(client.Post(path, HeadersOf(secret, socialToken), params));
}

WireReply WireClient::Get(const std::string& pathAndQuery) const {
  httplib::Client client("127.0.0.1", port);
  return ReplyOf(client.Get(pathAndQuery, HeadersOf(secret)));
}

WireReply WireClient::PostBytes(const std::string& pathAndQuery, const std::string& bytes) const {
  httplib::Client client("127.0.0.1", port);
  return ReplyOf(client.Post(pathAndQuery, HeadersOf(secret), bytes, "application/octet-stream"));
}

}  // namespace support::backoffice
