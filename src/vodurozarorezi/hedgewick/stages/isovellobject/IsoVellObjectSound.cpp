// IsoVellObject's sounds: the volume from the distance to the listener, one sound of a list
// played within the per-file limits shared by every object, the footstep loop, hop sounds,
// voices, and the movement sound across a pause.
#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/Random.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

// Plays each sound under its own Id while counting plays per file path in AllSoundsLastPlayed,
// which is shared between objects. SetVolume has to run before PlaySound, since an unset volume
// counts as silence. PlaySound picks a sound, registers it and takes a place in the file's count;
// StopSound gives the place back. Footsteps, hops, attacks and voices are all built on these two,
// while Pause and Resume drive the manager directly and leave the count alone.
sounds::SoundManager& Sounds() { return *sounds::SoundManager::getInstance(); }

// Only the Id is erased; the entry and its Time stay, so the minimum gap still applies to the next
// play of the file.
void Uncount(const isoengine::IsoSoundInfo& sound) {
  const auto entry = IsoVellObject::AllSoundsLastPlayed.find(sound.Path);
  if (entry == IsoVellObject::AllSoundsLastPlayed.end()) return;
  auto& ids = entry->second.NumOfSound;
  ids.erase(std::remove(ids.begin(), ids.end(), sound.Id), ids.end());
}

}  // namespace

double IsoVellObject::GetVolumeForDistance(double, double maxVolume, double, double maxDistance,
                                           const isoengine::IsoObject& objectToCheck) {
  const double d = isoengine::IsoUtils::PointDistanceFast(
      {x - AddPos.x, y - AddPos.y},
      {objectToCheck.x - objectToCheck.AddPos.x, objectToCheck.y - objectToCheck.AddPos.y});
  // Written as negated comparisons so that a NaN also ends in silence, and a maximum distance of 0
  // never reaches the division.
  if (!(maxDistance > 0) || !(d <= maxDistance)) return 0;
  // Falls in a straight line to 0 at maxDistance: a distance of 100 out of 400 with a maximum
  // volume of 0.8 gives 300 / 400 * 0.8 = 0.6.
  return (maxDistance - d) / maxDistance * maxVolume;
}

void IsoVellObject::SetVolume() {
  // Without a listener the last volume stays in force.
  if (const auto listener = SoundObject())
    volume = GetVolumeForDistance(0, maxSoundVolume, 0, maxSoundDistance, *listener);
}

void IsoVellObject::RegisterSound(const isoengine::IsoSoundInfo& sound) {
  auto& registry = Sounds();
  if (registry.soundIsAdded(sound.Id)) return;
  // The copy shares the sound data the stage registered under the file's path, when it did.
  std::any data = utils::Utils::GetFilePath(sound.Path);
  if (const auto shared = registry.getSound(sound.Path); shared && shared->SoundObject()) data = shared->SoundObject();
  registry.addSound(sound.Id, {{"sound", data}, {"volume", 1.0}, {"group", SFX_GROUP}});
}

// The result is the sound chosen, not proof that it was started: it is also returned when silence,
// the gap or the limit kept it from playing. Only an empty list gives no value.
std::optional<isoengine::IsoSoundInfo> IsoVellObject::PlaySound(
    const SoundList& allSound, bool checkIfPlaying, const std::optional<isoengine::IsoSoundInfo>& checkPlayingSoundInfo,
    double minTimeDif, bool loop, bool addInArray) {
  if (allSound.empty()) return std::nullopt;
  isoengine::IsoSoundInfo choice = allSound.front();
  if (!(volume.value_or(0) > 0)) {
    // Going out of earshot also stops what is already playing from this list, which ends a
    // footstep loop.
    StopSound(allSound);
    return choice;
  }
  auto& registry = Sounds();
  // Stays with the sound that is already playing, so repeated calls for a loop only adjust its
  // volume instead of picking another file.
  if (checkIfPlaying && checkPlayingSoundInfo && registry.soundIsPlaying(checkPlayingSoundInfo->Id)) {
    choice = *checkPlayingSoundInfo;
  } else if (allSound.size() > 1) {
    // The nearest whole index of a uniform real in [0, n - 1]: the ends come up half as often.
    const double r = utils::Random::GetRandomNumberByMinMax(0, static_cast<double>(allSound.size() - 1));
    // With three sounds r lies in 0 to 2: below 0.5 gives index 0, below 1.5 gives 1, and the rest
    // gives 2, so the shares are a quarter, a half and a quarter.
    choice = allSound[std::min(allSound.size() - 1, static_cast<std::size_t>(std::floor(r + 0.5)))];
  }
  RegisterSound(choice);
  if (!registry.soundIsPlaying(choice.Id)) {
    const double now = platform::core::Clock::Current().NowMs();
    auto [entry, created] = AllSoundsLastPlayed.try_emplace(choice.Path);
    auto& played = entry->second;
    // A file with no entry yet has no earlier play to keep a gap from, so its first play skips
    // this test.
    const bool tooSoon = !created && now - played.Time < minTimeDif;
    // Two objects at most hold a file; one that holds it may start it again.
    const bool counted =
        std::find(played.NumOfSound.begin(), played.NumOfSound.end(), choice.Id) != played.NumOfSound.end();
    if (!tooSoon && (counted || played.NumOfSound.size() < MAX_SOUNDS_PER_FILE)) {
      registry.playSound(choice.Id, *volume, loop ? 0 : 1);
      // Set only when the sound really starts, so refused attempts do not lengthen the wait.
      played.Time = now;
      if (addInArray && !counted) played.NumOfSound.push_back(choice.Id);
    }
  } else if (const auto sound = registry.getSound(choice.Id); sound && sound->volume() != *volume) {
    registry.setVolume(choice.Id, *volume);
  }
  return choice;
}

