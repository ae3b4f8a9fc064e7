// Where the mixer's output goes. The engine starts the backend with its mixer and calls
// Advance() from its Poll on the main thread; a device backend mixes on its own audio thread.
#pragma once

namespace platform::sound {

class Mixer;

class IAudioBackend {
 public:
  enum class Kind { Device, Silent, Null };

  virtual ~IAudioBackend() = default;
  virtual Kind GetKind() const = 0;
  virtual void Start(Mixer& mixer) = 0;
  virtual void Advance() = 0;
  virtual void Stop() = 0;
};

}  // namespace platform::sound
