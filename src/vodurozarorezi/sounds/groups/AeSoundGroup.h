// A set of registered sounds sharing a volume factor and a mute. A sound belongs to at most one
// group; setting the group's volume or mute recomputes every member's output at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vodurozarorezi::sounds {
class AeSound;
class SoundManager;
}  // namespace vodurozarorezi::sounds

namespace vodurozarorezi::sounds::groups {

class AeSoundGroup {
 public:
  static inline const std::string BGM = "BGM";
  static inline const std::string SFX = "SFX";
  static inline const std::string UI = "UI";
  static inline const std::string Ambiance = "Ambiance";
  static inline const std::string Music = "Music";

  virtual ~AeSoundGroup();
  AeSoundGroup(const AeSoundGroup&) = delete;
  AeSoundGroup& operator=(const AeSoundGroup&) = delete;

  const std::string& groupID() const { return id; }

  // A copy of the members in joining order.
  std::vector<std::shared_ptr<AeSound>> getAllSounds() const;
  // The first member of that name, or nullptr.
  std::shared_ptr<AeSound> getSound(const std::string& name) const;

  double volume() const { return groupVolume; }
  void setVolume(double value);
  bool mute() const { return groupMute; }
  void setMute(bool value);

 protected:
  explicit AeSoundGroup(std::string groupID) : id(std::move(groupID)) {}

 private:
  friend class vodurozarorezi::sounds::AeSound;
  friend class vodurozarorezi::sounds::SoundManager;

  // The sound leaves its current group first.
  void addSound(AeSound* sound);
  void removeSound(const AeSound* sound);
  bool isadded(const AeSound* sound) const;
  // Every member leaves; the list ends empty.
  void destroy();
  void RefreshMembers();

  std::string id;
  double groupVolume = 1;
  bool groupMute = false;
  // Members leave before they are destroyed, so the pointers never dangle.
  std::vector<AeSound*> members;
};

}  // namespace vodurozarorezi::sounds::groups
