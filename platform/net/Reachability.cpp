/*
 * Derives the connection kind from the system's network interfaces and announces when it changes.
 * The constructor takes the first reading without an event; later readings come from Poll or
 * Override and go through Update, which stays silent when the kind is the same. A pinned kind
 * stops polling until it is lifted.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <map>

#include "platform/core/Clock.h"
#include "platform/runtime/Application.h"

namespace platform::net {

Reachability::Reachability() {
  kind = KindOf(SystemInterfaces());
  lastCheck = core::Clock::Current().NowMs();
  instance = this;
}

Reachability::~Reachability() {
  if (app != nullptr && runtime::Application::getInstance() == app) app->RemoveFrameHook(hook);
  if (instance == this) instance = nullptr;
}

ConnectionKind Reachability::KindOf(const std::vector<Interface>& interfaces) {
  // One interface that meets all three conditions is enough; Mobile is never derived here.
  for (const Interface& i : interfaces) {
    if (i.up && !i.loopback && i.hasAddress) return ConnectionKind::Wifi;
  }
  return ConnectionKind::None;
}

std::vector<Reachability::Interface> Reachability::SystemInterfaces() {
  std::map<std::string, Interface> byName;
  ifaddrs* list = nullptr;
  // A failed query gives an empty list, which KindOf reads as offline.
  if (getifaddrs(&list) != 0) return {};
  for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    if (a->ifa_name == nullptr) continue;
    // The system lists an interface once per address, so entries of one name are merged.
    Interface& i = byName[a->ifa_name];
    i.name = a->ifa_name;
    i.up = i.up || ((a->ifa_flags & IFF_UP) != 0 && (a->ifa_flags & IFF_RUNNING) != 0);
    i.loopback = i.loopback || (a->ifa_flags & IFF_LOOPBACK) != 0;
    if (a->ifa_addr != nullptr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6)) {
      i.hasAddress = true;
    }
  }
  freeifaddrs(list);
  std::vector<Interface> out;
  for (auto& [name, i] : byName) out.push_back(i);
  return out;
}

void Reachability::Override(std::optional<ConnectionKind> value) {
  pinned = value;
  Update(pinned ? *pinned : KindOf(SystemInterfaces()));
}

void Reachability::Poll() {
  if (pinned) return;
  double now = core::Clock::Current().NowMs();
  // After a check at 10000 ms, a poll at 11999 does nothing and one at 12000 asks again.
  if (now - lastCheck < RECHECK_MS) return;
  lastCheck = now;
  Update(KindOf(SystemInterfaces()));
}

void Reachability::Update(ConnectionKind next) {
  if (next == kind) return;
  // Stored before dispatching, so listeners that ask Kind() see the new value.
  kind = next;
  ReachabilityEvent e(kind);
  DispatchEvent(e);
}

void Reachability::AttachTo(runtime::Application& application) {
  if (app != nullptr && runtime::Application::getInstance() == app) app->RemoveFrameHook(hook);
  app = &application;
  hook = app->AddFrameHook(runtime::FramePhase::Network, [this](double) { Poll(); });
}

}  // namespace platform::net
