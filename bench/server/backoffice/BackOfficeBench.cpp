// The back office side by side with its bare peer (cpp-httplib on one store connection under one
// mutex), on SQLite and on PostgreSQL, in one run: registrations, 40 KB cloud-save uploads and
// their downloads at 1, 8 and 64 clients, then the back office again with 2,000 idle connections
// open beside the load. Prints one CSV row per figure (and writes them to --csv).
//   bench_server_backoffice [--postgres CONNINFO] [--seconds S] [--csv FILE]
// Without --postgres the PostgreSQL rows use the server of HEDGEWICK_BENCH_POSTGRES when set.
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/server/backoffice/BarePeer.h"
#include "bench/server/backoffice/LoadClient.h"
#include "server/backoffice/BackOfficeHttp.h"
#include "server/backoffice/BackOfficeService.h"
#include "server/storage/Database.h"

namespace {

namespace bo = server::backoffice;
using bench::server::backoffice::BarePeer;
using bench::server::backoffice::Call;
using bench::server::backoffice::IdleConnections;
using bench::server::backoffice::LoadClient;
using bench::server::backoffice::LoadFigures;
using bench::server::backoffice::NameOf;
using bench::server::backoffice::Player;

constexpr std::size_t SAVE_BYTES = 40 * 1024;
constexpr std::size_t IDLE = 2000;
const std::size_t CLIENTS[] = {1, 8, 64};
const Call CALLS[] = {Call::Register, Call::Save, Call::Read};

// A schema of its own on the PostgreSQL server, dropped at the end.
class Schema {
 public:
  Schema(std::string server, const std::string& name) : server(std::move(server)), name(name) {
    Run("DROP SCHEMA IF EXISTS " + name + " CASCADE; CREATE SCHEMA " + name);
  }
  ~Schema() { Run("DROP SCHEMA IF EXISTS " + name + " CASCADE"); }
  std::string Connection() const { return server + " options='-csearch_path=" + name + "'"; }

 private:
  void Run(const std::string& sql) {
    PGconn* c = PQconnectdb(server.c_str());
    PQclear(PQexec(c, sql.c_str()));
    PQfinish(c);
  }
  std::string server, name;
};

struct Row {
  std::string store, call;
  std::size_t clients = 0, idle = 0;
  std::string server;
  LoadFigures figures;
  double ratio = 0;  // to the peer's figure of the same row (the idle rows: to the same row without)
};

std::vector<Player> Players(const LoadClient& client, const std::string& prefix, const std::string& save) {
  std::vector<Player> players;
  for (std::size_t k = 0; k < 64; ++k) {
    Player p{prefix + std::to_string(k), {}};
    p.secret = client.Register(p.userId);
    if (p.secret.empty() || !client.Save(p, save)) {
      std::fprintf(stderr, "bench: could not set up player %s\n", p.userId.c_str());
      std::exit(1);
    }
    players.push_back(std::move(p));
  }
  return players;
}

void Print(const Row& r, std::ofstream* csv) {
  char line[512];
  std::snprintf(line, sizeof line, "%s,%s,%zu,%zu,%s,%.0f,%.3f,%.3f,%zu,%.2f", r.store.c_str(), r.call.c_str(),
                r.clients, r.idle, r.server.c_str(), r.figures.PerSecond(), r.figures.p50Ms, r.figures.p99Ms,
                r.figures.errors, r.ratio);
  std::printf("%s\n", line);
  std::fflush(stdout);
  if (csv) *csv << line << "\n" << std::flush;
}

void RunStore(const std::string& store, const std::string& postgres, std::chrono::milliseconds time,
              std::ofstream* csv) {
  const auto folder = std::filesystem::temp_directory_path() / ("hw-bench-bo-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::unique_ptr<Schema> oursSchema, peerSchema;
  std::string oursDb, peerDb;
  if (!postgres.empty()) {
    oursSchema = std::make_unique<Schema>(postgres, "bench_ours_" + std::to_string(::getpid()));
    peerSchema = std::make_unique<Schema>(postgres, "bench_peer_" + std::to_string(::getpid()));
    oursDb = oursSchema->Connection();
    peerDb = peerSchema->Connection();
  }
  {
    bo::BackOfficeService service(server::storage::Database::Open(oursDb, folder / "ours.sqlite"), {});
    bo::BackOfficeHttp::Options options;
    options.log = false;
    bo::BackOfficeHttp http(service, options);
    http.Start();
    BarePeer peer(peerDb, (folder / "peer.sqlite").string());
    const LoadClient ours(http.Port()), bare(peer.Port());
    const std::string save(SAVE_BYTES, 's');
    const auto oursPlayers = Players(ours, "ours", save);
    const auto peerPlayers = Players(bare, "peer", save);
    std::map<std::string, LoadFigures> plain;
    int row = 0;
    for (const Call call : CALLS) {
      for (const std::size_t clients : CLIENTS) {
        // Which server goes first alternates, so a drift of the machine's speed falls on both.
        LoadFigures o, p;
        const std::string prefix = "r" + std::to_string(row) + "c";
        if (row++ % 2 == 0) {
          p = bare.Run(call, clients, time, peerPlayers, save, prefix);
          o = ours.Run(call, clients, time, oursPlayers, save, prefix);
        } else {
          o = ours.Run(call, clients, time, oursPlayers, save, prefix);
          p = bare.Run(call, clients, time, peerPlayers, save, prefix);
        }
        Print({store, NameOf(call), clients, 0, "peer", p, 1.0}, csv);
        Print({store, NameOf(call), clients, 0, "backoffice", o, p.PerSecond() > 0 ? o.PerSecond() / p.PerSecond() : 0},
              csv);
        plain[std::string(NameOf(call)) + std::to_string(clients)] = o;
      }
    }
    // The bare peer is left out here: each idle connection holds one of its threads until its
    // read time-out, so it answers nothing while they are open.
    for (const Call call : CALLS) {
      for (const std::size_t clients : CLIENTS) {
        IdleConnections idle(http.Port(), IDLE, 100);
        const auto o = ours.Run(call, clients, time, oursPlayers, save, "i" + std::to_string(row++) + "c");
        const auto& without = plain[std::string(NameOf(call)) + std::to_string(clients)];
        Print({store, NameOf(call), clients, idle.Open(), "backoffice", o,
               without.PerSecond() > 0 ? o.PerSecond() / without.PerSecond() : 0},
              csv);
      }
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  std::string postgres;
  if (const char* env = std::getenv("HEDGEWICK_BENCH_POSTGRES")) postgres = env;
  double seconds = 3;
  std::string csvPath;
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string name = argv[k], value = argv[k + 1];
    if (name == "--postgres") {
      postgres = value;
    } else if (name == "--seconds") {
      seconds = std::atof(value.c_str());
    } else if (name == "--csv") {
      csvPath = value;
    } else {
      std::fprintf(stderr, "usage: bench_server_backoffice [--postgres CONNINFO] [--seconds S] [--csv FILE]\n");
      return 2;
    }
  }
  std::unique_ptr<std::ofstream> csv;
  if (!csvPath.empty()) csv = std::make_unique<std::ofstream>(csvPath);
  const char* header = "store,call,clients,idle_connections,server,requests_per_s,p50_ms,p99_ms,errors,ratio";
  std::printf("%s\n", header);
  if (csv) *csv << header << "\n";
  const auto time = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  RunStore("sqlite", {}, time, csv.get());
  if (!postgres.empty()) RunStore("postgresql", postgres, time, csv.get());
  return 0;
}
