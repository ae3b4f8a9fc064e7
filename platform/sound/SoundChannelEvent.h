// Sent by a SoundChannel on the main thread after each completed pass ("soundComplete").
#pragma once

#include <string>

#include "platform/core/Event.h"

namespace platform::sound {

class SoundChannelEvent : public core::Event {
 public:
  static inline const std::string SOUND_COMPLETE = "soundComplete";
  SoundChannelEvent(int pass, bool last, double atMs) : Event(SOUND_COMPLETE), pass(pass), last(last), atMs(atMs) {}

  int pass;     // 1 for the first pass
  bool last;    // the channel has ended
  double atMs;  // the mixer's time at the end of the pass
};

}  // namespace platform::sound
