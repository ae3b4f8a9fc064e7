// The load run.
#include "bench/server/load/LoadRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "bench/server/load/SimulatedPlayer.h"
#include "server/backoffice/BackOfficeHttp.h"
#include "server/backoffice/BackOfficeService.h"
#include "server/storage/Database.h"

namespace bench::server::load {
namespace {

// Picks the entry of the nearest rank without interpolating; the vector must already be in
// ascending order. With 101 values and 0.90 the index is 90.5 cut to 90; with 4 values and 0.50 it
// is 2.
double Percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

LoadResult RunLoad(const LoadOptions& options) {
  namespace bo = ::server::backoffice;
  // The process id keeps the folders of runs going on at the same time apart.
  const auto folder = std::filesystem::temp_directory_path() / ("hw-load-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  bo::BackOfficeService service(::server::storage::Database::Open(options.postgres, folder / "backoffice.sqlite"), {});
  bo::BackOfficeHttp::Options httpOptions;
  httpOptions.log = false;
  bo::BackOfficeHttp http(service, httpOptions);
  http.Start();
  const std::string url = "http://127.0.0.1:" + std::to_string(http.Port()) + "/";

  Tally tally;
  platform::net::HttpClient client;
  // The reply callbacks hold each player's address, so the players live on the heap, where growth
  // of the vector does not move them.
  std::vector<std::unique_ptr<SimulatedPlayer>> players;
  // Part of each user id, so that processes running at once against one PostgreSQL database do not
  // share users.
  const std::string run = std::to_string(::getpid());
  // The players start spread over the first second, as devices do not start in step.
  for (std::size_t k = 0; k < options.players; ++k) {
    // With 200 players, player 50 starts at 250 ms.
    const double startAt = 1000.0 * static_cast<double>(k) / static_cast<double>(options.players);
    players.push_back(
        std::make_unique<SimulatedPlayer>(client, url, "load" + run + "x" + std::to_string(k), startAt, tally));
  }

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration<double>(options.seconds);
  while (Clock::now() < end) {
    const double now = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    for (auto& player : players) player->Step(now);
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // No new requests from here on; the loop below gives those already sent up to 30 s to be
  // answered.
  for (auto& player : players) player->Finish();
  const auto drainUntil = Clock::now() + std::chrono::seconds(30);
  while (client.PendingCount() > 0 && Clock::now() < drainUntil) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  LoadResult result;
  // Taken after the drain, so the time waited for late replies counts in the request rate as well.
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  result.requests = tally.latenciesMs.size();
  // A request still pending never reached Tally::Record, so it is added here as an error, though
  // it is missing from the requests and the latencies.
  result.errors = tally.errors + client.PendingCount();
  result.rooms = tally.rooms;
  result.firstError = tally.firstError;
  // Percentile and the maximum below both rely on this order.
  std::sort(tally.latenciesMs.begin(), tally.latenciesMs.end());
  result.p50Ms = Percentile(tally.latenciesMs, 0.50);
  result.p90Ms = Percentile(tally.latenciesMs, 0.90);
  result.p99Ms = Percentile(tally.latenciesMs, 0.99);
  result.maxMs = tally.latenciesMs.empty() ? 0 : tally.latenciesMs.back();
  http.Stop();
  std::filesystem::remove_all(folder);
  return result;
}

}  // namespace bench::server::load
