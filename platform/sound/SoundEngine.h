// The game's sound output: a Mixer of our own on a backend (the SDL device, or the silent
// backend when none can be opened, or a backend the caller gives). Poll() moves clock-driven
// backends on and delivers the completion notices of the audio thread on the main thread.
// OpenInBackground() looks for the device on another thread and hands the mixer over to it at a
// Poll() once it is open; until then the engine runs silently, so plays and their completions
// keep the clock's time either way.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sound/IAudioBackend.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

namespace platform::runtime {
class Application;
}  // namespace platform::runtime

namespace platform::sound {

class SoundEngine {
 public:
  explicit SoundEngine(std::unique_ptr<IAudioBackend> backend);
  ~SoundEngine();
  SoundEngine(const SoundEngine&) = delete;
  SoundEngine& operator=(const SoundEngine&) = delete;

  // On the SDL device (driver empty: SDL's choice), else on the silent backend.
  static std::unique_ptr<SoundEngine> Open(const std::string& driver = {});
  // On the silent backend at once; the SDL device takes over once it has opened (the search for
  // a driver can take a tenth of a second, more where there is no sound card).
  static std::unique_ptr<SoundEngine> OpenInBackground(const std::string& driver = {});
  // Whether the device is still being looked for.
  bool Opening() const { return opening.valid(); }
  // The engine made last (the app's), or nullptr.
  static SoundEngine* getInstance() { return instance; }

  // Starts at startMs into the sound and plays `passes` passes (later passes from the start);
  // every pass ends with a "soundComplete" on the channel. A missing sound gives a channel that
  // has already ended.
  std::shared_ptr<SoundChannel> Play(std::shared_ptr<const Sound> sound, double startMs = 0, int passes = 1,
                                     double volume = 1, double pan = 0);
  void StopAll();

  // Scales all output; 0 silences everything without touching any channel.
  void SetGain(double gain) { mixer->SetGain(gain); }
  double Gain() const { return mixer->Gain(); }

  void Poll();
  // Polls in the application's network phase until this engine is destroyed.
  void AttachTo(runtime::Application& app);

  // Changes once, at a Poll(), when a device opened in the background takes over.
  IAudioBackend& Backend() { return *backend; }
  Mixer& GetMixer() { return *mixer; }

 private:
  struct Opened {
    std::unique_ptr<IAudioBackend> device;
    std::string failure;
  };
  void TakeDevice();

  std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>();
  std::unique_ptr<IAudioBackend> backend;
  std::future<Opened> opening;
  std::unordered_map<std::uint64_t, std::weak_ptr<SoundChannel>> channels;
  runtime::Application* app = nullptr;
  std::uint64_t hook = 0;
  static inline SoundEngine* instance = nullptr;
};

}  // namespace platform::sound
