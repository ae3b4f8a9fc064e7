// The one way to let go of an object that has a Dispose(): dispose what the pointer holds (when
// it holds anything) and empty it; DetachAndDispose takes a display object off its parent
// first. Calling either again, or on an empty pointer, does nothing.
#pragma once

namespace platform::core {

template <class Pointer>
void DisposeAndReset(Pointer& object) {
  if (object) object->Dispose();
  object = nullptr;
}

template <class Pointer>
void DetachAndDispose(Pointer& object) {
  if (object) object->RemoveFromParent();
  DisposeAndReset(object);
}

}  // namespace platform::core
