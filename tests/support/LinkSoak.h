// A bounded soak of the room server on loopback: rooms of two clients, each sending game-data
// frames at a fixed rate with a few malformed frames and broken blocks among them, for a fixed
// time. Each frame carries its room, its sender and its send time, so the receiver can tell a
// frame that crossed rooms, or came back, and measure the relay latency. Used by the soak
// program under bench/ and, shortened, by the server tests.
#pragma once

#include <algorithm>
#include <array>
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "doubles/UserSecretsDouble.h"
#include "server/link/LinkHost.h"
#include "vodurozarorezi/socketwire/BlockType.h"
#include "vodurozarorezi/socketwire/ControlBlock.h"
#include "vodurozarorezi/socketwire/FrameBuffer.h"

namespace soak {

struct Options {
  int rooms = 300;
  int framesPerSecond = 10;
  std::chrono::milliseconds duration{60000};
  // One frame in this many is malformed (random bytes or a broken control block).
  int malformedOneIn = 50;
  std::uint32_t seed = 1;
  // Threads the clients run on, each with its share of the rooms.
  int clientThreads = 1;
};

struct Result {
  bool allJoined = false;
  std::uint64_t sent = 0;
  std::uint64_t delivered = 0;
  std::uint64_t malformedSent = 0;
  std::uint64_t crossed = 0;  // frames that reached another room, or their own sender
  bool serverUp = false;
  double p50Ms = 0, p99Ms = 0, maxMs = 0;
};

namespace detail {

using Clock = std::chrono::steady_clock;
using Block = vodurozarorezi::socketwire::ControlBlock;
using Type = vodurozarorezi::socketwire::BlockType;
constexpr std::uint8_t GAME_MARK = 0x0A;
constexpr std::uint8_t JUNK_MARK = 0xEE;

struct Client {
  Client(asio::io_context& io, int room, int side) : socket(io), timer(io), room(room), side(side) {}
  asio::ip::tcp::socket socket;
  asio::steady_timer timer;
  int room;
  int side;
  std::array<std::uint8_t, 16 * 1024> chunk{};
  vodurozarorezi::socketwire::FrameBuffer buffer{std::size_t{1} << 20};
  std::vector<std::uint8_t> out;
  bool writing = false;
  bool joined = false;
  std::uint32_t seq = 0;
};

inline std::string UserOf(int room, int side) { return "soak" + std::to_string(room) + (side ? "b" : "a"); }
inline std::string RoomOf(int room) { return "soak-" + std::to_string(room); }

class Run {
 public:
  // The rooms [firstRoom, firstRoom + rooms) of the soak, on the room servers of the ports.
  Run(const Options& options, std::vector<unsigned short> ports, int firstRoom, int rooms)
      : options(options),
        ports(std::move(ports)),
        firstRoom(firstRoom),
        rooms(rooms),
        random(options.seed + firstRoom) {}

  std::vector<double>& Latencies() { return latencies; }

  Result Go() {
    for (int r = firstRoom; r < firstRoom + rooms; ++r)
      for (int side = 0; side < 2; ++side) clients.push_back(std::make_unique<Client>(io, r, side));
    // The first of each room joins first, so it is the one told of the second.
    for (int side = 0; side < 2; ++side) {
      for (auto& c : clients)
        if (c->side == side) Connect(*c);
      RunUntil([&] { return JoinedCount(side) == rooms; }, std::chrono::seconds(30));
    }
    result.allJoined = JoinedCount(0) == rooms && JoinedCount(1) == rooms;
    if (!result.allJoined) return result;
    sending = true;
    const auto period = std::chrono::microseconds(1000000 / std::max(1, options.framesPerSecond));
    for (auto& c : clients) Tick(*c, period, std::chrono::microseconds(random() % period.count()));
    const auto end = Clock::now() + options.duration;
    RunUntil([] { return false; }, end - Clock::now());
    sending = false;
    RunUntil([&] { return result.delivered >= result.sent; }, std::chrono::seconds(5));
    for (auto& c : clients) {
      asio::error_code ignored;
      c->timer.cancel();
      c->socket.close(ignored);
    }
    io.poll();
    Summarise();
    return result;
  }

