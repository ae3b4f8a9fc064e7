// The one place where the match's objects are made: a table of kinds keyed by type id (each
// family registers its kinds: traps 500-599, projectiles 700-799, minions 1000-1099, drops
// 1100 and above), and the kind of the heroes (type ids 0-11, the skins). A kind is built with
// (id, type id, level) for its stage and is not yet on the map. The game's kinds are put in by
// StageKinds; a factory starts empty.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"

namespace vodurozarorezi::hedgewick::stages {

class StageObjectFactory {
 public:
  using ObjectPtr = std::shared_ptr<isovellobject::IsoVellObject>;
  using Stage = isovellobject::IVellObjectStage;
  using Kind = std::function<ObjectPtr(const std::string& id, std::int32_t typeId, std::int32_t level, Stage* stage)>;
  using HeroKind = std::function<ObjectPtr(std::shared_ptr<info::PlayerInfo> player, Stage* stage)>;

  static constexpr std::int32_t FIRST_SKIN = 0, LAST_SKIN = 11;
  static constexpr std::int32_t FIRST_TRAP = 500, LAST_TRAP = 599;
  static constexpr std::int32_t FIRST_PROJECTILE = 700, LAST_PROJECTILE = 799;
  static constexpr std::int32_t FIRST_MINION = 1000, LAST_MINION = 1099;
  static constexpr std::int32_t FIRST_DROP = 1100;

  // The factory the program's stages use (the program registers the game's kinds at start-up).
  static StageObjectFactory& Shared();

  // Registers (or replaces) the kind of one type id; a null kind removes it.
  void Register(std::int32_t typeId, Kind kind);
  // Registers the hero kind; a null kind removes it.
  void RegisterHero(HeroKind kind);
  bool Knows(std::int32_t typeId) const { return kinds.count(typeId) != 0; }

  // The object of that kind, or null (traced) for a type id no kind is registered for.
  ObjectPtr Create(const std::string& id, std::int32_t typeId, std::int32_t level, Stage* stage) const;
  // The hero of the player (id: his user's id; type: his skin), or null (traced) without a hero
  // kind.
  ObjectPtr CreateHero(const std::shared_ptr<info::PlayerInfo>& player, Stage* stage) const;

 private:
  std::map<std::int32_t, Kind> kinds;
  HeroKind heroKind;
};

}  // namespace vodurozarorezi::hedgewick::stages
