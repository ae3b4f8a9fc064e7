// Mixes the playing voices into interleaved float stereo at Sound::RATE. Mix() runs on the audio
// thread (or a clock-driven backend); everything else runs on the main thread. A voice that ends
// a pass leaves a notice that the main thread takes with TakeNotices().
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/sound/Sound.h"

namespace platform::sound {

class Mixer {
 public:
  struct Notice {
    std::uint64_t voice;
    int pass;           // 1 for the first
    bool last;          // no pass follows
    double atMs;        // mixer time at the end of the pass
    double positionMs;  // position after the pass (the sound's length)
  };

  // passes below 1 count as 1; volume below 0 (or not a number) as 0; pan is clamped to -1..1.
  std::uint64_t Start(std::shared_ptr<const Sound> sound, double startMs, int passes, double volume, double pan);
  void Stop(std::uint64_t voice);
  void StopAll();
  void SetVolume(std::uint64_t voice, double volume);
  void SetPan(std::uint64_t voice, double pan);
  // Ms into the sound in the current pass; nullopt once the voice is gone.
  std::optional<double> PositionMs(std::uint64_t voice) const;
  std::size_t VoiceCount() const;

  void SetGain(double gain);
  double Gain() const;

  // Renders `frames` frames into out (2 floats each), or only moves time on when out is null.
  void Mix(float* out, std::size_t frames);
  std::vector<Notice> TakeNotices();
  double TimeMs() const;

  static double CleanVolume(double v);
  static double CleanPan(double p);

 private:
  struct Voice {
    std::uint64_t id;
    std::shared_ptr<const Sound> sound;
    std::size_t frame;
    int passesLeft;
    int pass;
    double volume = 1, pan = 0;
    float left = 1, right = 1;
    bool done = false;
  };
  static void Gains(Voice& v, double volume, double pan);
  void Advance(Voice& v, float* out, std::size_t frames, std::uint64_t start);

  mutable std::mutex mutex;
  std::vector<Voice> voices;
  std::vector<Notice> notices;
  double gain = 1;
  std::uint64_t framesMixed = 0;
  std::uint64_t nextId = 1;
};

}  // namespace platform::sound