 private:
  template <class Done>
  void RunUntil(Done done, Clock::duration limit) {
    const auto until = Clock::now() + limit;
    while (!done() && Clock::now() < until) io.run_for(std::chrono::milliseconds(5));
  }
  int JoinedCount(int side) const {
    return static_cast<int>(
        std::count_if(clients.begin(), clients.end(), [side](const auto& c) { return c->side == side && c->joined; }));
  }

  void Connect(Client& c) {
    const auto port = ports[server::link::LinkHost::ShardOf(RoomOf(c.room), ports.size())];
    c.socket.async_connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port),
                           [this, &c](const asio::error_code& error) {
                             if (error) return;
                             c.socket.set_option(asio::ip::tcp::no_delay(true));
                             const std::string user = UserOf(c.room, c.side);
                             SendText(c, Block(Type::SignIn, user, "secret-" + user).toJSONString());
                             SendText(c, Block(Type::JoinRoom, user, RoomOf(c.room)).toJSONString());
                             Read(c);
                           });
  }

  void SendText(Client& c, const std::string& text) {
    c.out.insert(c.out.end(), text.begin(), text.end());
    Flush(c);
  }
  void SendFrame(Client& c, const std::vector<std::uint8_t>& payload) {
    c.out.insert(c.out.end(), payload.begin(), payload.end());
    c.out.insert(c.out.end(), Block::EOF_TAG.begin(), Block::EOF_TAG.end());
    Flush(c);
  }
  void Flush(Client& c) {
    if (c.writing || c.out.empty()) return;
    auto data = std::make_shared<std::vector<std::uint8_t>>(std::move(c.out));
    c.out.clear();
    c.writing = true;
    asio::async_write(c.socket, asio::buffer(*data), [this, &c, data](const asio::error_code& error, std::size_t) {
      c.writing = false;
      if (!error) Flush(c);
    });
  }

  // On a fixed schedule from the first frame, so that the rate holds whatever each send costs.
  void Tick(Client& c, std::chrono::microseconds period, std::chrono::microseconds delay) {
    c.timer.expires_after(delay);
    Wait(c, period);
  }
  void Wait(Client& c, std::chrono::microseconds period) {
    c.timer.async_wait([this, &c, period](const asio::error_code& error) {
      if (error || !sending) return;
      SendOne(c);
      c.timer.expires_at(c.timer.expiry() + period);
      Wait(c, period);
    });
  }

  void SendOne(Client& c) {
    if (options.malformedOneIn > 0 && random() % options.malformedOneIn == 0) {
      ++result.malformedSent;
      if (random() % 2) {
        SendFrame(c, ToBytes("{\"Type\":" + std::to_string(random() % 200)));  // a block cut short
      } else {
        std::vector<std::uint8_t> junk(1 + random() % 400);
        for (auto& b : junk) b = static_cast<std::uint8_t>(random() % 0x7B);  // never a tag
        junk[0] = JUNK_MARK;
        SendFrame(c, junk);
      }
      return;
    }
    std::vector<std::uint8_t> payload(17 + random() % 300, 0x55);
    payload[0] = GAME_MARK;
    const std::int32_t room = c.room;
    const std::uint32_t seq = c.seq++;
    const std::int64_t at =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    std::memcpy(&payload[1], &room, 4);
    payload[5] = static_cast<std::uint8_t>(c.side);
    std::memcpy(&payload[6], &seq, 4);
    std::memcpy(&payload[9], &at, 8);
    SendFrame(c, payload);
    ++result.sent;
  }

  void Read(Client& c) {
    c.socket.async_read_some(asio::buffer(c.chunk), [this, &c](const asio::error_code& error, std::size_t n) {
      if (error) return;
      c.buffer.Append(std::span<const std::uint8_t>(c.chunk.data(), n));
      while (auto frame = c.buffer.Next()) OnFrame(c, *frame);
      Read(c);
    });
  }

