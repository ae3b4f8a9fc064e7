/*
 * Runs the mixer from SDL's audio callback. TryOpen starts the audio system and opens a device,
 * which stays paused until Start gives it a mixer; from then on SDL calls Callback on its own
 * thread for each buffer. Stop closes the device for good.
 */
#include "platform/sound/detail/SdlAudioBackend.h"

#include <cstring>

#include "platform/core/Trace.h"
#include "platform/sound/Mixer.h"

namespace platform::sound {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const std::string& driver) {
  std::string failure;
  auto backend = TryOpen(driver, failure);
  if (!backend) core::Trace(failure);
  return backend;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::TryOpen(const std::string& driver, std::string& failure) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = std::string("sound: no audio system: ") + SDL_GetError();
    return nullptr;
  }
  if (!driver.empty() && SDL_AudioInit(driver.c_str()) != 0) {
    failure = "sound: no audio driver " + driver + ": " + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  SDL_AudioSpec want{};
  want.freq = Sound::RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  // The callback gets the heap object's address, which stays the same when the unique_ptr is
  // moved.
  want.userdata = backend.get();
  SDL_AudioSpec have{};
  // The final 0 allows no format changes: SDL converts for the hardware, and the callback still
  // sees float stereo at RATE.
  backend->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (backend->device == 0) {
    failure = std::string("sound: no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  Stop();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Start(Mixer& m) {
  // The lock keeps the callback from running while the pointer changes.
  SDL_LockAudioDevice(device);
  mixer = &m;
  SDL_UnlockAudioDevice(device);
  SDL_PauseAudioDevice(device, 0);
}

void SdlAudioBackend::Stop() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  device = 0;
  mixer = nullptr;
}

void SdlAudioBackend::Callback(void* user, Uint8* stream, int length) {
  auto* self = static_cast<SdlAudioBackend*>(user);
  // `length` is in bytes and a frame is two floats: 8192 bytes make 1024 frames.
  auto frames = static_cast<std::size_t>(length) / (2 * sizeof(float));
  if (self->mixer == nullptr) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
    return;
  }
  self->mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform::sound
