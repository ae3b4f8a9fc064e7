// SocketGameDataCheck: what a received message may hold and who may send it.
#include "vodurozarorezi/hedgewick/multiplayer/SocketGameDataCheck.h"

#include <algorithm>
#include <cmath>

#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataProjectileInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataSpawnerInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataType.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlock.h"
#include "vodurozarorezi/utils/AmfPoint.h"

namespace vodurozarorezi::hedgewick::multiplayer {
namespace {

using platform::codec::AmfValue;
using socketgamedata::SocketGameData;
using socketgamedata::SocketGameDataInfo;
using Type = socketgamedata::SocketGameDataType;
using Refused = std::optional<std::string>;
using Context = SocketGameDataCheck::Context;

// The same codes IGameDataStage::ObjectType answers with, so Kind can return either the map's
// answer or one derived from a type id.
constexpr std::int32_t HERO_TYPE = 0, MINION_TYPE = 1;

// An absent point passes; a caller that needs the point must test for null itself, as the help
// ping does.
bool Finite(const utils::AmfPoint* point) { return !point || (std::isfinite(point->x) && std::isfinite(point->y)); }

// The length is tested before the points are walked, and exactly MAX_PATH points still pass. Null
// entries pass too, because Finite accepts them.
bool FinitePath(const std::vector<std::shared_ptr<utils::AmfPoint>>& path) {
  return path.size() <= SocketGameDataCheck::MAX_PATH &&
         std::all_of(path.begin(), path.end(), [](const auto& p) { return Finite(p.get()); });
}

// Without a players list nobody counts as listed, so every check built on this refuses.
bool Listed(const Context& c, const std::string& id) {
  if (!c.players) return false;
  return std::any_of(c.players->begin(), c.players->end(),
                     [&](const auto& p) { return p && p->InfoUser && p->InfoUser->Id == id; });
}

// A listed player other than this device's.
bool Other(const Context& c, const std::string& id) { return id != c.ownId && Listed(c, id); }

// All or nothing: one element of another type empties the whole result. An empty payload gives the
// same answer, so callers that must tell the two apart compare with the payload's size.
template <class T>
std::vector<std::shared_ptr<T>> All(const SocketGameData& m) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& v : m.GameDataInfo) {
    auto typed = v.As<T>();
    if (!typed) return {};
    out.push_back(std::move(typed));
  }
  return out;
}

// The payload is exactly one T.
template <class T>
std::shared_ptr<T> One(const SocketGameData& m) {
  return m.GameDataInfo.size() == 1 ? m.GameDataInfo.front().As<T>() : nullptr;
}

// The pointer leads into the message's own payload and is good only as long as the message is.
const std::string* OneText(const SocketGameData& m) {
  return m.GameDataInfo.size() == 1 ? m.GameDataInfo.front().If<std::string>() : nullptr;
}

// Fills out for the caller's further checks and returns the first refusal. Emptiness is tested
// first, so that an empty result from All can only mean an element of the wrong type.
Refused ObjectRecords(const SocketGameData& m, const Context& c,
                      std::vector<std::shared_ptr<SocketGameDataInfo>>& out) {
  if (m.GameDataInfo.empty()) return "no record";
  out = All<SocketGameDataInfo>(m);
  if (out.empty()) return "a payload element that is not an object record";
  for (const auto& record : out)
    if (auto why = SocketGameDataCheck::ObjectRefusal(*record, c)) return why;
  return std::nullopt;
}

// The type code of the object a record names: the map's object, else the family of its type id.
std::int32_t Kind(const SocketGameDataInfo& r, const Context& c) {
  // What the map knows wins over what the record claims: a record with type id 0 for an object
  // mapped as a minion still counts as a minion. Only for an unknown id, or without a stage, does
  // the type id decide, so 1005 gives a minion and 1100 gives -1.
  if (c.stage)
    if (auto type = c.stage->ObjectType(r.Id)) return *type;
  if (r.AssetTypeId >= 0 && r.AssetTypeId <= SocketGameDataCheck::MAX_SKIN) return HERO_TYPE;
  if (r.AssetTypeId >= 1000 && r.AssetTypeId < 1100) return MINION_TYPE;
  return -1;
}

