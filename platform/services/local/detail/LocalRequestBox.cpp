// The request box as a JSON list.
#include "platform/services/local/detail/LocalRequestBox.h"

#include <cmath>
#include <ctime>

#include "platform/core/Clock.h"
#include "platform/services/local/detail/JsonStore.h"

namespace platform::services::local {

// Holds the requests as one JSON array that is loaded whole for each operation and, after a
// change, written back whole through Keep. Add also maintains a counter under a second key, so ids
// do not depend on the list alone. Entries without an id are skipped on loading, and the next Keep
// therefore drops them from the store.
std::vector<GameRequest> LocalRequestBox::All() const {
  std::vector<GameRequest> out;
  for (const auto& e : LoadJson(store, KEY, nlohmann::json::array())) {
    GameRequest r{TextField(e, "id"),    TextField(e, "from"), TextField(e, "to"),          TextField(e, "message"),
                  TextField(e, "title"), TextField(e, "data"), TextField(e, "created_time")};
    if (!r.id.empty()) out.push_back(std::move(r));
  }
  return out;
}

void LocalRequestBox::Keep(const std::vector<GameRequest>& all) {
  auto list = nlohmann::json::array();
  for (const auto& r : all) {
    list.push_back({{"id", r.id},
                    {"from", r.from},
                    {"to", r.to},
                    {"message", r.message},
                    {"title", r.title},
                    {"data", r.data},
                    {"created_time", r.createdTime}});
  }
  SaveJson(store, KEY, list);
}

std::string LocalRequestBox::Add(GameRequest request) {
  auto all = All();
  long long next = 1;
  for (const auto& r : all) {
    try {
      next = std::max(next, std::stoll(r.id) + 1);
    } catch (const std::exception&) {
      // ids of other forms do not count
    }
  }
  // Ids keep counting past deleted requests so an old id never names a new request.
  auto counter = LoadJson(store, KEY + ".next", nlohmann::json(0));
  // If the list suggests 4 but the counter holds 6, the request becomes 6 and 7 is stored. A
  // missing counter reads as 0 and leaves the choice to the list. LoadJson lets any kind of number
  // through, hence the integer test.
  if (counter.is_number_integer()) next = std::max(next, counter.get<long long>());
  request.id = std::to_string(next);
  request.createdTime = FormatTime(core::Clock::Current().DateMs());
  all.push_back(request);
  // The list is saved before the counter; should the counter not be kept, the next Add still
  // counts past this request while it is in the list.
  Keep(all);
  SaveJson(store, KEY + ".next", nlohmann::json(next + 1));
  return request.id;
}

std::optional<GameRequest> LocalRequestBox::Find(const std::string& id) const {
  for (auto& r : All()) {
    if (r.id == id) return r;
  }
  return std::nullopt;
}

std::vector<GameRequest> LocalRequestBox::For(const std::string& recipientId) const {
  std::vector<GameRequest> out;
  for (auto& r : All()) {
    if (r.to == recipientId) out.push_back(r);
  }
  return out;
}

bool LocalRequestBox::Remove(const std::string& id) {
  auto all = All();
  auto before = all.size();
  std::erase_if(all, [&](const GameRequest& r) { return r.id == id; });
  // An unknown id returns before Keep, so nothing is written.
  if (all.size() == before) return false;
  Keep(all);
  return true;
}

std::string LocalRequestBox::FormatTime(double dateMs) {
  // Rounds down before 1970 too: -500 ms becomes second -1, not 0.
  auto seconds = static_cast<std::time_t>(std::floor(dateMs / 1000));
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  // The text takes 25 characters and a terminator.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+00:00", &tm);
  return text;
}

}  // namespace platform::services::local
