// The shared animation clock.
#include "vodurozarorezi/armature/AnimationClock.h"

namespace vodurozarorezi::armature {

namespace {
// A function-local static, built at the first call, so it does not depend on the order in which
// static objects of different files are initialised.
std::shared_ptr<platform::skeleton::WorldClock>& Installed() {
  static std::shared_ptr<platform::skeleton::WorldClock> clock;
  return clock;
}
}  // namespace

std::shared_ptr<platform::skeleton::WorldClock> AnimationClock::CurrentShared() {
  auto& clock = Installed();
  if (!clock) clock = std::make_shared<platform::skeleton::WorldClock>();
  return clock;
}

// The reference stays good only while something owns that clock: after Install puts in another,
// fetch it again instead of keeping it.
platform::skeleton::WorldClock& AnimationClock::Current() { return *CurrentShared(); }

void AnimationClock::Install(std::shared_ptr<platform::skeleton::WorldClock> clock) { Installed() = std::move(clock); }

}  // namespace vodurozarorezi::armature
