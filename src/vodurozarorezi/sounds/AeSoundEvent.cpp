// Copies the sound's state into the event.
#include "vodurozarorezi/sounds/AeSoundEvent.h"

#include "vodurozarorezi/sounds/AeSound.h"

namespace vodurozarorezi::sounds {

// Takes the sound's counters and load state by value, so listeners read them as they were at
// sending; one pass done with timesToPlay 0 gives repeatLeft 4,294,967,295.
AeSoundEvent::AeSoundEvent(std::string eventType, const AeSound& sound)
    : Event(std::move(eventType)),
      soundName(sound.name()),
      timesToPlay(sound.timesToPlay()),
      repeatCount(sound.repeatCount()),
      repeatLeft(sound.timesToPlay() - sound.repeatCount()),
      loadedRatio(sound.loadedRatio()),
      loaded(sound.loaded()),
      error(sound.ioerror()) {}

}  // namespace vodurozarorezi::sounds
