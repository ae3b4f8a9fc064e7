// The batcher of the room link: game-data messages handed over while the link is open leave
// together, as one AMF 3 array in one frame, every 75 ms. Its timer runs on the shared regulator
// but not on the game clock: pausing the game does not hold the batch back.
//
// Messages handed over while no link is open are dropped (a single-player stage hands over its
// messages too), and the list starts empty when a link opens.
#pragma once

#include <vector>

#include "platform/codec/AmfValue.h"
#include "platform/codec/ByteArray.h"
#include "vodurozarorezi/clock/TimerBase.h"

namespace vodurozarorezi::socketconnection {

class SocketConnection;

class SocketConnectionPooler : public clock::TimerBase {
 public:
  static constexpr std::int32_t PERIOD_MS = 75;

  SocketConnectionPooler();
  ~SocketConnectionPooler() override;

  static SocketConnectionPooler* getInstance();

  void Add(platform::codec::AmfValue message);
  // Starts batching for the link (the room link when none is given), on an empty list.
  void Start(SocketConnection* link = nullptr);
  void Stop(platform::core::Event* e = nullptr) override;
  // Writes the pending list as one AMF 3 array and, with clear, empties it.
  void finalize(platform::codec::ByteArray& output, bool clear = true);

  bool Started() const { return link != nullptr; }
  std::size_t PendingCount() const { return pending.size(); }

 private:
  void OnTick();

  std::vector<platform::codec::AmfValue> pending;
  SocketConnection* link = nullptr;
};

}  // namespace vodurozarorezi::socketconnection
