// Sent by Reachability when the connection kind changes ("networkChange").
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace platform::net {

enum class ConnectionKind { None, Wifi, Mobile };

class ReachabilityEvent : public core::Event {
 public:
  static inline const std::string NETWORK_CHANGE = "networkChange";
  explicit ReachabilityEvent(ConnectionKind kind) : Event(NETWORK_CHANGE), kind(kind) {}
  ConnectionKind kind;
};

}  // namespace platform::net
