/*
 * Races one request against a timer and hands the first outcome to the callback. Start arms the
 * timer and sends the request; whichever answers first reaches Finish, which stops the timer and
 * clears the callback so the loser finds nothing to call. Read turns a body into a result and
 * keeps no state.
 */
#include "vodurozarorezi/hedgewick/app/services/CloudSaveFetch.h"

#include "platform/codec/Amf3.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"

namespace vodurozarorezi::hedgewick::app::services {

std::shared_ptr<CloudSaveFetch> CloudSaveFetch::Start(const Request& request, std::function<void(CloudResult)> done,
                                                      double limitMs) {
  std::shared_ptr<CloudSaveFetch> fetch(new CloudSaveFetch());
  fetch->done = std::move(done);
  fetch->limit = std::make_shared<platform::core::Timer>(limitMs, 1);
  // Timer and request hold weak references, so the caller must keep the returned pointer: dropping
  // the last one runs Cancel, and the callback is never called.
  std::weak_ptr<CloudSaveFetch> weak = fetch;
  fetch->limit->AddEventListener(platform::core::TimerEvent::TIMER, [weak](platform::core::Event&) {
    if (auto self = weak.lock()) {
      platform::core::Trace("app: the cloud save did not come within the limit");
      self->Finish(CloudResult::Failed());
    }
  });
  // Started before the request, because a request that answers at once runs Finish inside Start
  // and has to find the timer to stop.
  fetch->limit->Start();
  request([weak](bool ok, const std::vector<std::uint8_t>& body) {
    auto self = weak.lock();
    if (!self) return;
    if (!ok) {
      platform::core::Trace("app: the cloud save could not be fetched");
      self->Finish(CloudResult::Failed());
      return;
    }
    self->Finish(Read(body));
  });
  return fetch;
}

CloudResult CloudSaveFetch::Read(const std::vector<std::uint8_t>& body) {
  if (body.empty()) return CloudResult::NoSave();
  auto value = platform::codec::DecodeAmf3(body, aliases::ClassAliasTable::CloudSaveRegistry());
  if (!value) {
    platform::core::Trace("app: the cloud save does not decode: " + value.Error().message);
    return CloudResult::Failed();
  }
  // A decoded null means no save, while a value of another type fails below.
  if (value.Value().IsNullish()) return CloudResult::NoSave();
  auto record = value.Value().As<userprofile::UserProfileData>();
  if (!record) {
    platform::core::Trace("app: the cloud save is not a user record");
    return CloudResult::Failed();
  }
  return CloudResult::Received(std::move(record));
}

CloudSaveFetch::~CloudSaveFetch() { Cancel(); }

void CloudSaveFetch::Cancel() {
  done = nullptr;
  if (limit) limit->Stop();
}

void CloudSaveFetch::Finish(CloudResult result) {
  // Moved out and cleared before the call, so a Finish reached again from inside the callback does
  // nothing.
  auto call = std::move(done);
  done = nullptr;
  if (limit) limit->Stop();
  if (call) call(std::move(result));
}

}  // namespace vodurozarorezi::hedgewick::app::services
