// Recording and scripted answering for the fakes.
#include "support/services/Script.h"

namespace platform::services::fakes {

// Matches the whole name and returns copies in call order, so the result survives ClearCalls.
std::vector<Call> Script::CallsOf(const std::string& name) const {
  std::vector<Call> out;
  for (const auto& c : calls) {
    if (c.name == name) out.push_back(c);
  }
  return out;
}

void Script::Record(std::string name, std::vector<std::string> args) {
  calls.push_back(Call{std::move(name), std::move(args)});
}

// Takes the oldest queued answer and removes it, so each call to Next uses one up. With A and B
// queued and D as default, four calls give A, B, D, D.
Answer Script::Next(const std::string& operation) {
  auto q = queued.find(operation);
  if (q != queued.end() && !q->second.empty()) {
    Answer a = std::move(q->second.front());
    q->second.pop_front();
    return a;
  }
  auto d = defaults.find(operation);
  return d != defaults.end() ? d->second : Answer::Success();
}

void Script::Deliver(const Answer& answer, std::function<void(const std::any&)> onSuccess,
                     std::function<void(const std::any&)> onFailure) {
  // Next has already removed the silent answer, so silence still uses up one scripted turn.
  if (answer.kind == Answer::Kind::Silence) return;
  auto& fn = answer.kind == Answer::Kind::Success ? onSuccess : onFailure;
  if (!fn) return;
  // The handler and data are copied into the callback because the answer is often a temporary that
  // ends with the caller's statement.
  queue.Post(life.GetWatch(), answer.delayMs, [fn, data = answer.data] { fn(data); });
}

void Script::Later(double delayMs, std::function<void()> fn) { queue.Post(life.GetWatch(), delayMs, std::move(fn)); }

}  // namespace platform::services::fakes