// Checks a list of one to most players. The card of each player is proved present by PlayerRefusal
// before the duplicate search reads its id, and that search looks only at earlier entries, which
// have passed already.
Refused Players(const SocketGameData& m, const Context& c, std::size_t most) {
  const auto players = All<info::PlayerInfo>(m);
  if (players.empty() || players.size() != m.GameDataInfo.size()) return "a payload element that is not a player";
  if (players.size() > most) return "more players than a room holds";
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (auto why = SocketGameDataCheck::PlayerRefusal(*players[i], c)) return why;
    for (std::size_t j = 0; j < i; ++j)
      if (players[j]->InfoUser->Id == players[i]->InfoUser->Id) return "a player listed twice";
  }
  return std::nullopt;
}

// One player, the other one: the join, the load-ready and invite messages.
Refused OtherPlayer(const SocketGameData& m, const Context& c, bool mustBeListed) {
  // Once Players has passed with a limit of 1, the payload is known to be one player with a card,
  // so the next line needs no null tests.
  if (auto why = Players(m, c, 1)) return why;
  const auto& id = m.GameDataInfo.front().As<info::PlayerInfo>()->InfoUser->Id;
  if (id == c.ownId) return "a message naming this device's own player";
  if (mustBeListed && !Listed(c, id)) return "a player not in the list";
  return std::nullopt;
}

// Refuses when this device is host, since the host makes these decisions and does not take them
// from a guest.
Refused HostOnly(const Context& c) {
  if (c.isHost) return std::string("a host's decision received by the host");
  return std::nullopt;
}

}  // namespace

// The length is counted in bytes, and exactly MAX_TEXT passes. Empty text passes as well; where an
// id is required, the caller tests for that.
bool SocketGameDataCheck::ValidText(const std::string& text) {
  return text.size() <= MAX_TEXT &&
         text.find(socketconnection::SocketConnectionMessageBlock::EOF_TAG) == std::string::npos;
}

// Returns the reason for refusing, or none when the player may be used. After a pass InfoUser is
// not null, which Players and OtherPlayer rely on.
Refused SocketGameDataCheck::PlayerRefusal(const info::PlayerInfo& p, const Context& c) {
  if (!p.InfoUser) return "a player without a user card";
  const auto& u = *p.InfoUser;
  // Only the id must be non-empty; name, country and last-seen text may be blank.
  if (u.Id.empty() || !ValidText(u.Id) || !ValidText(u.Name) || !ValidText(u.Country) || !ValidText(u.LastSeen))
    return "a user card text that is empty, too long or holds the frame tag";
  if (p.AssetTypeId < 0 || p.AssetTypeId > MAX_SKIN) return "a skin outside the skins";
  // The bound is the larger of the map's start positions and MAX_PLAYERS: a map with more
  // positions raises it, one with fewer does not lower it, and without a stage MAX_PLAYERS alone
  // counts.
  const std::int32_t positions = c.stage ? std::max(c.stage->StartPositionCount(), 1) : MAX_PLAYERS;
  if (p.PlayerPosition < 0 || p.PlayerPosition >= std::max(positions, MAX_PLAYERS))
    return "a start position outside the map's";
  if (p.PlayerMaxSeason < 0 || p.PlayerMaxSeason > MAX_SEASON_INDEX || p.PlayerSelectedSeason < 0 ||
      p.PlayerSelectedSeason > MAX_SEASON_INDEX)
    return "a season index outside the seasons";
  return std::nullopt;
}

