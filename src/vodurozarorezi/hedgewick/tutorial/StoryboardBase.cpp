// The tutorial step record and its texts.
#include "vodurozarorezi/hedgewick/tutorial/StoryboardBase.h"

#include <charconv>
#include <cmath>

#include "vodurozarorezi/hedgewick/tutorial/TutorialStoryboardEvent.h"
#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::hedgewick::tutorial {

// Holds one tutorial step: builds the text key from the step number, looks up its texts, runs the
// step's action list and turns a tap near the arrow into an event. Disposal sets a flag that both
// RunActions and the tap check test, so a disposed step starts no further action and sends no
// arrow event.
StoryboardBase::StoryboardBase(double index, TutorialCharacter* character, std::string face,
                               std::vector<Action> actions, std::vector<Args> actionArgs, std::string prefix)
    : Character(character),
      ArmatureName(std::move(face)),
      Index(index),
      FunctionToCall(std::move(actions)),
      FunctionArgs(std::move(actionArgs)),
      textPrefix(std::move(prefix)) {}

StoryboardBase::~StoryboardBase() = default;

std::string StoryboardBase::NumberText(double number) {
  // An infinite or NaN number gives "0", so the key still ends in a digit.
  if (!std::isfinite(number)) return "0";
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

std::string StoryboardBase::TextKey() const { return KEY_PREFIX + textPrefix + NumberText(Index); }

std::string StoryboardBase::Text() const {
  const auto key = TextKey();
  return resources::Resources::GetValue(key).value_or(key);
}

std::optional<std::string> StoryboardBase::ButtonText() const {
  return resources::Resources::GetValue(TextKey() + BUTTON_SUFFIX);
}

void StoryboardBase::RunActions() {
  // A copy: an action may end the script and drop this step's lists.
  const auto actions = FunctionToCall;
  const auto args = FunctionArgs;
  // The flag is tested before each action: if the first of three disposes the step, the other two
  // are skipped. The step object must outlive this loop.
  for (std::size_t i = 0; i < actions.size() && !disposed; ++i) {
    static const Args none;
    // An empty action is skipped but keeps its position, so later actions still get their own
    // arguments.
    if (actions[i]) actions[i](i < args.size() ? args[i] : none);
  }
}

void StoryboardBase::CheckIfClickedOnArrow(std::optional<platform::display::Point> tap) {
  if (disposed || !tap) return;
  // With ArrowPos (100, 100), a tap at (149, 60) counts and one at (150, 100) does not.
  if (std::abs(tap->x - ArrowPos.x) < ARROW_HIT_DISTANCE && std::abs(tap->y - ArrowPos.y) < ARROW_HIT_DISTANCE) {
    TutorialStoryboardEvent event(TutorialStoryboardEvent::ARROW_CLICKED);
    DispatchEvent(event);
  }
}

void StoryboardBase::Dispose() {
  if (disposed) return;
  disposed = true;
  Character = nullptr;
  FunctionToCall.clear();
  FunctionArgs.clear();
  RemoveAllEventListeners();
}

}  // namespace vodurozarorezi::hedgewick::tutorial
