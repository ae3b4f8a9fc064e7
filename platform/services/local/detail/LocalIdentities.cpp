// Keeps the identities as a JSON list; ids count up from 100001.
#include "platform/services/local/detail/LocalIdentities.h"

#include "platform/services/local/detail/JsonStore.h"

namespace platform::services::local {

// Keeps the directory as one JSON array, read from the store again on each call, so no copy can go
// stale between calls. Find searches what All returns, while Create appends to the raw array, so
// an entry that All skips for want of an id is still written back.
std::vector<SocialUser> LocalIdentities::All() const {
  std::vector<SocialUser> out;
  for (const auto& entry : LoadJson(store, KEY, nlohmann::json::array())) {
    SocialUser user{TextField(entry, "id"), TextField(entry, "name")};
    if (!user.id.empty()) out.push_back(std::move(user));
  }
  return out;
}

std::optional<SocialUser> LocalIdentities::Find(const std::string& id) const {
  for (auto& user : All()) {
    if (user.id == id) return user;
  }
  return std::nullopt;
}

std::optional<SocialUser> LocalIdentities::Create(const std::string& rawName, std::size_t maxName) {
  auto first = rawName.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  std::string name = rawName.substr(first, rawName.find_last_not_of(' ') - first + 1);
  if (name.size() > maxName) return std::nullopt;
  // Unsigned, so that bytes above 127, as in UTF-8 names, do not turn negative and get refused as
  // control characters.
  for (unsigned char c : name) {
    if (c < 32 || c == 127) return std::nullopt;
  }
  auto list = LoadJson(store, KEY, nlohmann::json::array());
  // One past the highest stored number: 100001 and 100007 give 100008.
  long long next = 100001;
  for (const auto& entry : list) {
    try {
      next = std::max(next, std::stoll(TextField(entry, "id")) + 1);
    } catch (const std::exception&) {
      // an id that is not a number does not count
    }
  }
  SocialUser user{std::to_string(next), name};
  list.push_back({{"id", user.id}, {"name", user.name}});
  SaveJson(store, KEY, list);
  return user;
}

}  // namespace platform::services::local