// Checks one object record, first by what holds for any record and then against the running stage.
// The callers' role and ownership rules come after this and rely on it having passed.
Refused SocketGameDataCheck::ObjectRefusal(const SocketGameDataInfo& r, const Context& c) {
  // OwnerId and FollowId may be empty; only the object's own id is required.
  if (r.Id.empty() || !ValidText(r.Id) || !ValidText(r.OwnerId) || !ValidText(r.FollowId))
    return "an object id that is empty, too long or holds the frame tag";
  if (!FinitePath(r.MovePath) || !FinitePath(r.DestinationFinalPath) ||
      !Finite(r.DestinationCurrentUnchangedTile.get()) || !Finite(r.DestinationCurrentTile.get()) ||
      !Finite(r.DestinationCurrentPos.get()))
    return "a path or point that is too long or not finite";
  if (r.TargetsHitInfo.size() > MAX_RECORDS) return "too many targets";
  // Null targets are refused here, which lets the pick-up check read the first target's id
  // directly.
  for (const auto& hit : r.TargetsHitInfo)
    if (!hit || !ValidText(hit->TargetId) || !Finite(hit->UnderAttackGoingPosition.get())) return "a bad target";
  if (r.AttackTypeId < 0 || r.AttackTypeId > MAX_ATTACK_TYPE) return "an attack type outside the attack types";
  // NaN is accepted in both fields and only the infinities are refused. Since isfinite is false
  // for NaN as well, NaN has to be ruled out first.
  if (const auto* shot = dynamic_cast<const socketgamedata::SocketGameDataProjectileInfo*>(&r))
    if ((!std::isnan(shot->MaximumDistance) && !std::isfinite(shot->MaximumDistance)) ||
        (!std::isnan(shot->Angle) && !std::isfinite(shot->Angle)))
      return "a flight that is not finite";
  // Without a stage there are no tables to compare with, so the record passes on the checks above
  // alone.
  if (!c.stage) return std::nullopt;
  const bool present = c.stage->ObjectType(r.Id).has_value();
  // Type id and level are checked only for an id that is not on the map, as a record for a present
  // object names one that has already been built.
  if (!present) {
    if (!c.stage->KnowsAssetType(r.AssetTypeId)) return "a type id the object factory does not build";
    if (r.Level < 0 || r.Level > c.stage->MaxLevel()) return "a level outside the tables";
  }
  // With 12 spots the indexes 0 to 11 pass. A season reporting no spots or waves still lets index
  // 0 through, because the bound never drops below 1.
  if (Kind(r, c) == MINION_TYPE &&
      (r.SpawnSpotIndex < 0 || r.SpawnSpotIndex >= std::max(c.stage->SpawnSpotCount(), 1) || r.SpawnWaveIndex < 0 ||
       r.SpawnWaveIndex >= std::max(c.stage->SpawnWaveCount(), 1)))
    return "a spawn spot or wave outside the season's";
  return std::nullopt;
}

