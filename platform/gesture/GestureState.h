// The states a recognizer passes through. Tap: Possible, then Recognized or Failed.
// Drag and transform: Possible, Began, Changed..., Ended (or Failed before they begin).
#pragma once

namespace platform::gesture {

enum class GestureState { Idle, Possible, Began, Changed, Ended, Recognized, Failed };

}  // namespace platform::gesture
