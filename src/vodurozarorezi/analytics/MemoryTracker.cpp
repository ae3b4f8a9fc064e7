// The tracker's weak table and its report.
#include "vodurozarorezi/analytics/MemoryTracker.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Application.h"

namespace vodurozarorezi::analytics {

namespace {

// Keeps a table of weakly held objects and reports those still alive. Track fills the table, and
// each use prunes the entries whose object is gone. gcAndCheck needs a live stage; it waits for
// the next frame and then this many milliseconds, after which the timer's tick writes the report
// to the trace and, if one is set, to the debug text field.
constexpr double CHECK_WAIT_MS = 40;

struct Entry {
  // Weak, so that tracking an object does not keep it alive.
  std::weak_ptr<const void> object;
  // Serves to recognise the object and to print it; it is not dereferenced.
  const void* address;
  std::string typeName;
  std::string label;
};

struct State {
  std::weak_ptr<platform::display::Stage> stage;
  std::weak_ptr<platform::display::TextField> field;
  std::vector<Entry> entries;
  // Holds each timer until it has run, as the local pointer in gcAndCheck ends before the tick.
  std::vector<std::shared_ptr<platform::core::Timer>> waits;
};

State& Shared() {
  static State state;
  return state;
}

void Prune() {
  auto& entries = Shared().entries;
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.object.expired(); }),
                entries.end());
}

void WriteReport() {
  // The report is a developer's aid: it goes to the debug trace.
  for (const auto& line : MemoryTracker::Report()) platform::core::TraceDebug("analytics: " + line);
  if (auto field = Shared().field.lock()) {
    // The report is added after the text already in the field, so repeated checks pile up there.
    std::string text = field->Text();
    for (const auto& line : MemoryTracker::Report()) text += line + "\n";
    field->SetText(text);
  }
}

}  // namespace

void MemoryTracker::SetStage(std::weak_ptr<platform::display::Stage> stage) { Shared().stage = std::move(stage); }

void MemoryTracker::SetDebugTextField(std::weak_ptr<platform::display::TextField> field) {
  Shared().field = std::move(field);
}

void MemoryTracker::Track(std::weak_ptr<const void> obj, const void* address, const std::string& typeName,
                          const std::string& label) {
  // Dead entries go first, because a new object may be given the address of a freed one.
  Prune();
  auto& entries = Shared().entries;
  for (auto& e : entries) {
    // An address has one entry: tracking an object again replaces its type name and label instead
    // of listing it twice.
    if (e.address == address) {
      e = Entry{std::move(obj), address, typeName, label};
      return;
    }
  }
  entries.push_back(Entry{std::move(obj), address, typeName, label});
}

std::size_t MemoryTracker::TrackedCount() {
  Prune();
  return Shared().entries.size();
}

std::vector<std::string> MemoryTracker::Report() {
  Prune();
  const std::string dashes(49, '-');
  std::vector<std::string> lines{dashes, "Remaining references in the MemoryTracker:"};
  for (const auto& e : Shared().entries) {
    char address[32];
    std::snprintf(address, sizeof address, "%p", e.address);
    lines.push_back("  Found reference to " + e.typeName + "@" + address + ", label:'" + e.label + "'");
  }
  lines.push_back(dashes);
  return lines;
}

void MemoryTracker::gcAndCheck() {
  if (Shared().stage.expired()) {
    platform::core::Trace("Please set the Stage reference in MemoryTracker.stage before calling this");
    return;
  }
  auto* app = platform::runtime::Application::getInstance();
  auto start = [] {
    auto wait = std::make_shared<platform::core::Timer>(CHECK_WAIT_MS, 1);
    wait->AddEventListener(platform::core::TimerEvent::TIMER, [](platform::core::Event&) { WriteReport(); });
    // Finished waits are dropped here, never from their own tick.
    auto& waits = Shared().waits;
    // A timer that has ended no longer runs. The new one is added after this sweep, since it is
    // not running yet and would be removed as well.
    waits.erase(std::remove_if(waits.begin(), waits.end(), [](const auto& w) { return !w->Running(); }), waits.end());
    waits.push_back(wait);
    wait->Start();
  };
  // Without an application there is no frame to wait for, so the timer starts at once.
  if (app == nullptr) {
    start();
    return;
  }
  // The next frame, then the wait; released objects are gone by then (nothing to collect).
  auto hook = std::make_shared<platform::runtime::Application::HookId>(0);
  *hook = app->AddFrameHook(platform::runtime::FramePhase::Frame, [hook, start](double) {
    // Removes itself so that the check starts once. The id is known only after AddFrameHook
    // returns, so the callback reads it from a shared cell that is filled by then.
    if (auto* running = platform::runtime::Application::getInstance()) running->RemoveFrameHook(*hook);
    start();
  });
}

}  // namespace vodurozarorezi::analytics