// Returns none when the message may be applied, else the reason. Each case combines the sender's
// right to send that type, judged by this device's role, with the shape of the payload; helpers
// that prove the shape run before any line that reads the payload unguarded.
Refused SocketGameDataCheck::Refusal(const SocketGameData& m, const Context& c) {
  // Bounds the work of all the loops below, including the pairwise duplicate search.
  if (m.GameDataInfo.size() > MAX_RECORDS) return "too many records";
  std::vector<std::shared_ptr<SocketGameDataInfo>> records;
  switch (m.DataTypeId) {
    case Type::PLAYER_JOIN:
      if (!c.isHost || !c.hostWaiting) return "a join while this device does not wait for one";
      // The joining player need not be listed, since a join comes before the host has added him.
      if (auto why = OtherPlayer(m, c, false)) return why;
      if (!m.GameDataInfo.front().As<info::PlayerInfo>()->Attributes) return "a join without the hero's attributes";
      return std::nullopt;
    case Type::PLAYER_INFO: {
      if (c.isHost || !c.joinSent) return "a players list before this device joined";
      // Uses Players and not OtherPlayer, because the host's list may contain this device's own
      // player.
      if (auto why = Players(m, c, MAX_PLAYERS)) return why;
      for (const auto& p : All<info::PlayerInfo>(m))
        if (!p->Attributes) return "a player without the hero's attributes";
      return std::nullopt;
    }
    case Type::PLAYER_LOADREADY:
      if (!c.isHost) return "a load-ready message received by the guest";
      return OtherPlayer(m, c, true);
    case Type::ALLPLAYER_LOADREADY: {
      if (auto why = HostOnly(c)) return why;
      // With 5 locations the choices 0 to 4 pass; without a stage only negative ones are refused.
      // An empty list of choices passes.
      const std::int32_t locations = c.stage ? c.stage->SpawnLocationCount() : 0;
      for (const auto& v : m.GameDataInfo) {
        const auto* index = v.If<std::int32_t>();
        if (!index) return "a spawn-location choice that is not an integer";
        if (*index < 0 || (c.stage && *index >= locations)) return "a spawn-location choice outside the list";
      }
      return std::nullopt;
    }
    case Type::PLAYER_CHANGEHOST: {
      const auto* id = OneText(m);
      // Listed and not Other: the new host may well be this device's own player.
      if (!id || !Listed(c, *id)) return "a host hand-over naming nobody in the list";
      return std::nullopt;
    }
    case Type::PLAYER_SPAWNER_FINISH: return HostOnly(c);
    case Type::REQUEST_ALLOBJECT:
      if (!c.isHost) return "a refresh request received by the guest";
      return std::nullopt;
    // Either role accepts these three, and their payload is not examined beyond the record count.
    case Type::REQUEST_SPAWNER:
    case Type::FOLLOW_OBJECT:
    case Type::PLAYER_LEAVEGAME: return std::nullopt;
    case Type::UPDATE_OBJECT:
    case Type::DEATH_OBJECT:
      if (auto why = ObjectRecords(m, c, records)) return why;
      // A guest takes records of anything but its own hero, which it moves itself. A host takes
      // only the other player's hero: the id must be that player's and Kind must say hero, so a
      // record for a minion is refused there.
      for (const auto& r : records) {
        if (r->Id == c.ownId) return "a record of this device's own hero";
        if (c.isHost && !(Kind(*r, c) == HERO_TYPE && Other(c, r->Id))) return "a host's decision received by the host";
      }
      return std::nullopt;
    case Type::ATTACK_OBJECT:
      if (auto why = ObjectRecords(m, c, records)) return why;
      for (const auto& r : records) {
        if (r->Id == c.ownId) return "an attack by this device's own hero";
        // The host accepts attacks only from the other player's hero; a guest also accepts those
        // of the objects the host runs.
        if (c.isHost && !Other(c, r->Id)) return "a host's decision received by the host";
        if (r->TargetsHitInfo.empty()) return "an attack without targets";
        // The attack type is compared only when the attacking object is on the map, as there is
        // otherwise no attack list to look in.
        if (c.stage && c.stage->ObjectType(r->Id) && !c.stage->HasAttack(r->Id, r->AttackTypeId))
          return "an attack type the attacker does not have";
      }
      return std::nullopt;
    case Type::ARRIVED_OBJECT:
      if (auto why = HostOnly(c)) return why;
      return ObjectRecords(m, c, records);
    case Type::PLAYER_ADDTRAP:
      if (auto why = ObjectRecords(m, c, records)) return why;
      // The record's id names the player who set the trap, not the trap itself.
      for (const auto& r : records)
        if (!Other(c, r->Id)) return "a trap set by someone other than the other player";
      return std::nullopt;
    case Type::PLAYER_TAKEOBJECT:
      if (auto why = HostOnly(c)) return why;
      if (auto why = ObjectRecords(m, c, records)) return why;
      // The first target names the hero who picked the object up. It may be this device's own,
      // since the host decides pick-ups for both players.
      for (const auto& r : records)
        if (r->TargetsHitInfo.empty() || !Listed(c, r->TargetsHitInfo.front()->TargetId))
          return "a pick-up naming no hero";
      return std::nullopt;
    case Type::UPDATE_OBJECT_FROM_REQUEST:
      if (auto why = HostOnly(c)) return why;
      return ObjectRecords(m, c, records);
    case Type::REVIVE_OBJECT:
      // The reviver's device sends the revived hero's record: on this device, often its own.
      if (auto why = ObjectRecords(m, c, records)) return why;
      for (const auto& r : records)
        if (!Listed(c, r->Id)) return "a revive of someone not in the list";
      return std::nullopt;
    case Type::REVIVE_STARTED:
    case Type::REVIVE_ENDED:
      if (auto why = ObjectRecords(m, c, records)) return why;
      // The id is the reviver, who must be the other player, while FollowId is the hero being
      // revived and may be this device's own.
      for (const auto& r : records)
        if (!Other(c, r->Id) || !Listed(c, r->FollowId)) return "a revive hold not by the other player";
      return std::nullopt;
    case Type::PLAYER_ENDSTAGE: {
      const auto score = One<interfaces::panels::enstagepanel::PlayerScoreInfo>(m);
      if (!score || !score->UsrInfo) return "a score that is not one score record";
      if (!ValidText(score->UsrInfo->Id) || !ValidText(score->UsrInfo->Name)) return "a score's card text too long";
      // Being listed is what ties the score to a real player of this game; the card's texts alone
      // would not.
      if (!Other(c, score->UsrInfo->Id)) return "a score naming this device's player or nobody listed";
      if (score->XpGain < 0 || score->GoldGain < 0 || score->GoldGainFromXp < 0 || score->GemGain < 0 ||
          score->MonsterKilled < 0)
        return "a negative score";
      return std::nullopt;
    }
    case Type::PLAYER_RETRY: {
      const auto* id = OneText(m);
      if (!id || !Other(c, *id)) return "a replay wish naming this device's player or nobody listed";
      return std::nullopt;
    }
    case Type::PLAYER_INVITE_HOST_READY:
      // Only the guest waits for this one; the plain invite readiness below is taken by both
      // roles.
      if (c.isHost) return "a host's invite readiness received by the host";
      return OtherPlayer(m, c, true);
    case Type::PLAYER_INVITE_READY: return OtherPlayer(m, c, true);
    case Type::UPDATE_SPAWNER: {
      if (auto why = HostOnly(c)) return why;
      const auto state = One<socketgamedata::SocketGameDataSpawnerInfo>(m);
      if (!state) return "a spawner state that is not one spawner record";
      // The tree is walked with an explicit stack, so a deeply nested one cannot exhaust the call
      // stack. Nodes are counted over all levels, and one reached twice counts twice, so even a
      // loop ends in a refusal. The raw pointers stay good because state owns the top of the tree
      // throughout.
      std::size_t nodes = 0;
      std::vector<const socketgamedata::SocketGameDataSpawnerSpotInfo*> open;
      for (const auto& n : state->AllSpots) open.push_back(n.get());
      while (!open.empty()) {
        const auto* node = open.back();
        open.pop_back();
        if (!node || ++nodes > MAX_RECORDS) return "a spawner tree with a hole or too many nodes";
        // As with the projectile's fields, NaN passes and an infinity does not.
        if (!std::isnan(node->CurrentTime) && !std::isfinite(node->CurrentTime)) return "a spawner clock not finite";
        for (const auto& child : node->AllSpots) open.push_back(child.get());
      }
      return std::nullopt;
    }
    case Type::PING_HELPME: {
      const auto tile = One<utils::AmfPoint>(m);
      // The null test is needed beside Finite, which would accept a missing tile.
      if (!tile || !Finite(tile.get())) return "a help ping without one finite tile";
      return std::nullopt;
    }
    // A type without a case of its own is refused, so a new message type stays blocked until its
    // rules are added here.
    default: return "a message type nobody sends";
  }
}

}  // namespace vodurozarorezi::hedgewick::multiplayer
