// The back office: every call of the game's back-office client, answered from the store. Safe
// to call from many threads at once: reads run side by side, writes take turns on the writer
// (StoreAccess); a failing store answers 500.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "server/backoffice/ServiceReply.h"
#include "server/backoffice/ServiceRequest.h"
#include "server/backoffice/ServiceSettings.h"
#include "server/backoffice/StoreAccess.h"
#include "server/storage/Database.h"

namespace server::backoffice {

class BackOfficeService {
 public:
  // Creates the tables when they are missing. A settings clock left empty is the system clock.
  BackOfficeService(std::unique_ptr<storage::Database> database, ServiceSettings settings);

  ServiceReply Handle(const ServiceRequest& request);
  // Whether the secret is the one the user holds now (for the room and notification servers'
  // sign-ins).
  bool VerifySecret(const std::string& userId, const std::string& secret);
  // Whether the back office placed the user in that room (matched, created it, or looked it up)
  // and the room is not deleted: the room server seats no one else.
  bool IsRoomMember(const std::string& roomId, const std::string& userId);
  // An inbox gift from the system sender; false for an unknown receiver or a bad amount, with
  // the reason in `why`.
  bool SendGift(const std::string& to, std::int32_t amount, std::int32_t currency, std::string* why = nullptr);
  // Hands the messages that another process kept since the last look (the operator's gift
  // command, another back office on the same PostgreSQL) to onMessageStored, as those kept here
  // went at once.
  void PassOnOutsideMessages();

  const ServiceSettings& Settings() const { return settings; }

 private:
  ServiceReply Route(const ServiceRequest& request);
  // Every message kept here goes through this after its commit.
  void Stored(const StoredMessage& message);

  ServiceSettings settings;
  std::function<void(const StoredMessage&)> onStored;
  StoreAccess store;
  std::mutex seenMutex;
  // The highest sequence number looked at, and those above it already passed on from here.
  std::int64_t seenUpTo = 0;
  std::set<std::int64_t> passedOn;
};

}  // namespace server::backoffice
