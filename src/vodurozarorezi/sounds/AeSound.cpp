// Registration parameters, passes and their completions, pause and resume, the volume rule.
#include "vodurozarorezi/sounds/AeSound.h"

#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

#include "platform/core/Trace.h"
#include "platform/sound/SoundChannelEvent.h"
#include "platform/sound/SoundEngine.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/sounds/groups/AeSoundGroup.h"

namespace vodurozarorezi::sounds {

namespace {

using platform::core::Trace;

// any_cast matches the exact type and converts nothing, so each numeric type is tried by itself. A
// type not listed here, bool included, gives no number.
std::optional<double> Number(const std::any& v) {
  if (auto* d = std::any_cast<double>(&v)) return *d;
  if (auto* f = std::any_cast<float>(&v)) return *f;
  if (auto* i = std::any_cast<int>(&v)) return *i;
  if (auto* l = std::any_cast<long>(&v)) return static_cast<double>(*l);
  if (auto* ll = std::any_cast<long long>(&v)) return static_cast<double>(*ll);
  if (auto* u = std::any_cast<unsigned>(&v)) return *u;
  return std::nullopt;
}

std::optional<std::string> Text(const std::any& v) {
  if (auto* s = std::any_cast<std::string>(&v)) return *s;
  // A null pointer is read as an empty text, since a std::string must not be built from null;
  // HasSound then treats it as no sound.
  if (auto* c = std::any_cast<const char*>(&v)) return *c == nullptr ? std::string() : std::string(*c);
  return std::nullopt;
}

// Numbers are not taken as flags: 1 is refused, while the text "true" has become a bool in
// Normalised before it gets here.
std::optional<bool> Flag(const std::any& v) {
  if (auto* b = std::any_cast<bool>(&v)) return *b;
  return std::nullopt;
}

// The texts "true" and "false" stand for the bools.
std::any Normalised(const std::any& v) {
  if (auto text = Text(v)) {
    if (*text == "true") return true;
    if (*text == "false") return false;
  }
  return v;
}

bool HasSound(const std::any& v) {
  if (!v.has_value()) return false;
  if (auto* s = std::any_cast<std::shared_ptr<const platform::sound::Sound>>(&v)) return *s != nullptr;
  if (auto* s = std::any_cast<std::shared_ptr<platform::sound::Sound>>(&v)) return *s != nullptr;
  if (auto text = Text(v)) return !text->empty();
  // Other types merely count as present here; setSound decides whether they can be used.
  return true;
}

// A real stored into an integer loses its fraction; not-a-number and infinities give 0.
std::int64_t Whole(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int64_t>(std::trunc(v));
}

}  // namespace

AeSound::AeSound(std::string soundId, const SoundParams& params, SoundManager* owner)
    : soundName(std::move(soundId)), registry(owner) {
  auto sound = params.find("sound");
  // Tested before anything is applied, so a sound without a source never joins a group. The
  // message uses soundName because soundId has already been moved from.
  if (sound == params.end() || !HasSound(sound->second))
    throw std::invalid_argument(TEXT_FORM + " sound " + soundName + " has no sound param defined.");
  // A "group" parameter hands `this` to the group while no shared_ptr owns the sound yet.
  ApplyParams(params);
}

// Harmless after an earlier destroy, which returns at once the second time.
AeSound::~AeSound() { destroy(); }

void AeSound::ApplyParams(const SoundParams& params) {
  for (const auto& [key, raw] : params) {
    bool applied = false;
    // Caught for each parameter, so a bad one is traced and the rest are still applied; the
    // exception does not leave the constructor.
    try {
      applied = ApplyParam(key, Normalised(raw));
    } catch (const std::exception& e) {
      Trace(std::string("sounds: ") + soundName + ": parameter " + key + ": " + e.what());
    }
    if (applied) continue;
    Trace("sounds: " + soundName + ": parameter " + key + " cannot be set");
    if (!hideParamWarnings) Trace("Warning: The parameter " + key + " does not exist on " + TEXT_FORM);
  }
}

// False means an unknown key or a value of the wrong type. Volume, panning and mute are written
// without refreshing the channel; playAt works out the output levels before it starts one.
bool AeSound::ApplyParam(const std::string& key, const std::any& value) {
  if (key == "sound") return setSound(value);
  if (key == "group") {
    auto id = Text(value);
    if (id) setGroupById(*id);
    // Reports whether the id was a text, not whether such a group exists.
    return id.has_value();
  }
  if (key == "volume" || key == "panning" || key == "timesToPlay") {
    auto n = Number(value);
    if (!n) return false;
    if (key == "volume") ownVolume = *n;
    if (key == "panning") ownPanning = *n;
    if (key == "timesToPlay") setTimesToPlay(Whole(*n));
    return true;
  }
  if (key == "mute" || key == "triggerSoundComplete" || key == "triggerRepeatComplete") {
    auto b = Flag(value);
    if (!b) return false;
    if (key == "mute") ownMute = *b;
    if (key == "triggerSoundComplete") triggerSoundComplete = *b;
    if (key == "triggerRepeatComplete") triggerRepeatComplete = *b;
    return true;
  }
  return false;
}

// Pointers to const and non-const sounds are different types to any_cast, so both are tried. A
// channel that is already playing is left alone.
bool AeSound::setSound(const std::any& value) {
  if (auto* s = std::any_cast<std::shared_ptr<const platform::sound::Sound>>(&value)) {
    source = core::SoundSource::FromSound(*s);
    return true;
  }
  if (auto* s = std::any_cast<std::shared_ptr<platform::sound::Sound>>(&value)) {
    source = core::SoundSource::FromSound(*s);
    return true;
  }
  if (auto url = Text(value)) {
    source = core::SoundSource::FromFile(*url);
    return true;
  }
  return false;
}

void AeSound::setGroupById(const std::string& groupID) {
  if (registry == nullptr) return;
  // An unknown id leaves the present group as it is.
  if (auto g = registry->getGroup(groupID)) g->addSound(this);
}

// --- playing ---

void AeSound::play(bool resetV, double startAt) {
  if (isDestroyed) return;
  auto keepAlive = weak_from_this().lock();  // a failed load removes the sound from the registry
  if (playing) {
    // A sound that is playing starts over with its pass count cleared, even when resetV is false.
    stop(true);
  } else {
    LoadSource();
  }
  // The registry may have destroyed the sound while handling a failed load.
  if (isDestroyed) return;
  // Without this reset a completed sound stays completed and playAt returns at once, while a
  // paused one keeps its pass count but starts at startAt, not at pausedAt.
  if (resetV) stop(true);
  playAt(startAt);
}

void AeSound::LoadSource() {
  switch (source.Load()) {
    case core::SoundSource::LoadStep::Nothing: return;
    case core::SoundSource::LoadStep::Loaded:
      if (registry) registry->soundLoaded(*this);
      return;
    case core::SoundSource::LoadStep::Failed:
      Trace("sounds: " + soundName + ": cannot load " + source.Url() + ": " + source.Error());
      if (registry) registry->soundFailed(*this);
      return;
  }
}

void AeSound::playAt(double position) {
  if (isDestroyed || completed) return;
  // Keeps the sound to one channel at a time; the levels are then refreshed because Play takes
  // them as its starting values.
  DropChannel();
  refreshSoundTransform();
  auto* engine = platform::sound::SoundEngine::getInstance();
  if (!source.Sound()) {
    Trace("sounds: " + soundName + " has no sound to play");
  } else if (engine == nullptr) {
    Trace("sounds: no sound engine to play " + soundName);
  } else {
    // An endless sound loops inside one channel. A counted one gets a new channel for each pass,
    // so ChannelCompleted can count and announce each of them.
    const int passes = passesWanted == 0 ? ENDLESS_LOOPS : 1;
    channel = engine->Play(source.Sound(), position, passes, outVolume, outPan);
    // The listener holds the sound weakly, so a playing channel does not keep it alive. The raw
    // channel pointer is only compared, never followed.
    std::weak_ptr<AeSound> weak = weak_from_this();
    const platform::sound::SoundChannel* listened = channel.get();
    channelListener =
        channel->AddEventListener(platform::sound::SoundChannelEvent::SOUND_COMPLETE, [weak, listened](auto& e) {
          if (!static_cast<platform::sound::SoundChannelEvent&>(e).last) return;
          if (auto self = weak.lock()) self->ChannelCompleted(listened);
        });
  }
  // Set even when no channel could be started; such a sound gets no completion and counts as
  // playing until it is stopped or paused.
  playing = true;
  paused = false;
}

void AeSound::ChannelCompleted(const platform::sound::SoundChannel* finished) {
  // Ignores a completion from a channel that has since been dropped or replaced.
  if (isDestroyed || finished != channel.get()) return;
  // A listener may remove the sound from the registry and with it the last other reference.
  auto keepAlive = shared_from_this();
  ++completionDepth;
  // Dropped before the events go out, so that a channel found afterwards must have been started by
  // a listener.
  DropChannel();
  ++passesDone;
  // With three passes wanted, the first two completions start another pass and the third ends the
  // sound: up to three SOUND_COMPLETE events and one REPEAT_COMPLETE.
  const bool another = passesWanted == 0 || passesDone < passesWanted;
  if (!another) {
    // The state is settled before the events, so a listener already sees a finished sound and can
    // restart it with play.
    completed = true;
    playing = false;
    paused = false;
  }
  if (triggerSoundComplete) Send(AeSoundEvent::SOUND_COMPLETE);
  // Tested again because a SOUND_COMPLETE listener may have destroyed the sound.
  if (!another && triggerRepeatComplete && !isDestroyed) Send(AeSoundEvent::REPEAT_COMPLETE);
  --completionDepth;
  // A listener that stopped, paused or restarted the sound decides what plays next.
  if (another && !isDestroyed && playing && !channel) playAt(0);
  // Removal waits for the outermost completion, so a nested one does not take the sound away while
  // its events are still being sent.
  if (removeAfterCompletion && completionDepth == 0 && registry) {
    removeAfterCompletion = false;
    auto it = registry->sounds.find(soundName);
    // The name may belong to another sound by now, so the entry is removed only if it is this very
    // object.
    if (it != registry->sounds.end() && it->second.get() == this) registry->removeSound(soundName);
  }
}

void AeSound::pause() {
  if (isDestroyed) return;
  if (channel) {
    // Read before the channel goes. Pausing again finds no channel and keeps the position already
    // stored.
    pausedAt = channel->Position();
    DropChannel();
  }
  playing = false;
  paused = true;
}

void AeSound::resume() {
  if (isDestroyed || playing || !paused || completed) return;
  // The pass count is untouched, so the resumed pass counts as the one that was interrupted.
  playAt(pausedAt);
}

// Either form clears `paused`, so resume does nothing afterwards. Only the full form forgets the
// position, the finished passes and the completed state, which lets playAt start again.
void AeSound::stop(bool full) {
  DropChannel();
  playing = false;
  paused = false;
  if (full) {
    completed = false;
    pausedAt = 0;
    passesDone = 0;
  }
}

void AeSound::DropChannel() {
  if (!channel) return;
  // The listener goes first, so a completion raised by stopping the channel could not be counted
  // as a finished pass.
  channel->RemoveEventListener(channelListener);
  channel->Stop();
  channel.reset();
  channelListener = 0;
}

// --- volume ---

void AeSound::setVolume(double value) {
  if (value == ownVolume) return;
  ownVolume = value;
  refreshSoundTransform();
}

void AeSound::setPanning(double value) {
  if (value == ownPanning) return;
  ownPanning = value;
  refreshSoundTransform();
}

void AeSound::setMute(bool value) {
  if (value == ownMute) return;
  ownMute = value;
  refreshSoundTransform();
}

// Own volume 0.8, group 0.5 and master 0.5 give 0.2. Any one of the three mutes gives 0 but leaves
// ownVolume alone, so unmuting brings the old level back. Without a registry or a group, that
// factor is 1.
void AeSound::refreshSoundTransform() {
  const double master = registry ? registry->masterVolume() : 1;
  const bool masterMuted = registry && registry->masterMute();
  const bool muted = ownMute || masterMuted || (soundGroup != nullptr && soundGroup->mute());
  outVolume = muted ? 0 : ownVolume * (soundGroup ? soundGroup->volume() : 1) * master;
  outPan = ownPanning;
  if (channel) {
    channel->SetVolume(outVolume);
    channel->SetPan(outPan);
  }
}

void AeSound::Send(const std::string& type) {
  // After destroy the registry pointer is null and nothing more is sent.
  if (registry) registry->Send(type, *this);
}

void AeSound::destroy() {
  if (isDestroyed) return;
  stop(true);
  // The group was given a raw pointer, so it has to let go before this object is gone.
  if (soundGroup != nullptr) soundGroup->removeSound(this);
  soundGroup = nullptr;
  isDestroyed = true;
  source = {};
  registry = nullptr;
  RemoveAllEventListeners();
}

}  // namespace vodurozarorezi::sounds
