// What a scripted fake records and answers. Every call is logged with its arguments as text; each
// operation answers from a queue the test fills (success with data, failure with data, silence,
// each after a delay on the shared clock), then from the operation's default, which is success at
// once without data.
#pragma once

#include <any>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/services/AnswerQueue.h"

namespace platform::services::fakes {

struct Call {
  std::string name;
  std::vector<std::string> args;
  bool operator==(const Call&) const = default;
};

struct Answer {
  enum class Kind { Success, Failure, Silence };
  Kind kind = Kind::Success;
  double delayMs = 0;
  std::any data;

  static Answer Success(std::any data = {}, double delayMs = 0) { return {Kind::Success, delayMs, std::move(data)}; }
  static Answer Failure(std::any data = {}, double delayMs = 0) { return {Kind::Failure, delayMs, std::move(data)}; }
  static Answer Silence() { return {Kind::Silence, 0, {}}; }
};

class Script {
 public:
  explicit Script(AnswerQueue& queue) : queue(queue) {}

  // Answers for the next calls of an operation, in order.
  void Then(const std::string& operation, Answer answer) { queued[operation].push_back(std::move(answer)); }
  // The answer once the queued ones are used up.
  void SetDefault(const std::string& operation, Answer answer) { defaults[operation] = std::move(answer); }

  const std::vector<Call>& Calls() const { return calls; }
  // The calls of one operation.
  std::vector<Call> CallsOf(const std::string& name) const;
  std::size_t CountOf(const std::string& name) const { return CallsOf(name).size(); }
  void ClearCalls() { calls.clear(); }

  void Record(std::string name, std::vector<std::string> args = {});
  Answer Next(const std::string& operation);
  // Runs onSuccess or onFailure with the answer's data after its delay; silence runs nothing.
  void Deliver(const Answer& answer, std::function<void(const std::any&)> onSuccess,
               std::function<void(const std::any&)> onFailure);
  // Runs `fn` through the queue after delayMs (spontaneous notifications a test sends).
  void Later(double delayMs, std::function<void()> fn);

  AnswerQueue& Queue() { return queue; }

 private:
  AnswerQueue& queue;
  core::Lifetime life;
  std::vector<Call> calls;
  std::map<std::string, std::deque<Answer>> queued;
  std::map<std::string, Answer> defaults;
};

}  // namespace platform::services::fakes
