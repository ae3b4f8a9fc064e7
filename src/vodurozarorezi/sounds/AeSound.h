// One playable sound of the sound registry: its source, play state, own volume, panning and
// mute, its count of passes and the output channel of the pass that plays. Every event about a
// sound goes out on the registry. The registry and the groups drive the internal members.
//
// A pass plays once (timesToPlay 1 and above) or loops natively 99,999 times (timesToPlay 0,
// endless); after each completed pass the sound starts the next one until timesToPlay passes
// are done. A count of -1 is stored as 4,294,967,295 and so restarts after every pass.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "vodurozarorezi/sounds/core/SoundSource.h"

namespace vodurozarorezi::sounds {

namespace groups {
class AeSoundGroup;
}
class SoundManager;

// Registration parameters by key: "sound" (a std::shared_ptr<const platform::sound::Sound>, or
// a std::string file address), "volume", "panning" (numbers), "mute" (bool), "group" (a group
// id), "timesToPlay" (integer), "triggerSoundComplete", "triggerRepeatComplete" (bool). The
// texts "true" and "false" count as bools.
using SoundParams = std::map<std::string, std::any>;

class AeSound : public platform::core::EventDispatcher, public std::enable_shared_from_this<AeSound> {
 public:
  static constexpr int ENDLESS_LOOPS = 99999;

  // Throws std::invalid_argument when params has no sound value (absent or empty). Keys the
  // sound does not know, or values of the wrong kind, are traced and skipped.
  AeSound(std::string name, const SoundParams& params, SoundManager* registry);
  ~AeSound() override;

  // A playing sound stops fully first (else a file source is read); resetV rewinds it; then
  // one pass starts at startAt ms.
  void play(bool resetV = true, double startAt = 0);
  // Starts one pass at a position (ms); a complete sound does nothing.
  void playAt(double position);
  void pause();
  // A paused sound that is not complete starts a pass at the remembered position.
  void resume();
  // Stops the channel; full also rewinds (complete false, position 0, repeatCount 0).
  void stop(bool full = true);

  std::shared_ptr<const platform::sound::Sound> SoundObject() const { return source.Sound(); }
  const std::string& soundUrl() const { return source.Url(); }
  const std::string& Id() const { return soundName; }
  const std::string& name() const { return soundName; }
  double loadedRatio() const { return source.LoadedRatio(); }
  bool loaded() const { return source.Loaded(); }
  bool ioerror() const { return source.IoError(); }
  double volume() const { return ownVolume; }
  double panning() const { return ownPanning; }
  bool mute() const { return ownMute; }
  // Ms into the source, as remembered by the last pause (0 after a rewind).
  double position() const { return pausedAt; }
  std::uint32_t repeatCount() const { return passesDone; }
  std::uint32_t timesToPlay() const { return passesWanted; }
  groups::AeSoundGroup* group() const { return soundGroup; }
  bool isPlaying() const { return playing; }
  bool isPaused() const { return paused; }
  bool complete() const { return completed; }
  // The output volume and pan of the last application of the volume rule.
  double OutputVolume() const { return outVolume; }
  double OutputPan() const { return outPan; }
  // The channel of the pass that plays (nullptr when none).
  const std::shared_ptr<platform::sound::SoundChannel>& Channel() const { return channel; }

  bool hideParamWarnings = false;
  static inline const std::string TEXT_FORM = "[object AeSound]";

 private:
  friend class SoundManager;
  friend class groups::AeSoundGroup;

  // --- internal: driven by the registry and the groups ---
  void setVolume(double value);
  void setPanning(double value);
  void setMute(bool value);
  void setTimesToPlay(std::int64_t count) { passesWanted = static_cast<std::uint32_t>(count); }
  // Looks the group up in the registry and joins it (an unknown id leaves the sound without group).
  void setGroupById(const std::string& groupID);
  void setGroup(groups::AeSoundGroup* value) { soundGroup = value; }
  bool setSound(const std::any& value);
  bool triggerSoundComplete = false;
  bool triggerRepeatComplete = false;
  // Applies the volume rule to the current channel.
  void refreshSoundTransform();
  void destroy();
  bool destroyed() const { return isDestroyed; }
  bool handlingCompletion() const { return completionDepth > 0; }
  void removeWhenHandled() { removeAfterCompletion = true; }

  // --- own ---
  void ApplyParams(const SoundParams& params);
  bool ApplyParam(const std::string& key, const std::any& value);
  void LoadSource();
  void ChannelCompleted(const platform::sound::SoundChannel* finished);
  void DropChannel();
  void Send(const std::string& type);

  std::string soundName;
  SoundManager* registry;
  core::SoundSource source;
  std::uint32_t passesWanted = 1;
  std::uint32_t passesDone = 0;
  double ownVolume = 1;
  double ownPanning = 0;
  bool ownMute = false;
  groups::AeSoundGroup* soundGroup = nullptr;
  double pausedAt = 0;
  bool playing = false;
  bool paused = false;
  bool completed = false;
  double outVolume = 1;
  double outPan = 0;
  std::shared_ptr<platform::sound::SoundChannel> channel;
  platform::core::ListenerId channelListener = 0;
  int completionDepth = 0;
  bool removeAfterCompletion = false;
  bool isDestroyed = false;
};

}  // namespace vodurozarorezi::sounds
