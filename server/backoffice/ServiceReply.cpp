// Replies.
#include "server/backoffice/ServiceReply.h"

namespace server::backoffice {
namespace {

// Builds the replies that back-office calls hand back, each starting from the defaults of status
// 200 and an empty body. Text put into XML goes through the escaper, which replaces the five
// reserved characters one at a time, so "a<b" becomes "a&lt;b". Refused and TooMany build an XML
// "false" first and then replace its status, while BadRequest and NotFound carry a status with no
// body.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

ServiceReply Plain(int status) {
  ServiceReply reply;
  reply.status = status;
  return reply;
}

}  // namespace

// The secret element is left out when the secret is empty, so a reader must not count on it. The
// status stays 200 even when result is false.
ServiceReply ServiceReply::Xml(bool result, const std::string& message, const std::string& secret) {
  ServiceReply reply;
  reply.contentType = "application/xml";
  reply.body = std::string("<response><result>") + (result ? "true" : "false") + "</result><message>" +
               Escaped(message) + "</message>";
  if (!secret.empty()) reply.body += "<secret>" + Escaped(secret) + "</secret>";
  reply.body += "</response>";
  return reply;
}

ServiceReply ServiceReply::Json(const nlohmann::json& value) {
  ServiceReply reply;
  reply.contentType = "application/json";
  // Indent -1 writes the JSON on one line. The replace handler puts U+FFFD in place of invalid
  // UTF-8, where the default handler would throw.
  reply.body = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return reply;
}

ServiceReply ServiceReply::Binary(std::span<const std::uint8_t> bytes) {
  ServiceReply reply;
  reply.contentType = "application/octet-stream";
  reply.body.assign(bytes.begin(), bytes.end());
  return reply;
}

ServiceReply ServiceReply::File(std::string text, std::string type) {
  ServiceReply reply;
  reply.contentType = std::move(type);
  reply.body = std::move(text);
  return reply;
}

ServiceReply ServiceReply::BadRequest() { return Plain(400); }

ServiceReply ServiceReply::Refused() {
  ServiceReply reply = Xml(false, "refused");
  reply.status = 403;
  return reply;
}

ServiceReply ServiceReply::NotFound() { return Plain(404); }

ServiceReply ServiceReply::TooMany(const std::string& reason) {
  ServiceReply reply = Xml(false, reason);
  reply.status = 429;
  return reply;
}

}  // namespace server::backoffice
