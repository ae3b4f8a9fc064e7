// The registry's table, groups, master values, events and fades.
#include "vodurozarorezi/sounds/SoundManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/Trace.h"
#include "platform/sound/SoundEngine.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/sounds/groups/AmbianceGroup.h"
#include "vodurozarorezi/sounds/groups/BGMGroup.h"
#include "vodurozarorezi/sounds/groups/MusicGroup.h"
#include "vodurozarorezi/sounds/groups/SFXGroup.h"

namespace vodurozarorezi::sounds {

namespace {

using platform::core::Trace;
using platform::core::TraceDebug;

// Finds sounds and groups by text id and passes play, volume and group calls on to them. Sounds
// report back through soundLoaded and soundFailed, which send events to the registry's listeners;
// a failure also removes the sound. Listeners can add or remove sounds themselves, so bulk
// pausing, resuming, stopping and removing walk a copy of the table or a list of ids. A fade has a
// record with its current volume and a juggler tween that writes it to the sound; that tween is
// stopped before the sound or the registry goes.
bool Kept(const std::vector<std::string>& keep, const std::string& id) {
  return std::find(keep.begin(), keep.end(), id) != keep.end();
}

const std::string REMOVE_KEY = "removeWhenFinish:";

}  // namespace

SoundManager::SoundManager() {
  groupList.push_back(std::make_shared<groups::BGMGroup>());
  groupList.push_back(std::make_shared<groups::SFXGroup>());
  groupList.push_back(std::make_shared<groups::AmbianceGroup>());
  groupList.push_back(std::make_shared<groups::MusicGroup>());
}

SoundManager::~SoundManager() {
  // drop is false because erasing a record here would invalidate the loop over fades. The tweens
  // have to leave the juggler, as their callbacks hold a bare pointer to this registry.
  for (const auto& fade : fades) StopFade(fade->id, false);
  fades.clear();
  // Groups keep bare pointers to their members, so a sound has to leave its group in destroy()
  // before clear() can free it.
  for (auto& [id, sound] : sounds) sound->destroy();
  sounds.clear();
  for (auto& g : groupList) g->destroy();
}

// --- instance ---

SoundManager* SoundManager::getInstance() {
  if (!instance) instance = std::make_shared<SoundManager>();
  return instance.get();
}

void SoundManager::destroy() {
  // Moving the static pointer out empties instance at once, while keepAlive holds this object
  // until the call ends; resetting instance directly would free it in mid-call. The pointer given
  // out by getInstance() is dead after the return.
  std::shared_ptr<SoundManager> keepAlive = instance.get() == this ? std::move(instance) : nullptr;
  for (const auto& fade : fades) StopFade(fade->id, false);
  fades.clear();
  auto table = std::move(sounds);
  sounds.clear();
  for (auto& [id, sound] : table) sound->destroy();
  for (auto& g : groupList) g->destroy();
  groupList.clear();
  RemoveAllEventListeners();
}

// --- registration and groups ---

std::shared_ptr<AeSound> SoundManager::Find(const std::string& id, const char* operation) const {
  auto it = sounds.find(id);
  if (it != sounds.end()) return it->second;
  Trace(std::string("sounds: ") + operation + "() " + id + " is not registered");
  return nullptr;
}

void SoundManager::addSound(const std::string& id, const SoundParams& params) {
  if (params.count("sound") == 0)
    throw std::invalid_argument("SoundManager addSound() sound:" + id +
                                "can't be added with no sound definition in the params.");
  if (sounds.count(id) > 0) {
    TraceDebug("sounds: addSound() " + id + " is registered already; its sound stays");
    return;
  }
  // The right side is evaluated first, so a constructor that throws leaves no empty entry under
  // id.
  sounds[id] = std::make_shared<AeSound>(id, params, this);
}

void SoundManager::addGroup(std::shared_ptr<groups::AeSoundGroup> group) {
  if (group) groupList.push_back(std::move(group));
}

void SoundManager::removeGroup(const std::string& groupID) {
  auto group = getGroup(groupID);
  if (!group) return;
  auto it = std::find(groupList.rbegin(), groupList.rend(), group);
  // Turns the reverse iterator into a forward one on the same element: with four groups and this
  // one at index 1, it is rbegin + 2, and the base of rbegin + 3 is begin + 1.
  groupList.erase(std::next(it).base());
  group->destroy();
}

void SoundManager::moveSoundToGroup(const std::string& soundName, const std::string& groupID) {
  auto sound = Find(soundName, "moveSoundToGroup");
  if (!sound) return;
  // The sound leaves first, so an unknown groupID still ends with no group, and naming its present
  // group moves it to the end of that group's list.
  if (groups::AeSoundGroup* current = sound->group()) current->removeSound(sound.get());
  if (groupID.empty()) return;
  if (auto group = getGroup(groupID)) group->addSound(sound.get());
}

std::shared_ptr<groups::AeSoundGroup> SoundManager::getGroup(const std::string& name) const {
  for (const auto& g : groupList)
    if (g->groupID() == name) return g;
  Trace("sounds: getGroup() no group " + name);
  return nullptr;
}

std::shared_ptr<AeSound> SoundManager::getSound(const std::string& name) const { return Find(name, "getSound"); }

void SoundManager::removeSound(const std::string& id) {
  auto it = sounds.find(id);
  // A sound removed while it reports a completion goes once that report is over.
  if (it != sounds.end() && it->second->handlingCompletion()) {
    it->second->removeWhenHandled();
    return;
  }
  stopSound(id);
  if (it == sounds.end()) {
    Trace("sounds: removeSound() " + id + " is not registered");
    return;
  }
  // Holds the sound past the erase below, so destroy() runs on a live object that lookups no
  // longer find.
  std::shared_ptr<AeSound> sound = it->second;
  StopFade(id, true);
  // A waiting handler left behind would act on a later sound registered under the same id.
  RemoveEventListener(AeSoundEvent::SOUND_COMPLETE, this, REMOVE_KEY + id);
  sounds.erase(it);
  sound->destroy();
}

void SoundManager::removeAllSounds(const std::vector<std::string>& keep) {
  // Ids are collected first because removeSound() erases from the table, which would break a loop
  // over it. A sound still reporting its completion stays until that report is over.
  std::vector<std::string> ids;
  for (const auto& [id, sound] : sounds)
    if (!Kept(keep, id)) ids.push_back(id);
  for (const auto& id : ids) removeSound(id);
}

// --- playing ---

void SoundManager::playSound(const std::string& id, double volume, std::int32_t repeatCount, bool removeWhenFinish) {
  auto sound = Find(id, "playSound");
  if (!sound) return;
  sound->play(true, 0);
  if (sound->destroyed()) return;  // its file failed to load
  sound->setVolume(volume);
  sound->setTimesToPlay(repeatCount);
  if (removeWhenFinish) {
    RemoveWhenFinished(id);
    sound->triggerSoundComplete = true;
  }
}

// Waits for the completion of the sound's last pass: earlier passes are reported too.
void SoundManager::RemoveWhenFinished(const std::string& id) {
  const std::string key = REMOVE_KEY + id;
  auto handler = [this, id, key](platform::core::Event& e) {
    if (static_cast<AeSoundEvent&>(e).soundName != id) return;
    auto it = sounds.find(id);
    if (it == sounds.end() || !it->second->complete()) return;
    RemoveEventListener(AeSoundEvent::SOUND_COMPLETE, this, key);
    try {
      removeSound(id);
    } catch (const std::exception& error) {
      Trace("sounds: removing " + id + " after its last pass failed: " + error.what());
    }
  };
  AddEventListener(AeSoundEvent::SOUND_COMPLETE, handler, 0, this, key);
}

void SoundManager::pauseSound(const std::string& id) {
  if (auto sound = Find(id, "pauseSound")) sound->pause();
}

void SoundManager::resumeSound(const std::string& id) {
  if (auto sound = Find(id, "resumeSound")) sound->resume();
}

void SoundManager::pauseAll() {
  // The copy keeps the loop valid and the sounds alive if a listener adds or removes sounds
  // meanwhile.
  auto table = sounds;
  for (auto& [id, sound] : table)
    if (sound->isPlaying()) sound->pause();
}

void SoundManager::resumeAll() {
  auto table = sounds;
  for (auto& [id, sound] : table)
    if (sound->isPaused()) sound->resume();
}

void SoundManager::stopSound(const std::string& id) {
  if (auto sound = Find(id, "stopSound")) sound->stop(true);
}

void SoundManager::stopAllPlayingSounds(const std::vector<std::string>& keep) {
  auto table = sounds;
  for (auto& [id, sound] : table)
    if (sound->isPlaying() && !Kept(keep, id)) sound->stop(true);
}

bool SoundManager::soundIsPlaying(const std::string& id) const {
  auto it = sounds.find(id);
  return it != sounds.end() && it->second->isPlaying();
}

bool SoundManager::soundIsPaused(const std::string& id) const {
  auto sound = Find(id, "soundIsPaused");
  return sound && sound->isPaused();
}

// --- volume ---

void SoundManager::setMasterVolume(double value) {
  // NaN fails both comparisons and becomes 1, as do 1.5 and -0.2.
  const double taken = value >= 0 && value <= 1 ? value : 1;
  if (taken == master) return;
  master = taken;
  for (auto& [id, sound] : sounds) sound->refreshSoundTransform();
}

void SoundManager::setMasterMute(bool value) {
  if (value == masterMuted) return;
  masterMuted = value;
  for (auto& [id, sound] : sounds) sound->refreshSoundTransform();
}

void SoundManager::muteFlashSound(bool mute) {
  if (auto* engine = platform::sound::SoundEngine::getInstance()) {
    engine->SetGain(mute ? 0 : 1);
  } else {
    Trace("sounds: muteFlashSound() without a sound engine");
  }
}

void SoundManager::setVolume(const std::string& id, double value) {
  if (auto sound = Find(id, "setVolume")) sound->setVolume(value);
}

void SoundManager::setPanning(const std::string& id, double value) {
  if (auto sound = Find(id, "setPanning")) sound->setPanning(value);
}

void SoundManager::setMute(const std::string& id, bool value) {
  if (auto sound = Find(id, "setMute")) sound->setMute(value);
}

// --- events ---

void SoundManager::Send(const std::string& type, const AeSound& sound) {
  AeSoundEvent event(type, sound);
  DispatchEvent(event);
}

void SoundManager::soundLoaded(AeSound& sound) {
  Send(AeSoundEvent::SOUND_LOADED, sound);
  // Checked after the SOUND_LOADED listeners have run, so sounds they add count too.
  // ALL_SOUNDS_LOADED can go out again when a file sound added later loads.
  const bool all = std::all_of(sounds.begin(), sounds.end(), [](const auto& entry) { return entry.second->loaded(); });
  if (all) Send(AeSoundEvent::ALL_SOUNDS_LOADED, sound);
}

void SoundManager::soundFailed(AeSound& sound) {
  // Copied, as a listener to the error may remove the sound and free its name.
  const std::string id = sound.name();
  Send(AeSoundEvent::SOUND_ERROR, sound);
  auto it = sounds.find(id);
  // The address test spares a new sound that a listener registered under the same id.
  if (it != sounds.end() && it->second.get() == &sound) removeSound(id);
}

// --- fades ---

void SoundManager::StopFade(const std::string& id, bool drop) {
  auto it = std::find_if(fades.begin(), fades.end(), [&](const auto& f) { return f->id == id; });
  if (it == fades.end()) return;
  if ((*it)->tween) {
    if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->Remove((*it)->tween.get());
    (*it)->tween.reset();
  }
  // Without drop the record stays with its last volume, where tweenVolume() begins the next fade
  // of the id.
  if (drop) fades.erase(it);
}

void SoundManager::FinishFade(const std::string& id, bool removeOnComplete) {
  auto it = std::find_if(fades.begin(), fades.end(), [&](const auto& f) { return f->id == id; });
  // The record goes first: removeSound() then finds no fade to stop, and a later fade starts from
  // the sound's own volume.
  if (it != fades.end()) fades.erase(it);
  if (removeOnComplete) removeSound(id);
}

void SoundManager::tweenVolume(const std::string& id, double volume, double tweenDuration, bool removeOnComplete) {
  auto sound = Find(id, "tweenVolume");
  if (!sound) return;
  auto it = std::find_if(fades.begin(), fades.end(), [&](const auto& f) { return f->id == id; });
  std::shared_ptr<FadeRecord> record;
  if (it != fades.end()) {
    // A record left by an interrupted fade is used again: when a fade from 1 to 0 is replaced at
    // 0.4 by one to 1, the volume goes on from 0.4.
    record = *it;
  } else {
    record = std::make_shared<FadeRecord>(FadeRecord{id, sound->volume(), nullptr});
    fades.push_back(record);
  }
  StopFade(id, false);
  if (!sound->isPlaying()) {
    TraceDebug("sounds: tweenVolume() " + id + " is not playing");
    return;
  }
  auto* juggler = platform::tween::Juggler::getInstance();
  if (juggler == nullptr) {
    Trace("sounds: tweenVolume() without a frame juggler; " + id + " takes its volume at once");
    sound->setVolume(volume);
    FinishFade(id, removeOnComplete);
    return;
  }
  // A weak pointer, so that the accessor does not keep the record alive; once the record is gone,
  // reads give 0 and writes do nothing.
  std::weak_ptr<FadeRecord> weak = record;
  platform::tween::PropertyAccessor accessor{[weak] {
                                               auto r = weak.lock();
                                               return r ? r->volume : 0.0;
                                             },
                                             [this, weak](double v) {
                                               if (auto r = weak.lock()) {
                                                 r->volume = v;
                                                 setVolume(r->id, v);
                                               }
                                             }};
  auto tween = std::make_shared<platform::tween::Tween>(tweenDuration);
  tween->Animate("volume", volume, accessor);
  tween->SetTarget(record);  // the tween dies with its record (removal, destroy)
  // A fade that is replaced, or whose sound is removed, is taken off the juggler by StopFade()
  // before this can run.
  tween->OnComplete([this, id, removeOnComplete] { FinishFade(id, removeOnComplete); });
  record->tween = tween;
  juggler->Add(tween);
}

void SoundManager::crossFade(const std::string& fadeOutId, const std::string& fadeInId, double tweenDuration,
                             double fadeInVolume) {
  // A sound not yet playing starts a single pass at volume 0, so that it enters silently; one that
  // already plays is not restarted.
  if (!soundIsPlaying(fadeInId)) playSound(fadeInId, 0);
  tweenVolume(fadeOutId, 0, tweenDuration);
  tweenVolume(fadeInId, fadeInVolume, tweenDuration);
}

}  // namespace vodurozarorezi::sounds
