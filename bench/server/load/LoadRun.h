// One bounded load run: the real back office in this process on a free loopback port (over
// SQLite in a temporary folder, or PostgreSQL), N simulated players for S seconds, then the
// latency figures.
#pragma once

#include <cstddef>
#include <string>

namespace bench::server::load {

struct LoadOptions {
  std::size_t players = 200;
  double seconds = 60;
  // Empty: SQLite.
  std::string postgres;
};

struct LoadResult {
  std::size_t requests = 0;
  std::size_t errors = 0;
  std::size_t rooms = 0;
  std::string firstError;
  double p50Ms = 0, p90Ms = 0, p99Ms = 0, maxMs = 0;
  double seconds = 0;
};

LoadResult RunLoad(const LoadOptions& options);

}  // namespace bench::server::load
