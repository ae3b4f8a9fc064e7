// One step of a tutorial script: who speaks, with which face, the step's number (which ends its
// text key), the actions run at its start (each with its own argument list) and the step class's
// own action after them. The director starts steps; a step never advances by itself.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Point.h"

namespace vodurozarorezi::hedgewick::tutorial {

class TutorialCharacter;

class StoryboardBase : public platform::core::EventDispatcher {
 public:
  using Args = std::vector<std::any>;
  using Action = std::function<void(const Args&)>;
  static constexpr double ARROW_HIT_DISTANCE = 50;
  static inline const std::string KEY_PREFIX = "Tutorial.";
  static inline const std::string BUTTON_SUFFIX = ".Button";

  StoryboardBase(double index, TutorialCharacter* character, std::string face, std::vector<Action> actions = {},
                 std::vector<Args> actionArgs = {}, std::string textPrefix = {});
  ~StoryboardBase() override;

  platform::display::Point ArrowPos{0, 0};
  TutorialCharacter* Character = nullptr;
  std::string ArmatureName;
  double Index = 0;
  std::vector<Action> FunctionToCall;
  std::vector<Args> FunctionArgs;

  // "Tutorial." + prefix + the index in its shortest decimal form.
  std::string TextKey() const;
  // The language text of the key (the key itself when the file lacks it).
  virtual std::string Text() const;
  // The text of the key + ".Button", none when the language file has no such entry.
  virtual std::optional<std::string> ButtonText() const;
  // Runs the actions in order, each with the argument list at its position (none: no arguments).
  void RunActions();
  // The step class's own work, after the actions.
  virtual void StoryboardAction() {}
  // Sends "arrow_clicked" when the tap lies less than 50 points from ArrowPos in x and in y.
  void CheckIfClickedOnArrow(std::optional<platform::display::Point> tap);
  // Ends what the step class set up (a highlight); the director calls it when it ends early.
  virtual void EndStep() {}
  virtual void Dispose();
  bool IsDisposed() const { return disposed; }

  // The shortest decimal form of a step number: 1 -> "1", 14.1 -> "14.1".
  static std::string NumberText(double number);

 private:
  std::string textPrefix;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
