// The cloud save: upload of the user's record as AMF 3 bytes and its download. Static, with a
// dispatcher of its own. The two have outcomes of their own ("game_data_save_*" for the upload,
// "game_data_get_*" for the download), so an answer is never taken for the other's.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/codec/ClassRegistry.h"
#include "platform/codec/Record.h"
#include "platform/core/StaticDispatcher.h"

namespace vodurozarorezi::backoffice {

class GameData : public platform::core::StaticDispatcher<GameData> {
 public:
  // Only while a user is registered (else nothing is sent and no event follows): encodes the
  // record with the registered aliases and posts it.
  static void SaveGameData(const std::shared_ptr<platform::codec::RecordBase>& gameData);
  // Only while a user is registered (else 0, nothing sent and no event): its one outcome,
  // "game_data_get_success" or "game_data_get_error", carries a GameDataReply with the returned
  // id, the registered id it asked for and, on success, the decoded value (null when the back
  // office holds no save). A failed request, an empty body and bytes that do not decode are
  // errors.
  static std::uint64_t GetGameData();

  // The registry downloaded bytes are decoded with; the global one while none is set. The game
  // sets the cloud save's restricted registry, so a download can only build a user record.
  static void SetDecodeRegistry(std::shared_ptr<const platform::codec::ClassRegistry> registry);
};

}  // namespace vodurozarorezi::backoffice
