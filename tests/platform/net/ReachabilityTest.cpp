/*
 * Checks how a list of network interfaces is reduced to a connection kind, and how an override
 * replaces that result and tells listeners about changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/net/Reachability.h"

namespace platform::net {
namespace {

TEST(ReachabilityTest, AnyUpInterfaceOtherThanLoopbackWithAnAddressIsWifi) {
  using I = Reachability::Interface;
  struct Case {
    std::vector<I> interfaces;
    ConnectionKind kind;
  };
  // The flags stand for up, loopback and having an address. "eth0" fails once for being down and
  // once for lacking an address.
  std::vector<Case> cases = {
      {{}, ConnectionKind::None},
      {{I{"lo", true, true, true}}, ConnectionKind::None},
      {{I{"lo", true, true, true}, I{"eth0", false, false, true}}, ConnectionKind::None},
      {{I{"eth0", true, false, false}}, ConnectionKind::None},
      {{I{"lo", true, true, true}, I{"wlan0", true, false, true}}, ConnectionKind::Wifi},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(Reachability::KindOf(cases[i].interfaces), cases[i].kind) << "case " << i;
  }
}

TEST(ReachabilityTest, OverrideSendsOneChangePerNewKind) {
  Reachability r;
  // Set before the listener is added, so the test starts from a known kind whatever network the
  // machine has.
  r.Override(ConnectionKind::Wifi);
  std::vector<ConnectionKind> changes;
  r.AddEventListener(ReachabilityEvent::NETWORK_CHANGE,
                     [&](core::Event& e) { changes.push_back(static_cast<ReachabilityEvent&>(e).kind); });
  r.Override(ConnectionKind::Wifi);
  r.Override(ConnectionKind::None);
  EXPECT_FALSE(r.Online());
  // Polling must not bring back the system's state while an override is in force.
  r.Poll();
  r.Override(ConnectionKind::Mobile);
  EXPECT_TRUE(r.Online());
  EXPECT_EQ(changes, (std::vector<ConnectionKind>{ConnectionKind::None, ConnectionKind::Mobile}));
  r.Override(std::nullopt);
  // Without an override the answer depends on the machine, so the expected kind is worked out from
  // its real interfaces.
  EXPECT_EQ(r.Kind(), Reachability::KindOf(Reachability::SystemInterfaces()));
}

}  // namespace
}  // namespace platform::net
