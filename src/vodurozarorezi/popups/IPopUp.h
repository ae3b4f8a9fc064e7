// What the pop-up manager requires of a pop-up, which must also be a display object.
#pragma once

namespace vodurozarorezi::popups {

class IPopUp {
 public:
  virtual ~IPopUp() = default;
  // Releases everything the pop-up holds and detaches it.
  virtual void Dispose() = 0;
  // Tells the pop-up's owner that it is being closed without its own close path.
  virtual void ForceClose() = 0;
};

}  // namespace vodurozarorezi::popups
