// Back-office requests and replies.
#include "vodurozarorezi/backoffice/detail/Request.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/codec/Json.h"
#include "platform/codec/XmlDocument.h"
#include "platform/core/Trace.h"
#include "platform/net/UrlEncoding.h"
#include "vodurozarorezi/userprofile/UserProfile.h"

namespace vodurozarorezi::backoffice::detail {
namespace {

using platform::net::HttpRequest;
using platform::net::HttpResponse;

// An empty result means the request goes without an Authorization header. That covers an empty
// user id, a run without a profile and a user with no stored secret.
std::string SecretOf(const std::string& userId) {
  if (userId.empty() || !userprofile::UserProfile::HasInstance()) return {};
  return userprofile::UserProfile::getInstance()->BackOfficeSecretFor(userId);
}

// The common end of PostForm, Get and PostBytes: limits, extra headers and the secret are applied
// here, so a new kind of request should pass through it too.
void Send(HttpRequest request, const Options& options, Done done) {
  request.timeoutMs = options.timeoutMs;
  request.maxResponseBytes = options.maxReplyBytes;
  for (const auto& header : options.extraHeaders) request.headers.push_back(header);
  if (const std::string secret = SecretOf(options.authUserId); !secret.empty())
    request.headers.emplace_back("Authorization", "Bearer " + secret);
  auto* client = platform::net::HttpClient::getInstance();
  if (client == nullptr) {
    platform::core::Trace("backoffice: no HTTP client; the request fails");
    HttpResponse failed;
    failed.error = "no HTTP client";
    // The callback runs before Send returns. Callers must therefore have finished their own state
    // changes before they send.
    done(failed);
    return;
  }
  client->Send(std::move(request), std::move(done));
}

}  // namespace

std::string Url(const std::string& path, std::initializer_list<std::string_view> args) {
  std::string out = ApiSettings::BASE_HTTP_PATH();
  out.reserve(out.size() + path.size());
  for (std::size_t k = 0; k < path.size(); ++k) {
    const std::size_t close = path.find('}', k);
    // A placeholder is exactly one digit between braces; "{10}" or a lone "{" is copied as it
    // stands. With the single argument "x", the path "p?a={0}&b={1}" gives "p?a=x&b=", since a
    // missing argument adds nothing.
    if (path[k] == '{' && close != std::string::npos && close == k + 2 && path[k + 1] >= '0' && path[k + 1] <= '9') {
      const auto index = static_cast<std::size_t>(path[k + 1] - '0');
      if (index < args.size()) out += platform::net::UrlEncoding::EncodeComponent(*(args.begin() + index));
      // Moves to the closing brace, and the loop's own step goes past it. Inserted values are
      // never searched for placeholders, as they go to the output and not into the path.
      k = close;
    } else {
      out.push_back(path[k]);
    }
  }
  return out;
}

void PostForm(const std::string& url, platform::net::FormFields fields, const Options& options, Done done) {
  // The fields are taken by value so that this one can be added without changing the caller's
  // list; it must be there before the form is encoded.
  fields.emplace_back("debug", "false");
  HttpRequest request;
  request.method = platform::net::HttpMethod::Post;
  request.url = url;
  request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  const std::string body = platform::net::UrlEncoding::EncodeForm(fields);
  request.body.assign(body.begin(), body.end());
  Send(std::move(request), options, std::move(done));
}

// Sets neither method nor body and leaves them at the defaults of HttpRequest.
void Get(const std::string& url, const Options& options, Done done) {
  HttpRequest request;
  request.url = url;
  Send(std::move(request), options, std::move(done));
}

// Sends the bytes as they are: there is no form, so no "debug" field is added. The vector is moved
// through to the request and not copied.
void PostBytes(const std::string& url, std::vector<std::uint8_t> bytes, const Options& options, Done done) {
  HttpRequest request;
  request.method = platform::net::HttpMethod::Post;
  request.url = url;
  request.headers.emplace_back("Content-type", "application/octet-stream");
  request.body = std::move(bytes);
  Send(std::move(request), options, std::move(done));
}

// An error means there was no readable reply. A refusal by the service is a valid reply with
// result false, so callers check both. "True" or "1" also counts as false.
platform::core::Result<XmlReply> ReadXmlReply(const HttpResponse& response) {
  if (!response.ok) return platform::core::Error{"backoffice: the request failed: " + response.error, 0};
  auto document = platform::codec::XmlDocument::Parse(response.Text());
  if (!document) return document.Error();
  const auto root = document.Value().Root();
  XmlReply reply;
  reply.result = root.Child("result").Text() == "true";
  reply.message = root.Child("message").Text();
  reply.secret = root.Child("secret").Text();
  return reply;
}

JsonReply ReadJsonList(const HttpResponse& response, std::vector<nlohmann::json>& entries) {
  // Cleared before any early return, so a caller that reuses its vector never sees the entries of
  // an earlier reply.
  entries.clear();
  if (!response.ok) return JsonReply::Failed;
  if (response.body.empty()) return JsonReply::Empty;
  auto parsed = platform::codec::Json::Parse(response.Text(), 16);
  if (!parsed || !parsed.Value().is_array()) return JsonReply::Failed;
  for (auto& entry : parsed.Value()) {
    // The limit counts the objects kept, not the positions in the array: numbers, texts or nulls
    // in between are passed over and use up no place.
    if (entries.size() == ApiSettings::MAX_LIST_ENTRIES) break;
    if (entry.is_object()) entries.push_back(std::move(entry));
  }
  return JsonReply::List;
}

std::string NumberText(double value) {
  if (!std::isfinite(value)) return "0";
  // Below 1e15 a whole double is exact and fits int64, so the cast changes nothing; negative zero
  // becomes "0". From there on the shortest form is used, so 2e15 is written as "2e+15".
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<std::int64_t>(value));
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : "0";
}

std::string Text(const nlohmann::json& entry, std::string_view key, std::size_t maxBytes) {
  std::string text = platform::codec::Json::Get(entry, key, "");
  // A text of exactly maxBytes is kept. A longer one is dropped whole, which also avoids cutting a
  // multi-byte character in two.
  return text.size() <= maxBytes ? text : std::string();
}

std::int32_t Integer(const nlohmann::json& entry, std::string_view key) {
  if (!entry.is_object()) return 0;
  const auto it = entry.find(key);
  if (it == entry.end()) return 0;
  constexpr auto LOW = std::numeric_limits<std::int32_t>::min();
  constexpr auto HIGH = std::numeric_limits<std::int32_t>::max();
  // Tested first because the library counts unsigned numbers as integers too. Read as int64,
  // 18446744073709551615 would turn into -1 and pass the range test; here it is above the limit
  // and gives 0.
  if (it->is_number_unsigned()) {
    const auto value = it->get<std::uint64_t>();
    return value <= static_cast<std::uint64_t>(HIGH) ? static_cast<std::int32_t>(value) : 0;
  }
  if (it->is_number_integer()) {
    const auto value = it->get<std::int64_t>();
    return value >= LOW && value <= HIGH ? static_cast<std::int32_t>(value) : 0;
  }
  // Reached by texts, booleans and numbers with a decimal point: even 3.0 is stored as a
  // floating-point number and gives 0.
  return 0;
}

}  // namespace vodurozarorezi::backoffice::detail
