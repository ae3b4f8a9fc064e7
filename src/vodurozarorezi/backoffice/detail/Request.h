// How every back-office call builds its request and reads its reply: the URL with its
// percent-encoded values, the form's "debug" field, the caller's secret as a bearer header, the
// reply size limit, and the XML and JSON reply forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/core/Result.h"
#include "platform/net/HttpClient.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"

namespace vodurozarorezi::backoffice::detail {

using Done = std::function<void(const platform::net::HttpResponse&)>;

// The base URL and the path, each "{n}" of the path replaced by argument n percent-encoded as a
// query value.
std::string Url(const std::string& path, std::initializer_list<std::string_view> args = {});

struct Options {
  Options(std::string authUserId = {}) : authUserId(std::move(authUserId)) {}

  // The user whose secret goes as "Authorization: Bearer"; none when empty or without a secret.
  std::string authUserId;
  double timeoutMs = ApiSettings::DEFAULT_TIMEOUT;
  std::size_t maxReplyBytes = ApiSettings::MAX_REPLY_BYTES;
  std::vector<std::pair<std::string, std::string>> extraHeaders;
};

// A form POST; "debug" = "false" is added. Done runs once, on the main thread, inside the HTTP
// client's poll (at once with a failure when the app has no HTTP client).
void PostForm(const std::string& url, platform::net::FormFields fields, const Options& options, Done done);
void Get(const std::string& url, const Options& options, Done done);
void PostBytes(const std::string& url, std::vector<std::uint8_t> bytes, const Options& options, Done done);

struct XmlReply {
  bool result = false;  // `result` is exactly "true"
  std::string message;
  std::string secret;
};
// An error for a failed request or a body that is no XML document.
platform::core::Result<XmlReply> ReadXmlReply(const platform::net::HttpResponse& response);

enum class JsonReply { Failed, Empty, List };
// A failed request or a body that is no JSON array is Failed; an empty body is Empty; otherwise
// `entries` gets the array's objects, at most MAX_LIST_ENTRIES.
JsonReply ReadJsonList(const platform::net::HttpResponse& response, std::vector<nlohmann::json>& entries);

// A number as form text: whole numbers without a fraction ("1"), others in their shortest form
// ("1.5"); NaN and infinities as "0".
std::string NumberText(double value);

// A JSON string member, or "" when missing, of another type or longer than maxBytes.
std::string Text(const nlohmann::json& entry, std::string_view key, std::size_t maxBytes = 1024);
// A JSON integer member within the int32 range, else 0.
std::int32_t Integer(const nlohmann::json& entry, std::string_view key);

}  // namespace vodurozarorezi::backoffice::detail
