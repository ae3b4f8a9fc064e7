// Group membership and the shared volume and mute.
#include "vodurozarorezi/sounds/groups/AeSoundGroup.h"

#include <algorithm>

#include "vodurozarorezi/sounds/AeSound.h"

namespace vodurozarorezi::sounds::groups {

// Keeps bare pointers to the member sounds and has them recompute their output when the group's
// volume or mute is set. Membership is stored twice, in the list here and in the sound's own group
// pointer, and joining and leaving change both together. Destruction makes the members leave, so
// no sound keeps a pointer to a dead group.
AeSoundGroup::~AeSoundGroup() { destroy(); }

std::vector<std::shared_ptr<AeSound>> AeSoundGroup::getAllSounds() const {
  std::vector<std::shared_ptr<AeSound>> list;
  for (AeSound* s : members)
    if (auto shared = s->weak_from_this().lock()) list.push_back(std::move(shared));
  return list;
}

std::shared_ptr<AeSound> AeSoundGroup::getSound(const std::string& name) const {
  for (AeSound* s : members)
    if (s->name() == name) return s->weak_from_this().lock();
  return nullptr;
}

void AeSoundGroup::setVolume(double value) {
  groupVolume = value;
  RefreshMembers();
}

void AeSoundGroup::setMute(bool value) {
  groupMute = value;
  RefreshMembers();
}

void AeSoundGroup::RefreshMembers() {
  for (const auto& s : std::vector(members)) s->refreshSoundTransform();
}

void AeSoundGroup::addSound(AeSound* sound) {
  if (sound == nullptr) return;
  // A sound already in this group leaves and rejoins at the end, so it is never listed twice.
  if (AeSoundGroup* current = sound->group(); current != nullptr && current->isadded(sound))
    current->removeSound(sound);
  sound->setGroup(this);
  members.push_back(sound);
}

void AeSoundGroup::removeSound(const AeSound* sound) {
  auto it = std::find(members.begin(), members.end(), sound);
  if (it == members.end()) return;
  AeSound* leaving = *it;
  members.erase(it);
  // Cleared before the refresh, so the output is computed without this group's volume and mute.
  leaving->setGroup(nullptr);
  leaving->refreshSoundTransform();
}

bool AeSoundGroup::isadded(const AeSound* sound) const {
  return std::find(members.begin(), members.end(), sound) != members.end();
}

void AeSoundGroup::destroy() {
  while (!members.empty()) removeSound(members.front());
}

}  // namespace vodurozarorezi::sounds::groups
