// The SDL2 audio device: float stereo at Sound::RATE, mixed on SDL's audio thread.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sound/IAudioBackend.h"

namespace platform::sound {

class SdlAudioBackend : public IAudioBackend {
 public:
  // nullptr (and a trace) when the audio system or the device cannot be opened. An empty
  // driver lets SDL choose (SDL_AUDIODRIVER decides).
  static std::unique_ptr<SdlAudioBackend> Open(const std::string& driver = {});
  // The same without tracing, for another thread: on failure, why it failed goes to `failure`.
  static std::unique_ptr<SdlAudioBackend> TryOpen(const std::string& driver, std::string& failure);
  // SDL keeps state per thread (its error text) that only its own threads free when they end; a
  // thread of ours that called into SDL frees it with this before it ends.
  static void ReleaseThreadState() { SDL_TLSCleanup(); }
  ~SdlAudioBackend() override;

  Kind GetKind() const override { return Kind::Device; }
  void Start(Mixer& mixer) override;
  void Advance() override {}
  void Stop() override;

 private:
  SdlAudioBackend() = default;
  static void Callback(void* user, Uint8* stream, int length);

  SDL_AudioDeviceID device = 0;
  Mixer* mixer = nullptr;
};

}  // namespace platform::sound
