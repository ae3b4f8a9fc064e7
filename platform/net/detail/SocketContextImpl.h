// Inside of SocketContext, shared with TcpSocket.cpp only: the Asio context and the checks run
// after each poll (connect time limits).
#pragma once

#include <asio.hpp>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/net/SocketContext.h"
#include "platform/runtime/Application.h"

namespace platform::net {

struct SocketContext::Impl {
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> keepRunning{io.get_executor()};
  std::map<std::uint64_t, std::function<void(double nowMs)>> checks;
  std::uint64_t nextCheck = 1;
  runtime::Application* app = nullptr;
  runtime::Application::HookId hook = 0;

  std::uint64_t AddCheck(std::function<void(double)> check) {
    checks.emplace(nextCheck, std::move(check));
    return nextCheck++;
  }
  void RemoveCheck(std::uint64_t id) { checks.erase(id); }
};

}  // namespace platform::net
