// A debugging aid: parts of the game register objects that should be released, and a check,
// one frame and 40 ms later, reports those still alive. Objects are held weakly, so tracking
// keeps nothing alive; an object counts as alive while anyone still owns it.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace vodurozarorezi::analytics {

class MemoryTracker {
 public:
  static void SetStage(std::weak_ptr<platform::display::Stage> stage);
  static void SetDebugTextField(std::weak_ptr<platform::display::TextField> field);

  // Registers the object under the label, replacing an earlier label of the same object.
  template <class T>
  static void track(const std::shared_ptr<T>& obj, const std::string& label) {
    Track(std::weak_ptr<const void>(obj), obj.get(), typeid(*obj).name(), label);
  }
  // Reports the tracked objects still alive, on the next frame plus 40 ms.
  static void gcAndCheck();
  // The report lines right now (what gcAndCheck writes when its wait is over).
  static std::vector<std::string> Report();
  static std::size_t TrackedCount();

 private:
  static void Track(std::weak_ptr<const void> obj, const void* address, const std::string& typeName,
                    const std::string& label);
  static void Write(const std::string& line);
};

}  // namespace vodurozarorezi::analytics
