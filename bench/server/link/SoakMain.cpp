// The room server's soak: by default 300 rooms of two relaying 10 frames per second each for
// 60 s, with malformed frames among them, all on loopback. Prints the relay latency and exits
// non-zero when a frame is lost or crosses rooms, or the server stops answering.
//   soak_link_servers [rooms] [seconds]
#include <cstdio>
#include <cstdlib>

#include "LinkSoak.h"

int main(int argc, char** argv) {
  soak::Options options;
  if (argc > 1) options.rooms = std::max(1, std::atoi(argv[1]));
  if (argc > 2) options.duration = std::chrono::seconds(std::max(1, std::atoi(argv[2])));
  const soak::Result r = soak::RunSoak(options);
  std::printf("rooms %d, %lld s: joined %s, sent %llu, delivered %llu, malformed %llu, crossed %llu, server up %s\n",
              options.rooms, static_cast<long long>(options.duration.count() / 1000), r.allJoined ? "yes" : "no",
              static_cast<unsigned long long>(r.sent), static_cast<unsigned long long>(r.delivered),
              static_cast<unsigned long long>(r.malformedSent), static_cast<unsigned long long>(r.crossed),
              r.serverUp ? "yes" : "no");
  std::printf("relay latency ms: p50 %.3f, p99 %.3f, max %.3f\n", r.p50Ms, r.p99Ms, r.maxMs);
  const bool ok = r.allJoined && r.delivered == r.sent && r.crossed == 0 && r.serverUp;
  return ok ? 0 : 1;
}
