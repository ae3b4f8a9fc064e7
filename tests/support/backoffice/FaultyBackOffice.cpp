// The back office that answers faults.
#include "tests/support/backoffice/FaultyBackOffice.h"

#include <httplib.h>

namespace support::backoffice {
namespace {

// Runs a real HTTP server on its own thread and picks each reply by path. The handler records the
// request under the mutex, chooses the answer there, then writes the response after unlocking.
// Tests change the answers and read the records from their own thread through the same mutex. A
// held request waits on the condition variable until Release or a time limit, and the destructor
// releases such requests before it stops the server.
std::string GoodAnswer(const std::string& path, std::string& type) {
  type = "application/xml";
  if (path == "/RegisterUser.aspx")
    return "<r><result>true</result><message>FR</message><secret>" + FaultyBackOffice::SECRET + "</secret></r>";
  if (path == "/MatchMaking.aspx")
    return "<r><result>true</result><message>" + FaultyBackOffice::ROOM_TEXT + "</message></r>";
  if (path == "/GetGameData.aspx") {
    type = "application/octet-stream";
    return std::string(1, '\x01');
  }
  if (path == "/GetFriendsInfo.aspx" || path == "/GetClosestPlayers.aspx" || path == "/GetMessages.aspx") {
    type = "application/json";
    return "[]";
  }
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  if (path.rfind("/PromoXml/", 0) == 0) return "<promo><id>p</id><enabled>true</enabled><value>5,2</value></promo>";
  return "<r><result>true</result><message></message></r>";
}

}  // namespace

FaultyBackOffice::FaultyBackOffice() : http(std::make_unique<httplib::Server>()) {
  auto handle = [this](const httplib::Request& in, httplib::Response& out) {
    Answer answer;
    {
      // A unique_lock, because the wait below must give the mutex up; otherwise Holding and
      // Release would block while a request is held.
      std::unique_lock lock(mutex);
      auto& entry = seen[in.path];
      ++entry.count;
      entry.target = in.target;
      entry.targets.push_back(in.target);
      entry.authorization = in.get_header_value("Authorization");
      entry.socialToken = in.get_header_value("X-Social-Token");
      answer = AnswerFor(in.path);
      if (answer == Answer::Hold) {
        ++holding;
        // The wait ends after 20 s even if nobody calls Release, so a forgotten hold cannot hang
        // the test run. The answer stays Hold, which gives an empty body.
        released.wait_for(lock, std::chrono::seconds(20), [this] { return release; });
        --holding;
      }
    }
    std::string type;
    switch (answer) {
      case Answer::Good: out.set_content(GoodAnswer(in.path, type), type.c_str()); break;
      case Answer::False:
        out.set_content("<r><result>false</result><message>no</message></r>", "application/xml");
        break;
      case Answer::Garbage: out.set_content("<<< this is { not [ a reply", "text/plain"); break;
      case Answer::ServerError:
        // The 500 carries the good body, so a client that ignores the status would take it for a
        // success.
        out.status = 500;
        out.set_content(GoodAnswer(in.path, type), type.c_str());
        break;
      case Answer::Empty:
      case Answer::Hold: out.set_content("", "text/plain"); break;
    }
  };
  http->Get(".*", handle);
  http->Post(".*", handle);
  // Binding happens before the thread starts, so the port is already known when Url is first
  // called.
  port = http->bind_to_any_port("127.0.0.1");
  thread = std::thread([this] { http->listen_after_bind(); });
  // Waits for the listener in steps of 1 ms, at most 5000 of them, and then carries on without an
  // error.
  for (int waited = 0; waited < 5000 && !http->is_running(); ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FaultyBackOffice::~FaultyBackOffice() {
  // A handler still waiting would delay the join below, so held requests are let go first.
  Release();
  http->stop();
  if (thread.joinable()) thread.join();
}

std::string FaultyBackOffice::Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

void FaultyBackOffice::Set(Answer answer) {
  std::lock_guard lock(mutex);
  common = answer;
  // Release leaves the flag set, so it must be cleared here or the next Hold would pass straight
  // through. Other answers leave the flag alone, so requests already held keep waiting.
  if (answer == Answer::Hold) release = false;
}

void FaultyBackOffice::SetFor(const std::string& path, Answer answer) {
  std::lock_guard lock(mutex);
  byPath[path] = answer;
  if (answer == Answer::Hold) release = false;
}

// The caller must hold the mutex; locking it again here would deadlock, as std::mutex is not
// recursive.
FaultyBackOffice::Answer FaultyBackOffice::AnswerFor(const std::string& path) const {
  const auto found = byPath.find(path);
  return found != byPath.end() ? found->second : common;
}

int FaultyBackOffice::Count(const std::string& path) const {
  std::lock_guard lock(mutex);
  const auto found = seen.find(path);
  // Paths are keyed without their query; one never requested counts 0 and is not added to the map.
  return found == seen.end() ? 0 : found->second.count;
}

std::string FaultyBackOffice::LastTarget(const std::string& path) const {
  std::lock_guard lock(mutex);
  const auto found = seen.find(path);
  return found == seen.end() ? std::string() : found->second.target;
}

std::vector<std::string> FaultyBackOffice::Targets(const std::string& path) const {
  std::lock_guard lock(mutex);
  const auto found = seen.find(path);
  return found == seen.end() ? std::vector<std::string>() : found->second.targets;
}

std::string FaultyBackOffice::LastAuthorization(const std::string& path) const {
  std::lock_guard lock(mutex);
  const auto found = seen.find(path);
  return found == seen.end() ? std::string() : found->second.authorization;
}

std::string FaultyBackOffice::LastSocialToken(const std::string& path) const {
  std::lock_guard lock(mutex);
  const auto found = seen.find(path);
  return found == seen.end() ? std::string() : found->second.socialToken;
}

bool FaultyBackOffice::Holding() const {
  std::lock_guard lock(mutex);
  return holding > 0;
}

void FaultyBackOffice::Release() {
  {
    std::lock_guard lock(mutex);
    // One flag serves all paths, so this frees every held request, and it stays set until Hold is
    // chosen again.
    release = true;
  }
  released.notify_all();
}

}  // namespace support::backoffice
