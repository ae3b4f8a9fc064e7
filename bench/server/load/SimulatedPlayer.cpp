// A simulated device.
#include "bench/server/load/SimulatedPlayer.h"

#include <chrono>

#include "platform/net/UrlEncoding.h"

namespace bench::server::load {
namespace {

using platform::net::HttpResponse;

double SteadyMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Returns the text between the first opening and the first closing tag of that name, or an empty
// string when either is missing. For "<result>true</result>" the tags are found at 0 and 12, so 4
// characters are taken from position 8.
std::string Element(const std::string& body, const std::string& name) {
  const auto start = body.find("<" + name + ">");
  const auto end = body.find("</" + name + ">");
  if (start == std::string::npos || end == std::string::npos) return {};
  return body.substr(start + name.size() + 2, end - start - name.size() - 2);
}

bool XmlTrue(const HttpResponse& r) { return r.ok && Element(r.Text(), "result") == "true"; }
// Accepts any non-empty result, so a poll answered with something other than "true" is not counted
// as an error.
bool XmlAnswer(const HttpResponse& r) { return r.ok && !Element(r.Text(), "result").empty(); }

constexpr double POLL_MS = 1000;
constexpr std::size_t SAVE_BYTES = 40 * 1024;

}  // namespace

// Failed requests add their latency too, so the number of latencies is the number of finished
// requests. Only the first failure's text is kept.
void Tally::Record(double ms, bool ok, const std::string& what) {
  latenciesMs.push_back(ms);
  if (ok) return;
  if (errors++ == 0) firstError = what;
}

SimulatedPlayer::SimulatedPlayer(platform::net::HttpClient& client, std::string url, std::string id, double startAtMs,
                                 Tally& runTally)
    : http(client),
      baseUrl(std::move(url)),
      userId(std::move(id)),
      tally(runTally),
      nextAt(startAtMs),
      save(SAVE_BYTES) {
  // A repeatable pattern that depends on the length of the id: with 10 characters the bytes begin
  // 10, 141, 16.
  for (std::size_t k = 0; k < save.size(); ++k) save[k] = static_cast<std::uint8_t>((k * 131 + userId.size()) & 0xff);
}

platform::net::HttpRequest SimulatedPlayer::Form(const std::string& path,
                                                 const platform::net::FormFields& fields) const {
  platform::net::HttpRequest request;
  request.method = platform::net::HttpMethod::Post;
  request.url = baseUrl + path;
  request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  // The secret is empty until registration succeeds, so the register request carries no such
  // header.
  if (!secret.empty()) request.headers.emplace_back("Authorization", "Bearer " + secret);
  const std::string body = platform::net::UrlEncoding::EncodeForm(fields);
  request.body.assign(body.begin(), body.end());
  return request;
}

platform::net::HttpRequest SimulatedPlayer::Get(const std::string& pathAndQuery) const {
  platform::net::HttpRequest request;
  request.url = baseUrl + pathAndQuery;
  if (!secret.empty()) request.headers.emplace_back("Authorization", "Bearer " + secret);
  return request;
}

// Sends one request and, when its reply comes, records it and moves to the next phase if it was
// accepted. The callback uses this player and its tally, so both must outlive the request.
void SimulatedPlayer::Send(const std::string& what, platform::net::HttpRequest request,
                           std::function<bool(const HttpResponse&)> accept, Phase next) {
  // Set before the call, so that a callback run inside it would still leave the flag cleared.
  inFlight = true;
  const double started = SteadyMs();
  http.Send(std::move(request), [this, what, started, accept = std::move(accept), next](const HttpResponse& r) {
    inFlight = false;
    // The accept function may change the phase itself, as the poll does when it gets a room;
    // comparing with this value keeps that choice from being overwritten by next.
    const Phase before = phase;
    const bool ok = accept(r);
    tally.Record(SteadyMs() - started, ok, what + ": " + (r.ok ? r.Text().substr(0, 80) : r.error));
    // After a failure the phase stays, so a later Step repeats the same request.
    if (ok && phase == before) phase = next;
  });
}

void SimulatedPlayer::Step(double nowMs) {
  // A player has at most one request in flight, so a slow reply delays its next request instead of
  // letting several pile up.
  if (inFlight || finishing || nowMs < nextAt) return;
  const std::string query = "?userId=" + userId;
  switch (phase) {
    case Phase::Register:
      Send(
          "register",
          Form("RegisterUser.aspx", {{"bundleId", "load"},
                                     {"userId", userId},
                                     {"tokenId", ""},
                                     {"culture", "en"},
                                     {"currencyCount", "1200"},
                                     {"playerLvl", "1"},
                                     {"version", "1.5"},
                                     {"stageId", "1"},
                                     {"deviceId", "LOADTEST"},
                                     {"profileType", "0"},
                                     {"nickName", "Load " + userId},
                                     {"debug", "false"}}),
          [this](const HttpResponse& r) {
            // A true result without a secret is refused as well, because the later requests depend
            // on it; the player then registers again.
            if (!XmlTrue(r)) return false;
            secret = Element(r.Text(), "secret");
            return !secret.empty();
          },
          Phase::Save);
      break;
    case Phase::Save: {
      // Get supplies the address and the authorization; the request is then turned into a POST
      // whose body is the raw save, which Form would have encoded as fields.
      auto request = Get("SaveGameData.aspx" + query);
      request.method = platform::net::HttpMethod::Post;
      request.headers.emplace_back("Content-type", "application/octet-stream");
      request.body = save;
      Send("save", std::move(request), XmlTrue, Phase::Enter);
      break;
    }
    case Phase::Enter:
      Send("enter",
           Form("MatchMaking.aspx" + query + "&messageType=1", {{"userId", userId},
                                                                {"playerLvl", "1"},
                                                                {"version", "1.5"},
                                                                {"stageId", "0"},
                                                                {"allowFlexibleStageId", "true"},
                                                                {"debug", "false"}}),
           XmlTrue, Phase::Poll);
      // Holds back the first poll, or the repeat of a failed enter, until a second after this
      // request was sent.
      nextAt = nowMs + POLL_MS;
      break;
    case Phase::Poll:
      // The interval runs from sending, not from the reply: a poll sent at 5000 ms and answered at
      // 5300 is followed at 6000, but one answered at 6400 is followed by the next Step.
      nextAt = nowMs + POLL_MS;
      Send(
          "poll", Get("MatchMaking.aspx" + query + "&messageType=2"),
          [this](const HttpResponse& r) {
            if (!XmlAnswer(r)) return false;
            if (Element(r.Text(), "result") == "true") {
              ++tally.rooms;
              // The leave request still waits for the nextAt set when this poll was sent.
              phase = Phase::Leave;
            }
            return true;
          },
          Phase::Poll);
      break;
    // Going back to Save repeats the cycle without registering again. Neither Leave nor Save moves
    // nextAt, so after success each next request goes out at the first Step after the reply.
    case Phase::Leave: Send("leave", Get("MatchMaking.aspx" + query + "&messageType=3"), XmlTrue, Phase::Save); break;
  }
}

}  // namespace bench::server::load
