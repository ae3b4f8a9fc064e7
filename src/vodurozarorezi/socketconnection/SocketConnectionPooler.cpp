// The batch list and its 75 ms send step.
#include "vodurozarorezi/socketconnection/SocketConnectionPooler.h"

#include "platform/codec/Amf3.h"
#include "vodurozarorezi/clock/TimekeeperEvent.h"
#include "vodurozarorezi/socketconnection/SocketConnection.h"

namespace vodurozarorezi::socketconnection {

namespace {
const std::string SEND_KEY = "SocketConnectionPooler.Send";
}  // namespace

SocketConnectionPooler::SocketConnectionPooler() {
  // Detached from the game clock for good: its pause and resume never reach this timer.
  timer->RemoveEventListener(clock::TimekeeperEvent::START, this, START_LISTEN_KEY);
}

SocketConnectionPooler::~SocketConnectionPooler() {
  if (timer) timer->RemoveEventListener(clock::TimekeeperEvent::CHANGE, this, SEND_KEY);
}

SocketConnectionPooler* SocketConnectionPooler::getInstance() {
  static SocketConnectionPooler& pooler = *new SocketConnectionPooler();
  return &pooler;
}

void SocketConnectionPooler::Add(platform::codec::AmfValue message) {
  if (link != nullptr) pending.push_back(std::move(message));
}

void SocketConnectionPooler::Start(SocketConnection* forLink) {
  if (!timer) return;
  link = forLink != nullptr ? forLink : SocketConnection::getInstance();
  pending.clear();
  timer->RemoveEventListener(clock::TimekeeperEvent::CHANGE, this, SEND_KEY);
  timer->AddEventListener(
      clock::TimekeeperEvent::CHANGE, [this](platform::core::Event&) { OnTick(); }, 0, this, SEND_KEY);
  timer->SetRegulatorAcc(0);
  StartTimer(PERIOD_MS);
  // The first period is measured from now, not from the regulator's last event.
  timer->startTicking(true);
}

void SocketConnectionPooler::Stop(platform::core::Event* e) {
  if (timer) timer->RemoveEventListener(clock::TimekeeperEvent::CHANGE, this, SEND_KEY);
  TimerBase::Stop(e);
  pending.clear();
  link = nullptr;
}

void SocketConnectionPooler::finalize(platform::codec::ByteArray& output, bool clear) {
  auto array = std::make_shared<platform::codec::AmfArray>();
  array->dense = pending;
  const auto bytes = platform::codec::EncodeAmf3(platform::codec::AmfValue(array));
  output.insert(output.end(), bytes.begin(), bytes.end());
  if (clear) pending.clear();
}

void SocketConnectionPooler::OnTick() {
  if (pending.empty() || link == nullptr) return;
  auto array = std::make_shared<platform::codec::AmfArray>();
  array->dense = std::move(pending);
  pending.clear();
  // Through SendData, which keeps the frame tag out of the texts.
  link->SendData(platform::codec::AmfValue(array));
}

}  // namespace vodurozarorezi::socketconnection
