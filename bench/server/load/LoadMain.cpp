// bench_server_load [--players N] [--seconds S] [--postgres CONNINFO]: runs the load and prints
// its figures; the exit status is 1 when any request failed.
#include <charconv>
#include <cstdio>
#include <string>

#include "bench/server/load/LoadRun.h"

int main(int argc, char** argv) {
  bench::server::load::LoadOptions options;
  // Options come as name and value pairs, so each turn reads two arguments.
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string name = argv[k], value = argv[k + 1];
    // A value that does not parse as a number leaves this at 0, which fails both range checks
    // below and ends in the usage text with status 2.
    double number = 0;
    std::from_chars(value.data(), value.data() + value.size(), number);
    if (name == "--players" && number >= 1 && number <= 2000) {
      // The cast drops any fraction, so 2.7 gives 2 players.
      options.players = static_cast<std::size_t>(number);
    } else if (name == "--seconds" && number > 0 && number <= 3600) {
      options.seconds = number;
    } else if (name == "--postgres") {
      options.postgres = value;
    } else {
      std::fprintf(stderr, "usage: bench_server_load [--players N] [--seconds S] [--postgres CONNINFO]\n");
      return 2;
    }
  }
  const auto r = bench::server::load::RunLoad(options);
  std::printf("players %zu, %.1f s: %zu requests (%.0f/s), %zu rooms, %zu errors\n", options.players, r.seconds,
              r.requests, static_cast<double>(r.requests) / r.seconds, r.rooms, r.errors);
  std::printf("latency p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n", r.p50Ms, r.p90Ms, r.p99Ms, r.maxMs);
  if (r.errors > 0) std::printf("first error: %s\n", r.firstError.c_str());
  // A run that recorded no reply at all fails too, even with no errors counted.
  return r.errors == 0 && r.requests > 0 ? 0 : 1;
}
