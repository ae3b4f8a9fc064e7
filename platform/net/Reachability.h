// Whether the device is online and over which kind of connection. On the desktop any network
// interface other than loopback that is up counts as Wi-Fi. Tests override what the system
// says. A change of kind sends "networkChange" (a ReachabilityEvent) from Poll or Override.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/net/ReachabilityEvent.h"

namespace platform::runtime {
class Application;
}  // namespace platform::runtime

namespace platform::net {

class Reachability : public core::EventDispatcher {
 public:
  struct Interface {
    std::string name;
    bool up = false;
    bool loopback = false;
    bool hasAddress = false;
  };

  // How often Poll asks the system again, in ms of the shared clock.
  static constexpr double RECHECK_MS = 2000;

  Reachability();
  ~Reachability() override;
  // The one made last (the app's), or nullptr.
  static Reachability* getInstance() { return instance; }

  ConnectionKind Kind() const { return kind; }
  bool Online() const { return kind != ConnectionKind::None; }

  // Pins the kind (tests); nullopt goes back to the system's answer.
  void Override(std::optional<ConnectionKind> pinned);
  // Asks the system again when RECHECK_MS passed since the last time.
  void Poll();
  void AttachTo(runtime::Application& app);

  static ConnectionKind KindOf(const std::vector<Interface>& interfaces);
  static std::vector<Interface> SystemInterfaces();

 private:
  void Update(ConnectionKind next);

  ConnectionKind kind = ConnectionKind::None;
  std::optional<ConnectionKind> pinned;
  double lastCheck = 0;
  runtime::Application* app = nullptr;
  std::uint64_t hook = 0;
  static inline Reachability* instance = nullptr;
};

}  // namespace platform::net
