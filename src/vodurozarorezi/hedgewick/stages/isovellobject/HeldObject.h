// A reference to a map object that another object keeps without owning it (the followed object,
// the killer, the owner, the sound listener, a target record): it reads as empty once the object
// was destroyed or disposed, so a disposed object is never taken for a live one.
#pragma once

#include <memory>

#include "vodurozarorezi/isoengine/IsoObject.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {

// True once the object was disposed (a game object: once its ObjectInfo is gone).
bool ObjectGone(const isoengine::IsoObject& object);

template <class T>
class HeldObject {
 public:
  HeldObject() = default;
  HeldObject(const std::shared_ptr<T>& object) : object(object) {}  // NOLINT: a held reference converts

  // The object while it lives and is not disposed, else null.
  std::shared_ptr<T> Get() const {
    auto held = object.lock();
    return held && !ObjectGone(*held) ? held : nullptr;
  }
  // Whether this names the object, gone or not.
  bool Is(const T* other) const { return other && object.lock().get() == other; }
  // Whether this names the object that `other` owns, told from the shared ownership without
  // locking: the hot scans ask it of every candidate (a map object is held through one pointer).
  template <class U>
  bool Names(const std::shared_ptr<U>& other) const {
    return other && !object.owner_before(other) && !other.owner_before(object);
  }
  void Reset() { object.reset(); }

 private:
  std::weak_ptr<T> object;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
