// One playing sound, as handed out by SoundEngine::Play. Its settings apply at once; Stop ends
// it without a completion. The sound keeps playing when the last holder lets go of the channel.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/EventDispatcher.h"

namespace platform::sound {

class Mixer;

class SoundChannel : public core::EventDispatcher {
 public:
  SoundChannel(std::weak_ptr<Mixer> mixer, std::uint64_t voice, double volume, double pan);

  // Ms into the sound in the current pass; after the end or a stop, where it ended.
  double Position() const;
  bool Playing() const { return playing; }
  int PassesCompleted() const { return passesCompleted; }

  double Volume() const { return volume; }
  void SetVolume(double v);
  // -1 is left only, 1 right only.
  double Pan() const { return pan; }
  void SetPan(double p);

  void Stop();

  std::uint64_t Voice() const { return voice; }

 private:
  friend class SoundEngine;
  void Completed(int pass, bool last, double positionMs, double atMs);

  std::weak_ptr<Mixer> mixer;
  std::uint64_t voice;
  double volume;
  double pan;
  double endPosition = 0;
  int passesCompleted = 0;
  bool playing = true;
};

}  // namespace platform::sound