// By default only sounds that are playing are stopped and uncounted. forceRemoveFromArray also
// frees the place of one that has already ended, and stopPlaying false frees the place but lets
// the sound ring out.
void IsoVellObject::StopSound(const SoundList& allSound, bool forceRemoveFromArray, bool stopPlaying) {
  auto& registry = Sounds();
  for (const auto& sound : allSound) {
    const bool playing = registry.soundIsPlaying(sound.Id);
    if (!playing && !forceRemoveFromArray) continue;
    if (stopPlaying && registry.soundIsAdded(sound.Id)) registry.stopSound(sound.Id);
    Uncount(sound);
  }
}

void IsoVellObject::MoveSound(bool on) {
  if (movementSoundType != isoengine::IsoSoundInfo::TYPE_CONTINIOUS) return;
  if (on) {
    currentMovementSound = PlaySound(movementSound, true, currentMovementSound, SOUND_GAP, true);
  } else {
    StopSound(movementSound);
  }
}

void IsoVellObject::AttackSound() { PlaySound(attackSound); }

void IsoVellObject::Voice() {
  if (randomSound.empty()) return;
  PlaySound(randomSound, false, std::nullopt, VOICE_GAP);
  // The timer restarts even if PlaySound refused the voice, so the next try waits for a newly
  // drawn interval.
  nextRandomSoundTimerTick = 0;
  nextRandomSoundTime = utils::Random::GetRandomNumberByMinMax(randomSoundMinTime, randomSoundMaxTime);
}

void IsoVellObject::MovementStart() {
  if (movementSoundType != isoengine::IsoSoundInfo::TYPE_JUMP || !ObjectInfo) return;
  // Frees the landing sound's place without cutting it off, so it can finish under the new hop;
  // MovementEnd does the same the other way round.
  StopSound(movementEndSound, true, false);
  if (ObjectInfo->IsActive && !movementSound.empty()) PlaySound(movementSound);
}

void IsoVellObject::MovementEnd() {
  if (movementSoundType != isoengine::IsoSoundInfo::TYPE_JUMP || !ObjectInfo) return;
  StopSound(movementSound, true, false);
  if (ObjectInfo->IsActive && !movementEndSound.empty()) PlaySound(movementEndSound);
}

void IsoVellObject::Pause() {
  // The flag is set only if the loop was really playing, so Resume does not start footsteps for an
  // object that stood still. Its place in the count is kept.
  if (currentMovementSound && Sounds().soundIsPlaying(currentMovementSound->Id)) {
    Sounds().stopSound(currentMovementSound->Id);
    currentMovementSoundPlaying = true;
  }
  IsoObject::Pause();
}

void IsoVellObject::Resume(bool force) {
  if (currentMovementSoundPlaying && currentMovementSound) {
    // Once: the next update's footsteps start the loop again when it ends.
    if (Sounds().soundIsAdded(currentMovementSound->Id))
      Sounds().playSound(currentMovementSound->Id, volume.value_or(0), 1);
    // Cleared even when the sound is no longer registered, so a later Resume does not replay it.
    currentMovementSoundPlaying = false;
  }
  IsoObject::Resume(force);
}

void IsoVellObject::RemoveSounds(SoundList& list) {
  // Runs before the removal below, because StopSound stops only sounds that are still registered.
  // Forcing it also frees the places of sounds that have ended.
  StopSound(list, true, true);
  auto& registry = Sounds();
  for (const auto& sound : list)
    if (registry.soundIsAdded(sound.Id)) registry.removeSound(sound.Id);
  list.clear();
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
