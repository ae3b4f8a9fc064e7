// How the back office runs: the room server it names in its rooms, the key it checks social
// tokens with, where promotion files live, its limits and its clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "server/backoffice/StoredMessage.h"

namespace server::backoffice {

struct ServiceSettings {
  std::string roomHost = "127.0.0.1";
  std::int32_t roomPort = 10998;
  // The port of the room server a room lives on, when there are several; roomPort otherwise.
  std::function<std::int32_t(const std::string& roomId)> roomPortOf;
  // Shared with the social login; a social registration is refused while it is empty.
  std::string socialTokenKey;
  std::filesystem::path promoFolder;
  std::size_t maxSaveBytes = 1u << 20;
  std::size_t maxPromoBytes = 64u << 10;
  // A searcher who has not polled for this long is no longer paired with anyone.
  double matchmakingStaleMs = 5000;
  std::size_t maxNearbyPlayers = 20;
  std::size_t maxFriends = 500;
  // The latest messages a fetch answers.
  std::size_t maxInbox = 100;
  // Messages a receiver's inbox keeps (of the last 90 days), and a sender may send in a minute.
  std::size_t maxKeptMessages = 500;
  std::size_t maxSentPerMinute = 30;
  // The name inbox gifts come from.
  std::string systemSenderName = "Hedgewick";
  // Milliseconds since the Unix epoch.
  std::function<double()> now;
  // Runs once each message kept is committed, on the thread that committed it (the notification
  // server passes it on to the receiver's live link).
  std::function<void(const StoredMessage&)> onMessageStored;
  // Runs once a user's new secret is committed (a social identity reclaimed with a new one), with
  // the new secret's hash: the links signed in with the old secret are closed.
  std::function<void(const std::string& userId, const std::string& secretHash)> onSecretChanged;
};

}  // namespace server::backoffice
