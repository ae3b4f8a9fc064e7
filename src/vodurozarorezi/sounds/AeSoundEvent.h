// What the sound registry sends about one of its sounds: completions, loading and load errors.
// The fields are copied from the sound when the event is made.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Event.h"

namespace vodurozarorezi::sounds {

class AeSound;

class AeSoundEvent : public platform::core::Event {
 public:
  static inline const std::string SOUND_ERROR = "SOUND_ERROR";
  static inline const std::string SOUND_COMPLETE = "SOUND_COMPLETE";
  static inline const std::string REPEAT_COMPLETE = "REPEAT_COMPLETE";
  static inline const std::string SOUND_LOADED = "SOUND_LOADED";
  static inline const std::string ALL_SOUNDS_LOADED = "ALL_SOUNDS_LOADED";

  AeSoundEvent(std::string type, const AeSound& sound);

  std::string soundName;
  std::uint32_t timesToPlay;
  std::uint32_t repeatCount;
  std::uint32_t repeatLeft;  // timesToPlay - repeatCount, wrapping as unsigned
  double loadedRatio;
  bool loaded;
  bool error;
};

}  // namespace vodurozarorezi::sounds
