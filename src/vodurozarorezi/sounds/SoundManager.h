// The one sound registry: every sound the game plays is registered under a text id and then
// played, stopped, faded and removed by that id. It owns the sounds and the groups ("BGM",
// "SFX", "Ambiance", "Music"), holds the master volume and mute that enter every sound's output
// volume, and sends the AeSoundEvents. An id that names no registered sound is traced and
// ignored by every operation, unless noted.
//
// Output volume of a sound: 0 when the sound, its group or the master is muted, else its own
// volume x its group's volume x the master volume. The platform's mixer gain (muteFlashSound)
// scales everything on top of that.
//
// Sections: instance | registration and groups | playing | volume | fades
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/tween/Tween.h"
#include "vodurozarorezi/sounds/AeSound.h"
#include "vodurozarorezi/sounds/AeSoundEvent.h"
#include "vodurozarorezi/sounds/groups/AeSoundGroup.h"

namespace vodurozarorezi::sounds {

class SoundManager : public platform::core::EventDispatcher {
 public:
  SoundManager();
  ~SoundManager() override;

  // --- instance ---
  // Made at first use.
  static SoundManager* getInstance();
  // Destroys every group and sound and forgets the instance; the next getInstance makes a new one.
  void destroy();

  // --- registration and groups ---
  // Throws std::invalid_argument when params has no "sound" key (AeSound throws for an empty
  // one). An id already registered keeps its sound unchanged.
  void addSound(const std::string& id, const SoundParams& params);
  void addGroup(std::shared_ptr<groups::AeSoundGroup> group);
  // Its members are left without group.
  void removeGroup(const std::string& groupID);
  // Leaves the current group, then joins groupID when it is given and exists.
  void moveSoundToGroup(const std::string& soundName, const std::string& groupID = "");
  std::shared_ptr<groups::AeSoundGroup> getGroup(const std::string& name) const;
  std::shared_ptr<AeSound> getSound(const std::string& name) const;
  void removeSound(const std::string& id);
  void removeAllSounds(const std::vector<std::string>& keep = {});
  bool soundIsAdded(const std::string& id) const { return sounds.count(id) > 0; }

  // --- playing ---
  // Restarts the sound from 0 with its own volume set to volume and its count of passes to
  // repeatCount (0 endless, -1 a restart after every pass), in force from its next completion.
  // With removeWhenFinish the sound is removed once its last pass has completed.
  void playSound(const std::string& id, double volume = 1, std::int32_t repeatCount = 1, bool removeWhenFinish = false);
  void pauseSound(const std::string& id);
  void resumeSound(const std::string& id);
  void pauseAll();
  void resumeAll();
  void stopSound(const std::string& id);
  void stopAllPlayingSounds(const std::vector<std::string>& keep = {});
  // False without trace for an unregistered id.
  bool soundIsPlaying(const std::string& id) const;
  bool soundIsPaused(const std::string& id) const;

  // --- volume ---
  double masterVolume() const { return master; }
  // 0..1 is taken; anything else sets 1.
  void setMasterVolume(double value);
  bool masterMute() const { return masterMuted; }
  void setMasterMute(bool value);
  // The platform's mixer gain: 0 with mute, else 1. No sound, group or master value changes.
  void muteFlashSound(bool mute = true);
  void setVolume(const std::string& id, double value);
  void setPanning(const std::string& id, double value);
  void setMute(const std::string& id, bool value);

  // --- fades (on the frame juggler; durations in seconds) ---
  // Fades a playing sound's own volume to volume; a second fade of the id starts where the first
  // stopped. A sound that is not playing is traced and keeps its volume.
  void tweenVolume(const std::string& id, double volume = 0, double tweenDuration = 2, bool removeOnComplete = false);
  void crossFade(const std::string& fadeOutId, const std::string& fadeInId, double tweenDuration = 2,
                 double fadeInVolume = 1);

 private:
  friend class AeSound;

  struct FadeRecord {
    std::string id;
    double volume = 0;
    std::shared_ptr<platform::tween::Tween> tween;
  };

  std::shared_ptr<AeSound> Find(const std::string& id, const char* operation) const;
  void soundLoaded(AeSound& sound);
  void soundFailed(AeSound& sound);
  void Send(const std::string& type, const AeSound& sound);
  void RemoveWhenFinished(const std::string& id);
  void StopFade(const std::string& id, bool drop);
  void FinishFade(const std::string& id, bool removeOnComplete);

  std::map<std::string, std::shared_ptr<AeSound>> sounds;
  std::vector<std::shared_ptr<groups::AeSoundGroup>> groupList;
  std::vector<std::shared_ptr<FadeRecord>> fades;
  double master = 1;
  bool masterMuted = false;

  static inline std::shared_ptr<SoundManager> instance;
};

}  // namespace vodurozarorezi::sounds
