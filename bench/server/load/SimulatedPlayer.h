// One simulated device as the game's client behaves: it registers, uploads a save, enters
// matchmaking and polls it once a second; when it gets a room it leaves, saves again and enters
// again. Each request's time and outcome go to the run's tally.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace bench::server::load {

struct Tally {
  std::vector<double> latenciesMs;
  std::size_t errors = 0;
  std::size_t rooms = 0;
  std::string firstError;

  void Record(double ms, bool ok, const std::string& what);
};

class SimulatedPlayer {
 public:
  // Its first request goes at startAtMs of the run, so that players do not all start at once.
  SimulatedPlayer(platform::net::HttpClient& http, std::string baseUrl, std::string userId, double startAtMs,
                  Tally& tally);

  // Sends the next request when one is due; `nowMs` is the run's clock.
  void Step(double nowMs);
  // Nothing is in flight.
  bool Idle() const { return !inFlight; }
  // Stops sending new requests.
  void Finish() { finishing = true; }

 private:
  enum class Phase { Register, Save, Enter, Poll, Leave };
  void Send(const std::string& what, platform::net::HttpRequest request,
            std::function<bool(const platform::net::HttpResponse&)> accept, Phase next);
  platform::net::HttpRequest Form(const std::string& path, const platform::net::FormFields& fields) const;
  platform::net::HttpRequest Get(const std::string& pathAndQuery) const;

  platform::net::HttpClient& http;
  std::string baseUrl;
  std::string userId;
  std::string secret;
  Tally& tally;
  Phase phase = Phase::Register;
  double nextAt = 0;
  bool inFlight = false;
  bool finishing = false;
  std::vector<std::uint8_t> save;
};

}  // namespace bench::server::load
