/*
 * Drives the socket handlers and the periodic checks from one Poll, called by hand or by a frame
 * hook.
 */
#include "platform/net/SocketContext.h"

#include <vector>

#include "platform/core/Clock.h"
#include "platform/net/detail/SocketContextImpl.h"

namespace platform::net {

SocketContext::SocketContext() : impl(std::make_unique<Impl>()) {}

SocketContext::~SocketContext() {
  if (impl->app != nullptr && runtime::Application::getInstance() == impl->app) {
    impl->app->RemoveFrameHook(impl->hook);
  }
}

SocketContext& SocketContext::Main() {
  static SocketContext context;
  return context;
}

void SocketContext::Poll() {
  // Handlers run before the checks, so a connection that is ready in this poll removes its time
  // limit before that limit is tested.
  impl->io.poll();
  double now = core::Clock::Current().NowMs();
  // A check may remove itself or others: run over the ids present now.
  std::vector<std::uint64_t> ids;
  for (const auto& [id, check] : impl->checks) ids.push_back(id);
  for (std::uint64_t id : ids) {
    auto it = impl->checks.find(id);
    if (it == impl->checks.end()) continue;
    // A copy is called, because the check may remove its own entry while it runs.
    auto check = it->second;
    check(now);
  }
}

void SocketContext::AttachTo(runtime::Application& app) {
  if (impl->app != nullptr && runtime::Application::getInstance() == impl->app) {
    impl->app->RemoveFrameHook(impl->hook);
  }
  impl->app = &app;
  impl->hook = app.AddFrameHook(runtime::FramePhase::Network, [this](double) { Poll(); });
}

}  // namespace platform::net
