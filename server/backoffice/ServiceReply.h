// What a back-office call answers: a status, a content type and a body. The XML form is the one
// the game reads: a root with `result` and `message`, and `secret` for a registration.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/codec/Json.h"

namespace server::backoffice {

struct ServiceReply {
  int status = 200;
  std::string contentType = "text/plain";
  std::string body;

  static ServiceReply Xml(bool result, const std::string& message = {}, const std::string& secret = {});
  static ServiceReply Json(const nlohmann::json& value);
  static ServiceReply Binary(std::span<const std::uint8_t> bytes);
  static ServiceReply File(std::string text, std::string contentType);
  // 400: a value is missing, malformed or too long.
  static ServiceReply BadRequest();
  // 403: the request names a user without that user's secret (or a room it may not touch).
  static ServiceReply Refused();
  static ServiceReply NotFound();
  // 429: the caller sends faster than it may; an XML "false" with the reason.
  static ServiceReply TooMany(const std::string& reason);
};

}  // namespace server::backoffice