  void OnFrame(Client& c, const std::vector<std::uint8_t>& frame) {
    if (frame.size() >= 2 && frame[0] == '{' && frame[1] == '"') {
      const auto block = Block::Read(std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size()));
      if (block && (block->Type == Type::CreateRoom || block->Type == Type::JoinRoom)) c.joined = true;
      return;
    }
    if (frame.empty() || frame[0] == JUNK_MARK) return;
    if (frame[0] != GAME_MARK || frame.size() < 17) {
      ++result.crossed;
      return;
    }
    std::int32_t room = 0;
    std::int64_t at = 0;
    std::memcpy(&room, &frame[1], 4);
    std::memcpy(&at, &frame[9], 8);
    if (room != c.room || frame[5] == c.side) ++result.crossed;
    ++result.delivered;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    latencies.push_back(static_cast<double>(now - at) / 1e6);
  }

  void Summarise() {
    if (latencies.empty()) return;
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) { return latencies[static_cast<std::size_t>(q * (latencies.size() - 1))]; };
    result.p50Ms = at(0.5);
    result.p99Ms = at(0.99);
    result.maxMs = latencies.back();
  }

  static std::vector<std::uint8_t> ToBytes(const std::string& s) { return {s.begin(), s.end()}; }

  Options options;
  std::vector<unsigned short> ports;
  int firstRoom;
  int rooms;
  std::mt19937 random;
  asio::io_context io;
  std::vector<std::unique_ptr<Client>> clients;
  std::vector<double> latencies;
  Result result;
  bool sending = false;
};

}  // namespace detail

// The users of a soak and the rooms the back office would have placed them in.
inline void AddUsers(doubles::UserSecretsDouble& users, int rooms) {
  for (int r = 0; r < rooms; ++r)
    for (int side = 0; side < 2; ++side) {
      users.Add(detail::UserOf(r, side), "secret-" + detail::UserOf(r, side));
      users.Seat(detail::RoomOf(r), detail::UserOf(r, side));
    }
  users.Add("late", "secret-late");
}

// Whether the room server at the port still takes a sign-in.
inline bool ServerAnswers(unsigned short port) {
  asio::io_context io;
  asio::ip::tcp::socket late(io);
  asio::error_code error;
  late.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), error);
  if (error) return false;
  const std::string text = detail::Block(detail::Type::SignIn, "late", "secret-late").toJSONString();
  asio::write(late, asio::buffer(text), error);
  std::array<char, 256> answer{};
  const std::size_t n = error ? 0 : late.read_some(asio::buffer(answer), error);
  return !error && std::string_view(answer.data(), n).find("\"Type\":1") != std::string_view::npos;
}

// Runs the soak against the room servers at the ports, its clients on their threads.
inline Result RunAgainst(const Options& options, const std::vector<unsigned short>& ports) {
  const int threads = std::max(1, std::min(options.clientThreads, options.rooms));
  std::vector<std::unique_ptr<detail::Run>> runs;
  std::vector<Result> results(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) {
    const int first = options.rooms * t / threads, last = options.rooms * (t + 1) / threads;
    runs.push_back(std::make_unique<detail::Run>(options, ports, first, last - first));
  }
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t) running.emplace_back([&, t] { results[t] = runs[t]->Go(); });
  for (auto& t : running) t.join();
  Result result;
  result.allJoined = true;
  std::vector<double> latencies;
  for (int t = 0; t < threads; ++t) {
    const Result& r = results[t];
    result.allJoined = result.allJoined && r.allJoined;
    result.sent += r.sent;
    result.delivered += r.delivered;
    result.malformedSent += r.malformedSent;
    result.crossed += r.crossed;
    result.maxMs = std::max(result.maxMs, r.maxMs);
    auto& mine = runs[t]->Latencies();
    latencies.insert(latencies.end(), mine.begin(), mine.end());
  }
  std::sort(latencies.begin(), latencies.end());
  if (!latencies.empty()) {
    const auto at = [&](double q) { return latencies[static_cast<std::size_t>(q * (latencies.size() - 1))]; };
    result.p50Ms = at(0.5);
    result.p99Ms = at(0.99);
  }
  result.serverUp = true;
  for (const auto port : ports) result.serverUp = result.serverUp && ServerAnswers(port);
  return result;
}

// Starts the servers in this process, runs the soak against them and checks that they still
// take a sign-in.
inline Result RunSoak(const Options& options) {
  doubles::UserSecretsDouble users;
  AddUsers(users, options.rooms);
  server::link::InboxFeed feed;
  server::link::LinkHost::Options hostOptions;
  hostOptions.notificationPort = 0;
  hostOptions.roomServers = 2;
  server::link::LinkHost host(users, feed, hostOptions);
  return RunAgainst(options, host.RoomPorts());
}

}  // namespace soak
